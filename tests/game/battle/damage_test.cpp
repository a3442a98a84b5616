// Taking a hit: the inputs the damage formula gets for each kind of hit,
// the clamp of its result, the number window's tiles, the frames of
// routines 12, 14 and 13, the hit points afterwards and the release of
// Battle_DamageFlags. The formula itself is a double that records its
// inputs and gives a chosen result.
#include <gtest/gtest.h>

#include <vector>

#include "game/field/memory_map.h"
#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;

constexpr u32 kCalcDamage = 0x00B5CA;
constexpr u32 kWindowRecs = 0xFF0800;  // the nine number window records

// The formula double: the inputs it saw and the result it gives.
struct Formula {
  static inline u16 result = 0;
  static inline u16 d1, d2, d3, d4;
  static inline int calls = 0;
  static u32 run() {
    calls++;
    d1 = (u16)D1, d2 = (u16)D2, d3 = (u16)D3, d4 = (u16)D4;
    setw(D0, result);
    return RTS();
  }
};

// Tile words of the window: frames 0xF0..0xF3, blank pair 0xB0/0xB1,
// digit d of set 1 (0x100 + d, 0x200 + d), of set 2 (0x300 + d, 0x400 + d).
u16 top(u32 set, u32 d) { return (u16)((set == 1 ? 0x100 : 0x300) + d); }
u16 bottom(u32 set, u32 d) { return (u16)((set == 1 ? 0x200 : 0x400) + d); }

class Damage : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    m68k_set_double(kCalcDamage, &Formula::run);
    Formula::calls = 0;
    for (u32 n = 0; n < 9; n++) cart.l(Battle_DamageWindowTbl + 4 * n, kWindowRecs + 24 * n);
    cart.words(Battle_DamageDigitTiles, {0xF0, 0xF1, 0xF2, 0xF3, 0xB0, 0xB1});
    for (u32 d = 0; d < 10; d++) {
      cart.words(Battle_DamageDigits1 + 4 * d, {top(1, d), bottom(1, d)});
      cart.words(Battle_DamageDigits2 + 4 * d, {top(2, d), bottom(2, d)});
    }
    // Opening: the middle column, three columns, the whole window.
    // Closing: three columns, the middle column, the hit points.
    steps(Battle_DamageOpenStepTbl, {0x00248A, 0x002498, 0x0024BE});
    steps(Battle_DamageCloseStepTbl, {0x002498, 0x00248A, 0x0024F0});
    wr16(Battle_MessageTime, 24);
    for (u32 n = 1; n <= 9; n++) wr32(Battle_TargetResults + n - 1, 0xFFFFFFFF);
  }
  void steps(u32 table, std::vector<u32> targets) {
    for (u32 i = 0; i < targets.size(); i++)
      cart.w(table + 2 * i, (u16)(targets[i] - table));
  }
  // One battle frame of fighter slot n's damage routine.
  void frame(u32 n) {
    A4 = fighter_slot(n);
    u16 r = rd16(A4 + Fighter_Routine);
    if (r == 12) kit::call_routine(F_002410);
    else if (r == 13) kit::call_routine(F_002934);
    else if (r == 14) kit::call_routine(F_002460);
    else FAIL() << "routine " << r;
  }
  // A party member in slot 3 at X 288 (window at row 18, column 17), hit
  // by enemy slot 6's plain attack.
  void hit_member(u16 hp, u16 damage) {
    bkit::party_fighter(3, 2).x(288).routine(12);
    Stats::character(2).hp(hp, 999);
    bkit::enemy_fighter(6);
    wr16(Battle_Actor, 6);
    wr8(Battle_TargetResults + 2, 0);
    Formula::result = damage;
  }
  u16 cell(u32 col, u32 row) { return rd16(plane_cell(PlaneABuf, col, row)); }
};

TEST_F(Damage, NumberWindowShowsBlankLeadingDigitsInEitherSet) {
  struct Case {
    u16 amount;
    int h, t, u;  // -1 = blank
  } cases[] = {{7, -1, -1, 7}, {40, -1, 4, 0}, {105, 1, 0, 5}, {999, 9, 9, 9}, {0, -1, -1, 0}};
  for (u32 set : {1u, 2u}) {
    wr8(Battle_ResultPhase, set == 2 ? 1 : 0);
    for (const Case& c : cases) {
      u32 at = plane_cell(PlaneABuf, 10, 3);
      A1 = at;
      D1 = 0xABCD0000 | c.amount;
      M68kState before = m68k;
      kit::call_routine(F_00255C);
      kit::expect_regs_kept(before, "");
      auto expect = [&](u32 col, int d) {
        u16 t = d < 0 ? 0xB0 : top(set, (u32)d), b = d < 0 ? 0xB1 : bottom(set, (u32)d);
        EXPECT_EQ(rd16(at + 2 * col), t) << c.amount << " set " << set << " col " << col;
        EXPECT_EQ(rd16(at + 128 + 2 * col), b) << c.amount << " set " << set << " col " << col;
      };
      EXPECT_EQ(rd16(at), 0xF0);
      EXPECT_EQ(rd16(at + 128), 0xF1);
      EXPECT_EQ(rd16(at + 8), 0xF2);
      EXPECT_EQ(rd16(at + 136), 0xF3);
      expect(1, c.h);
      expect(2, c.t);
      expect(3, c.u);
    }
  }
}

TEST_F(Damage, WindowOpensHoldsForTheMessageTimeThenClosesAndTakesTheHitPoints) {
  hit_member(500, 105);
  // Background under the window: Battle_WindowSave row 18 cells 17-21 and
  // row 19.
  for (u32 c = 0; c < 5; c++) {
    wr16(Battle_WindowSave + 18 * 80 + 2 * (17 + c), (u16)(0x7000 + c));
    wr16(Battle_WindowSave + 19 * 80 + 2 * (17 + c), (u16)(0x7100 + c));
  }
  frame(3);  // routine 12: computed, first opening step (middle column)
  EXPECT_EQ(Formula::calls, 1);
  EXPECT_EQ(rd16(Battle_TargetDamage + 4), 105);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 14);
  EXPECT_EQ(cell(19, 18), top(1, 0));
  EXPECT_EQ(cell(18, 18), 0u);
  frame(3);  // three columns
  EXPECT_EQ(cell(18, 18), top(1, 1));
  EXPECT_EQ(cell(20, 19), bottom(1, 5));
  EXPECT_EQ(cell(17, 18), 0u);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 14);
  frame(3);  // whole
  EXPECT_EQ(cell(17, 18), 0xF0u);
  EXPECT_EQ(cell(21, 19), 0xF3u);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 13);
  for (int i = 0; i < 24; i++) {
    frame(3);
    ASSERT_EQ(cell(17, 18), 0xF0u) << "frame " << i;
  }
  frame(3);  // first closing step: background, then three columns
  EXPECT_EQ(cell(17, 18), 0x7000u);
  EXPECT_EQ(cell(21, 19), 0x7104u);
  EXPECT_EQ(cell(18, 18), top(1, 1));
  frame(3);  // middle column only
  EXPECT_EQ(cell(18, 18), 0x7001u);
  EXPECT_EQ(cell(19, 19), bottom(1, 0));
  EXPECT_EQ(rd16(Stats::character(2).addr() + Stats_HP), 500);
  frame(3);  // hit points
  EXPECT_EQ(cell(19, 19), 0x7102u);
  EXPECT_EQ(rd16(Stats::character(2).addr() + Stats_HP), 395);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 4);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
}

TEST_F(Damage, HitPointsAtOrBelowZeroGoDown) {
  struct Case {
    u16 hp, damage;
    s16 left;
    u16 routine;
    u8 flags;
  } cases[] = {{40, 40, 0, 7, 0xFF}, {41, 40, 1, 4, 0}, {30, 999, -969, 7, 0xFF}};
  for (const Case& c : cases) {
    hit_member(c.hp, c.damage);
    for (int i = 0; i < 3 + 24 + 3; i++) frame(3);
    EXPECT_EQ((s16)rd16(Stats::character(2).addr() + Stats_HP), c.left) << c.hp;
    EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), c.routine) << c.hp;
    // Going down keeps the flags: the down routine releases them.
    EXPECT_EQ(rd8(Battle_DamageFlags), c.flags) << c.hp;
  }
}

TEST_F(Damage, WindowPlaces) {
  struct Case {
    u32 slot;
    u16 x, actor, vehicle;
    u32 at;
  } cases[] = {
      {3, 288, 6, 0, plane_cell(PlaneABuf, 17, 18)},
      {6, 200, 1, 0, plane_cell(PlaneABuf, 6, 5)},
      {6, 200, 1, 2, plane_cell(PlaneABuf, 6, 5)},  // the party acts
      {2, 288, 7, 1, plane_cell(PlaneABuf, 18, 15)},  // an enemy acts on a vehicle
      {9, 400, 7, 1, plane_cell(PlaneABuf, 18, 15)},
  };
  for (const Case& c : cases) {
    Fighter(c.slot).x(c.x);
    wr16(Battle_Actor, c.actor);
    wr16(Vehicle_Mode, c.vehicle);
    A4 = fighter_slot(c.slot);
    kit::call_routine(F_0029B4);
    EXPECT_EQ(A1 & 0xFFFFFF, c.at) << c.slot << " " << c.x;
  }
}

TEST_F(Damage, MissStandsAtOnceAndReleaseWaitsForEveryBusySlot) {
  struct Case {
    const char* what;
    u32 other;         // a second slot, 0 = none
    u16 other_routine;
    u8 other_status;
    u8 flags;
  } cases[] = {
      {"alone", 0, 0, 0, 0},
      {"second target still in routine 12", 7, 12, 0, 0xFF},
      {"second target showing", 7, 13, 0, 0xFF},
      {"second target going down", 7, 7, 0, 0xFF},
      {"going down but already down", 7, 7, Status_Down, 0},
      {"down2 showing", 7, 14, Status_Down2, 0},
      {"routine begun (bit 15)", 7, 0x800C, 0, 0},
      {"standing", 7, 4, 0, 0},
      {"slot 10 is not counted", 10, 12, 0, 0},
  };
  for (const Case& c : cases) {
    for (u32 n = 1; n <= 12; n++) Fighter(n).cls(0).routine(0);
    bkit::enemy_fighter(6).routine(12);
    Stats::enemy(0).hp(50, 50).status(0);
    if (c.other) {
      Fighter(c.other).cls(9).routine(c.other_routine).stats(Stats::enemy(1).addr());
      Stats::enemy(1).status(c.other_status);
    }
    wr8(Battle_TargetResults + 5, 0xFF);  // slot 6 missed
    wr8(Battle_DamageFlags, 0xFF);
    frame(6);
    EXPECT_EQ(Formula::calls, 0) << c.what;
    EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 4) << c.what;
    EXPECT_EQ(rd8(Battle_DamageFlags), c.flags) << c.what;
  }
}

// ---- the formula's inputs -------------------------------------------------------------

constexpr u32 kActor = 0xFFF500;           // character 0
constexpr u32 kTarget = Battle_EnemyStats;  // enemy block 0
constexpr u32 kEnemyActor = Battle_EnemyStats + 0x80;

struct Inputs {
  const char* what;
  u16 actor;            // slot
  u16 ability;          // actor's +0x24
  u8 kind;              // action kind (party abilities)
  u16 target_word;      // 0xFF4144
  s8 result;            // the target's hit result
  u8 hands[2];          // actor's right and left hand items
  u16 formula_result;
  u16 d1, d2, d3, d4, stored;
  u8 hit_by;
};

class DamageInputs : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    m68k_set_double(kCalcDamage, &Formula::run);
    // Statistic offsets: selector 0 power (byte), 1 attack (word), 2
    // defence (word), 3 a byte at 0x20.
    cart.words(Battle_StatOffsetTbl, {0x1D, 0x26, 0x2A, 0x20});
    cart.words(Battle_ComboStatOffsetTbl, {0x1D, 0x26, 0x2A, 0x20});
    // Element e's factor byte at 0x2E + 2 e.
    for (u32 e = 0; e < 16; e++) {
      cart.b(Battle_ElementOffsetTbl + e, {(u8)(0x2E + 2 * e)});
      cart.b(Battle_ComboElementOffsetTbl + e, {(u8)(0x2E + 2 * e)});
    }
    // Kinds 2-8: technique, skill, item, element 2, extra, combination,
    // nothing.
    u32 kinds[] = {0x281E, 0x2836, 0x2842, 0x280A, 0x2812, 0x2864, 0x2698};
    for (u32 i = 0; i < 7; i++) cart.w(Battle_DamageKindTbl + 2 * i, (u16)(kinds[i] - 0x27FC));
    // Items 1-3: elements 1, 3, 5.
    for (u32 id = 1; id <= 3; id++) cart.b(ItemData + 22 * (id - 1) + Item_Element, {(u8)(2 * id - 1)});
    // Records: technique 4 (selector unused, bonus 6, defence sel 3, element 4);
    // skill 5 (attack sel 1, bonus 9, defence 2, element 20 = weapons);
    // enemy skill 2 (attack sel 0x83, bonus 3, defence 2, element 0).
    cart.b(TechData + 8 * 4, {0, 0x7F, 0, 6, 3, 4});
    cart.b(SkillData + 8 * 5, {0, 1, 0, 9, 2, 20});
    cart.b(EnemySkillData + 8 * 2, {0, 0x83, 0, 3, 2, 0});
    // Fighters: slot 1 the member, slot 6 the target, slot 7 an enemy.
    bkit::party_fighter(1, 0);
    bkit::enemy_fighter(6);
    Fighter(7).cls(9).stats(kEnemyActor);
    // Actor: attack 0x0123, power 50, byte 0x20 = 77; target: defence 30,
    // byte 0x20 = 11; factors: element e = 10 + e.
    wr16(kActor + 0x26, 0x0123);
    wr8(kActor + 0x1D, 50);
    wr8(kActor + 0x20, 77);
    wr16(kEnemyActor + 0x26, 0x00FF);
    wr8(kEnemyActor + 0x12, 6);
    wr8(kEnemyActor + 0x20, 33);
    wr16(kTarget + 0x2A, 30);
    wr8(kTarget + 0x20, 11);
    for (u32 e = 0; e < 16; e++) wr8(kTarget + 0x2E + 2 * e, (u8)(10 + e));
  }
  void run(const Inputs& c) {
    wr16(fighter_slot(1) + Fighter_AbilityId, c.actor == 1 ? c.ability : 0);
    wr16(fighter_slot(7) + Fighter_AbilityId, c.actor == 7 ? c.ability : 0);
    wr8(kActor + Stats_Equipment, c.hands[0]);
    wr8(kActor + Stats_Equipment + 1, c.hands[1]);
    wr16(Battle_Actor, c.actor);
    wr16(Battle_Target, c.target_word);
    wr8(Battle_ActionCommand, c.kind);
    wr8(Battle_ActionId, 2);  // item 2 for the item kind
    wr8(Battle_TargetResults + 5, (u8)c.result);
    wr8(fighter_slot(6) + Fighter_EventBits, 0);
    wr8(Battle_DamageFlags, 0);
    wr16(Battle_TargetDamage + 10, 0xEEEE);
    Formula::result = c.formula_result;
    Formula::calls = 0;
    A4 = fighter_slot(6);
    D6 = 5;
    kit::call_routine(F_002648);
  }
};

TEST_F(DamageInputs, EachKindOfHitGivesTheFormulaItsInputs) {
  // Item 2 (cart id) is an item record: byte +1 attack 40, +3 bonus 2, +4
  // defence selector 2, +5 element 1.
  cart.b(ItemData + 22 * 1, {0, 40, 0, 2, 2});
  cart.b(ItemData + 22 * 1 + 5, {1});
  const Inputs cases[] = {
      {"plain, no weapons", 1, 0, 0, 6, 0, {0, 0}, 50, 0x0123, 30, 0, 0, 50, 0x01},
      {"plain critical: low byte of the attack / 4", 1, 0, 0, 6, 1, {0, 0}, 50, 0x0123, 30, 0, 8, 50, 0x01},
      {"plain, first hand only", 1, 0, 0, 6, 0, {2, 0}, 50, 0x0123, 30, 13, 0, 50, 0x01},
      {"plain, second hand larger", 1, 0, 0, 6, 0, {1, 3}, 50, 0x0123, 30, 15, 0, 50, 0x01},
      {"plain, second hand smaller", 1, 0, 0, 6, 0, {3, 1}, 50, 0x0123, 30, 15, 0, 50, 0x01},
      {"technique on a group", 1, 4, 2, 0xFFFF, 1, {0, 0}, 50, 50, 11, 14, 6, 50, 0x16},
      {"skill with the weapons' element", 1, 5, 3, 6, 1, {1, 0}, 50, 0x0123, 30, 11, 9, 50, 0x02},
      {"item: its own attack byte", 1, 9, 4, 6, 0, {0, 0}, 50, 40, 30, 11, 2, 50, 0x02},
      {"element 2 kind: plain inputs with a crit", 1, 9, 5, 6, 1, {0, 0}, 50, 0x0123, 30, 12, 8, 50, 0x02},
      {"enemy plain: its element, critical", 7, 0, 0, 1, 1, {0, 0}, 50, 0x00FF, 30, 16, 63, 50, 0},
      {"enemy skill: no critical bonus", 7, 2, 0, 1, 1, {0, 0}, 50, 33, 30, 10, 3, 50, 0},
      {"result 0 stores 1", 1, 0, 0, 6, 0, {0, 0}, 0, 0x0123, 30, 0, 0, 1, 0x01},
      {"negative stores 1", 1, 0, 0, 6, 0, {0, 0}, 0xFFF0, 0x0123, 30, 0, 0, 1, 0x01},
      {"1000 stores 999", 1, 0, 0, 6, 0, {0, 0}, 1000, 0x0123, 30, 0, 0, 999, 0x01},
      {"999 stays", 1, 0, 0, 6, 0, {0, 0}, 999, 0x0123, 30, 0, 0, 999, 0x01},
  };
  for (const Inputs& c : cases) {
    run(c);
    ASSERT_EQ(Formula::calls, 1) << c.what;
    EXPECT_EQ(Formula::d1, c.d1) << c.what;
    EXPECT_EQ(Formula::d2, c.d2) << c.what;
    EXPECT_EQ(Formula::d3, c.d3) << c.what;
    EXPECT_EQ(Formula::d4, c.d4) << c.what;
    EXPECT_EQ(rd16(Battle_TargetDamage + 10), c.stored) << c.what;
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF) << c.what;
    EXPECT_EQ(rd8(fighter_slot(6) + Fighter_EventBits), c.hit_by) << c.what;
  }
}

TEST_F(DamageInputs, CombinationAddsTechniquePowerIntoTheLowByteOnly) {
  // Members: slots 1 and 2, characters 0 and 1.
  bkit::party_fighter(2, 1);
  cart.b(TechData + 8 * 7, {0, 0, 0, 5});
  cart.b(SkillData + 8 * 8, {0, 3, 0, 4});  // attack selector 3: byte 0x20
  cart.b(ComboData + 8 * 3, {0, 0, 0, 0, 2, 3});  // defence 30, element 3
  struct Case {
    const char* what;
    u8 kinds[2];
    u8 stat[2];  // power (techniques) or byte 0x20 (skills)
    u16 d1, d4;
    u8 hit_by;
  } cases[] = {
      {"two techniques: 300 wraps in the low byte", {2, 2}, {200, 100}, 44, 10, 0x06},
      {"two skills: a word sum", {3, 3}, {200, 100}, 300, 8, 0x02},
      {"technique then skill", {2, 3}, {200, 100}, 300, 9, 0x06},
  };
  for (const Case& k : cases) {
    wr16(Battle_ComboMembers, 2);
    for (u32 i = 0; i < 2; i++) {
      u32 e = Battle_ComboMemberList + 4 * i;
      wr16(e, (u16)(i + 1));
      wr8(e + 2, k.kinds[i]);
      wr8(e + 3, k.kinds[i] == 2 ? 7 : 8);
      u32 stats = CharStats + Stats_Size * i;
      wr8(stats + (k.kinds[i] == 2 ? 0x1D : 0x20), k.stat[i]);
    }
    Inputs c{k.what, 1, 3, 7, 6, 1, {0, 0}, 50, 0, 0, 0, 0, 50, 0};
    run(c);
    ASSERT_EQ(Formula::calls, 1) << k.what;
    EXPECT_EQ(Formula::d1, k.d1) << k.what;
    EXPECT_EQ(Formula::d2, 30) << k.what;
    EXPECT_EQ(Formula::d3, 13) << k.what;
    EXPECT_EQ(Formula::d4, k.d4) << k.what;
    EXPECT_EQ(rd8(fighter_slot(6) + Fighter_EventBits), k.hit_by) << k.what;
    EXPECT_EQ(A5, VDP_Data) << k.what;
  }
}

}  // namespace
