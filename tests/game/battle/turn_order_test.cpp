// The turn order with scripted draws: the random part of each key and the
// draws made for it (nine always, a divisor of 0 included), ties in slot
// order, who gets an entry, the opening rounds, the macro order (with a
// member who cannot act and one the party does not hold), and the enemies'
// weighted default targets.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/battle/turn_kit.h"

namespace {

using bkit::Draws;
using ikit::enemy;
using ikit::member;
using Order = std::vector<std::pair<u16, u16>>;

class TurnOrder : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    tkit::tables(cart);
  }
  void run() { kit::call_routine(F_0054CC); }
};

// Nine words for the keys, then four for the enemies' targets.
std::vector<u16> draws(std::vector<u16> keys) {
  keys.resize(9, 0);
  for (int i = 0; i < 4; i++) keys.push_back(0);
  return keys;
}

TEST_F(TurnOrder, KeysSortAndDraws) {
  struct Fighter {
    u32 slot;
    u8 agility, status;
  };
  struct Case {
    const char* what;
    std::vector<Fighter> fighters;
    u8 side;
    std::vector<u16> key_draws;
    Order expected;
    u16 routine;
  } cases[] = {
      {"agility 40, 30, 40: d = 20, equal keys keep slot order",
       {{1, 40, 0}, {6, 30, 0}, {7, 40, 0}},
       0,
       {45, 0x1234, 25},
       {{1, 45}, {7, 45}, {6, 30}},
       0},
      {"the random part moves a slower fighter ahead",
       {{1, 40, 0}, {6, 30, 0}},
       0,
       {0, 19},
       {{6, 49}, {1, 40}},
       0},
      {"highest key 1: no division, keys stay the agilities",
       {{2, 1, 0}, {3, 0, 0}, {8, 1, 0}},
       0,
       {0xFFFF, 0xFFFF, 0xFFFF},
       {{2, 1}, {8, 1}, {3, 0}},
       0},
      {"asleep, paralysed, down and woken-up statuses get no entry; poison and seal do",
       {{1, 10, Status_Asleep}, {2, 11, Status_Paralysed}, {3, 12, Status_Poisoned},
        {4, 13, Status_Sealed}, {5, 14, Status_Down2}, {6, 15, Status_Asleep2}},
       0,
       {},
       {{4, 13}, {3, 12}},
       0},
      {"the party's opening round: slots 1-5 only",
       {{1, 20, 0}, {6, 90, 0}},
       1,
       {},
       {{1, 20}},
       0},
      {"the enemies' opening round: slots 6-9 only, the turns start at once",
       {{1, 90, 0}, {6, 20, 0}, {9, 30, 0}},
       0xFF,
       {},
       {{9, 30}, {6, 20}},
       0x10},
  };
  for (const Case& c : cases) {
    for (u32 n = 1; n <= 12; n++) bkit::Fighter(n).cls(0).routine(0);
    for (const Fighter& f : c.fighters) {
      bkit::Stats s = f.slot <= 5 ? member(f.slot, f.status) : enemy(f.slot, f.status);
      s.agility(f.agility);
    }
    Draws::install();
    Draws::use(draws(c.key_draws));
    bkit::Vars::opening_side(c.side);
    wr16(Battle_TurnNumber, 7);
    run();
    Order expected = c.expected;
    expected.resize(9, {0, 0});
    EXPECT_EQ(tkit::order(), expected) << c.what;
    EXPECT_EQ(Draws::count, 13) << c.what << ": nine words for the keys, four for the targets";
    EXPECT_EQ(rd16(Battle_TurnNumber), 1) << c.what;
    EXPECT_EQ(rd8(Battle_OpeningSide), 0) << c.what;
    EXPECT_EQ(rd16(Battle_Routine), c.routine) << c.what;
    u16 names = c.routine == 0x10 ? 0 : 3;
    EXPECT_EQ(rd16(fighter_slot(10) + Fighter_Routine), names) << c.what;
    EXPECT_EQ(rd16(fighter_slot(11) + Fighter_Routine), names) << c.what;
  }
}

TEST_F(TurnOrder, DrawsReadTheCounterThroughTheCallersA5) {
  member(1).agility(10);
  enemy(6).agility(12);
  run();
  ASSERT_EQ(Draws::count, 13);
  for (u32 a5 : Draws::a5) EXPECT_EQ(a5, 0xC00000u);
}

TEST_F(TurnOrder, WokenUpBitIsClearedForEveryOccupiedSlot) {
  member(1, Status_WokeUp | Status_Poisoned).agility(5);
  enemy(7, Status_WokeUp).agility(5);
  run();
  EXPECT_EQ(bkit::Stats::character(0).addr(), CharStats);
  EXPECT_EQ(rd8(CharStats + Stats_Status), Status_Poisoned);
  EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Size + Stats_Status), 0);
  EXPECT_EQ(tkit::order_slots(), (std::vector<u16>{1, 7})) << "entries come after the bit is cleared";
}

TEST_F(TurnOrder, EnemiesGetAttacksOnWeightedStandingMembers) {
  member(1).agility(10);
  member(2, Status_Down).agility(10);
  member(3).agility(10);
  enemy(6).agility(10);
  for (u32 s = 6; s <= 9; s++) bkit::Vars::command(s, 0, 9, 0);
  // Two standing (slots 1 and 3): the first at a byte of 0x80 or more.
  std::vector<u16> w(9, 0);
  w.insert(w.end(), {0x0080, 0xFF7F, 0x00FF, 0x1200});
  Draws::use(w);
  run();
  EXPECT_EQ(rd8(Battle_StandingMembers), 2);
  EXPECT_EQ(rd8(Battle_StandingMembers + 1), 1);
  EXPECT_EQ(rd8(Battle_StandingMembers + 2), 3);
  u16 expected[] = {1, 3, 1, 3};
  for (u32 s = 6; s <= 9; s++) {
    EXPECT_EQ(bkit::Vars::command_code(s), Cmd_Attack) << s << ", occupied or not";
    EXPECT_EQ(rd8(Battle_Commands + 4 * (s - 1) + Command_Id), 0) << s;
    EXPECT_EQ(rd16(Battle_Commands + 4 * (s - 1) + Command_Target), expected[s - 6]) << s;
  }
}

// ---- the macro order ----------------------------------------------------------------

class MacroOrder : public TurnOrder {
 protected:
  void SetUp() override {
    TurnOrder::SetUp();
    wr16(Battle_MainCursor, MainOption_Macro);
    wr16(Battle_MacroNumber, 0x8002);
    // Characters 0, 3 and 5 in slots 1-3; enemy 6. No random parts.
    bkit::party_fighter(1, 0);
    bkit::party_fighter(2, 3);
    bkit::party_fighter(3, 5);
    bkit::Stats::character(0).agility(30);
    bkit::Stats::character(3).agility(20);
    bkit::Stats::character(5).agility(60);
    enemy(6).agility(40);
  }
};

TEST_F(MacroOrder, MembersFollowTheMacrosOrder) {
  struct Case {
    const char* what;
    std::vector<tkit::MacroEntry> entries;
    u8 status0;
    std::vector<u16> expected;
  } cases[] = {
      {"without a macro round's pair nothing moves", {{3, 1, 0}}, 0, {3, 6, 1, 2}},
      {"(3, 5): 5 acted first, it moves to just after 3", {{3, 1, 0}, {5, 1, 0}}, 0, {6, 1, 2, 3}},
      {"(5, 3): already in order, nothing moves even with fighters between",
       {{5, 1, 0}, {3, 1, 0}},
       0,
       {3, 6, 1, 2}},
      {"(3, 0 asleep, 5): the pair is (3, 5)",
       {{3, 1, 0}, {0, 1, 0}, {5, 1, 0}},
       Status_Asleep,
       {6, 2, 3}},
      {"(0 asleep, 3, 5): the first member passes, the pair is (3, 5)",
       {{0, 1, 0}, {3, 1, 0}, {5, 1, 0}},
       Status_Asleep,
       {6, 2, 3}},
      {"(0, 3, 5): two pairs, 0 before 3 and 3 before 5",
       {{0, 1, 0}, {3, 1, 0}, {5, 1, 0}},
       0,
       {6, 1, 2, 3}},
      {"(9, 3, 5): character 9 is not in the party and passes over",
       {{9, 1, 0}, {3, 1, 0}, {5, 1, 0}},
       0,
       {6, 1, 2, 3}},
      {"(3, 9, 5): a second member not in the party passes over too",
       {{3, 1, 0}, {9, 1, 0}, {5, 1, 0}},
       0,
       {6, 1, 2, 3}},
      {"(3, 200, 5): an id far outside the character records",
       {{3, 1, 0}, {200, 1, 0}, {5, 1, 0}},
       0,
       {6, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    for (u32 m = 0; m < 8; m++) tkit::macro(m, {});
    tkit::macro(2, std::initializer_list<tkit::MacroEntry>{});
    u32 at = Macro_Table + 2 * Macro_Size;
    for (const tkit::MacroEntry& e : c.entries) {
      wr8(at, e.character);
      wr8(at + 1, e.command);
      wr8(at + 2, e.id);
      at += MacroEntry_Size;
    }
    bkit::Stats::character(0).status(c.status0);
    Draws::use(std::vector<u16>(13, 0));
    kit::RamSnapshot before;
    run();
    EXPECT_EQ(tkit::order_slots(), c.expected) << c.what;
    for (u32 a : bkit::changed_outside_stack(before)) {
      bool turn_cells = (a >= Battle_TurnOrder && a < Battle_TurnOrder + 36) ||
                        (a >= Battle_Vars && a < Battle_Vars + 0x100) || a == RNG_Seed ||
                        a == RNG_Seed + 1 || a == fighter_slot(10) + 3 ||
                        a == fighter_slot(11) + 3;
      EXPECT_TRUE(turn_cells) << c.what << ": wrote 0x" << std::hex << a;
    }
  }
}

TEST_F(MacroOrder, OnlyInAMacroRoundOnFoot) {
  tkit::macro(2, {{3, 1, 0}, {5, 1, 0}});
  struct Case {
    u16 cursor, vehicle;
    std::vector<u16> expected;
  } cases[] = {{0, 0, {3, 6, 1, 2}}, {2, 0, {3, 6, 1, 2}}, {1, 2, {3, 6, 1, 2}}, {1, 0, {6, 1, 2, 3}}};
  for (const Case& c : cases) {
    wr16(Battle_MainCursor, c.cursor);
    wr16(Vehicle_Mode, c.vehicle);
    Draws::use(std::vector<u16>(13, 0));
    run();
    EXPECT_EQ(tkit::order_slots(), c.expected) << c.cursor << " " << c.vehicle;
  }
}

// ---- the enemies' weighted choice --------------------------------------------------

TEST_F(TurnOrder, EnemyTargetTakesTheFirstThresholdReached) {
  struct Case {
    u32 count;
    u16 random;
    u32 chosen;  // index in the list
  } cases[] = {
      {1, 0x0000, 0}, {1, 0xFFFF, 0}, {2, 0x0080, 0}, {2, 0x007F, 1}, {3, 0x00A0, 0},
      {3, 0x009F, 1}, {3, 0x0150, 1}, {3, 0x004F, 2}, {4, 0x00C0, 0}, {4, 0x003F, 3},
      {5, 0x0070, 2}, {5, 0x006F, 3}, {5, 0x003F, 4}, {5, 0xFFFF, 0},
  };
  for (const Case& c : cases) {
    wr8(Battle_StandingMembers, (u8)c.count);
    for (u32 i = 0; i < 5; i++) wr8(Battle_StandingMembers + 1 + i, (u8)(i + 1));
    Draws::install();
    Draws::use({c.random});
    D3 = 0x33333333;
    A2 = 0x22222222;
    M68kState before = m68k;
    kit::call_routine(F_005730);
    EXPECT_EQ(A0, Battle_StandingMembers + 1 + c.chosen) << c.count << " " << c.random;
    EXPECT_EQ(Draws::count, 1);
    kit::expect_regs_kept(before, "d0 d1 d2 a0 a1");
  }
}

TEST_F(TurnOrder, StandingMembersSkipEmptyAndDownSlots) {
  member(1);
  member(2, Status_Down2);
  member(4, Status_Paralysed | Status_Asleep);
  member(5, Status_Down);
  A0 = 0xA0A0A0A0;
  A1 = 0xA1A1A1A1;
  A2 = 0xA2A2A2A2;
  M68kState before = m68k;
  kit::call_routine(F_0056F0);
  EXPECT_EQ(rd8(Battle_StandingMembers), 2);
  EXPECT_EQ(rd8(Battle_StandingMembers + 1), 1);
  EXPECT_EQ(rd8(Battle_StandingMembers + 2), 4) << "paralysis and sleep still stand";
  EXPECT_EQ(D1 & 0xFFFF, 2u);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  kit::expect_regs_kept(before, "d0 d1 d7");
}

}  // namespace
