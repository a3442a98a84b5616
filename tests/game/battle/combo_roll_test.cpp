// The combination roll: the participants' power sum (byte additions wrap
// in the low byte without a carry, word statistics add to the low word),
// one chance test per occupied enemy slot with the combination record's
// threshold, opposing statistic and multiplier, the marks it leaves, and
// the registers it restores.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/ability_kit.h"

namespace {

using akit::Chances;
using bkit::Fighter;
using bkit::Stats;

constexpr u32 kCombo = 3;
constexpr u32 kLauncher = 0xFF4480;  // fighter slot 3, whose routine launches

class ComboRoll : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    for (u32 i = 0; i < 8; i++) cart.w(Combo_StatOffsetTbl + 2 * i, akit::kStatOffsets[i]);
    for (u32 i = 0; i < 8; i++) cart.b(Combo_SusceptibilityOffsetTbl + i, {(u8)(0x30 + 2 * i)});
    for (u32 n = 1; n <= 4; n++) bkit::party_fighter(n, n - 1);
    for (u32 n = 6; n <= 9; n++) bkit::enemy_fighter(n);
    wr8(Battle_ActionId, kCombo);
  }
  // The participants: {slot, command, id}.
  struct Entry {
    u16 slot;
    u8 command, id;
  };
  void participants(std::vector<Entry> list) {
    wr16(Battle_ComboCount, (u16)list.size());
    u32 at = Battle_ComboCandidates;
    for (const Entry& e : list) {
      wr16(at, e.slot);
      wr8(at + 2, e.command);
      wr8(at + 3, e.id);
      at += 4;
    }
  }
  void run() {
    A4 = kLauncher;
    D5 = 0x00000055;
    kit::call_routine(F_005FB4);
  }
};

TEST_F(ComboRoll, PowerSumWrapsAsBytesAndWords) {
  // Skill 9 selects the word at + 0x26 (selector 5), skill 10 the byte at
  // + 0x1A (selector 1; bit 7 of the byte is not part of it).
  akit::record(cart, SkillData, 9, {0, 0x05});
  akit::record(cart, SkillData, 10, {0, 0x81});
  for (u32 n = 0; n < 4; n++) Stats::character(n).triple(Stats_Power, 0, 0, 100);
  Stats::character(1).pair(Stats_Attack, 0, 0x0120).triple(Stats_Stat1, 0, 0, 0x30);
  bkit::party_fighter(5, 4);
  Stats::character(4).triple(Stats_Power, 0, 0, 0xF5);
  struct Case {
    const char* what;
    std::vector<Entry> list;
    u16 sum;
  } cases[] = {
      {"four techniques of 100: 400 wraps to 144",
       {{1, Cmd_Technique, 1}, {2, Cmd_Technique, 7}, {3, Cmd_Technique, 1}, {4, Cmd_Technique, 2}},
       144},
      {"a word, then a byte that wraps the low byte alone",
       {{1, Cmd_Technique, 1}, {2, Cmd_Skill, 9}, {5, Cmd_Technique, 1}},
       0x0100 + ((100 + 0x20 + 0xF5) & 0xFF)},
      {"a skill's byte statistic", {{2, Cmd_Skill, 10}, {1, Cmd_Technique, 5}}, 0x30 + 100},
  };
  for (const Case& c : cases) {
    participants(c.list);
    Chances::install({0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    run();
    ASSERT_EQ(Chances::calls.size(), 4u) << c.what;
    for (const Chances::In& in : Chances::calls) EXPECT_EQ(in.d1, c.sum) << c.what;
  }
}

TEST_F(ComboRoll, OneRollPerOccupiedEnemyMarksThoseItReaches) {
  // Threshold 20, the opposing statistic selector 6 (the word at + 0x2A),
  // the multiplier selector 2 (the byte at + 0x34).
  cart.b(ComboData + ComboData_Size * kCombo, {0, 0, 0, 20, 6, 2});
  participants({{1, Cmd_Technique, 1}, {2, Cmd_Technique, 1}});
  Stats::character(0).triple(Stats_Power, 0, 0, 40);
  Stats::character(1).triple(Stats_Power, 0, 0, 35);
  for (u32 n = 6; n <= 9; n++) {
    Stats::enemy(n - 6).pair(Stats_Defence, 0, (u16)(0x100 * n + 1));
    wr8(Battle_EnemyStats + Stats_Size * (n - 6) + 0x34, (u8)n);
  }
  Fighter(8).cls(0);
  Stats::enemy(3).status(Status_Down);  // slot 9: rolled all the same
  for (u32 i = 0; i < 18; i++) wr8(Battle_EffectTargets + i, 0x66);
  Chances::install({0, 0xFFFFFFFF, 1});
  D0 = 0x01010101, D1 = 0x02020202, D2 = 0x03030303, D3 = 0x04040404;
  D4 = 0x05050505, D6 = 0x07070707, D7 = 0x08080808;
  A0 = 0x00A0A0A0, A1 = 0x00A1A1A1, A2 = 0x00A2A2A2, A3 = 0x00A3A3A3;
  M68kState before = m68k;
  A4 = kLauncher;
  D5 = 0x00000055;
  kit::call_routine(F_005FB4);
  kit::expect_regs_kept(before, "a4 d5");
  EXPECT_EQ(A4, kLauncher);
  EXPECT_EQ(D5, 0x55u);
  ASSERT_EQ(Chances::calls.size(), 3u);
  const u32 slots[3] = {6, 7, 9};
  for (u32 i = 0; i < 3; i++) {
    const Chances::In& in = Chances::calls[i];
    EXPECT_EQ(in.d1, 75);
    EXPECT_EQ(in.d2, 0x100 * slots[i] + 1);
    EXPECT_EQ(in.d3, slots[i]);
    EXPECT_EQ(in.d4, 20);
    EXPECT_EQ(in.d5, 0x55);
  }
  const u8 expected[18] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0};
  for (u32 i = 0; i < 18; i++) EXPECT_EQ(rd8(Battle_EffectTargets + i), expected[i]) << i;
  EXPECT_EQ(rd8(kLauncher + Fighter_EventBits), 1u << HitBy_Technique);
}

TEST_F(ComboRoll, NoEnemyNoDraw) {
  participants({{1, Cmd_Technique, 1}, {2, Cmd_Technique, 1}});
  for (u32 n = 6; n <= 9; n++) Fighter(n).cls(0);
  wr8(Battle_EffectTargets + 10, 0x66);
  bkit::Draws::count = 0;
  run();
  EXPECT_EQ(bkit::Draws::count, 0);
  EXPECT_EQ(rd8(Battle_EffectTargets + 10), 0);
}

}  // namespace
