// The per-target healing results: the parameters each kind of healer gives
// the formula, the cap at the maximum (HP, or TP for the TP skill) while the
// number shown stays uncapped, and the phases that show the number window
// over each marked target frame by frame until the display ends. The
// formula is a double that records its inputs and gives a chosen amount.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;

constexpr u32 kCalcHealing = 0x00B5FC;
constexpr u32 kWindowRecs = 0xFF0800;
constexpr u16 kSentinel = 0x7777;

struct Formula {
  static inline u16 result = 0;
  static inline u16 d2, d3;
  static inline int calls = 0;
  static u32 run() {
    calls++;
    d2 = (u16)D2, d3 = (u16)D3;
    D0 = 0x55550000u | result;  // the upper word is not the caller's
    return RTS();
  }
};

class Healing : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    m68k_set_double(kCalcHealing, &Formula::run);
    Formula::calls = 0;
    for (u32 n = 0; n < 9; n++) cart.l(Battle_DamageWindowTbl + 4 * n, kWindowRecs + 24 * n);
    cart.words(Battle_DamageDigitTiles, {0xF0, 0xF1, 0xF2, 0xF3, 0xB0, 0xB1});
    for (u32 d = 0; d < 10; d++) {
      cart.words(Battle_DamageDigits1 + 4 * d, {(u16)(0x100 + d), (u16)(0x200 + d)});
      cart.words(Battle_DamageDigits2 + 4 * d, {(u16)(0x300 + d), (u16)(0x400 + d)});
    }
    // Phases: idle, start, show steps, hold and clear. Show: the middle
    // column, three columns, the whole window. Clear: three columns, the
    // middle column, the end.
    offsets(Battle_ResultPhaseTbl, {0x002DB0, 0x002DB2, 0x002DF6, 0x002E28});
    offsets(Battle_ResultShowStepTbl, {0x00248A, 0x002498, 0x002E16});
    offsets(Battle_ResultClearStepTbl, {0x002498, 0x00248A, 0x002E5A});
    offsets(Battle_HealKindTbl, {0x002EC4, 0x002ED8, 0x002EAA});
    wr16(Battle_MessageTime, 3);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, kSentinel);
    for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 80 * 21; a += 2) wr16(a, 0x5A5A);
  }
  void offsets(u32 table, std::vector<u32> to) {
    for (u32 i = 0; i < to.size(); i++) cart.w(table + 2 * i, (u16)(to[i] - table));
  }
  // Healer in party slot 1 (character 0), target party slot 3 (character
  // 2) at X 288: its window at row 18, columns 17-21.
  void party_pair() {
    bkit::party_fighter(1, 0).x(200).routine(4);
    bkit::party_fighter(3, 2).x(288).routine(4);
    wr16(Battle_Actor, 1);
    wr16(Battle_EffectTargets + 2 * 2, 0x0100);
  }
  void action(u8 kind, u8 id) {
    wr8(Battle_ActionCommand, kind);
    wr8(Battle_ActionId, id);
  }
};

TEST_F(Healing, EachHealerKindGivesItsBaseAndPower) {
  // Skill selectors: 2 names a byte statistic (offset 0x1B), 5 a word
  // statistic (offset 0x28, read whole).
  cart.words(Battle_HealStatOffsetTbl, {0, 0, 0x1B, 0, 0, 0x28});
  struct Case {
    const char* what;
    u8 kind, id;
    u16 base, power;
  } cases[] = {
      {"technique", 2, 5, 40, 7},       // the healer's byte + 0x1D, TechData + 3
      {"skill, byte statistic", 3, 9, 0x33, 6},
      {"skill, word statistic", 3, 10, 0x0123, 4},
      {"item", 4, 3, 50, 2},            // ItemData + 1 and + 3
      {"enemy skill", 1, 0x21, 0x0123, 9},  // EnemySkillData of the healer's + 0x25
  };
  cart.b(TechData + 8 * 5 + 3, {7});
  cart.b(SkillData + 8 * 9 + 1, {0x82});  // bit 7 is not part of the selector
  cart.b(SkillData + 8 * 9 + 3, {6});
  cart.b(SkillData + 8 * 10 + 1, {5});
  cart.b(SkillData + 8 * 10 + 3, {4});
  cart.b(ItemData + ItemData_Size * 2 + 1, {50});
  cart.b(ItemData + ItemData_Size * 2 + 3, {2});
  cart.b(EnemySkillData + 8 * 4 + 1, {5});
  cart.b(EnemySkillData + 8 * 4 + 3, {9});
  for (const Case& c : cases) {
    party_pair();
    Stats healer = Stats::character(0);
    healer.b(Stats_HealBase, 40);
    healer.b(0x1B, 0x33);
    healer.w(0x28, 0x0123);
    if (c.kind == 1) {
      // The enemy healer in slot 6 with its action 4.
      bkit::enemy_fighter(6).b(Fighter_AbilityId + 1, 4);
      Stats::enemy(0).pair(Stats_Defence, 0x0123, 0);
      wr16(Battle_Actor, 6);
    }
    action(c.kind, c.id);
    Stats::character(2).hp(100, 500);
    Formula::result = 30;
    A4 = fighter_slot(3);
    D6 = 3;
    kit::call_routine(F_002E68);
    EXPECT_EQ(Formula::calls, 1) << c.what;
    EXPECT_EQ(Formula::d2, c.base) << c.what;
    EXPECT_EQ(Formula::d3, c.power) << c.what;
    EXPECT_EQ(rd16(Stats::character(2).addr() + Stats_HP), 130) << c.what;
    EXPECT_EQ(rd16(Battle_TargetDamage + 4), 30) << c.what;
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF) << c.what;
    Formula::calls = 0;
  }
}

TEST_F(Healing, CapsAtTheMaximumButShowsTheWholeAmount) {
  struct Case {
    const char* what;
    u8 kind, id;
    u16 hp, tp;
    u16 want_hp, want_tp;
  } cases[] = {
      {"HP over the maximum", 2, 1, 450, 10, 500, 10},
      {"HP below the maximum", 2, 1, 100, 10, 180, 10},
      {"the TP skill raises TP only", 3, 0x2E, 450, 10, 450, 30},
      {"skill 0x2E as an item heals HP", 4, 0x2E, 100, 10, 180, 10},
  };
  for (const Case& c : cases) {
    party_pair();
    action(c.kind, c.id);
    Stats::character(2).hp(c.hp, 500).tp(c.tp, 30);
    Formula::result = 80;
    A4 = fighter_slot(3);
    D6 = 3;
    kit::call_routine(F_002E68);
    EXPECT_EQ(rd16(Stats::character(2).addr() + Stats_HP), c.want_hp) << c.what;
    EXPECT_EQ(rd16(Stats::character(2).addr() + Stats_TP), c.want_tp) << c.what;
    EXPECT_EQ(rd16(Battle_TargetDamage + 4), 80) << c.what << ": the amount shown";
  }
}

// The display over frames: the number appears over the target with the
// second digit set, stays, goes away with the background put back, and the
// phase returns to 0. A target that is down is healed and shown too.
TEST_F(Healing, ShowsEachTargetsNumberUntilTheDisplayEnds) {
  party_pair();
  bkit::party_fighter(2, 1).x(240).routine(4);
  Stats::character(1).hp(0, 300).status(Status_Down);
  wr16(Battle_EffectTargets + 2 * 1, 0x0001);
  action(2, 1);
  Stats::character(2).hp(100, 500);
  Formula::result = 123;
  wr8(Battle_ResultPhase, 1);
  const u32 at3 = plane_cell(PlaneABuf, 17, 18);
  std::vector<u8> phases;
  bool shown = false;
  int frames = 0;
  while (rd8(Battle_ResultPhase) != 0 && frames < 40) {
    M68kState before = m68k;
    kit::call_routine(F_002D0E);
    kit::expect_regs_kept(before, "");
    frames++;
    phases.push_back(rd8(Battle_ResultPhase));
    if (rd16(at3) == 0xF0) {
      shown = true;
      EXPECT_EQ(rd16(at3 + 2), 0x301);
      EXPECT_EQ(rd16(at3 + 4), 0x302);
      EXPECT_EQ(rd16(at3 + 6), 0x303);
      EXPECT_EQ(rd16(at3 + 128 + 6), 0x403);
      EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
    }
  }
  EXPECT_TRUE(shown);
  // The start with the first show step, the second, the last (the window
  // whole), the hold of 3 frames, then the clear steps, the last of which
  // ends the display.
  EXPECT_EQ(phases, (std::vector<u8>{2, 2, 3, 3, 3, 3, 3, 3, 0}));
  EXPECT_EQ(rd16(Stats::character(1).addr() + Stats_HP), 123);
  EXPECT_EQ(rd16(Stats::character(2).addr() + Stats_HP), 223);
  EXPECT_EQ(rd16(at3), 0x5A5A) << "the background is back";
  EXPECT_EQ(rd16(at3 + 128 + 8), 0x5A5A);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 4);
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 4);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
}

TEST_F(Healing, NoTargetEndsAtOnce) {
  wr8(Battle_ResultPhase, 1);
  wr8(Battle_DamageFlags, 0xFF);
  kit::call_routine(F_002D0E);
  EXPECT_EQ(rd8(Battle_ResultPhase), 0);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  EXPECT_EQ(Formula::calls, 0);
}

}  // namespace
