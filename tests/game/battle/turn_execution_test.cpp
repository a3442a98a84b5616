// Turn execution: lost turns, the end of the round, single targets kept or
// replaced (enemy targets by damage with coin flips on ties, party targets
// by the enemies' weights), whole-side targets, the macro round's rules,
// combinations found from fixture records in any order, and command 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "tests/game/battle/turn_kit.h"

namespace {

using bkit::Draws;
using ikit::enemy;
using ikit::member;

std::vector<std::string> logged;
void capture(const char* line) { logged.push_back(line); }

class TurnExecution : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    tkit::tables(cart);
    ikit::technique(cart, 3, 4, 0x01);
    ikit::technique(cart, 5, 6, 0x02);
    ikit::technique(cart, 9, 1, 0x14);  // range 4
    cart.b(TechData + 8 * 5, {0x02});   // retarget class 2: the least damaged
    bkit::party({0, 1, 2});
    for (u32 n = 1; n <= 3; n++) member(n).hp(50, 50).tp(20, 20);
    for (u32 n = 6; n <= 9; n++) enemy(n).hp(100, 100);
    logged.clear();
    orbt_set_log_sink(capture);
  }
  void TearDown() override {
    orbt_set_log_sink(nullptr);
    BattleTest::TearDown();
  }
  void run() { kit::call_routine(F_00576A); }
  static u16 routine_of(u32 slot) { return rd16(fighter_slot(slot) + Fighter_Routine); }
};

TEST_F(TurnExecution, LostTurnsArePassedOverInTheSameFrame) {
  tkit::order({{2, 30}, {7, 20}, {1, 10}});
  member(2, Status_Paralysed);
  bkit::Vars::command(7, Cmd_Attack, 0, 1);
  wr16(Battle_TurnNumber, 1);
  wr8(Battle_DamageFlags, 0x40);
  wr16(Battle_Routine, 0x10);
  run();
  EXPECT_EQ(rd16(Battle_TurnNumber), 2);
  EXPECT_EQ(rd16(Battle_Actor), 7);
  EXPECT_EQ(rd16(Battle_Target), 1);
  EXPECT_EQ(rd8(Battle_ActionCommand), Cmd_Attack);
  EXPECT_EQ(routine_of(7) & 0xFF, tkit::kCommandRoutines[0]);
  EXPECT_EQ(rd16(Battle_Routine), 0);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  EXPECT_EQ(Draws::count, 0);
}

TEST_F(TurnExecution, WaitsWhileTheGroupNamesAreBusy) {
  tkit::order({{1, 30}});
  wr16(Battle_TurnNumber, 1);
  wr8(Battle_GroupNamesBusy, 0xFF);
  wr16(Battle_Routine, 0x10);
  wr16(Battle_Actor, 0);
  run();
  EXPECT_EQ(rd16(Battle_Routine), 0x10);
  EXPECT_EQ(rd16(Battle_Actor), 0);
}

TEST_F(TurnExecution, RoundEndsAtAnEmptyOrZeroKeyEntryOrPastTheNinth) {
  struct Case {
    const char* what;
    std::vector<std::pair<u16, u16>> order;
    u16 turn;
  } cases[] = {
      {"an empty entry", {{1, 9}}, 2},
      {"a zero key, even with entries after it", {{1, 9}, {6, 0}, {2, 0}}, 2},
      {"turn number 10", {{1, 9}, {2, 9}, {3, 9}, {6, 9}, {7, 9}, {8, 9}, {9, 9}, {4, 9}, {5, 9}},
       10},
  };
  for (const Case& c : cases) {
    tkit::order(c.order);
    for (u32 a = Battle_Commands; a < Battle_Commands + 40; a++) wr8(a, 0x11);
    for (u32 i = 0; i < 5; i++) wr16(Battle_ItemCursors + 2 * i, 5);
    wr16(Battle_ItemCursors - 2, 5);
    wr8(Inventory, 0);
    wr8(Inventory + 1, 0x21);
    wr16(Battle_TurnNumber, c.turn);
    run();
    EXPECT_EQ(rd16(Battle_Routine), 0x04) << c.what;
    EXPECT_EQ(rd32(Battle_Commands + 32), 0u) << c.what;
    EXPECT_EQ(rd8(Battle_Commands + 36), 0x11) << c.what << ": nine entries";
    EXPECT_EQ(rd16(Battle_ItemCursors + 8), 0) << c.what;
    EXPECT_EQ(rd16(Battle_ItemCursors - 2), 5) << c.what;
    EXPECT_EQ(rd8(Inventory), 0x21) << c.what << ": the bag is packed";
  }
}

TEST_F(TurnExecution, VanishedEnemyTargetsAreReplacedByDamage) {
  struct Enemy {
    u32 slot;
    u16 hp;
    u8 status;
  };
  struct Case {
    const char* what;
    u8 command, id;
    u16 target;
    bool macro_round;
    std::vector<Enemy> enemies;  // the others stand unharmed
    std::vector<u16> draws;
    u16 expected;
    bool empty8 = false;
  } cases[] = {
      {"most damaged; a tie won on bit 0 = 1", Cmd_Attack, 0, 8, false,
       {{6, 90, 0}, {7, 70, 0}, {8, 0, Status_Down}, {9, 70, 0}}, {0x0001}, 9},
      {"most damaged; a tie lost on bit 0 = 0", Cmd_Attack, 0, 8, false,
       {{6, 90, 0}, {7, 70, 0}, {8, 0, Status_Down}, {9, 70, 0}}, {0xFFFE}, 7},
      {"least damaged (class 2); each tie draws", Cmd_Technique, 5, 8, false,
       {{6, 90, 0}, {7, 90, 0}, {8, 0, Status_Down2}, {9, 95, 0}}, {0x0001}, 9},
      {"the target stands: kept, no draw", Cmd_Attack, 0, 8, false, {{8, 1, Status_Asleep}}, {}, 8},
      {"an empty slot is replaced", Cmd_Attack, 0, 8, false,
       {{6, 100, Status_Down}, {7, 10, 0}, {9, 100, Status_Down}}, {}, 7, true},
      {"a target that has just woken is replaced", Cmd_Attack, 0, 9, false,
       {{6, 100, Status_Down}, {7, 40, 0}, {8, 100, Status_Down}, {9, 50, Status_WokeUp}}, {}, 7},
      {"every enemy down: slot 6", Cmd_Attack, 0, 7, false,
       {{6, 0, Status_Down}, {7, 0, Status_Down}, {8, 0, Status_Down2}, {9, 0, Status_Down}}, {}, 6},
      {"a macro round chooses even when the target stands", Cmd_Attack, 0, 6, true,
       {{6, 100, 0}, {7, 60, 0}, {8, 100, Status_Down}, {9, 100, Status_Down}}, {}, 7},
  };
  for (const Case& c : cases) {
    for (u32 n = 6; n <= 9; n++) enemy(n).hp(100, 100);
    for (const Enemy& e : c.enemies) enemy(e.slot, e.status).hp(e.hp, 100);
    if (c.empty8) bkit::Fighter(8).cls(0);
    tkit::order({{2, 30}});
    bkit::Vars::command(2, c.command, c.id, c.target);
    wr8(Battle_MacroRound, c.macro_round ? 0xFF : 0);
    wr16(Battle_TurnNumber, 1);
    Draws::install();
    Draws::use(c.draws);
    run();
    EXPECT_EQ(rd16(Battle_Target), c.expected) << c.what;
    EXPECT_EQ(Draws::count, (int)c.draws.size()) << c.what;
    EXPECT_EQ(rd16(Battle_Routine), 0) << c.what;
  }
}

TEST_F(TurnExecution, VanishedPartyTargetsAreDrawnWithTheEnemiesWeights) {
  struct Case {
    u16 random, expected;
  } cases[] = {{0x0080, 1}, {0x007F, 2}};
  for (const Case& c : cases) {
    member(3, Status_Down);
    tkit::order({{7, 30}});
    bkit::Vars::command(7, Cmd_Attack, 0, 3);
    wr16(Battle_TurnNumber, 1);
    Draws::install();
    Draws::use({c.random});
    run();
    EXPECT_EQ(rd16(Battle_Target), c.expected);
    EXPECT_EQ(rd8(Battle_StandingMembers), 2);
    EXPECT_EQ(Draws::count, 1);
  }
}

TEST_F(TurnExecution, TargetsOutsideTheSingleKindsAreLeftOrRuledByTheMacro) {
  // The macro rule list: technique 9 takes rule 2 (the first poisoned
  // member); then the list ends.
  cart.words(Macro_TargetRuleList, {0x0209, 2, 0x0305, 0, 0xFFFF});
  struct Case {
    const char* what;
    u8 command, id;
    u16 target;
    bool macro_round;
    u16 expected;
  } cases[] = {
      {"range 4 outside a macro round: as entered, even down", Cmd_Technique, 9, 3, false, 3},
      {"range 4 in a macro round: the rule's choice", Cmd_Technique, 9, 1, true, 2},
      {"a whole side in a macro round: no rule", Cmd_Technique, 9, 0xFFFF, true, 0xFFFF},
      {"not in the list: as entered", Cmd_VehicleSkill, 5, 4, true, 4},
      {"a whole side for an attack: no replacement", Cmd_Attack, 0, 0xFFFF, false, 0xFFFF},
  };
  for (const Case& c : cases) {
    member(2, Status_Poisoned);
    member(3, Status_Down);
    tkit::order({{1, 30}});
    bkit::Vars::command(1, c.command, c.id, c.target);
    wr8(Battle_MacroRound, c.macro_round ? 0xFF : 0);
    wr16(Battle_TurnNumber, 1);
    Draws::install();
    run();
    EXPECT_EQ(rd16(Battle_Target), c.expected) << c.what;
    EXPECT_EQ(Draws::count, 0) << c.what;
  }
}

TEST_F(TurnExecution, AWeaponThatHitsASideNeedsNoTarget) {
  ikit::item(cart, 0x30, 4);
  bkit::Stats::character(0).b(Stats_Equipment, 0x30);
  enemy(6, Status_Down);
  tkit::order({{1, 30}});
  bkit::Vars::command(1, Cmd_Attack, 0, 6);
  wr16(Battle_TurnNumber, 1);
  run();
  EXPECT_EQ(rd16(Battle_Target), 0xFFFF);
  EXPECT_EQ(Draws::count, 0);
}

// ---- combinations ---------------------------------------------------------------------

class Combinations : public TurnExecution {
 protected:
  void SetUp() override {
    TurnExecution::SetUp();
    // Record 2: techniques 5 and 3 in either order; record 5: skill 6 and
    // techniques 3 and 5 in any order; record 9: four techniques in order.
    std::vector<std::vector<u8>> records(Combo_Records, std::vector<u8>{2, 0x7E, 0x7E, 0xFF});
    records[1] = {0x82, 1, 1, 5, 3, 0xFF};
    records[4] = {0x83, 0x86, 3, 5, 0xFF};
    records[8] = {4, 1, 2, 3, 4, 3, 5, 3, 5, 0xFF};
    u32 at = Battle_ComboTbl;
    for (const auto& r : records) cart.data(at, r), at += (u32)r.size();
    ikit::skill(cart, 6, 0x80, 0x01);  // needs a weapon
    ikit::item(cart, 0x20, 2);
    ikit::item(cart, 0x21, 5);
    bkit::Stats m3 = bkit::Stats::character(2);
    m3.b(Stats_Skills + 2, 6);
    m3.b(Stats_SkillUses + 4, 1);
    m3.b(Stats_Equipment + 1, 0x20);
    for (u32 n = 1; n <= 3; n++) bkit::Fighter(n).routine(2);
  }
};

TEST_F(Combinations, FoundFromTheFollowingTurns) {
  struct Turn {
    u32 slot;
    u8 command, id;
  };
  struct Case {
    const char* what;
    std::vector<Turn> turns;
    u8 combo;
    u16 turn_after;
    std::vector<u8> codes;
  } cases[] = {
      {"techniques 3 then 5: record 2, either order", {{1, 2, 3}, {2, 2, 5}, {6, 1, 0}}, 2, 2,
       {3, 5, 0, 0}},
      {"the first record that matches wins over a larger one",
       {{2, 2, 5}, {1, 2, 3}, {3, 3, 6}}, 2, 2, {5, 3, 0x86, 0}},
      {"three in a shuffled order: record 5", {{3, 3, 6}, {2, 2, 5}, {1, 2, 3}}, 5, 3,
       {0x86, 5, 3, 0}},
      {"an enemy between ends the collection", {{1, 2, 3}, {6, 1, 0}, {2, 2, 5}}, 0, 1, {3, 0, 0, 0}},
      {"an attack ends the collection", {{1, 2, 3}, {2, 1, 0}, {3, 3, 6}}, 0, 1, {3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<u16, u16>> order;
    u16 key = 90;
    for (const Turn& t : c.turns) {
      order.push_back({(u16)t.slot, key--});
      bkit::Vars::command(t.slot, t.command, t.id, 6);
    }
    tkit::order(order);
    wr16(Battle_TurnNumber, 1);
    run();
    u32 actor = c.turns[0].slot;
    EXPECT_EQ(rd16(Battle_Actor), actor) << c.what;
    EXPECT_EQ(rd8(Battle_ActionCommand), c.combo ? 8 : c.turns[0].command) << c.what;
    if (c.combo) {
      EXPECT_EQ(rd8(Battle_ActionId), c.combo) << c.what;
    }
    EXPECT_EQ(rd16(Battle_TurnNumber), c.turn_after) << c.what;
    EXPECT_EQ(routine_of(actor), c.combo ? 0x11 : tkit::kCommandRoutines[c.turns[0].command - 1])
        << c.what;
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(rd8(Battle_ComboCodes + i), c.codes[i]) << c.what << i;
    EXPECT_EQ(rd16(Battle_ComboCandidates), actor) << c.what;
    EXPECT_EQ(rd16(Battle_ComboCandidates + 2),
              (u16)(c.turns[0].command << 8 | c.turns[0].id)) << c.what;
  }
}

TEST_F(Combinations, MembersWhoCannotPayEndTheCollection) {
  struct Case {
    const char* what;
    u16 tp2;
    u8 status2;
    u8 uses3, second_hand3;
    u8 combo;
  } cases[] = {
      {"all can pay", 20, 0, 1, 0x20, 5},
      {"technique 5 costs 6, TP 5", 5, 0, 1, 0x20, 0},
      {"TP 6 is enough", 6, 0, 1, 0x20, 5},
      {"techniques sealed", 20, Status_Sealed, 1, 0x20, 0},
      {"asleep", 20, Status_Asleep, 1, 0x20, 0},
      {"no uses of the skill left", 20, 0, 0, 0x20, 0},
      {"the skill needs a weapon of type 1-4", 20, 0, 1, 0x21, 0},
  };
  for (const Case& c : cases) {
    member(2, c.status2).tp(c.tp2, 20);
    bkit::Stats m3 = bkit::Stats::character(2);
    m3.b(Stats_SkillUses + 4, c.uses3);
    m3.b(Stats_Equipment + 1, c.second_hand3);
    tkit::order({{3, 90}, {2, 80}, {1, 70}});
    bkit::Vars::command(3, Cmd_Skill, 6, 6);
    bkit::Vars::command(2, Cmd_Technique, 5, 6);
    bkit::Vars::command(1, Cmd_Technique, 3, 6);
    wr16(Battle_TurnNumber, 1);
    run();
    EXPECT_EQ(rd8(Battle_ActionCommand), c.combo ? 8 : Cmd_Skill) << c.what;
    EXPECT_EQ(rd16(Battle_TurnNumber), c.combo ? 3 : 1) << c.what;
  }
}

TEST_F(Combinations, ASkillOutsideTheMembersEightEndsTheCollection) {
  // Member 3's skill command names skill 6, which its eight slots no longer
  // hold (a macro from a saved game can do that). The id sits just past
  // the list, where the uses would put it at position 8, and that
  // position's uses byte is not 0: a search that ran on past the eight
  // slots would let the member take part and form combination 5.
  bkit::Stats m3 = bkit::Stats::character(2);
  m3.b(Stats_Skills + 2, 7);
  m3.b(Stats_SkillUses, 6);
  m3.b(Stats_SkillUses + 2 * 8, 1);
  tkit::order({{3, 90}, {2, 80}, {1, 70}});
  bkit::Vars::command(3, Cmd_Skill, 6, 6);
  bkit::Vars::command(2, Cmd_Technique, 5, 6);
  bkit::Vars::command(1, Cmd_Technique, 3, 6);
  wr16(Battle_TurnNumber, 1);
  run();
  EXPECT_EQ(rd8(Battle_ActionCommand), Cmd_Skill);
  EXPECT_EQ(rd8(Battle_ActionId), 6);
  EXPECT_EQ(rd16(Battle_TurnNumber), 1);
  EXPECT_EQ(routine_of(3), tkit::kCommandRoutines[Cmd_Skill - 1]);
  EXPECT_EQ(rd32(Battle_ComboCodes), 0u);
  EXPECT_EQ(rd16(Battle_ComboCandidates), 3);
  EXPECT_EQ(rd16(Battle_ComboCandidates + 2), Cmd_Skill << 8 | 6);
  EXPECT_EQ(rd16(Battle_ComboCandidates + 4), 0);
}

// ---- command 0 -----------------------------------------------------------------------

TEST_F(TurnExecution, CommandZeroWithoutRoutinesLosesTheTurn) {
  tkit::order({{1, 90}, {2, 80}});
  bkit::Vars::command(1, 0, 0, 6);
  bkit::Vars::command(2, Cmd_Attack, 0, 6);
  bkit::Fighter(1).routine(2);
  wr16(Battle_TurnNumber, 1);
  run();
  EXPECT_EQ(rd16(Battle_Actor), 2) << "the next turn starts in the same frame";
  EXPECT_EQ(rd16(Battle_TurnNumber), 2);
  EXPECT_EQ(routine_of(1), 2);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].rfind("battle: ", 0), 0u) << logged[0];
}

TEST_F(TurnExecution, CommandZeroRunsTheRoutinesItsEntriesName) {
  // The words before the kind and class tables lead to kind 1 and class 1;
  // the byte before the routine numbers is routine 4, which does nothing.
  cart.w(Battle_ActionKindTbl - 2, (u16)(0x005C30 - Battle_ActionKindTbl));
  cart.w(Battle_RetargetClassTbl - 2, (u16)(0x005CB0 - Battle_RetargetClassTbl));
  cart.b(Battle_CommandRoutineTbl - 1, {4});
  u32 lists = Battle_FighterClassTbl + 2 * Fighter_Count;
  for (u32 k = 0; k < Fighter_Count; k++)
    cart.w(Battle_FighterClassTbl + 2 * k, (u16)(lists - Battle_FighterClassTbl));
  for (u32 r = 0; r < 16; r++) cart.l(lists + 4 * r, 0x000AC0);  // Fighter_DoNothing

  struct Case {
    const char* what;
    u32 routine_list_entry;  // what routine 4 names
    u16 target;
    u16 actor, expected_target;
    size_t logs;
  } cases[] = {
      {"a standing target is kept", 0x000AC0, 6, 1, 6, 0},
      {"a vanished enemy target is replaced", 0x000AC0, 8, 1, 7, 0},
      {"a fighter routine that is no routine loses the turn", 0x000AC1, 6, 2, 6, 1},
  };
  for (const Case& c : cases) {
    logged.clear();
    cart.l(lists + 4 * 3, c.routine_list_entry);
    enemy(8, Status_Down);
    enemy(6).hp(100, 100);
    enemy(7).hp(10, 100);
    tkit::order({{1, 90}, {2, 80}});
    bkit::Vars::command(1, 0, 0, c.target);
    bkit::Vars::command(2, Cmd_Defend, 0, 6);
    bkit::Fighter(1).routine(2);
    wr16(Battle_TurnNumber, 1);
    run();
    EXPECT_EQ(rd16(Battle_Actor), c.actor) << c.what;
    if (c.actor == 1) {
      EXPECT_EQ(rd8(Battle_ActionCommand), 0) << c.what;
      EXPECT_EQ(routine_of(1), 4) << c.what;
    }
    EXPECT_EQ(rd16(Battle_Target), c.expected_target) << c.what;
    EXPECT_EQ(logged.size(), c.logs) << c.what;
  }
  // The class entry is not a routine: a vanished enemy target loses the turn.
  logged.clear();
  cart.l(lists + 4 * 3, 0x000AC0);
  cart.w(Battle_RetargetClassTbl - 2, 0);
  tkit::order({{1, 90}, {2, 80}});
  bkit::Vars::command(1, 0, 0, 8);
  bkit::Vars::command(2, Cmd_Defend, 0, 6);
  wr16(Battle_TurnNumber, 1);
  run();
  EXPECT_EQ(rd16(Battle_Actor), 2);
  EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
