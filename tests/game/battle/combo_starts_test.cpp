// The combination start routines: all 14 in one table (the object's type
// and owner, the effect computed before the object or not at all, the hit
// results before or after it, who is drawn in which pose and where every
// member and the object stand), then the pose rule of the pairs sent home
// and the pair moved to a whole side.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/battle_objects/memory_map.h"
#include "tests/game/battle/battle_kit.h"

namespace {

constexpr u32 kEffect = 0x005FB4, kHits = 0x00B6A2, kPose = 0x00A584, kDraw = 0x008612;
constexpr u32 kSlot3 = Battle_ObjectSlots + 3 * BattleObj_Size;
constexpr u16 kHome[5] = {0x120, 0x0F0, 0x150, 0x0C0, 0x180};
constexpr u16 kEnemyX = 0x100;

// What the doubles saw, in order: "effect" and "hits" with whether the
// object existed then, and each draw as the member's slot and pose.
struct Seen {
  static inline std::vector<std::pair<const char*, bool>> calls;
  static inline std::vector<std::pair<u32, u16>> poses;
  static inline std::vector<u32> draws;
  static bool object() { return rd16(kSlot3) != 0; }
  static u32 effect() {
    calls.push_back({"effect", object()});
    return RTS();
  }
  static u32 hits() {
    calls.push_back({"hits", object()});
    return RTS();
  }
  static u32 pose() {
    poses.push_back({(A4 - Battle_Fighters) / Fighter_Size + 1, (u16)D3});
    return RTS();
  }
  static u32 draw() {
    draws.push_back((A4 - Battle_Fighters) / Fighter_Size + 1);
    return RTS();
  }
};

class ComboStarts : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    for (u32 k = 0; k < 5; k++) cart.w(Party_HomeXTbl + 2 * (k + 1), kHome[k]);
    m68k_set_double(kEffect, &Seen::effect);
    m68k_set_double(kHits, &Seen::hits);
    m68k_set_double(kPose, &Seen::pose);
    m68k_set_double(kDraw, &Seen::draw);
  }
  // Members in slots 1-4 with these character numbers, standing away from
  // home; enemy 6 targeted; participants 1-4 in slot order, all of `kind`.
  static void reset(std::vector<u16> characters, u8 kind = Cmd_Technique, u16 target = 6) {
    for (u32 a = Battle_ObjectSlots; a < Battle_ObjectSlots + 64 * BattleObj_Size; a += 4) wr32(a, 0);
    wr16(Battle_ObjectSlots + 2 * BattleObj_Size, 0x7777);
    for (u32 n = 1; n <= 4; n++)
      bkit::Fighter(n).cls((u16)n).routine(4).x((u16)(0x70 + n)).w(Fighter_Id, characters[n - 1]);
    bkit::Fighter(5).cls(0).routine(0);
    bkit::enemy_fighter(6).x(kEnemyX);
    wr16(Battle_Target, target);
    wr16(Battle_ComboCount, 4);
    for (u32 k = 0; k < 4; k++) {
      wr16(Battle_ComboMemberList + 4 * k, (u16)(k + 1));
      wr8(Battle_ComboMemberList + 4 * k + 2, kind);
      wr8(Battle_ComboMemberList + 4 * k + 3, 1);
    }
    Seen::calls.clear();
    Seen::poses.clear();
    Seen::draws.clear();
  }
  static void start(m68k_func* fn) {
    A4 = fighter_slot(1);
    kit::call_routine(fn);
  }
  static u16 x(u32 n) { return rd16(fighter_slot(n) + Fighter_X); }
};

TEST_F(ComboStarts, EveryStartRoutineMakesItsObjectAndPlacesItsMembers) {
  enum Shape { PairHome, PairToTarget, Three, Four };
  struct Row {
    m68k_func* fn;
    Shape shape;
    u16 type;
    bool effect_first;
    u16 partner;  // shape B: its character number
    u16 partner_pose;
  };
  const Row rows[] = {
      {F_00ACDE, PairToTarget, 0x061C, false, 3, 0}, {F_00AD58, PairHome, 0x0610, false, 0, 0},
      {F_00AE1E, PairHome, 0x0624, false, 0, 0},     {F_00AE26, PairHome, 0x0630, false, 0, 0},
      {F_00AE2E, PairToTarget, 0x063C, false, 4, 8}, {F_00AE3A, PairToTarget, 0x0678, false, 7, 0},
      {F_00AE46, PairHome, 0x0688, false, 0, 0},     {F_00AE4E, Three, 0x0690, false, 0, 0},
      {F_00AEB6, PairHome, 0x069C, true, 0, 0},      {F_00AEC4, PairHome, 0x06A0, true, 0, 0},
      {F_00AED2, PairHome, 0x06AC, true, 0, 0},      {F_00AEE0, PairHome, 0x06B0, true, 0, 0},
      {F_00AEEE, PairToTarget, 0x06B4, true, 2, 8},  {F_00AF00, Four, 0x06C0, false, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    // The partner of a pair moved to the target stands in slot 3; a member
    // before it has another character number.
    reset({1, 11, row.shape == PairToTarget ? row.partner : (u16)5, 6});
    start(row.fn);
    EXPECT_EQ(rd16(kSlot3 + BattleObj_Type), row.type);
    EXPECT_EQ(rd32(kSlot3 + BattleObj_Owner), fighter_slot(1));
    EXPECT_EQ(rd16(Battle_ObjectSlots + 4 * BattleObj_Size), 0) << "one object";
    std::vector<std::pair<const char*, bool>> calls;
    if (row.effect_first) calls.push_back({"effect", false});
    calls.push_back({"hits", row.shape != Four});
    EXPECT_EQ(Seen::calls, calls);
    std::vector<u16> xs = {x(1), x(2), x(3), x(4)};
    switch (row.shape) {
      case PairHome:
        EXPECT_EQ(Seen::poses, (std::vector<std::pair<u32, u16>>{{2, 0}, {1, 0}}));
        EXPECT_EQ(xs, (std::vector<u16>{kHome[0], kHome[1], 0x73, 0x74}));
        break;
      case PairToTarget:
        EXPECT_EQ(Seen::poses, (std::vector<std::pair<u32, u16>>{{3, row.partner_pose}}));
        EXPECT_EQ(xs, (std::vector<u16>{kEnemyX, 0x72, kEnemyX, 0x74}));
        EXPECT_EQ(rd16(kSlot3 + BattleObj_X), kEnemyX);
        break;
      case Three:
        EXPECT_EQ(Seen::poses, (std::vector<std::pair<u32, u16>>{{1, 0}, {2, 0}, {3, 0}}));
        EXPECT_EQ(xs, (std::vector<u16>{kHome[0], kHome[1], kHome[2], 0x74}));
        break;
      case Four:
        EXPECT_EQ(Seen::poses, (std::vector<std::pair<u32, u16>>{{2, 0}, {3, 0}, {4, 0}, {1, 0}}));
        EXPECT_EQ(xs, (std::vector<u16>{kHome[0], kHome[1], kHome[2], kHome[3]}));
        break;
    }
    std::vector<u32> drawn;
    for (const auto& p : Seen::poses) drawn.push_back(p.first);
    EXPECT_EQ(Seen::draws, drawn) << "each posed member drawn after its pose";
    if (row.shape != PairToTarget) {
      EXPECT_EQ(rd16(kSlot3 + BattleObj_X), 0);
    }
  }
}

TEST_F(ComboStarts, EachMemberOfAPairSentHomeTakesThePoseOfItsOwnShare) {
  struct Case {
    u8 kind0;
    u16 char0;
    u8 kind1;
    u16 char1;
    u16 pose0, pose1;
  };
  for (const Case& c : {Case{Cmd_Technique, 10, Cmd_Technique, 10, 0, 0},
                        Case{Cmd_Skill, 10, Cmd_Skill, 1, 24, 8},
                        Case{Cmd_Skill, 8, Cmd_Skill, 9, 0, 0},
                        Case{Cmd_Technique, 1, Cmd_Skill, 10, 0, 24},
                        Case{Cmd_Skill, 3, Cmd_Technique, 3, 8, 0},
                        Case{7, 2, 0, 11, 8, 8}}) {
    SCOPED_TRACE(testing::Message() << +c.kind0 << "/" << c.char0 << " " << +c.kind1 << "/" << c.char1);
    reset({c.char0, c.char1, 5, 6});
    wr8(Battle_ComboMemberList + 2, c.kind0);
    wr8(Battle_ComboMemberList + 6, c.kind1);
    start(F_00AD58);
    EXPECT_EQ(Seen::poses, (std::vector<std::pair<u32, u16>>{{2, c.pose1}, {1, c.pose0}}));
  }
}

TEST_F(ComboStarts, APairMovedToAWholeSideStandsAtTheCentre) {
  reset({1, 11, 4, 6}, Cmd_Skill, 0xFFFF);
  start(F_00AE2E);
  EXPECT_EQ(x(1), 0x120);
  EXPECT_EQ(x(3), 0x120);
  EXPECT_EQ(rd16(kSlot3 + BattleObj_X), 0x120);
  EXPECT_EQ(x(2), 0x72);
}

TEST_F(ComboStarts, SendingAMemberHomeKeepsTheAddressRegisters) {
  struct Case {
    m68k_func* fn;
    bool by_slot;  // D0.w = the slot, else A0 = the fighter
  };
  for (const Case& c : {Case{F_00AE84, true}, Case{F_00AF3C, true}, Case{F_00AF42, false}}) {
    reset({1, 2, 3, 4});
    D0 = 3;
    if (!c.by_slot) A0 = fighter_slot(3);
    A1 = 0x00111111;
    A2 = 0x00222222;
    A3 = 0x00333333;
    A4 = fighter_slot(1);
    const M68kState before = m68k;
    kit::call_routine(c.fn);
    EXPECT_EQ(x(3), kHome[2]);
    EXPECT_EQ(Seen::poses, (std::vector<std::pair<u32, u16>>{{3, 0}}));
    EXPECT_EQ(A1, before.A[1]);
    EXPECT_EQ(A2, before.A[2]);
    EXPECT_EQ(A3, before.A[3]);
    EXPECT_EQ(A4, before.A[4]);
    if (!c.by_slot) {
      EXPECT_EQ(A0, before.A[0]);
    }
  }
}

}  // namespace
