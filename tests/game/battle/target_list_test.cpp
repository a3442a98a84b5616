// The hit results of an action: which slots a single or group action
// covers, the weapon path's one draw per standing target in slot order and
// its miss / hit / critical split (a group never critical), the ability
// path's hit on everyone standing without a draw, and the registers the
// routine leaves.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Draws;
using bkit::Fighter;
using bkit::Stats;

class TargetList : public bkit::BattleTest {
 protected:
  // Party slots 1-5 (characters 0-4) and enemy slots 6-9, all standing
  // with dexterity and agility 50.
  void SetUp() override {
    BattleTest::SetUp();
    for (u32 n = 1; n <= 5; n++) {
      bkit::party_fighter(n, n - 1);
      Stats::character(n - 1).triple(Stats_Dexterity, 50, 50, 50).agility(50);
    }
    for (u32 n = 6; n <= 9; n++) {
      bkit::enemy_fighter(n);
      Stats::enemy(n - 6).triple(Stats_Dexterity, 50, 50, 50).agility(50);
    }
  }
  static Stats stats_of(u32 slot) {
    return slot <= 5 ? Stats::character(slot - 1) : Stats::enemy(slot - 6);
  }
  // Runs the routine for `actor` aiming at `target` with ability id
  // `ability` (0 = a weapon) and action kind `kind`.
  void run(u16 actor, u16 target, u16 ability = 0, u8 kind = 1) {
    wr16(Battle_Actor, actor);
    wr16(Battle_Target, target);
    wr8(Battle_ActionCommand, kind);
    A4 = fighter_slot(actor);
    wr16(A4 + Fighter_AbilityId, ability);
    Draws::count = 0;
    kit::call_routine(F_00B6A2);
  }
  static std::array<u8, 9> results() {
    std::array<u8, 9> r{};
    for (u32 i = 0; i < 9; i++) r[i] = rd8(Battle_TargetResults + i);
    return r;
  }
};

TEST_F(TargetList, WeaponRollSplitsMissHitAndCriticalAndAGroupNeverCrits) {
  // Equal dexterity and agility: 2 x (r & 0x3F) against 8 and 116.
  struct Case {
    u16 target;
    u16 draw;
    u8 expected;
  } cases[] = {
      {7, 0x0004, 0xFF}, {7, 0x0005, 0},    {7, 0x003A, 0}, {7, 0x003B, 1},
      {7, 0xFFC0, 0xFF}, {0xFFFF, 0x003B, 0},  // a group: the critical is a plain hit
  };
  for (const Case& c : cases) {
    // With the group only slot 7 stands.
    for (u32 n : {6u, 8u, 9u}) stats_of(n).status(c.target == 7 ? 0 : Status_Down);
    Draws::use({c.draw});
    run(2, c.target);
    EXPECT_EQ(rd8(Battle_TargetResults + 6), c.expected) << std::hex << c.draw;
    EXPECT_EQ(Draws::count, 1);
    EXPECT_EQ(rd8(Battle_GroupTarget), c.target == 7 ? 0 : 0xFF);
    EXPECT_EQ(rd16(Battle_Target), c.target) << "the target word is never changed";
  }
}

TEST_F(TargetList, RangesDrawsAndPathsBySlot) {
  constexpr u8 M = 0xFF;
  struct Case {
    const char* what;
    u16 actor, target, ability;
    u8 kind;
    std::vector<u32> down, empty;
    std::vector<u16> draws;
    std::array<u8, 9> expected;
  } cases[] = {
      {"party group: enemies 6-9 only, one draw each in slot order",
       1, 0x8000, 0, 1, {}, {}, {0x20, 0x00, 0x3F, 0x10},
       {M, M, M, M, M, 0, M, 0, 0}},
      {"enemy group: party 1-5, down and empty slots draw nothing",
       8, 0xFFFF, 0, 1, {2}, {4}, {0x10, 0x10, 0x10},
       {0, M, 0, M, 0, M, M, M, M}},
      {"single target down or empty: missed without a draw", 3, 6, 0, 1, {6}, {}, {},
       {M, M, M, M, M, M, M, M, M}},
      {"single empty slot", 3, 9, 0, 1, {}, {9}, {}, {M, M, M, M, M, M, M, M, M}},
      {"ability: every standing target hit, no draw", 2, 0x8000, 5, 2, {7}, {}, {},
       {M, M, M, M, M, 0, M, 0, 0}},
      {"ability: the class word is not looked at", 2, 0x8000, 5, 2, {}, {8}, {},
       {M, M, M, M, M, 0, 0, 0, 0}},
      {"kind 6 rolls even with an ability named", 2, 6, 5, 6, {}, {}, {0x00},
       {M, M, M, M, M, M, M, M, M}},
  };
  for (const Case& c : cases) {
    SetUp();
    for (u32 n : c.down) stats_of(n).status(Status_Down2);
    for (u32 n : c.empty) Fighter(n).cls(0);
    Draws::use(c.draws);
    run(c.actor, c.target, c.ability, c.kind);
    EXPECT_EQ(results(), c.expected) << c.what;
    EXPECT_EQ(Draws::count, (int)c.draws.size()) << c.what;
    for (u32 i = 9; i < 18; i++) EXPECT_EQ(rd8(Battle_TargetResults + i), 0xFF) << c.what;
  }
}

TEST_F(TargetList, LeavesTheRegistersOfItsLastRoll) {
  Stats::character(0).triple(Stats_Dexterity, 0, 0, 70);
  Stats::enemy(3).agility(40);
  Draws::use({0x0001, 0x0001, 0x0001, 0x0001});
  A1 = 0x11111111, A2 = 0x22222222, A6 = 0x66666666;
  M68kState before = m68k;
  run(1, 0x8000);
  kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 d5 d6 d7 a0 a3 a4");
  EXPECT_EQ(D6 & 0xFFFF, 10u);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  EXPECT_EQ(A0, Battle_TargetResults);
  EXPECT_EQ(A3, Battle_TargetResults + 18);
  EXPECT_EQ(D1 & 0xFFFF, 30u);  // slot 9: 70 - 40
  EXPECT_EQ(D2, 40u);
  EXPECT_EQ(D3, 2u);
  EXPECT_EQ(D4, 8u);
  EXPECT_EQ(D5, 0x74u);
}

}  // namespace
