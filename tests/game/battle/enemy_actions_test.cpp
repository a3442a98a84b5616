// An enemy's action: the roll that never repeats the last one (also with a
// stuck seed), the condition scan's order and its end, the prepared attack
// object, the two endings of an attack routine, and the targets marked.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Draws;
using bkit::Stats;

constexpr u32 kId = 9, kSkippingId = 152;
constexpr u32 kTargetList = 0x00B6A2;
// Registered routines whose places the test's attack routine and condition
// recorders take (the tables lead to them).
constexpr u32 kAttackObjectEnd = 0x00B7A0;
constexpr u32 kConditionAt[4] = {0x00D1FE, 0x00E098, 0x00E27C, 0x00E748};
constexpr u8 kActions[8] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};

struct Seen {
  static inline std::vector<u32> conditions;  // condition numbers, in call order
  static inline std::vector<u8> report;       // D1.b each reports, by call
  static inline std::vector<u32> a0;          // A0 at each call
  static inline u32 a3_first = 0;
  static inline int attacks = 0;
  static inline u16 slot12_routine = 0;
  static inline bool timers_clear = false;
  static inline u32 object = 0, object_link = 0;
  static inline u16 action = 0;
  static inline u16 leave_target = 0;
  static inline bool set_target = false;
};

template <int K>
u32 condition() {
  if (Seen::conditions.empty()) Seen::a3_first = A3;
  Seen::conditions.push_back((D0 & 0xFFFF) / 2);
  Seen::a0.push_back(A0);
  size_t n = Seen::conditions.size() - 1;
  setb(D1, n < Seen::report.size() ? Seen::report[n] : 0);
  return RTS();
}

// The enemy's attack routine: notes what it was given, types the object
// and ends through the object end.
u32 attack() {
  Seen::attacks++;
  Seen::slot12_routine = rd16(fighter_slot(12) + Fighter_Routine);
  Seen::timers_clear = true;
  for (u32 n = 1; n <= 5; n++)
    if (rd16(fighter_slot(n) + Fighter_Timer) != 0) Seen::timers_clear = false;
  Seen::object = A1;
  Seen::object_link = rd32(A1 + BattleObj_TargetFighter);
  Seen::action = rd16(A4 + Fighter_AbilityId);
  if (Seen::set_target) wr16(Battle_Target, Seen::leave_target);
  wr16(A1, 0x0934);
  return F_00D200();
}

class EnemyActions : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Seen::conditions.clear();
    Seen::report.clear();
    Seen::a0.clear();
    Seen::attacks = 0;
    Seen::set_target = false;
    // Condition numbers 1-4 lead to the recorders, 5-19 to EnemyAI_Nothing.
    for (u32 n = 0; n <= 19; n++) {
      u32 at = n >= 1 && n <= 4 ? kConditionAt[n - 1] : kConditionAt[0];
      cart.w(EnemyAITbl + 2 * n, (u16)(at - EnemyAITbl));
    }
    m68k_set_double(kConditionAt[0], &condition<1>);
    m68k_set_double(kConditionAt[1], &condition<2>);
    m68k_set_double(kConditionAt[2], &condition<3>);
    m68k_set_double(kConditionAt[3], &condition<4>);
    attack_routine(kId, kAttackObjectEnd);
    attack_routine(kSkippingId, 0x00D20A);  // the skip end itself
    m68k_set_double(kAttackObjectEnd, &attack);
    cart.attach();
    bkit::trace<kTargetList>();

    enemy = bkit::enemy_fighter(7).id(kId).routine(6).x(0x0E8).addr();
    A4 = enemy;
    block = Stats::enemy(1).addr();
    for (u32 i = 0; i < 8; i++) wr8(block + Stats_EnemyActions + i, kActions[i]);
    for (u32 n = 1; n <= 5; n++) wr16(fighter_slot(n) + Fighter_Timer, (u16)(0x30 + n));
    wr16(fighter_slot(12) + Fighter_Routine, 5);
    wr16(Battle_Target, 0);
  }
  void attack_routine(u32 id, u32 at) {
    cart.w(EnemyAttackTbl + 2 * id, (u16)(at - EnemyAttackTbl));
  }
  void run() { kit::call_routine(F_00CFCA); }
  u32 enemy = 0, block = 0;
};

TEST_F(EnemyActions, TheRollIsDrawnAgainWhileItRepeatsTheLastOne) {
  struct Case {
    u16 last;
    std::vector<u16> draws;
    u16 roll;
  } cases[] = {
      {0, {0x0000, 0x1238, 0x0003}, 3},  // the first action never uses entry 0
      {3, {0x0005}, 5},
      {5, {0x0005, 0xFFFD, 0x0105, 0x8006}, 6},
      {7, {0x0000}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    wr16(Battle_LastEnemyRoll, c.last);
    wr16(A4 + Fighter_Routine, 6);
    Draws::use(c.draws);
    Draws::count = 0;
    run();
    EXPECT_EQ(Draws::count, (int)c.draws.size());
    EXPECT_EQ(rd16(Battle_LastEnemyRoll), c.roll);
    EXPECT_EQ(Seen::action, kActions[c.roll]);
    EXPECT_EQ(rd16(A4 + Fighter_AbilityId), kActions[c.roll]);
  }
}

TEST_F(EnemyActions, AStuckSeedStillEndsWithAnotherRoll) {
  for (u16 seed : {0x0000, 0xFFFF}) {
    for (u16 last = 0; last < 8; last++) {
      SCOPED_TRACE(testing::Message() << seed << " " << last);
      wr16(RNG_Seed, seed);
      wr16(VInt_Counter, (u16)(0x50 + 3 * last));
      // Every draw gives a value whose low three bits are the last roll.
      Draws::fixed_hv((u16)(last + seed - (0x50 + 3 * last)));
      Draws::count = 0;
      wr16(Battle_LastEnemyRoll, last);
      wr16(A4 + Fighter_Routine, 6);
      run();
      EXPECT_EQ(Draws::count, 16);
      EXPECT_NE(rd16(Battle_LastEnemyRoll), last);
      EXPECT_LT(rd16(Battle_LastEnemyRoll), 8);
      EXPECT_EQ(Seen::attacks, 1 + seed / 0xFFFF * 8 + last);
    }
  }
}

TEST_F(EnemyActions, DrawsThatChangeGiveTheCartridgesRolls) {
  // The seed's high word turns a bit a draw: 0x0001, 0x8000, 0x4000, ...
  wr16(RNG_Seed, 0x0001);
  wr16(VInt_Counter, 0);
  Draws::fixed_hv(0x0001);  // the first draw is 0, then 0x8001, 0xC001, ...
  wr16(Battle_LastEnemyRoll, 0);
  run();
  // 0x0000 repeats roll 0; 0x0001 - 0x8000 = 0x8001 gives 1.
  EXPECT_EQ(Draws::count, 2);
  EXPECT_EQ(rd16(Battle_LastEnemyRoll), 1);
}

TEST_F(EnemyActions, ConditionsAreTestedInListOrderUntilOneReports) {
  struct Case {
    std::vector<u8> list;
    std::vector<u8> report;
    std::vector<u32> called;
  } cases[] = {
      {{0, 1, 2}, {}, {}},
      {{1, 2, 3, 4}, {0, 0, 0, 0}, {1, 2, 3, 4}},
      {{3, 1, 2, 4}, {0, 1, 0}, {3, 1}},
      {{2, 4, 0, 1}, {0, 0}, {2, 4}},
      {{4, 20, 1}, {0}, {4}},  // a number outside the table ends the scan
      {{1, 0xFF, 2}, {0}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.called));
    Seen::conditions.clear();
    Seen::a0.clear();
    Seen::report = c.report;
    Seen::attacks = 0;
    wr16(A4 + Fighter_Routine, 6);
    wr16(Battle_LastEnemyRoll, 0);
    Draws::use({2});
    for (u32 i = 0; i < 4; i++)
      wr8(block + Stats_EnemyConditions + i, i < c.list.size() ? c.list[i] : 0);
    run();
    EXPECT_EQ(Seen::conditions, c.called);
    for (size_t k = 0; k < Seen::a0.size(); k++)
      EXPECT_EQ(Seen::a0[k], block + Stats_EnemyConditions + (u32)k + 1);
    if (!c.called.empty()) {
      EXPECT_EQ(Seen::a3_first, block);
    }
    EXPECT_EQ(Seen::attacks, 1);
  }
}

TEST_F(EnemyActions, TheAttackGetsThePreparedObjectAndTheObjectEndHandsItOn) {
  wr16(Battle_ObjectSlots + 40 * BattleObj_Size, 0x0010);  // slot 40 in use
  wr16(Battle_ObjectSlots + 41 * BattleObj_Size + BattleObj_Word2, 0x7777);
  wr16(Battle_Target, 2);
  Draws::use({1});
  run();
  const u32 slot41 = Battle_ObjectSlots + 41 * BattleObj_Size;
  EXPECT_EQ(Seen::object & 0xFFFFFF, slot41);
  EXPECT_EQ(Seen::object_link, fighter_slot(2));
  EXPECT_EQ(Seen::slot12_routine, 1);
  EXPECT_TRUE(Seen::timers_clear);
  EXPECT_EQ(rd16(slot41 + BattleObj_Word2), 0);
  EXPECT_EQ(rd32(slot41 + BattleObj_ParentFighter), enemy);
  EXPECT_EQ(rd16(enemy + Fighter_Routine), 4);
  EXPECT_EQ(rd16(Battle_Routine), 0);
  EXPECT_EQ(bkit::Trace::calls, std::vector<u32>{kTargetList});
}

TEST_F(EnemyActions, TheSkipEndLeavesThePreparedObjectFree) {
  wr16(enemy + Fighter_Id, kSkippingId);
  wr16(Battle_Target, 0xFFFF);
  Draws::use({1});
  run();
  const u32 slot40 = Battle_ObjectSlots + 40 * BattleObj_Size;
  EXPECT_EQ(rd16(slot40), 0);
  EXPECT_EQ(rd32(slot40 + BattleObj_TargetFighter), 0xFF4380u);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_ActionShown);
  EXPECT_EQ(rd16(enemy + Fighter_Routine), 4);
  EXPECT_EQ(Seen::attacks, 0);
}

TEST_F(EnemyActions, AnIdPastTheTableEndsTheActionAsTheSkipEndDoes) {
  wr16(enemy + Fighter_Id, 153);
  Draws::use({1});
  run();
  EXPECT_EQ(Seen::attacks, 0);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_ActionShown);
  EXPECT_EQ(rd16(enemy + Fighter_Routine), 4);
  EXPECT_EQ(rd16(Battle_ObjectSlots + 40 * BattleObj_Size), 0);
  EXPECT_EQ(bkit::Trace::calls, std::vector<u32>{kTargetList});
}

TEST_F(EnemyActions, TheTargetsAreMarkedByTheTargetWordTheAttackLeaves) {
  // Party: slot 1 standing, 2 down (0x04), 3 down (0x40), 4 standing, 5
  // empty.
  const u8 status[5] = {0x01, 0x04, 0x40, 0x00, 0x00};
  struct Case {
    u16 target;
    std::vector<u16> routines;  // slots 1-9 after the action
  } cases[] = {
      {0x0000, {3, 3, 3, 3, 0, 3, 4, 3, 3}},
      {0xFFFF, {2, 3, 3, 2, 0, 3, 4, 3, 3}},
      {0x8000, {2, 3, 3, 2, 0, 3, 4, 3, 3}},
      {0x0002, {3, 8, 3, 3, 0, 3, 4, 3, 3}},
      {0x0005, {3, 3, 3, 3, 8, 3, 4, 3, 3}},
      {0x0009, {3, 3, 3, 3, 0, 3, 4, 3, 8}},
      {0x000D, {3, 3, 3, 3, 0, 3, 4, 3, 3}},  // past the fighter slots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    for (u32 n = 1; n <= 9; n++) {
      bkit::Fighter f(n);
      f.cls(n == 5 ? 0 : (u16)n).routine(n == 5 ? 0 : 3).x((u16)(0x100 + n));
      if (n <= 5) {
        f.stats(CharStats + Stats_Size * n);
        Stats(CharStats + Stats_Size * n).status(status[n - 1]);
      }
    }
    bkit::Fighter(7).cls(9).routine(6).x(0x0E8);
    wr16(fighter_slot(10) + Fighter_Routine, 0x1111);
    wr16(Battle_VehicleStats + Fighter_Routine, 0x2222);
    Seen::set_target = true;
    Seen::leave_target = c.target;
    wr16(Battle_Target, 1);  // the turn flow's choice, replaced
    bkit::Trace::calls.clear();
    wr16(Battle_LastEnemyRoll, 0);
    Draws::use({1});
    run();
    for (u32 n = 1; n <= 9; n++)
      EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), c.routines[n - 1]) << n;
    if (c.target >= 1 && c.target <= 9 && c.target != 7) {
      EXPECT_EQ(rd16(fighter_slot(c.target) + Fighter_X), 0x0E8);
    }
    EXPECT_EQ(rd16(fighter_slot(10) + Fighter_Routine), 0x1111);
    EXPECT_EQ(rd16(Battle_VehicleStats + Fighter_Routine), 0x2222);
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_X), c.target == 1 ? 0x0E8 : 0x101);
    EXPECT_EQ(bkit::Trace::calls, std::vector<u32>{kTargetList});
  }
}

}  // namespace
