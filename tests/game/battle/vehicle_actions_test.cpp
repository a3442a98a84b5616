// The vehicle's attack and skill routines: the scroll image cleared and
// sent at the attack's start, the picture set up (art cue, colours, the
// marker in object slot 1), the pan to the middle and back with its queued
// transfers, the objects started from slot 2, the skill's use spent, and
// the all-enemy roll. A fake state table drives the routines with test
// states standing for the shared wait, hit and end states; the test writes
// the state word where the animation object would.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/battle_objects/battle_objects.h"
#include "tests/game/battle/battle_kit.h"
#include "tests/kit/recording_doubles.h"

namespace {

constexpr u32 kLoadPLC2 = 0x00B7A0, kTargetList = 0x00B6A2;
// Test states at addresses the state tables' offsets reach.
constexpr u32 kWait = 0x00FD00, kHit = 0x00FD10, kEnd = 0x00FD20;
constexpr u32 kMarker = Battle_TargetCursorObj;
constexpr u32 kSlot2 = Battle_ObjectSlots + 2 * BattleObj_Size;
constexpr u32 kScrollImage = 0xFF0100, kScrollEnd = 0xFF0600;

// The attack's states as the fake table orders them: the object writes 5
// when its hit comes.
enum AttackState : u16 {
  kPicture, kLineMode, kPan, kObject, kObjectRuns, kHitState, kPanBack, kMarkerGoes, kEndState
};
constexpr u32 kAttackStates[] = {0x00AFF8, 0x00B05E, 0x00B080, 0x00B14C, kWait,
                                 kHit,     0x00B06E, 0x00B13C, kEnd};
constexpr u32 kSkillStates[] = {0x00B20A, 0x00B2A0, 0x00B2B8, kWait, kEnd};
constexpr u32 kAttackObjects[] = {0x00B164, 0x00B166, 0x00B17E, 0x00B184};
constexpr u32 kSkillObjects[] = {0x00B2D8, 0x00B2DA, 0x00B2F2, 0x00B2F8,
                                 0x00B2FE, 0x00B304, 0x00B30A, 0x00B2DA};

template <size_t N>
void offsets(kit::FakeCart& cart, u32 table, const u32 (&to)[N]) {
  for (size_t i = 0; i < N; i++) cart.w(table + 2 * (u32)i, (u16)(to[i] - table));
}

// LoadPLC2's registers as the recorder notes them for cue `cue`.
std::string plc(u32 cue) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "d0=%04X d1=9B80", cue);
  return buf;
}

u16 scroll_a(u32 line) { return rd16(kScrollImage + 4 * line); }
u16 scroll_b(u32 line) { return rd16(kScrollImage + 4 * line + 2); }

class VehicleActions : public bkit::BattleTest {
 protected:
  static inline int end_calls = 0;

  void SetUp() override {
    BattleTest::SetUp();
    offsets(cart, VehicleAttackStateTbl, kAttackStates);
    offsets(cart, VehicleSkillStateTbl, kSkillStates);
    offsets(cart, VehicleAttackObjTbl, kAttackObjects);
    offsets(cart, VehicleSkillObjTbl, kSkillObjects);
    for (u32 n = 0; n < 8; n++)
      for (u32 i = 0; i < 4; i++) {
        cart.w(VehicleAttackPaletteTbl + 8 * n + 2 * i, (u16)(0x100 * n + i));
        cart.w(VehicleSkillPaletteTbl + 8 * n + 2 * i, (u16)(0x200 * n + i));
      }
    table_.emplace(ktest::game_table_plus({{kWait, &wait_state, "wait"},
                                           {kHit, &hit_state, "hit"},
                                           {kEnd, &end_state, "end"}}));
    rec_.emplace();
    rec_->on(kLoadPLC2, "LoadPLC2", "d0.w d1.w").on(kTargetList, "target list");
    end_calls = 0;
    bkit::party_fighter(1, 0);
    wr32(fighter_slot(1) + Fighter_Stats, Battle_VehicleStats);
    bkit::enemy_fighter(7).x(0x100);
    A4 = fighter_slot(1);
  }
  void TearDown() override {
    rec_.reset();
    table_.reset();
    BattleTest::TearDown();
  }
  // One frame of the fighter routine with a fresh transfer queue.
  void frame(m68k_func* routine) {
    wr16(DMA_Queue_Count, 0);
    A4 = fighter_slot(1);
    kit::call_routine(routine);
  }
  u16 state() const { return rd16(fighter_slot(1) + Fighter_Step); }
  // Frames while the state stays `s` (at most `limit`); returns how many
  // ran, the last being the one that left it.
  int frames_in(m68k_func* routine, u16 s, int limit = 200) {
    for (int n = 1; n <= limit; n++) {
      frame(routine);
      if (state() != s) return n;
    }
    return -1;
  }
  void start_attack(u8 number, u16 target) {
    wr8(Battle_ActionId, number);
    wr16(Battle_Target, target);
    wr16(fighter_slot(1) + Fighter_Routine, 0x14);
  }

  static u32 wait_state() { return RTS(); }
  static u32 hit_state() {
    wr8(Battle_DamageFlags, 0xFF);
    wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
    return RTS();
  }
  static u32 end_state() {
    end_calls++;
    return RTS();
  }

  std::optional<kit::ScopedTable> table_;
  std::optional<kit::Recorder> rec_;
};

TEST_F(VehicleActions, AttackStartClearsAndSendsTheScrollTableThenSetsThePicture) {
  for (u8 number = 1; number <= 3; number++) {
    rec_->clear();
    for (u32 a = kScrollImage; a < kScrollEnd; a += 2) wr16(a, 0x5555);
    wr16(kMarker + BattleObj_Type, 0);
    start_attack(number, 7);
    frame(F_00AF9C);
    for (u32 a = kScrollImage; a < kScrollEnd; a += 2) ASSERT_EQ(rd16(a), 0) << std::hex << a;
    EXPECT_EQ(bkit::queued(), (std::vector<bkit::Transfer>{{0xFF0100, 0xF400, 0x200}}));
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_AbilityId), number);
    EXPECT_EQ(state(), kLineMode) << "the picture's state ran in the same frame";
    EXPECT_EQ(rec_->regs_of("LoadPLC2"),
              (std::vector<std::string>{plc(0x24u + number)}));
    for (u32 i = 0; i < 4; i++)
      EXPECT_EQ(rd16(Palette_AbilityColours + 2 * i), 0x100 * number + i) << (int)number;
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_X), 0x100) << "the vehicle at the target";
    EXPECT_EQ(rd16(kMarker + BattleObj_Type), 8);
    EXPECT_EQ(rd16(kMarker + BattleObj_X), 0x100);
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Timer), 15);
    frame(F_00AF9C);
    EXPECT_TRUE(bkit::queued().empty()) << "the set-up runs once";
  }
}

// The whole attack from a marker at X: 15 frames before the line mode, the
// pan there (a transfer a frame), the object, the hit, the pan back once
// the hit has been shown, the marker gone 15 frames later.
TEST_F(VehicleActions, AttackPansToTheMiddleAndBack) {
  struct Case {
    const char* what;
    u16 x;
    int steps;
    s16 band_a, sky, line96, line159;
    u32 acc96, acc159;  // the floor lines' 16.16 positions
  } cases[] = {
      {"from the left", 0x100, 16, 32, 16, 17, 92, 0x001132E0, 0x005CB800},
      {"from the right", 0x140, 16, -32, -16, -18, -93, 0xFFEECD20, 0xFFA34800},
      {"in the middle", 0x120, 0, 0, 0, 0, 0, 0, 0},
      {"an odd distance passes by one", 0x101, 16, 32, 16, 17, 92, 0x001132E0, 0x005CB800},
  };
  for (const Case& c : cases) {
    // A fresh machine per case; the set-up's table and recorder go first,
    // as they put back what was active when they were made.
    TearDown();
    SetUp();
    bkit::enemy_fighter(7).x(c.x);
    start_attack(1, 7);
    frame(F_00AF9C);
    EXPECT_EQ(frames_in(F_00AF9C, kLineMode), 15) << c.what;
    EXPECT_EQ(vdp.reg[11], 0x03) << c.what << ": per-line scrolling";
    int steps = 0;
    for (int n = 0; n < 100 && state() == kPan; n++) {
      frame(F_00AF9C);
      if (state() == kPan) {
        steps++;
        EXPECT_EQ(bkit::queued(), (std::vector<bkit::Transfer>{{0xFF0100, 0xF400, 0x140}}));
      }
    }
    EXPECT_EQ(steps, c.steps) << c.what;
    EXPECT_EQ(rd16(kMarker + BattleObj_X), (u16)(c.x + 2 * (c.band_a / 2))) << c.what;
    EXPECT_EQ(state(), kObject) << c.what;
    EXPECT_EQ((s16)scroll_a(40), c.band_a) << c.what;
    EXPECT_EQ((s16)scroll_a(119), c.band_a) << c.what;
    EXPECT_EQ(scroll_a(39), 0) << c.what;
    EXPECT_EQ(scroll_a(120), 0) << c.what;
    EXPECT_EQ((s16)scroll_b(0), c.sky) << c.what;
    EXPECT_EQ((s16)scroll_b(95), c.sky) << c.what;
    EXPECT_EQ((s16)scroll_b(96), c.line96) << c.what;
    EXPECT_EQ((s16)scroll_b(159), c.line159) << c.what;
    EXPECT_EQ(rd32(Battle_FloorScrollAcc), c.acc96) << c.what;
    EXPECT_EQ(rd32(Battle_FloorScrollAcc + 4 * 63), c.acc159) << c.what;
    frame(F_00AF9C);  // the object
    EXPECT_EQ(rd16(kSlot2 + BattleObj_Type), 0x0644) << c.what;
    EXPECT_EQ(rd32(kSlot2 + BattleObj_Owner), fighter_slot(1)) << c.what;
    EXPECT_EQ(rec_->count("target list"), 1) << c.what;
    frame(F_00AF9C);
    EXPECT_EQ(state(), kObjectRuns);
    wr16(fighter_slot(1) + Fighter_Step, kHitState);  // the object's hit
    frame(F_00AF9C);
    for (int n = 0; n < 5; n++) frame(F_00AF9C);
    EXPECT_EQ((s16)scroll_a(40), c.band_a) << c.what << ": no pan while the hit is shown";
    wr8(Battle_DamageFlags, 0);
    EXPECT_EQ(frames_in(F_00AF9C, kPanBack), c.steps + 1) << c.what;
    for (u32 a = kScrollImage; a < kScrollEnd; a += 2)
      ASSERT_EQ(rd16(a), 0) << c.what << std::hex << ": " << a << " back to 0";
    EXPECT_EQ(rd16(kMarker + BattleObj_Type), 8);
    EXPECT_EQ(frames_in(F_00AF9C, kMarkerGoes), 15) << c.what;
    EXPECT_EQ(rd16(kMarker + BattleObj_Type), 0) << c.what;
    frame(F_00AF9C);
    EXPECT_EQ(end_calls, 1) << c.what;
    TearDown();
  }
}

// The object starters by number: attack 0 and skill 0 start nothing; the
// sixth skill's object rolls its own hits instead of the target list.
TEST_F(VehicleActions, ObjectsStartFromSlot2ByNumber) {
  struct Case {
    bool skill;
    u16 number;
    u16 type;
    int target_lists;
  } cases[] = {
      {false, 0, 0, 0},      {false, 1, 0x0644, 1}, {false, 2, 0x0648, 1}, {false, 3, 0x064C, 1},
      {true, 0, 0, 0},       {true, 1, 0x0650, 1},  {true, 2, 0x0654, 1},  {true, 3, 0x0668, 1},
      {true, 4, 0x0670, 1},  {true, 5, 0x065C, 1},  {true, 6, 0x0660, 0},
  };
  for (const Case& c : cases) {
    rec_->clear();
    wr16(kSlot2 + BattleObj_Type, 0);
    wr32(kSlot2 + BattleObj_Owner, 0);
    wr16(Battle_ObjectSlots + 3 * BattleObj_Size, 0);
    wr16(fighter_slot(1) + Fighter_AbilityId, c.number);
    wr16(fighter_slot(1) + Fighter_Step, 5);
    A4 = fighter_slot(1);
    kit::call_routine(c.skill ? F_00B2B8 : F_00B14C);
    EXPECT_EQ(rd16(kSlot2 + BattleObj_Type), c.type) << c.skill << " " << c.number;
    EXPECT_EQ(rd32(kSlot2 + BattleObj_Owner), c.type ? fighter_slot(1) : 0u) << c.number;
    EXPECT_EQ(rec_->count("target list"), c.target_lists) << c.skill << " " << c.number;
    EXPECT_EQ(state(), 6) << "the state moves on";
  }
}

// The skill: one use of the chosen row spent, the picture in the middle
// at once, and the marker gone after 15 frames except for skill 4.
TEST_F(VehicleActions, SkillSpendsAUseAndKeepsTheMarkerOnlyForSkill4) {
  struct Case {
    u8 skill;
    u16 row;
    bool marker_stays;
  } cases[] = {{1, 0, false}, {4, 0x8001, true}, {7, 0x8001, false}};
  for (const Case& c : cases) {
    rec_->clear();
    for (u32 i = 0; i < 4; i++) wr8(Battle_VehicleStats + Stats_SkillUses + 2 * i, 5);
    wr16(Battle_CommandCursors, c.row);
    wr8(Battle_ActionId, c.skill);
    wr16(Battle_Target, 7);
    wr16(fighter_slot(1) + Fighter_Routine, 0x20);
    wr16(kScrollImage + 4 * 40, 0x5555);
    frame(F_00B1D4);
    EXPECT_EQ(scroll_a(40), 0x5555) << "the skill leaves the scroll image alone";
    EXPECT_TRUE(bkit::queued().empty()) << "and sends nothing";
    EXPECT_EQ(rd8(Battle_VehicleStats + Stats_SkillUses + 2 * (c.row & 3)), 4) << (int)c.skill;
    EXPECT_EQ(rd8(Battle_VehicleStats + Stats_SkillUses + 2 * (1 - (c.row & 3))), 5);
    EXPECT_EQ(rec_->regs_of("LoadPLC2"),
              (std::vector<std::string>{plc(0x27u + c.skill)}));
    for (u32 i = 0; i < 4; i++)
      EXPECT_EQ(rd16(Palette_AbilityColours + 2 * i), 0x200 * c.skill + i);
    EXPECT_EQ(rd16(Battle_Target), 0xFFFF);
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_X), 0x120);
    EXPECT_EQ(rd16(kMarker + BattleObj_X), 0x120);
    EXPECT_EQ(frames_in(F_00B1D4, 1), 15) << (int)c.skill;
    EXPECT_EQ(rd16(kMarker + BattleObj_Type), c.marker_stays ? 8 : 0) << (int)c.skill;
  }
}

// The all-enemy roll: the vehicle's chance statistic 10 against enemies
// whose statistics make the roll the draw's low six bits; above 0x20 hits.
TEST_F(VehicleActions, AllEnemyRollMarksOnlyTheEnemiesItHits) {
  wr8(Battle_VehicleChanceStat, 10);
  for (u32 k = 0; k < 4; k++) {
    bkit::enemy_fighter(6 + k);
    const u32 stats = bkit::Stats::enemy(k).addr();
    wr32(fighter_slot(6 + k) + Fighter_Stats, stats);
    wr8(stats + 0x1D, 10);
    wr8(stats + 0x4A, 1);
  }
  for (u32 i = 0; i < 18; i++) wr8(Battle_EffectTargets + i, 0x77);
  bkit::Draws::use({0x21, 0x20, 0x3F, 0x40});
  const u32 d7 = D7, a4 = A4 = fighter_slot(1);
  kit::call_routine(F_005F5C);
  EXPECT_EQ(bkit::Draws::count, 4);
  std::vector<u8> marks;
  for (u32 i = 0; i < 18; i++) marks.push_back(rd8(Battle_EffectTargets + i));
  EXPECT_EQ(marks, (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0}));
  EXPECT_EQ(D7, d7);
  EXPECT_EQ(A4, a4);
}

}  // namespace
