// The booking of a defeated enemy: the rewards' totals stop at 0xFFFF (on
// the carry, not the sign), the slot and its statistics, and the hit flags
// kept only while a fighter of slots 1-9 still stands in routine 7, 12, 13
// or 14.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;

class DefeatedEnemy : public okit::ObjectTest {
 protected:
  // The defeated enemy in slot 6 (block 0), still in routine 12; the party
  // in slots 1-3 and an enemy in slot 8 idle (routine 4).
  void battle() {
    for (u32 a = Battle_Fighters; a < Battle_Fighters + 12 * Fighter_Size; a++) wr8(a, 0);
    for (u32 s = 1; s <= 3; s++) bkit::party_fighter(s, s - 1).routine(4);
    for (u32 s = 0; s < 3; s++) Stats::character(s).status(0);
    bkit::enemy_fighter(6).routine(12);
    bkit::enemy_fighter(8).routine(4);
    Stats::enemy(0).status(0x01);
    Stats::enemy(2).status(0);
    A4 = fighter_slot(6);
  }
  void rewards(u16 exp_total, u16 exp, u16 money_total, u16 money) {
    wr16(Battle_Rewards, exp_total);
    wr16(Battle_Rewards + 2, money_total);
    wr16(Battle_EnemyStats + Stats_ExpReward, exp);
    wr16(Battle_EnemyStats + Stats_MoneyReward, money);
  }
};

TEST_F(DefeatedEnemy, RewardTotalsSaturate) {
  struct Case {
    u16 total, reward, after;
  } cases[] = {
      {0xFFF0, 0x0020, 0xFFFF}, {0x1000, 0x0000, 0x1000}, {0x1234, 0x0111, 0x1345},
      {0xFFFF, 0x0001, 0xFFFF}, {0x7FFF, 0x8000, 0xFFFF}, {0x7000, 0x2000, 0x9000},
      {0x8000, 0x8000, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    battle();
    rewards(c.total, c.reward, c.total, c.reward);
    kit::call_routine(F_02D960);
    EXPECT_EQ(rd16(Battle_Rewards), c.after) << "experience";
    EXPECT_EQ(rd16(Battle_Rewards + 2), c.after) << "money";
  }
  battle();
  rewards(0xFFF0, 0x0020, 0x0100, 0x0005);
  kit::call_routine(F_02D960);
  EXPECT_EQ(rd16(Battle_Rewards), 0xFFFF);
  EXPECT_EQ(rd16(Battle_Rewards + 2), 0x0105) << "each total on its own";
}

TEST_F(DefeatedEnemy, SlotEmptiedMarkedDownAndDeathReleased) {
  battle();
  rewards(0, 1, 0, 1);
  wr8(Battle_EnemyDying, 0xFF);
  M68kState before = m68k;
  kit::call_routine(F_02D960);
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Class), 0);
  EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Status), 0x05);
  EXPECT_EQ(rd8(Battle_EnemyDying), 0);
  kit::expect_regs_kept(before, "a0 a1 d0 d7");
}

TEST_F(DefeatedEnemy, HitFlagsKeptWhileAFighterReacts) {
  struct Case {
    const char* what;
    u32 slot;
    u16 cls;  // 0xFFFF: the slot's own
    u16 routine;
    u8 status;
    bool kept;
  } cases[] = {
      {"nobody reacting", 0, 0, 0, 0, false},
      {"a member in routine 12", 2, 0xFFFF, 12, 0, true},
      {"a member in routine 13", 3, 0xFFFF, 13, 0, true},
      {"a member in routine 14", 1, 0xFFFF, 14, 0, true},
      {"a member in routine 7", 2, 0xFFFF, 7, 0, true},
      {"an enemy in routine 7", 8, 0xFFFF, 7, 0, true},
      {"routine 12 with its set-up bit", 2, 0xFFFF, 0x800C, 0, false},
      {"routine 8", 2, 0xFFFF, 8, 0, false},
      {"paralysed still counts", 2, 0xFFFF, 12, 0x02, true},
      {"down (0x04) does not count", 2, 0xFFFF, 12, 0x04, false},
      {"down (0x40) does not count", 2, 0xFFFF, 12, 0x40, false},
      {"an empty slot does not count", 4, 0, 12, 0, false},
      {"slot 9 is the last scanned", 9, 11, 13, 0, true},
      {"slot 10 is not scanned", 10, 6, 12, 0, false},
      {"slot 12 is not scanned", 12, 12, 14, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    battle();
    rewards(0, 0, 0, 0);
    if (c.slot) {
      Fighter f(c.slot);
      if (c.cls != 0xFFFF) f.cls(c.cls);
      f.routine(c.routine);
      if (c.slot == 9 || c.slot >= 10) f.stats(Battle_EnemyStats + 3 * Stats_Size);
      Stats(rd32(f.addr() + Fighter_Stats)).status(c.status);
    }
    wr8(Battle_DamageFlags, 0x81);
    kit::call_routine(F_02D960);
    EXPECT_EQ(rd8(Battle_DamageFlags), c.kept ? 0x81 : 0x00);
  }
}

}  // namespace
