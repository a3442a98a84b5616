// The end of an action: the pause after an enemy's plain attack that hit
// nobody, the waits for the handshake, the hit flags and busy fighters, the
// outcome with defeat decided before victory, the message rows, the two
// outcome routines, and the turn-end upkeep's draws and wake-ups.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/turn_kit.h"

namespace {

using bkit::Draws;
using ikit::enemy;
using ikit::member;

class ActionEnd : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    tkit::tables(cart);
  }
  void frame() { kit::call_routine(F_00528E); }
  // Runs battle frames from routine 0x12 until the routine is neither 0x12
  // nor 0x1E; returns the frames taken.
  int settle(int budget = 40) {
    wr16(Battle_Routine, 0x12);
    int n = 0;
    while (n < budget) {
      frame();
      n++;
      u16 r = rd16(Battle_Routine);
      if (r != 0x12 && r != 0x1E) break;
    }
    return n;
  }
};

TEST_F(ActionEnd, EnemyPlainAttackThatHitNobodyPauses) {
  struct Case {
    const char* what;
    u16 actor, ability;
    u8 hit_slot;  // 0: nobody
    int frames;
  } cases[] = {
      {"enemy's plain attack, every member missed", 7, 0, 0, 17},
      {"enemy's plain attack that hit member 5", 7, 0, 5, 2},
      {"enemy's skill that hit nobody", 7, 0x21, 0, 2},
      {"a member's attack that hit nobody", 2, 0, 0, 2},
  };
  for (const Case& c : cases) {
    member(1);
    enemy(7);
    bkit::Fighter(c.actor).w(Fighter_AbilityId, c.ability);
    for (u32 s = 0; s < 9; s++) wr8(Battle_TargetResults + s, 0xFF);
    if (c.hit_slot) wr8(Battle_TargetResults + c.hit_slot - 1, 0);
    bkit::Vars::action(1, c.actor, 1, Cmd_Attack, 0);
    EXPECT_EQ(settle(), c.frames) << c.what << ": one frame for 0x12, then the outcome's";
    EXPECT_EQ(rd16(Battle_Routine), 0x10) << c.what;
  }
}

TEST_F(ActionEnd, OutcomeWaitsUntilTheScreenSettles) {
  struct Case {
    const char* what;
    u8 handshake, flags;
    u32 slot;
    u16 routine;
    bool waits;
  } cases[] = {
      {"handshake", 0xFF, 0, 0, 0, true},
      {"hit flags", 0, 1, 0, 0, true},
      {"member in routine 7", 0, 0, 1, 7, true},
      {"enemy in routine 12", 0, 0, 6, 12, true},
      {"enemy in routine 13", 0, 0, 9, 13, true},
      {"member in routine 14", 0, 0, 3, 0x800E, true},
      {"member in routine 9", 0, 0, 1, 9, false},
      {"an empty slot in routine 7", 0, 0, 4, 7, false},
      {"slot 12 in routine 7", 0, 0, 12, 7, false},
  };
  for (const Case& c : cases) {
    for (u32 n = 1; n <= 12; n++) bkit::Fighter(n).cls(0).routine(0);
    member(1);
    member(3);
    enemy(6);
    enemy(9);
    if (c.slot) bkit::Fighter(c.slot).routine(c.routine);
    if (c.slot == 4 || c.slot == 12) bkit::Fighter(c.slot).cls(0);
    wr8(Battle_Handshake, c.handshake);
    wr8(Battle_DamageFlags, c.flags);
    wr16(Battle_ActionEndDelay, 0);
    bkit::Vars::action(2, 1, 6, Cmd_Attack, 0);
    wr16(Battle_Routine, 0x1E);
    frame();
    EXPECT_EQ(rd16(Battle_Routine), c.waits ? 0x1E : 0x10) << c.what;
    EXPECT_EQ(rd16(Battle_TurnNumber), c.waits ? 2 : 3) << c.what;
  }
}

TEST_F(ActionEnd, DefeatIsDecidedBeforeVictory) {
  struct Case {
    const char* what;
    u8 party[3], enemies[2];
    u16 routine;
  } cases[] = {
      {"two down, one paralysed, enemies standing",
       {Status_Down, Status_Down2, Status_Paralysed}, {0, 0}, 0x1A},
      {"the last member and the last enemy fall together",
       {Status_Down, Status_Down, Status_Down}, {Status_Down, Status_Down2}, 0x1A},
      {"every enemy down: victory", {0, Status_Down, 0}, {Status_Down2, Status_Down}, 0x18},
      {"asleep enemies still stand", {0, 0, 0}, {Status_Asleep, Status_Paralysed}, 0x10},
      {"an asleep member stands", {Status_Asleep, Status_Down, Status_Down}, {0, 0}, 0x10},
  };
  for (const Case& c : cases) {
    for (u32 n = 1; n <= 3; n++) member(n, c.party[n - 1]);
    enemy(6, c.enemies[0]);
    enemy(8, c.enemies[1]);
    bkit::Fighter(12).routine(0);
    bkit::Fighter(8).routine(5);
    bkit::Vars::action(4, 8, 1, Cmd_Attack, 0);
    wr16(Battle_ActionEndDelay, 0);
    wr16(Battle_Routine, 0x1E);
    frame();
    EXPECT_EQ(rd16(Battle_Routine), c.routine) << c.what;
    EXPECT_EQ(rd16(Battle_TurnNumber), c.routine == 0x10 ? 5 : 4) << c.what;
    EXPECT_EQ(rd16(fighter_slot(12) + Fighter_Routine), 3) << c.what << ": the name window closes";
    EXPECT_EQ(rd16(fighter_slot(8) + Fighter_Routine), 9) << c.what << ": the actor is done";
  }
}

TEST_F(ActionEnd, MessageRowsAreClearedOnFootOnly) {
  for (u16 vehicle : {0, 2}) {
    member(1);
    enemy(6);
    for (u32 a = 0xFF8700; a < 0xFF8B00; a++) wr8(a, 0xAA);
    for (u32 a = 0xFF2800; a < 0xFF2A90; a++) wr8(a, 0xBB);
    wr16(Vehicle_Mode, vehicle);
    bkit::Vars::action(1, 1, 6, Cmd_Attack, 0);
    wr16(Battle_ActionEndDelay, 0);
    wr16(Battle_Routine, 0x1E);
    frame();
    u8 rows = vehicle ? 0xAA : 0, saved = vehicle ? 0xBB : 0;
    EXPECT_EQ(rd8(0xFF877F), 0xAA) << vehicle;
    EXPECT_EQ(rd8(0xFF8780), rows) << vehicle;
    EXPECT_EQ(rd8(0xFF8A7F), rows) << vehicle;
    EXPECT_EQ(rd8(0xFF8A80), 0xAA) << vehicle;
    EXPECT_EQ(rd8(0xFF28AF), 0xBB) << vehicle;
    EXPECT_EQ(rd8(0xFF28B0), saved) << vehicle;
    EXPECT_EQ(rd8(0xFF2A8F), saved) << vehicle;
  }
}

TEST_F(ActionEnd, OutcomesStartTheirMessageChains) {
  struct Case {
    u16 routine, input;
  } cases[] = {{0x18, 30}, {0x1A, 41}};
  for (const Case& c : cases) {
    wr16(Battle_Routine, c.routine);
    frame();
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input);
    EXPECT_EQ(rd16(Battle_Routine), 0);
  }
}

// ---- the turn-end upkeep -----------------------------------------------------------

TEST_F(ActionEnd, UpkeepWakesSleepersOnTheirDraws) {
  struct Case {
    const char* what;
    std::vector<u16> draws;
    bool member_wakes, enemy_wakes;
  } cases[] = {
      {"both wake", {0x0001, 0xFFFF}, true, true},
      {"the member sleeps on", {0xFFFE, 0x0003}, false, true},
      {"neither", {0x0000, 0x8000}, false, false},
  };
  for (const Case& c : cases) {
    for (u32 a = Battle_EffectTargets; a < Battle_EffectTargets + 18; a++) wr8(a, 0x55);
    wr8(Battle_EffectTargets + 18, 0x55);
    bkit::Fighter(1).cls(0);
    member(2, Status_Asleep | Status_Poisoned).triple(Stats_Agility, 9, 30, 3);
    member(3, Status_Paralysed).triple(Stats_Agility, 9, 20, 4);
    enemy(7, Status_Asleep2 | Status_Paralysed).triple(Stats_Agility, 9, 40, 5);
    enemy(9, Status_Paralysed);
    for (u32 s : {2u, 3u, 7u, 9u}) {
      u32 st = rd32(fighter_slot(s) + Fighter_Stats);
      wr8(st + Stats_Susceptibility, 0x10);
      wr8(st + Stats_Susceptibility + 1, 0x20 + s);
    }
    Draws::install();
    Draws::use(c.draws);
    kit::call_routine(F_0067CE);
    EXPECT_EQ(Draws::count, 2) << c.what << ": the two sleepers, member first";
    u32 m = bkit::Stats::character(1).addr(), e = bkit::Stats::enemy(1).addr();
    EXPECT_EQ(rd8(m + Stats_Status), c.member_wakes ? Status_Poisoned : Status_Asleep | Status_Poisoned)
        << c.what;
    EXPECT_EQ(rd8(m + Stats_Agility + Triple_InForce), c.member_wakes ? 30 : 3) << c.what;
    EXPECT_EQ(rd8(e + Stats_Status), c.enemy_wakes ? 0 : Status_Asleep2) << c.what
        << ": an enemy's paralysis ends";
    EXPECT_EQ(rd8(e + Stats_Agility + Triple_InForce), c.enemy_wakes ? 40 : 5) << c.what;
    EXPECT_EQ(rd8(bkit::Stats::character(2).addr() + Stats_Status), Status_Paralysed)
        << "a member's paralysis lasts";
    EXPECT_EQ(rd8(bkit::Stats::enemy(3).addr() + Stats_Status), 0);
    for (u32 s = 1; s <= 9; s++) {
      u8 code = (s == 2 && c.member_wakes) || (s == 7 && c.enemy_wakes) ? 14 : 0;
      EXPECT_EQ(rd8(Battle_EffectTargets + 2 * (s - 1)), code) << c.what << " slot " << s;
      EXPECT_EQ(rd8(Battle_EffectTargets + 2 * (s - 1) + 1), 0) << c.what << " slot " << s;
    }
    EXPECT_EQ(rd8(Battle_EffectTargets + 18), 0x55) << "the pairs end";
    for (u32 s : {2u, 3u, 7u, 9u})
      EXPECT_EQ(rd8(rd32(fighter_slot(s) + Fighter_Stats) + Stats_Susceptibility), 0x20 + s);
  }
}

}  // namespace
