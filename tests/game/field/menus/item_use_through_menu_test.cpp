// Using a healing item through the whole camp menu: the item line, the
// list, the action window, the target list, the used-item window with the
// real healing value and its number windows, the closing press and the
// options window opening the item list again on the smaller bag.
#include "tests/game/field/item_menu_kit.h"

namespace {

using imk::Lines;
using imk::Pad;
using imk::st;

// Each generator step leaves the next of 1, 2, ..., 7, 1, ... where the
// healing value reads its draw, so no draw repeats the one before it.
u8 g_draw = 0;
u32 counting_step() {
  g_draw = (u8)(g_draw % 7 + 1);
  wr8(RNG_Byte, g_draw);
  return RTS();
}

constexpr u8 kPotion = 0x7E, kTonic = 0x7F, kCharm = 0x80;
constexpr u8 kEffHeal = 0x01, kEffNoAmount = 0x06;
constexpr u32 kTexts = 0x150000;  // item n's effect text at + 4 n: {0x60, n}

class ItemUseThroughMenuTest : public imk::ItemMenuTest {
 protected:
  void SetUp() override {
    imk::ItemMenuTest::SetUp();
    // The real used-item window and healing values; a counting generator.
    m68k_set_double(imk::kWinItemUsed, nullptr);
    g_draw = 0;
    m68k_set_double(0x04236C, counting_step);
    // Effect 0x01 heals and keeps every condition but poison; 0x06 has no
    // amount (answer 0) and keeps every condition.
    cart.b(Heal_EffectTbl, {kEffHeal, 0x00, 0x00, 0xFE})
        .b(Heal_EffectTbl + 4, {kEffNoAmount, 0x00, 0x80, 0xFF});
    for (u32 k = 2; k < 7; k++) cart.b(Heal_EffectTbl + 4 * k, {0xEE, 0, 0, 0});
    // The potion (one member) and the tonic (whole party) heal base 16 +
    // bonus 5; the charm (whole party) has no amount.
    imk::Item potion;
    potion.effect = kEffHeal, potion.base = 16;
    item(kPotion, potion);
    imk::Item tonic = potion;
    tonic.range = 1;
    item(kTonic, tonic);
    imk::Item charm;
    charm.effect = kEffNoAmount, charm.range = 1;
    item(kCharm, charm);
    for (u8 id : {kPotion, kTonic}) cart.b(ItemData + ItemData_Size * (id - 1u) + 3, {5});
    cart.b(UsedEffect_SuffixText, {0x55, 0xFF});
    for (u32 n = kItemUsed_FirstId; n < 0x90; n++) {
      cart.l(ItemUsed_MsgTbl + 4 * (n - kItemUsed_FirstId), kTexts + 4 * n);
      cart.b(kTexts + 4 * n, {0x60, (u8)n, 0xFF});
    }
    for (u32 t : {UsedEffect_NoEffectText, UsedEffect_SomeSkippedText, UsedEffect_FullHPText,
                  UsedEffect_Char67Text, UsedEffect_NotChar67Text})
      cart.b(t, {(u8)(t & 0xFF), 0xFF});
    for (u32 s = 0; s < 5; s++) record(0x47 + s, (u8)(20 + 4 * s), 10, mf::kChoiceHandler);
    imk::frames.drawing_frames = true;
    imk::frames.budget = 20;
  }
  // The menu opened, `buttons` pressed with idle frames between, the
  // used-item window's waits run out, A to close it, the item list opened
  // again by itself, Start to leave.
  void run(std::initializer_list<u8> buttons) {
    std::vector<Pad> script(4);
    for (Pad p : imk::presses(buttons)) script.push_back(p);
    script.insert(script.end(), 300, Pad{});
    script.push_back({0, imk::kA});
    script.insert(script.end(), 30, Pad{});
    script.push_back({0, imk::kStart});
    run_menu(script);
  }
  static u16 hp(u8 id) { return rd16(CharStats + CharStats_Size * id + CharStat_HP); }
  static u8 status(u8 id) { return rd8(CharStats + CharStats_Size * id + CharStat_Status); }
  // The windows made and closed, from the used-item window on.
  static Lines from_used_window() { return windows_from("create 46 m2"); }
};

TEST_F(ItemUseThroughMenuTest, AHealingItemOnTheThirdMemberFromTheBagToTheRestartedList) {
  mf::party({{0}, {3}, {5, 0x03, 1, 10, 50}});
  imk::bag({0x31, kPotion, 0x32});
  // Item line, row 1, use, the third member.
  run({imk::kA, imk::kDown, imk::kA, imk::kA, imk::kDown, imk::kDown, imk::kA});
  // 16 draws of 1-7 in turn: S = 2 x 28 + 1 + 2 = 59; (59 + 8) x 16 / 128 + 8
  // + 5.
  const u16 amount = 67 * 16 / 128 + 8 + 5;
  EXPECT_EQ(hp(5), 10 + amount);
  EXPECT_EQ(status(5), 0x02) << "poison cured, paralysis kept";
  EXPECT_EQ(hp(0), 10);
  EXPECT_EQ(hp(3), 10);
  EXPECT_EQ(kit::ram_read(Menu_Selection, 3), std::vector<u8>({0, 1, 0}));
  EXPECT_EQ(rd8(UsedEffect_Slots), 0x04);
  EXPECT_EQ(rd8(UsedEffect_Count), 1);
  EXPECT_EQ(rd16(UsedEffect_Amounts + 4), amount);
  EXPECT_EQ(rd16(Field_ShopNumber), 0);
  EXPECT_EQ(imk::bag(), (std::vector<u8>{0x31, 0x32}));
  EXPECT_EQ(effect_texts(), (Lines{mf::fmt("4E%02X55", kPotion), mf::fmt("60%02X", kPotion)}));
  EXPECT_EQ(
      from_used_window(),
      (Lines{"create 46 m2", "destroy 46 m1", "create 46 m1", "create 49 m1",
             // A: back to the menu's three windows
             "destroy 49 m2", "destroy 46 m2", "destroy 32 m2", "destroy 2F m2", "destroy C m2",
             // the options window confirms its item line again: two items
             "destroy 1 m1", "destroy 4 m1", "create 4 m1", "create 1 m1", "create D m0",
             // Start
             "destroy D m2", "destroy 1 m2", "destroy 4 m2", "destroy 0 m2"}));
  EXPECT_FALSE(imk::frames.over);
}

TEST_F(ItemUseThroughMenuTest, WholePartyItemsPassOverTheDownMemberAndCharacterSix) {
  struct Case {
    const char *what;
    u8 item;
    u16 hp0, hp4;  // after the use
    u8 count, slots;
    std::string text;
    Lines numbers;
  };
  const u16 amount = 67 * 16 / 128 + 8 + 5;
  const Case cases[] = {
      {"a heal",
       kTonic,
       (u16)(10 + amount),
       20,
       1,
       0x01,
       mf::fmt("%02X", UsedEffect_SomeSkippedText & 0xFF),
       {"create 47 m1"}},
      // Slot 0 keeps its bit with an amount of 0; no number window.
      {"no amount: the count stays 0",
       kCharm,
       10,
       20,
       0,
       0x01,
       mf::fmt("%02X", UsedEffect_NoEffectText & 0xFF),
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Slot 0 healable, slot 1 character 6, slot 2 down, slot 3 at full HP.
    mf::party({{0, 0, 1, 10, 50}, {6}, {2, 0x04}, {4, 0, 1, 20, 20}});
    imk::bag({c.item, 0x31});
    run({imk::kA, imk::kA, imk::kA});
    EXPECT_EQ(hp(0), c.hp0);
    EXPECT_EQ(hp(6), 10);
    EXPECT_EQ(hp(2), 10);
    EXPECT_EQ(status(2), 0x04);
    EXPECT_EQ(hp(4), c.hp4);
    EXPECT_EQ(rd8(UsedEffect_Party), 0x03);
    EXPECT_EQ(rd8(UsedEffect_Count), c.count);
    EXPECT_EQ(rd8(UsedEffect_Slots), c.slots);
    EXPECT_EQ(imk::bag(), (std::vector<u8>{0x31}));
    const Lines texts = effect_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], c.text);
    Lines want = {"create 46 m2", "destroy 46 m1", "create 46 m1"};
    want.insert(want.end(), c.numbers.begin(), c.numbers.end());
    for (const std::string &n : c.numbers) want.push_back("destroy" + n.substr(6, 3) + " m2");
    for (const char *l : {"destroy 46 m2", "destroy 2F m2", "destroy D m2"}) want.push_back(l);
    Lines got = from_used_window();
    got.resize(std::min(got.size(), want.size()));
    EXPECT_EQ(got, want);
    EXPECT_FALSE(imk::frames.over);
  }
}

}  // namespace
