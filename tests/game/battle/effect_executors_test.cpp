// The five executors on synthetic records: where each takes the power, the
// target's statistic, the susceptibility and the threshold of its chance
// test; a record without a test; how successes fill a target's pair; a
// weapon effect over several targets, each tested with the weapon's bytes;
// and an enemy's physical attack with the effect routine's parameter.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/ability_kit.h"

namespace {

using akit::Chances;
using bkit::Fighter;
using bkit::Stats;

constexpr u32 kCode = 0x0C;
constexpr u32 kNormalLogic = 0x006396, kParalyze = 0x00642C;

class Executors : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    akit::install_tables(cart);
    akit::effect(cart, kCode, kNormalLogic);
    for (u32 n = 1; n <= 3; n++) bkit::party_fighter(n, n - 1);
    for (u32 n = 6; n <= 8; n++) bkit::enemy_fighter(n);
  }
  static u32 block(u32 slot) {
    return slot <= 5 ? CharStats + Stats_Size * (slot - 1) : Battle_EnemyStats + Stats_Size * (slot - 6);
  }
  // Battle_ProcessEffect as the effect routine of `code` calls it for
  // `target`, with the actor `actor`.
  void process(u32 actor, u32 target, u32 code, u32 d3 = 0) {
    wr16(Battle_Actor, (u16)actor);
    A4 = block(target);
    A1 = block(actor);
    A2 = fighter_slot(actor);
    A3 = Battle_EffectTargets;
    D6 = target;
    D2 = code;
    D0 = 2 * code;
    D3 = d3;
    kit::call_routine(F_006510);
  }
};

TEST_F(Executors, EachSourceTakesItsPowerStatisticSusceptibilityAndThreshold) {
  // Actors' statistics.
  Stats::character(1).triple(Stats_Power, 0, 0, 45).pair(Stats_Defence, 0, 0x0123);
  Stats::enemy(2).triple(Stats_Stat1, 0, 0, 17);
  wr16(fighter_slot(2) + Fighter_AbilityId, 5);   // technique 5, skill 5
  wr16(fighter_slot(8) + Fighter_AbilityId, 9);   // enemy skill 9
  wr8(Battle_ActionId, 20);                       // item 20
  // Targets: enemy slot 6 and party slot 3.
  for (u32 t : {6u, 3u}) {
    Stats s(block(t));
    s.agility(33).triple(Stats_Stat1, 0, 0, 29).pair(Stats_Attack, 0, 0x0456);
    for (u32 k = 0; k < 14; k++) wr8(block(t) + Stats_Susceptibility + 2 * k, (u8)(k + 1));
  }
  akit::record(cart, TechData, 5, {kCode, 0, 0, 12, 3, 2});      // agility, pair 1
  akit::record(cart, SkillData, 5, {kCode, 0x86, 0, 7, 5, 14});  // defence word; attack word, pair 13
  akit::record(cart, EnemySkillData, 9, {kCode, 0x81, 0, 3, 1, 1});  // first stat; first stat, pair 0
  akit::item(cart, 20, {kCode, 60, 0, 9, 1, 3});                 // power 60; first stat, pair 2
  struct Case {
    u16 source;
    u32 actor, target;
    u16 d1, d2, d3, d4;
    u32 d1_high;  // D1's high word on return
  } cases[] = {
      {Source_Technique, 2, 6, 45, 33, 2, 12, 0},
      {Source_Skill, 2, 6, 0x0123, 0x0456, 14, 7, 0x7777},
      {Source_EnemySkill, 8, 3, 17, 29, 1, 3, 0x7777},
      {Source_Item, 2, 6, 60, 29, 3, 9, 0},
  };
  for (const Case& c : cases) {
    wr16(Battle_EffectSource, c.source);
    for (u32 i = 0; i < 18; i++) wr8(Battle_EffectTargets + i, 0);
    Chances::install({0});
    D1 = 0x77770000;
    wr16(Battle_Actor, (u16)c.actor);
    A4 = block(c.target), A1 = block(c.actor), A2 = fighter_slot(c.actor);
    A3 = Battle_EffectTargets, D6 = c.target, D2 = kCode, D0 = 2 * kCode, D3 = 0;
    kit::call_routine(F_006510);
    ASSERT_EQ(Chances::calls.size(), 1u) << c.source;
    const Chances::In& in = Chances::calls[0];
    EXPECT_EQ(in.d1, c.d1) << c.source;
    EXPECT_EQ(in.d2, c.d2) << c.source;
    EXPECT_EQ(in.d3, c.d3) << c.source;
    EXPECT_EQ(in.d4, c.d4) << c.source;
    EXPECT_EQ(in.d5, kCode) << c.source;
    EXPECT_EQ(D1, c.d1_high << 16 | c.d1) << "the power comes back for the effect routine";
    EXPECT_EQ(rd8(Battle_EffectTargets + 2 * (c.target - 1)), kCode) << c.source;
  }
}

TEST_F(Executors, ARecordWithoutATestAlwaysWritesTheFirstByte) {
  akit::record(cart, TechData, 6, {kCode, 0, 0, 0, 0, 0});
  akit::item(cart, 21, {kCode, 0, 0, 0, 0, 0});
  wr16(fighter_slot(1) + Fighter_AbilityId, 6);
  wr8(Battle_ActionId, 21);
  struct Case {
    u16 source;
    u32 d0_word, a0;
  } cases[] = {{Source_Technique, 6 * 8, TechData},
               {Source_Item, 0, ItemData + 20 * ItemData_Size}};
  for (const Case& c : cases) {
    wr16(Battle_EffectSource, c.source);
    wr8(Battle_EffectTargets + 10, 0x33);
    wr8(Battle_EffectTargets + 11, 0x44);
    Chances::install();
    process(1, 6, kCode);
    EXPECT_TRUE(Chances::calls.empty());
    EXPECT_EQ(rd8(Battle_EffectTargets + 10), kCode) << "overwritten";
    EXPECT_EQ(rd8(Battle_EffectTargets + 11), 0x44);
    EXPECT_EQ(D0 & 0xFFFF, c.d0_word);
    EXPECT_EQ(A0, c.a0);
  }
}

TEST_F(Executors, SuccessesFillThePairAndALaterOneOverwritesTheSecondByte) {
  akit::record(cart, TechData, 5, {kCode, 0, 0, 12, 3, 2});
  wr16(fighter_slot(1) + Fighter_AbilityId, 5);
  wr16(Battle_EffectSource, Source_Technique);
  Chances::install({0, 0xFFFFFFFF, 1, 0});
  struct Step {
    u32 code;
    u8 first, second;
  } steps[] = {{0x05, 0x05, 0}, {0x06, 0x05, 0}, {0x07, 0x05, 0x07}, {0x08, 0x05, 0x08}};
  for (const Step& s : steps) {
    process(1, 7, s.code);
    EXPECT_EQ(rd8(Battle_EffectTargets + 12), s.first) << s.code;
    EXPECT_EQ(rd8(Battle_EffectTargets + 13), s.second) << s.code;
  }
}

TEST_F(Executors, AWeaponEffectTestsEveryTargetOfItsRangeWithTheWeapon) {
  constexpr u32 kWeapon = 0x21;
  // The weapon: power 50, threshold 10, the target's agility (n = 3),
  // susceptibility index 2. The item whose id is the effect code has
  // other bytes throughout.
  akit::item(cart, kWeapon, {0, 50, 0, 10, 3, 2});
  akit::item(cart, kCode, {0, 99, 0, 99, 1, 1});
  for (u32 n = 6; n <= 8; n++) {
    Stats(block(n)).agility((u8)(25 + n)).triple(Stats_Stat1, 0, 0, 90);
    wr8(block(n) + Stats_Susceptibility, 90);
    wr8(block(n) + Stats_Susceptibility + 2, (u8)(n - 3));
  }
  wr16(Battle_Actor, 1);
  wr16(Battle_Target, 0x8000);
  wr16(Battle_EffectSource, Source_Physical);
  wr8(Battle_RangeCode, 0);
  Chances::install({0, 0, 0});
  bkit::Draws::count = 0;
  D2 = kWeapon << 16 | kCode;
  kit::call_routine(F_0060B8);
  ASSERT_EQ(Chances::calls.size(), 3u);
  for (u32 i = 0; i < 3; i++) {
    const Chances::In& in = Chances::calls[i];
    EXPECT_EQ(in.d1, 50) << "slot " << 6 + i;
    EXPECT_EQ(in.d4, 10) << "slot " << 6 + i;
    EXPECT_EQ(in.d2, 31 + i) << "slot " << 6 + i;
    EXPECT_EQ(in.d3, 3 + i) << "slot " << 6 + i;
    EXPECT_EQ(rd8(Battle_EffectTargets + 10 + 2 * i), kCode);
  }
  EXPECT_EQ(D2, kCode << 16 | kCode) << "the halves are left exchanged";
}

TEST_F(Executors, AnEnemysPhysicalAttackMultipliesByTheByteItsEffectRoutineNames) {
  Stats::enemy(1).triple(Stats_Stat1, 0, 0, 40);
  Stats::character(1).triple(Stats_Stat1, 0, 0, 25).name("Q");
  wr8(block(2) + Susc_Pair12, 3);
  wr16(Battle_EffectSource, Source_Physical);
  wr16(Battle_Actor, 7);
  struct Case {
    m68k_func* fn;
    u32 addr;
    u16 d3;
  } cases[] = {{F_00642C, kParalyze, 3}, {F_006396, kNormalLogic, 'Q'}};
  for (const Case& c : cases) {
    Chances::install({0xFFFFFFFF});
    A4 = block(2), A1 = block(7), A2 = fighter_slot(7), A3 = Battle_EffectTargets;
    D6 = 2, D2 = kCode, D0 = 2 * kCode, D3 = 0, A0 = c.addr;
    kit::call_routine(c.fn);
    ASSERT_EQ(Chances::calls.size(), 1u);
    EXPECT_EQ(Chances::calls[0].d1, 40);
    EXPECT_EQ(Chances::calls[0].d2, 25);
    EXPECT_EQ(Chances::calls[0].d3, c.d3);
    EXPECT_EQ(Chances::calls[0].d4, EnemyAttack_Threshold);
  }
}

}  // namespace
