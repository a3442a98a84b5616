// The 22 effect routines on one target, run through the real chance test
// of the technique executor with scripted draws: a skip before the test
// draws nothing and changes nothing, the changes made on success, and
// those made even when the test fails. Also the target rules of the range
// code and the registers the engine needs kept.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/game/battle/ability_kit.h"

namespace {

using bkit::Draws;
using bkit::Fighter;
using bkit::Stats;

constexpr u32 kCode = 0x0C;        // the effect code the routines get
constexpr u32 kTarget = 7;         // enemy slot 7, statistics block 1
constexpr u32 kTestedTech = 3;     // a technique record with a chance test
constexpr u32 kUntestedTech = 4;   // one without
constexpr u16 kSucceed = 0x000A;   // p = 10: above 0, not above the code
constexpr u16 kFail = 0x0000;      // p = 0: at the threshold

struct W {
  u32 off, size, value;
};

class AbilityEffects : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    akit::install_tables(cart);
    // Threshold 0, the target's first statistic in force, pair 0 in force.
    akit::record(cart, TechData, kTestedTech, {kCode, 0, 0, 0, 1, 1});
    // No test; byte + 3 = 8 names susceptibility pair 3.
    akit::record(cart, TechData, kUntestedTech, {kCode, 0, 0, 8, 0, 0});
    // What ElementResistanceUp reads after a test (A0 = TechData, D0 the
    // result): byte + 2 after a failure, + 3 after a success.
    cart.b(TechData + 2, {6}).b(TechData + 3, {4});
  }
  u32 target() const { return Battle_EnemyStats + Stats_Size; }
  void build(u8 status, u16 kind, u8 power) {
    bkit::party_fighter(1, 0).w(Fighter_AbilityId, kTestedTech);
    Stats::character(0).triple(Stats_Power, 0, 0, power);
    bkit::enemy_fighter(kTarget);
    Stats t(target());
    t.status(status)
        .triple(Stats_Stat1, 10, 20, power)
        .triple(Stats_Power, 11, 21, 31)
        .triple(Stats_Agility, 12, 22, 32)
        .triple(Stats_Dexterity, 13, 23, 33)
        .pair(Stats_Attack, 100, 150)
        .pair(Stats_Defence, 200, 250)
        .pair(Stats_MagicDefence, 300, 350);
    wr16(target() + Stats_Kind, kind);
    for (u32 k = 0; k < 14; k++) {
      wr8(target() + Stats_Susceptibility + 2 * k, k == 0 ? 1 : 2);
      wr8(target() + Stats_Susceptibility + 2 * k + 1, (u8)(5 + k));
    }
  }
  // Calls the effect routine as the engine does.
  void run(m68k_func* fn, u32 addr) {
    A4 = target();
    A1 = CharStats;
    A2 = fighter_slot(1);
    A3 = Battle_EffectTargets;
    D6 = 0xABCD0000 | kTarget;
    D7 = 0x12340002;
    D2 = kCode;
    D0 = 2 * kCode;
    D3 = 0;
    A0 = addr;
    Draws::count = 0;
    kit::call_routine(fn);
  }
};

TEST_F(AbilityEffects, EveryRoutineSkipsRollsAndChangesAsItsStatusAndTestAllow) {
  const std::vector<W> kRestored = {
      {0x30, 1, 5},  {0x32, 1, 6},   {0x34, 1, 7},   {0x36, 1, 8},   {0x38, 1, 9},
      {0x3A, 1, 10}, {0x3C, 1, 11},  {0x3E, 1, 12},  {0x40, 1, 13},  {0x42, 1, 14},
      {0x44, 1, 15}, {0x46, 1, 16},  {0x48, 1, 17},  {0x4A, 1, 18},  {0x1A, 1, 20},
      {0x1D, 1, 21}, {0x20, 1, 22},  {0x23, 1, 23},  {0x26, 2, 100}, {0x2A, 2, 200},
      {0x2E, 2, 300}};
  const std::vector<W> kIncreased = {{0x1A, 1, 50},  {0x1D, 1, 51},  {0x20, 1, 52}, {0x23, 1, 53},
                                     {0x26, 2, 170}, {0x2A, 2, 270}, {0x2E, 2, 370}};
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 addr;
    u8 status = 0;
    u16 kind = 0;
    u8 power = 30;
    u16 source = Source_Technique;
    u8 range = 0;  // 0 all, 1 none, 2 humans, 3 androids
    u16 tech = kTestedTech;
    std::vector<W> pre = {};
    std::vector<u16> draws = {};
    bool recorded = false;
    std::vector<W> changes = {};
  } cases[] = {
      {"none", F_006216, 0x006216},
      {"death", F_006218, 0x006218, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true},
      {"death: already down", F_006218, 0x006218, Status_Down},
      {"death: failed", F_006218, 0x006218, 0, 0, 30, 2, 0, 3, {}, {kFail}},
      {"attack down", F_00622A, 0x00622A, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x26, 2, 70}}},
      {"attack down: power over the attack", F_00622A, 0x00622A, 0, 0, 120, 2, 0, 3, {},
       {kSucceed}, true, {{0x26, 2, 0}}},
      {"attack down: power equal to it", F_00622A, 0x00622A, 0, 0, 100, 2, 0, 3, {}, {kSucceed},
       true, {{0x26, 2, 0}}},
      {"attack down: failed", F_00622A, 0x00622A, 0, 0, 30, 2, 0, 3, {}, {kFail}},
      {"defence down", F_006248, 0x006248, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x2A, 2, 170}}},
      {"agility down below 1", F_006266, 0x006266, 0, 0, 40, 2, 0, 3, {{0x1F, 1, 30}},
       {kSucceed}, true, {{0x20, 1, 1}}},
      {"agility down to 0", F_006266, 0x006266, 0, 0, 30, 2, 0, 3, {{0x1F, 1, 30}}, {kSucceed},
       true, {{0x20, 1, 1}}},
      {"agility down to 2", F_006266, 0x006266, 0, 0, 28, 2, 0, 3, {{0x1F, 1, 30}}, {kSucceed},
       true, {{0x20, 1, 2}}},
      {"sleep", F_006286, 0x006286, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true},
      {"sleep: paralysed", F_006286, 0x006286, Status_Paralysed},
      {"sleep: asleep", F_006286, 0x006286, Status_Asleep},
      {"seal", F_0062A0, 0x0062A0, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x16, 1, Status_Sealed}}},
      {"seal: sealed", F_0062A0, 0x0062A0, Status_Sealed},
      {"attack up", F_0062BC, 0x0062BC, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x26, 2, 130}}},
      {"attack up: an item on an android", F_0062BC, 0x0062BC, 0, Kind_Android, 30, Source_Item},
      {"attack up: a technique on an android", F_0062BC, 0x0062BC, 0, Kind_Android, 30, 2, 0, 3,
       {}, {kSucceed}, true, {{0x26, 2, 130}}},
      {"attack up: rule none", F_0062BC, 0x0062BC, 0, 0, 30, 2, 1},
      {"defence up", F_0062F0, 0x0062F0, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x2A, 2, 230}}},
      {"defence up: humans rule, an android", F_0062F0, 0x0062F0, 0, Kind_Android, 30, 2, 2},
      {"magic defence up", F_006314, 0x006314, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x2E, 2, 330}}},
      {"magic defence up: androids rule, a human", F_006314, 0x006314, 0, 0, 30, 2, 3},
      {"magic defence up: androids rule, an android", F_006314, 0x006314, 0, Kind_Android, 30, 2,
       3, 3, {}, {kSucceed}, true, {{0x2E, 2, 330}}},
      {"agility up", F_006338, 0x006338, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x20, 1, 52}}},
      {"agility up wraps", F_006338, 0x006338, 0, 0, 10, 2, 0, 3, {{0x1F, 1, 250}}, {kSucceed},
       true, {{0x20, 1, 4}}},
      {"dexterity up: no target test", F_00635A, 0x00635A, 0, 0, 30, 2, 1, 3, {}, {kSucceed},
       true, {{0x23, 1, 53}}},
      {"resistance up: after a success", F_006370, 0x006370, 0, 0, 30, 2, 0, 3, {}, {kSucceed},
       true, {{0x32, 1, 1}}},
      {"resistance up: even after a failure", F_006370, 0x006370, 0, 0, 30, 2, 0, 3, {}, {kFail},
       false, {{0x34, 1, 1}}},
      {"resistance up: no test, the record's byte 3", F_006370, 0x006370, 0, 0, 30, 2, 0,
       kUntestedTech, {}, {}, true, {{0x36, 1, 1}}},
      {"resistance up: rule none", F_006370, 0x006370, 0, 0, 30, 2, 1},
      {"normal", F_006396, 0x006396, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true},
      {"wake up", F_0063EC, 0x0063EC, Status_Asleep, 0, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x16, 1, Status_Asleep | Status_WokeUp}}},
      {"wake up: marked even when failed", F_0063EC, 0x0063EC, Status_Asleep, 0, 30, 2, 0, 3, {},
       {kFail}, false, {{0x16, 1, Status_Asleep | Status_WokeUp}}},
      {"wake up: only the 0x20 bit", F_0063EC, 0x0063EC, Status_Asleep2},
      {"restore agility and dexterity even when failed", F_006400, 0x006400, 0, 0, 30, 2, 0, 3,
       {}, {kFail}, false, {{0x20, 1, 22}, {0x23, 1, 23}}},
      {"poison", F_006410, 0x006410, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x16, 1, Status_Poisoned}}},
      {"poison: poisoned", F_006410, 0x006410, Status_Poisoned},
      {"paralyse a sleeper", F_00642C, 0x00642C, Status_Asleep | Status_Asleep2, 0, 30, 2, 0, 3,
       {}, {kSucceed}, true,
       {{0x16, 1, Status_Paralysed | Status_Asleep2}, {0x20, 1, 1}, {0x23, 1, 1}}},
      {"paralyse: failed", F_00642C, 0x00642C, 0, 0, 30, 2, 0, 3, {}, {kFail}},
      {"paralyse: paralysed", F_00642C, 0x00642C, Status_Paralysed},
      {"android death", F_00645A, 0x00645A, 0, Kind_Android, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x16, 1, Status_Down2}, {0x20, 1, 1}, {0x23, 1, 1}}},
      {"android death: down", F_00645A, 0x00645A, Status_Down2, Kind_Android},
      {"dexterity down", F_006484, 0x006484, 0, 0, 30, 2, 0, 3, {}, {kSucceed}, true,
       {{0x23, 1, 1}}},
      {"restore stats even when failed", F_0064A4, 0x0064A4, Status_Poisoned, 0, 30, 2, 0, 3, {},
       {kFail}, false, kRestored},
      {"increase stats even when failed", F_0064EE, 0x0064EE, 0, 0, 30, 2, 0, 3, {}, {kFail},
       false, kIncreased},
      {"increase stats wraps", F_0064EE, 0x0064EE, 0, 0, 30, 2, 0, 3, {{0x20, 1, 240}},
       {kSucceed}, true,
       {{0x1A, 1, 50}, {0x1D, 1, 51}, {0x20, 1, 4}, {0x23, 1, 53}, {0x26, 2, 170},
        {0x2A, 2, 270}, {0x2E, 2, 370}}},
  };
  for (const Case& c : cases) {
    build(c.status, c.kind, c.power);
    for (const W& w : c.pre) {
      if (w.size == 1) wr8(target() + w.off, (u8)w.value);
      else wr16(target() + w.off, (u16)w.value);
    }
    Fighter(1).w(Fighter_AbilityId, c.tech);
    wr16(Battle_EffectSource, c.source);
    wr8(Battle_RangeCode, c.range);
    for (u32 i = 0; i < 18; i++) wr8(Battle_EffectTargets + i, 0);
    Draws::use(c.draws);
    kit::RamSnapshot snap;
    run(c.fn, c.addr);
    EXPECT_EQ(Draws::count, (int)c.draws.size()) << c.what;
    const u32 pair = Battle_EffectTargets + 2 * (kTarget - 1);
    EXPECT_EQ(rd8(pair), c.recorded ? kCode : 0u) << c.what;
    std::set<u32> allowed = {pair};
    for (const W& w : c.changes) {
      u32 v = w.size == 1 ? rd8(target() + w.off) : rd16(target() + w.off);
      EXPECT_EQ(v, w.value) << c.what << " at +0x" << std::hex << w.off;
      for (u32 i = 0; i < w.size; i++) allowed.insert(target() + w.off + i);
    }
    for (u32 a : bkit::changed_outside_stack(snap))
      EXPECT_TRUE(allowed.count(a)) << c.what << ": wrote 0x" << std::hex << a;
    EXPECT_EQ(D6, 0xABCD0000u | kTarget) << c.what;
    EXPECT_EQ(D7, 0x12340002u) << c.what;
    EXPECT_EQ(A1, CharStats) << c.what;
    EXPECT_EQ(A2, fighter_slot(1)) << c.what;
    EXPECT_EQ(A3, Battle_EffectTargets) << c.what;
  }
}

TEST_F(AbilityEffects, TargetRulesAnswerInTheLowByteOfD5) {
  struct Case {
    u8 range;
    u16 kind;
    u8 d5;
  } cases[] = {{0, 0, 0x00},    {0, Kind_Android, 0x00}, {1, 0, 0xFF},
               {1, Kind_Android, 0xFF}, {2, 0, 0x00}, {2, Kind_Android, 0xFF},
               {3, 0, 0xFF},    {3, Kind_Android, 0x00}};
  for (const Case& c : cases) {
    build(0, c.kind, 30);
    A4 = target();
    D5 = 0xAAAA0000 | c.range;
    kit::call_routine(F_0063AA);
    EXPECT_EQ(D5 & 0xFF, c.d5) << int(c.range) << " " << c.kind;
    EXPECT_EQ(D5 >> 16, 0xAAAAu);
  }
}

}  // namespace
