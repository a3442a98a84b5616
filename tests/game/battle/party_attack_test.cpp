// The Attack command frame by frame: the weapon check and the hit results,
// the weapon art cues, palette and weapon bytes of each hand, the weapon
// object of the close-range attacks by what the hands hold, the unarmed
// wait, the android gun's steps and the slasher throw (mirrored for the
// left hand). The hit results and the art cue are doubles.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/battle_objects/memory_map.h"
#include "tests/game/battle/party_kit.h"

namespace {

using bkit::Stats;
using pkit::block_is;

constexpr u32 kHitResults = 0x00B6A2, kLoadPLC1 = 0x00B78E;
constexpr u32 kDadaRecord = 0x008BAA;
constexpr u32 kWeaponSlot = 0xFFD800, kShotSlot = 0xFFD080;
constexpr u16 kRoutine = 0x000A;  // the attack's routine number here

struct Seen {
  static inline int hit_results = 0;
  static inline std::vector<std::pair<u16, u16>> cues;
  static u32 results() {
    hit_results++;
    wr8(Battle_TargetResults + 5, 0);
    return RTS();
  }
  static u32 cue() {
    cues.push_back({(u16)D0, (u16)D1});
    return RTS();
  }
};

class PartyAttack : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    pkit::tables(cart);
    m68k_set_double(kHitResults, &Seen::results);
    m68k_set_double(kLoadPLC1, &Seen::cue);
    Seen::hit_results = 0;
    Seen::cues.clear();
    // Items 1-5 of kinds 1-5; item 1's cue 0x10 and palette 1, item 3's
    // cue 0x77 and palette line 3; weapon bytes 0x40 + id.
    for (u8 id = 1; id <= 5; id++) {
      cart.b(ItemData + ItemData_Size * (id - 1) + Item_Type, {id});
      cart.b(Battle_WeaponByteTbl + id, {(u8)(0x40 + id)});
    }
    cart.b(Battle_WeaponCueTbl + 1, {0x10}).b(Battle_WeaponCueTbl + 3, {0x77});
    cart.b(Battle_WeaponPaletteTbl + 1, {1}).b(Battle_WeaponPaletteTbl + 3, {0x80});
    cart.words(Battle_WeaponColours + 8, {0x111, 0x222, 0x333, 0x444});
    // Characters 0-3: a close-range attack, the two androids, the throw.
    const u32 routines[4] = {0x008B9A, 0x008D0E, 0x008EC8, 0x008D9A};
    for (u32 c = 0; c < 4; c++) cart.w(Battle_CharAttackTbl + 2 * c, (u16)(routines[c] - Battle_CharAttackTbl));
    cart.longs(kDadaRecord, {0x300000, 0x300004, 0x300008});
    const u32 android[5] = {0x008D24, 0x008D66, 0x008E76, 0x008E78, 0x008EB0};
    for (u32 k = 0; k < 5; k++) cart.w(Battle_VeziStepTbl + 2 * k, (u16)(android[k] - Battle_VeziStepTbl));
    cart.w(Battle_SlasherStepTbl, (u16)(0x008EE0 - Battle_SlasherStepTbl));
    cart.w(Battle_SlasherStepTbl + 2, (u16)(0x008F3A - Battle_SlasherStepTbl));
    bkit::party({0});
    bkit::enemy_fighter(6).x(200);
    wr16(Battle_Target, 6);
  }
  // Member slot 1 as character `c` with these hands, about to attack.
  void attacker(u32 c, u8 right, u8 left) {
    pkit::member(1, c).routine(kRoutine).x(0x120);
    Stats::character(c).b(Stats_Equipment, right);
    Stats::character(c).b(Stats_Equipment + 1, left);
    A4 = fighter_slot(1);
  }
  void frame() {
    A4 = fighter_slot(1);
    kit::call_routine(F_008760);
  }
  u16 routine() { return rd16(fighter_slot(1) + Fighter_Routine); }
};

TEST_F(PartyAttack, CloseRangeWeaponObjectByWhatTheHandsHold) {
  struct Case {
    const char* what;
    u8 right, left;
    u16 type;
    u32 script;
    bool flip;
    u8 strike;
    std::vector<std::pair<u16, u16>> cues;
    u16 palette;
  } cases[] = {
      {"right weapon", 1, 0, 0x1C, 0x300004, false, 0, {{0x10, 0x9B80}}, 0x40},
      {"right kind 3 beside a left weapon", 3, 1, 0x1C, 0x300000, false, 0,
       {{0x10, 0x9B80}, {0x77, 0x9C40}}, 0x60},
      {"both hands", 1, 1, 0x20, 0x300008, false, 3, {{0x10, 0x9B80}, {0x10, 0x9B80}}, 0x40},
      {"left only", 0, 1, 0x1C, 0x300004, true, 0, {{0x10, 0x9B80}}, 0x40},
      {"kind 5 right beside a left weapon", 5, 1, 0x1C, 0x300004, true, 0, {{0x10, 0x9B80}}, 0x40},
      {"right weapon beside kind 5", 1, 5, 0x1C, 0x300004, false, 0, {{0x10, 0x9B80}}, 0x40},
  };
  for (const Case& c : cases) {
    for (u32 a = Battle_ObjectSlots; a < Battle_ObjectSlots + 0x1000; a += 4) wr32(a, 0);
    Seen::cues.clear();
    Seen::hit_results = 0;
    wr16(Palette_Buf + 0x54, 0);
    attacker(0, c.right, c.left);
    wr8(Battle_DamageFlags, 0xFF);
    wr16(Battle_ActionIds2, 0xFFFF);
    frame();
    EXPECT_EQ(Seen::hit_results, 1) << c.what;
    EXPECT_EQ(Seen::cues, c.cues) << c.what;
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Palette), c.palette) << c.what;
    EXPECT_EQ(rd16(Palette_Buf + 0x54), 0x111) << c.what;  // item 1 is in every case
    EXPECT_EQ(rd8(Battle_DamageFlags), 0) << c.what;
    EXPECT_EQ(rd8(Battle_ActionIds2 + 1), 0) << c.what;
    u32 o = kWeaponSlot;
    EXPECT_EQ(rd16(o + BattleObj_Type), c.type) << c.what;
    EXPECT_EQ(rd32(o + BattleObj_Script), c.script) << c.what;
    EXPECT_EQ((rd8(o + BattleObj_Flags) & 0x80) != 0, c.flip) << c.what;
    EXPECT_EQ(rd8(Battle_SecondStrike), c.strike) << c.what;
    EXPECT_EQ(rd16(o + BattleObj_X), 218) << c.what;
    EXPECT_EQ(rd16(o + BattleObj_Y), 0x0101) << c.what;
    EXPECT_EQ(rd32(o + BattleObj_Owner) & 0xFFFFFF, fighter_slot(1)) << c.what;
    EXPECT_EQ(rd16(o + BattleObj_Vram), pkit::kVram) << c.what;
    EXPECT_EQ(rd8(o + BattleObj_TileHigh), 0x60) << c.what;
    EXPECT_EQ(routine(), 0x8000 | (kRoutine - 2)) << c.what;
    if (c.right >= 1 && c.right <= 4) {
      EXPECT_EQ(rd8(fighter_slot(1) + Fighter_WeaponByteR), 0x40 + c.right) << c.what;
    }
  }
}

// The weapon skills run a close-range attack and then read the member's
// hands through A2, whichever way the weapon object was chosen.
TEST_F(PartyAttack, CloseRangeAttackLeavesA2OnTheMembersRecord) {
  cart.longs(0x008CCA, {0x300000, 0x300004, 0x300008});
  struct Case {
    const char* what;
    u8 right, left;
  } cases[] = {
      {"empty hands", 0, 0}, {"right weapon", 1, 0}, {"right kind 3", 3, 1},
      {"both hands", 1, 1},  {"left only", 0, 1},    {"kind 5 right", 5, 0},
  };
  for (const Case& c : cases) {
    for (u32 a = Battle_ObjectSlots; a < Battle_ObjectSlots + 0x1000; a += 4) wr32(a, 0);
    attacker(0, c.right, c.left);
    A2 = 0x00123456;
    kit::call_routine(F_008CB6);
    EXPECT_EQ(A2 & 0xFFFFFF, Stats::character(0).addr()) << c.what;
  }
}

TEST_F(PartyAttack, UnarmedShowsTheFigureThirtyFramesAndHitsNothing) {
  attacker(0, 5, 0);
  wr16(Battle_Routine, 0);
  for (int f = 1; f <= 30; f++) {
    frame();
    if (f == 1) {
      EXPECT_TRUE(block_is(0xFF87A2, 128, 0x1000));
    }
    if (f < 30) {
      ASSERT_NE(routine(), 4) << f;
    }
  }
  EXPECT_EQ(routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), 0x16);
  EXPECT_TRUE(block_is(0xFF87A2, 128, 0));
  EXPECT_EQ(Seen::hit_results, 0);
  EXPECT_TRUE(Seen::cues.empty());
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 0);  // no target marked
}

TEST_F(PartyAttack, AndroidGunStepsFromPoseToShotToDamage) {
  attacker(1, 1, 0);
  frame();  // weapon check, then the first pose under the target
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_X), 200);
  EXPECT_TRUE(block_is(0xFF878C, 128, 0x2200));
  for (int f = 0; f < 31; f++) {
    frame();
    ASSERT_EQ(rd16(kShotSlot), f < 30 ? 0 : 0x04B0) << f;
  }
  EXPECT_EQ(rd16(kShotSlot + BattleObj_X), 208);
  EXPECT_EQ(rd16(kShotSlot + BattleObj_Y), 0x0118);
  EXPECT_EQ(rd32(kShotSlot + BattleObj_Owner) & 0xFFFFFF, fighter_slot(1));
  EXPECT_TRUE(block_is(0xFF878C, 128, 0x2300));
  frame();  // waits for the shot
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Step), 2);
  wr16(fighter_slot(1) + Fighter_Step, 3);  // the shot is over
  frame();
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 12);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  EXPECT_TRUE(block_is(0xFF878C, 128, 0));
  frame();
  EXPECT_NE(routine(), 9);
  wr8(Battle_DamageFlags, 0);
  frame();
  EXPECT_EQ(routine(), 9);
  EXPECT_EQ(rd16(Battle_Routine), 0x16);
}

TEST_F(PartyAttack, SlasherThrowByHand) {
  struct Case {
    const char* what;
    u8 right, left;
    bool mirrored;
    std::vector<u16> types;
    bool flip;
  } cases[] = {
      {"right slasher", 2, 0, false, {0x24, 0x24, 0x34}, false},
      {"left slasher: mirrored", 1, 2, true, {0x24, 0x24, 0x34}, true},
      {"no slasher: no objects", 1, 0, false, {}, false},
  };
  for (const Case& c : cases) {
    for (u32 a = Battle_ObjectSlots; a < Battle_ObjectSlots + 0x1000; a += 4) wr32(a, 0);
    attacker(2, c.right, c.left);
    frame();
    EXPECT_EQ((s16)rd16(Battle_Target), -1) << c.what;
    EXPECT_EQ(Seen::hit_results > 0, true) << c.what;
    u16 first = rd16(0xFF87A2);
    EXPECT_EQ(first, c.mirrored ? (0x2005 ^ 0x0800) : 0x2000) << c.what;
    for (int f = 0; f < 31; f++) frame();
    EXPECT_EQ(routine(), 4) << c.what;
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Step), 0) << c.what;
    EXPECT_EQ(rd16(0xFF87A2), c.mirrored ? (0x2105 ^ 0x0800) : 0x2100) << c.what;
    const u32 scripts[3] = {SlasherScript_A, SlasherScript_B, SlasherScript_C};
    for (u32 k = 0; k < 4; k++) {
      u32 o = kShotSlot + BattleObj_Size * k;
      if (k >= c.types.size()) {
        EXPECT_EQ(rd16(o), 0) << c.what << " " << k;
        continue;
      }
      EXPECT_EQ(rd16(o), c.types[k]) << c.what << " " << k;
      EXPECT_EQ(rd32(o + BattleObj_Script), scripts[k]) << c.what;
      EXPECT_EQ((rd8(o + BattleObj_Flags) & 0x80) != 0, c.flip) << c.what;
      EXPECT_EQ(rd16(o + BattleObj_Y), k == 2 && c.flip ? 0x130 : 0x128) << c.what;
      EXPECT_EQ(rd16(o + BattleObj_Vram), 0x9B80) << c.what;
    }
  }
}

}  // namespace

namespace {

TEST_F(PartyAttack, EndOfActionMarksTheTargetUnlessSparedAndPutsTheFigureHome) {
  struct Case {
    const char* what;
    u16 step, ability, target;
    u8 target_status;
    u16 marked;
  } cases[] = {
      {"another fighter", 0, 0, 6, 0, 2},
      {"ability 0x24", 0, 0x24, 6, 0, 0},
      {"ability 0x25 on a target down", 0, 0x25, 6, Status_Down, 0},
      {"ability 0x25 on a standing target", 0, 0x25, 6, 0, 2},
      {"the actor itself", 0, 0, 1, 0, 0},
      {"step not 0", 3, 0, 6, 0, 0},
  };
  for (const Case& c : cases) {
    attacker(0, 1, 0);
    bkit::Fighter(6).routine(0);
    wr16(fighter_slot(1) + Fighter_Routine, 0);
    wr8(Battle_EnemyStats + Stats_Status, c.target_status);
    wr16(fighter_slot(1) + Fighter_Step, c.step);
    wr16(fighter_slot(1) + Fighter_AbilityId, c.ability);
    wr16(fighter_slot(1) + Fighter_X, 200);
    wr16(Battle_Target, c.target);
    for (u32 i = 0; i < 36; i++) wr16(Battle_FigureMapBufs + 2 * i, (u16)(0x1000 + i));
    kit::call_routine(F_0099B6);
    u16 marked = c.target == 1 ? rd16(fighter_slot(1) + Fighter_Routine) : rd16(fighter_slot(6) + Fighter_Routine);
    EXPECT_EQ(marked, c.marked) << c.what;
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_X), 0x120) << c.what;
    EXPECT_TRUE(block_is(0xFF87A2, 128, 0x1000)) << c.what;
    EXPECT_TRUE(block_is(Battle_WindowSave + 15 * 80 + 34, 80, 0x1000)) << c.what;
  }
}

// The android's pose-art step hands its callers D0 = the first pose and
// leaves A3 on the member's statistics, not on the figure's art record.
TEST_F(PartyAttack, AndroidPoseArtStepLeavesA3OnTheStatistics) {
  attacker(1, 1, 0);
  A4 = fighter_slot(1);
  A3 = 0;
  kit::call_routine(F_008D3C);
  EXPECT_EQ(A3, rd32(fighter_slot(1) + Fighter_Stats));
  EXPECT_NE(A3, rd32(fighter_slot(1) + Fighter_ArtRecord));
  EXPECT_EQ(D0, 22u);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Step), 1);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Timer), 30);
}

TEST_F(PartyAttack, SecondAndroidTurnsOnTheGroupAndFiresFromItsOwnPlace) {
  const u32 zoru[5] = {0x008DB0, 0x008DF6, 0x008E76, 0x008E78, 0x008EB0};
  for (u32 k = 0; k < 5; k++) cart.w(Battle_ZoruStepTbl + 2 * k, (u16)(zoru[k] - Battle_ZoruStepTbl));
  struct Case {
    const char* what;
    u16 target;
    u8 target_hand;
    u16 x;
    s16 target_after;
  } cases[] = {
      {"a single target", 6, 1, 200, 6},
      {"a target holding a kind-4 item", 6, 4, 200, -1},
      {"the group", 0xFFFF, 0, 0x120, -1},
  };
  for (const Case& c : cases) {
    for (u32 a = Battle_ObjectSlots; a < Battle_ObjectSlots + 0x1000; a += 4) wr32(a, 0);
    for (u32 a = Battle_FigureBand; a < Battle_FigureBand + 0x300; a += 2) wr16(a, 0);
    attacker(3, 1, 0);
    wr16(Battle_Target, c.target);
    wr8(Battle_EnemyStats + Stats_Equipment, c.target_hand);
    frame();
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_X), c.x) << c.what;
    EXPECT_EQ((s16)rd16(Battle_Target), c.target_after) << c.what;
    u32 block = Battle_FigureBand - 6 + (u32)(c.x - 128) / 4;
    // The first pose is 7 cells wide: its seventh column takes the next
    // map word.
    EXPECT_EQ(rd16(block + 12), 0x2206) << c.what;
    for (int f = 0; f < 31; f++) frame();
    EXPECT_EQ(rd16(kShotSlot), 0x04B0) << c.what;
    EXPECT_EQ(rd16(kShotSlot + BattleObj_X), c.x + 16) << c.what;
    EXPECT_EQ(rd16(kShotSlot + BattleObj_Y), 0x0110) << c.what;
    EXPECT_TRUE(block_is(block, 128, 0x2300)) << c.what;
    EXPECT_EQ(rd16(block + 12), 0) << c.what;  // the band was cleared first
  }
}

}  // namespace
