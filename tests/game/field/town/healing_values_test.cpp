// Healing values outside battle: the record by kind, the effect table's
// word, the no-amount and full-heal answers, and the amount from sixteen
// draws in which a draw repeating the one before it is drawn again.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "tests/kit/game_test.h"

namespace {

// The generator's double: each step puts the next scripted byte where the
// routines read the random value (only the low three bits count), and
// counts the steps.
std::vector<u8> g_draws;
size_t g_next = 0;
u32 scripted_step() {
  u8 v = g_next < g_draws.size() ? g_draws[g_next] : (u8)(g_next * 3 + 1);
  g_next++;
  wr8(RNG_Byte, v);
  return RTS();
}
void script(std::vector<u8> draws) {
  g_draws = std::move(draws);
  g_next = 0;
  m68k_set_double(0x04236C, scripted_step);
}

// The amount the draws give: sum S of the counted values, then
// floor((S + 8) base / 128) + floor(base / 2) + bonus.
u32 expected_amount(const std::vector<u8>& draws, u32 base, u32 bonus, size_t* steps) {
  u32 prev = 0, sum = 0, counted = 0;
  size_t i = 0;
  while (counted < 16) {
    u32 r = draws[i++] & 7;
    if (r == prev) continue;
    prev = r, sum += r, counted++;
  }
  *steps = i;
  return (sum + 8) * base / 128 + base / 2 + bonus;
}

constexpr u32 kUser = CharStats + 3 * CharStats_Size;

class HealingValues : public kit::GameTest {
 protected:
  void SetUp() override {
    // The effect table: code 0x01 heals (word 0), 0x05 no amount with
    // answer 1 (0x8800 split over the byte and the word), 0x06 no amount
    // with answer 0, 0x16 the full heal, 0x20 conditions kept (0x0044).
    const u8 recs[7][4] = {{0x01, 0x00, 0x00, 0x00}, {0x05, 0x40, 0x87, 0xC0},
                           {0x06, 0x00, 0x80, 0x02}, {0x16, 0x00, 0x00, 0x00},
                           {0x20, 0x04, 0x00, 0x40}, {0x30, 0x00, 0x00, 0x01},
                           {0x31, 0x00, 0x00, 0x02}};
    for (u32 k = 0; k < 7; k++)
      cart.b(Heal_EffectTbl + 4 * k, {recs[k][0], recs[k][1], recs[k][2], recs[k][3]});
    cart.b(Heal_StatOffsetTbl, {0x19, 0x1C, 0x1F, 0x22});
    // Technique 4, skill 2 (selector 3: agility), item 0x90, each with a
    // bonus; item 0x91 the full heal, item 0x92 no amount.
    cart.b(TechData + 8 * 4, {0x01, 0x09, 0x00, 7});
    cart.b(SkillData + 8 * 2, {0x20, 0xF3, 0x00, 5});
    cart.b(ItemData + 22 * (0x90 - 1), {0x01, 120, 0x00, 30});
    cart.b(ItemData + 22 * (0x91 - 1), {0x16, 50, 0x00, 30});
    cart.b(ItemData + 22 * (0x92 - 1), {0x05, 50, 0x00, 30});
    cart.b(ItemData + 22 * (0x93 - 1), {0x06, 50, 0x00, 30});
    cart.b(ItemData + 22 * (0x94 - 1), {0x77, 64, 0x00, 0});  // no table record
    kit::GameTest::SetUp();
  }
};

TEST_F(HealingValues, TheAmountFollowsTheDrawsByKind) {
  // Draws with repeats: 3 3 (skipped) 5 5 (skipped) 0 0 (skipped) ...
  const std::vector<u8> draws = {0xF3, 0x03, 0x25, 0x05, 0x00, 0x08, 0x01, 0x02, 0x03, 0x04,
                                 0x05, 0x06, 0x07, 0x07, 0x06, 0x06, 0x01, 0x02, 0x03, 0x04,
                                 0x05, 0x06, 0x07, 0x01};
  struct Case {
    const char* what;
    u8 id, kind;
    u32 base, bonus;
    u16 effect;
  };
  const std::vector<Case> cases = {
      {"technique: the user's mind with equipment", 4, 0, 0x3C, 7, 0x0000},
      {"skill: the statistic its selector names", 2, 1, 0xC8, 5, 0x0044},
      {"item: its own base", 0x90, 2, 120, 30, 0x0000},
      {"an effect code without a record heals too", 0x94, 2, 64, 0, 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    wr8(kUser + 0x1C, 0x3C);
    wr8(kUser + 0x1F, 0xC8);
    wr16(Field_ShopNumber, 0x0102);
    script(draws);
    D0 = 0xAAAA0000u | c.id;
    D1 = 0xBBBBBB00u | c.kind;
    A0 = kUser;
    kit::call_routine(F_067EA0);
    size_t steps = 0;
    EXPECT_EQ(D0, expected_amount(draws, c.base, c.bonus, &steps));
    EXPECT_EQ(g_next, steps) << "every repeat drawn again";
    EXPECT_GT(steps, 16u);
    EXPECT_EQ(D1 & 0xFFFF, c.effect);
    EXPECT_EQ(D2 & 0xFFFF, c.base);
    EXPECT_EQ(D3 & 0xFFFF, c.bonus);
    EXPECT_EQ(D4, c.base / 2);
    EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(rd16(Field_ShopNumber), 0) << "the counter word is left 0";
    EXPECT_EQ(m68k.Z, 1);
  }
}

TEST_F(HealingValues, BaseZeroStillDrawsAndGivesTheBonus) {
  script({1, 1, 1, 2, 2, 3});  // the rest is the double's own varying bytes
  D2 = 0, D3 = 17;
  kit::call_routine(F_067FC0);
  EXPECT_EQ(D0, 17u);
  EXPECT_GE(g_next, 18u) << "two repeats of 1 and one of 2 are drawn again";
  EXPECT_EQ(D5, (u32)(rd8(RNG_Byte) & 7)) << "the last draw";
}

TEST_F(HealingValues, AnswersWithoutAnAmountDrawNothing) {
  struct Case {
    const char* what;
    u32 id_long, kind_long;
    u32 d0;
    u16 effect;
  };
  const std::vector<Case> cases = {
      // 999 in the low word; the upper word is not cleared.
      {"the full heal", 0x12340091, 2, 0x000003E7, 0},
      {"no amount, bit 11 set: 1", 0x12340092, 2, 1, 0x8800},
      {"no amount, bit 11 clear: 0", 0x12340093, 2, 0, 0x8002},
      // A kind above 2 reads nothing: D0.w is the id with its high byte
      // cleared.
      {"kind 3", 0x12345677, 3, 0x12340077, 0x1111},
      {"kind 0x80", 0x12345605, 0x80, 0x12340005, 0x1111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    script({});
    wr16(Field_ShopNumber, 0x0203);
    D0 = c.id_long;
    D1 = 0x11110000u | 0x1100 | c.kind_long;
    D2 = D3 = 0xFFFFFFFF;
    kit::call_routine(F_067EA0);
    EXPECT_EQ(g_next, 0u) << "no random number";
    EXPECT_EQ(rd16(Field_ShopNumber), 0x0203);
    EXPECT_EQ(D0, c.d0);
    if (c.kind_long < 3) {
      EXPECT_EQ(D1 & 0xFFFF, c.effect);
    } else {
      EXPECT_EQ(D1, 0x11110000u | 0x1100 | c.kind_long) << "kind kept";
      EXPECT_EQ(D2, 0u);
      EXPECT_EQ(D3, 0u);
    }
  }
}

TEST_F(HealingValues, TheEffectTableLookup) {
  struct Case {
    u8 code;
    u32 d1;
    u32 a2;
    u16 d7;
  };
  const std::vector<Case> cases = {
      {0x01, 0x0000, Heal_EffectTbl, 6},
      {0x05, 0x8800, Heal_EffectTbl + 4, 5},
      {0x31, 0x0002, Heal_EffectTbl + 24, 0},
      {0x99, 0, Heal_EffectTbl + 28, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    D1 = 0xFFFFFFFF;
    D2 = 0x12345600u | c.code;
    kit::call_routine(F_067F84);
    EXPECT_EQ(D1, c.d1);
    EXPECT_EQ(A2, c.a2);
    EXPECT_EQ(D7 & 0xFFFF, c.d7);
  }
}

}  // namespace
