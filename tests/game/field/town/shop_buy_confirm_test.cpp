// The purchase's yes/no window: a purchase with money enough (the item into
// the byte after the carried ones, the price paid, the money shown), too
// little money by a signed compare, a full bag (the list closes too), and
// declining with no or B. Every outcome clears the equipment window flag.
#include "tests/game/field/town/shop_buying_kit.h"

namespace {

using sbk::Lines;
using sbk::st;

class BuyConfirmTest : public sbk::BuyingTest {
 protected:
  // The yes/no window over the list, whose cursor is on the herb (50).
  void question_open(bool set_up = true) {
    list_open(1);
    wr16(ShopMenu_Price, 50);
    st.open.push_back(kShopWin_BuyConfirm);
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Previous, 10);
    wr16(Window_Top, kShopWin_BuyConfirm);
    wr8(Window_SetUp, set_up ? 1 : 0);
  }
};

TEST_F(BuyConfirmTest, SetUpPrintsYesNoAndPlacesTheCursor) {
  question_open(false);
  wr8(Window_TargetCursor, 0);
  step();
  EXPECT_EQ(shk::only({"text", "cursor", "say"}),
            (Lines{mf::fmt("text 2AA126 @%u,%u C000 p0 d1 26", shk::kYesNoCol + 1, shk::kYesNoRow + 1),
                   "cursor C0,F0 on 0"}));
  EXPECT_EQ(rd8(Window_SetUp) & 1, 1);
}

TEST_F(BuyConfirmTest, AnswersAndTheirOutcomes) {
  const std::string kMoneyText = "text FFE223 @25,3 C000 p0 d1 ";
  struct Case {
    const char* name;
    u32 money, money_after;
    u32 carried;   // items in the bag before
    u8 cursor, pad;
    int bought_at;  // the bag byte the herb went to, -1 none
    Lines lines;
    u8 list_cursor = 1;
  };
  const Case cases[] = {
      {"money equal to the price", 50, 0, 2, 0, imk::kA, 2,
       {"sprites, cursor type 0", "destroy 5 m0", kMoneyText + "00000000000010",
        sbk::said(ShopMsg_BuyDone), "plane A frame"}},
      {"more money, 39 items: the last byte", 0x7FFFFFFF, 0x7FFFFFCD, 39, 0, imk::kC, 39,
       {"sprites, cursor type 0", "destroy 5 m0", kMoneyText + "17141813151917",
        sbk::said(ShopMsg_BuyDone), "plane A frame"}},
      {"one short", 49, 49, 2, 0, imk::kA, -1,
       {"sprites, cursor type 0", "destroy 5 m0", sbk::said(ShopMsg_NoMoney1), "plane A frame",
        sbk::said(ShopMsg_NoMoney2), "plane A frame"}},
      // The difference is taken as signed: money from 2^31 on whose
      // difference keeps bit 31 reads as too little.
      {"money of 0x90000000 is too little", 0x90000000u, 0x90000000u, 2, 0, imk::kA, -1,
       {"sprites, cursor type 0", "destroy 5 m0", sbk::said(ShopMsg_NoMoney1), "plane A frame",
        sbk::said(ShopMsg_NoMoney2), "plane A frame"}},
      {"full bag: the list closes too", 5000, 5000, 40, 0, imk::kA, -1,
       {"sprites, cursor type 0", "destroy 5 m0", sbk::said(ShopMsg_BagFull), "plane A frame",
        "destroy A m0", sbk::said(ShopMsg_AnythingElse)},
       0},
      {"no", 5000, 5000, 2, 1, imk::kA, -1,
       {"sprites, cursor type 0", "destroy 5 m0", sbk::said(ShopMsg_BuyDeclined), "plane A frame"}},
      {"B on yes", 5000, 5000, 2, 0, imk::kB, -1,
       {"sprites, cursor type 0", "destroy 5 m0", sbk::said(ShopMsg_BuyDeclined), "plane A frame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    question_open();
    std::vector<u8> items;
    for (u32 i = 0; i < c.carried; i++) items.push_back((u8)(0x40 + i));
    imk::bag(items);
    wr32(Party_Money, c.money);
    wr8(Window_TargetCursor, c.cursor);
    wr8(ShopMenu_EquipOpen, 1);
    wr8(Sound_Queue, 0);
    pads(std::vector<imk::Pad>(5, imk::Pad{0, imk::kB}));
    st.log.clear();
    step({0, c.pad});
    EXPECT_EQ(shk::only({"sprites", "say", "plane A frame", "create", "destroy", "text"}), c.lines);
    EXPECT_EQ(rd32(Party_Money), c.money_after);
    std::vector<u8> expected_bag = items;
    if (c.bought_at >= 0) expected_bag.push_back(sbk::kHerb);
    EXPECT_EQ(imk::bag(), expected_bag);
    if (c.bought_at >= 0) {
      EXPECT_EQ(rd8(Inventory + c.bought_at), sbk::kHerb);
    }
    EXPECT_EQ(rd8(ShopMenu_EquipOpen), 0);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    EXPECT_EQ(rd8(Window_TargetCursor), 0);
    EXPECT_EQ(rd8(Window_Choice3), c.list_cursor);
    EXPECT_EQ(rd8(Sound_Queue), c.pad == imk::kB ? 0 : kMenuSound);
    if (c.cursor == 0 && c.pad != imk::kB) {
      EXPECT_EQ(rd16(ShopMenu_BagCount), c.carried);
    }
  }
}

TEST_F(BuyConfirmTest, WithoutAButtonNothingHappens) {
  question_open();
  wr32(Party_Money, 500);
  wr8(ShopMenu_EquipOpen, 1);
  st.log.clear();
  step({0, imk::kDown});
  EXPECT_EQ(rd8(Window_TargetCursor), 1);
  EXPECT_TRUE(shk::only({"say", "destroy", "create"}).empty());
  EXPECT_EQ(rd8(ShopMenu_EquipOpen), 1);
  EXPECT_EQ(rd32(Party_Money), 500u);
}

}  // namespace
