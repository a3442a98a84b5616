// The counter's buy list: its rows, names and prices; the description and
// the equipment window that follow the cursor a frame late; the purchase
// question; B back to the choice (or out of the counter without one); and
// the list's length step.
#include "tests/game/field/town/shop_buying_kit.h"

namespace {

using sbk::Lines;
using sbk::st;

class BuyListTest : public sbk::BuyingTest {};

TEST_F(BuyListTest, SetUpPrintsEachRowsMarkNameAndPriceAndPlacesTheCursor) {
  list_open(1, false);
  wr16(ShopMenu_Described, 1);
  step({0, imk::kA});  // the set-up reads no buttons
  EXPECT_EQ(shk::only({"text", "cursor", "say", "show", "create"}),
            (Lines{"text 2AA42C @11,5 C000 p2 d1 2C", "text 2AA42C @11,7 C000 p2 d1 2C",
                   "text 2AA42C @11,9 C000 p2 d1 2C",
                   "text 2AB014 @13,5 C000 p2 d1 4E21", "text 2AB017 @13,7 C000 p2 d1 4E22",
                   "text 2AB01A @13,9 C000 p2 d1 4E23",
                   // Five window digits, leading zeros as 0x00.
                   "text FFE220 @24,5 C000 p2 d1 0011121715",
                   "text FFE220 @24,7 C000 p2 d1 0000001510",
                   "text FFE220 @24,9 C000 p2 d1 0000001715",
                   "cursor F8,B8 on 1"}));
  EXPECT_EQ(rd16(ShopMenu_Described), 0x00FF);
  EXPECT_EQ(rd8(Sound_Queue), 0);
}

// The call after a move describes the new row: the description at once in
// the message window and, for equipment, window 53 opened once (animated)
// with the list still current, redrawn at once for each equipment item,
// with the party's names and a mark by each member who may equip it.
TEST_F(BuyListTest, DescriptionAndEquipmentWindowFollowTheCursorACallLate) {
  list_open(0, false);
  step();
  st.log.clear();
  step({0, imk::kDown});
  EXPECT_EQ(shk::only({"show", "create", "draw", "text"}),
            (Lines{"show 4421", "create 35 m2", "draw 35 m1",
                   "text 2AE1BC @11,15 C000 p0 d1 BC", "text FFF500 @13,5 C000 p0 d1 4161",
                   "text FFF580 @13,7 C000 p0 d1 4262", "text FFF600 @13,9 C000 p0 d1 4363"}));
  EXPECT_EQ(rd16(Window_Top), 10) << "the list stays current under window 53";
  EXPECT_EQ(rd8(ShopMenu_EquipOpen), 1);
  EXPECT_EQ(rd8(Window_Choice3), 1);
  EXPECT_EQ(rd16(ShopMenu_Price), 50) << "the price of the row under the cursor after the move";
  // Members 0 and 2 of the party 0, 1, 2 may equip it: screen rows 8 and 12.
  EXPECT_EQ(cell(5, 8), 0xCEE6);
  EXPECT_EQ(cell(5, 10), 0);
  EXPECT_EQ(cell(5, 12), 0xCEE6);

  st.log.clear();
  step();  // the herb: described, no equipment window change
  EXPECT_EQ(shk::only({"show", "create", "draw", "text", "destroy"}), (Lines{"show 4422"}));
  st.log.clear();
  step({0, imk::kDown});  // nothing to describe before the move
  EXPECT_TRUE(shk::only({"show", "create", "draw"}).empty());
  EXPECT_EQ(rd16(ShopMenu_Price), 75);
  st.log.clear();
  step();  // the ring: the open window drawn again, nobody marked
  EXPECT_EQ(shk::only({"show", "create", "draw"}), (Lines{"show 4423", "draw 35 m1"}));
  EXPECT_EQ(rd16(ShopMenu_Described), 2);
}

TEST_F(BuyListTest, OnlyEquipmentTypesOneToSevenShowTheEquipmentWindow) {
  item(0x8A, {.type = 1, .price = 5, .equip = 1});
  item(0x24, {.type = 0, .price = 5, .equip = 1});
  item(0x25, {.type = 9, .price = 5, .equip = 1});
  item(0x26, {.type = 8, .price = 5, .equip = 1});
  struct Case {
    u8 id;
    bool shown;
  };
  const Case cases[] = {{0x8A, false}, {0x24, false}, {0x25, false}, {0x26, false},
                        {0x21, true},  {0x23, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(mf::fmt("item %02X", c.id));
    item_lists({{0x10}, {c.id}});
    list_open(0);
    wr16(ShopMenu_ItemCount, 1);
    wr16(ShopMenu_Described, 0x00FF);
    wr8(ShopMenu_EquipOpen, 0);
    st.log.clear();
    step();
    EXPECT_EQ(!shk::only({"create 35"}).empty(), c.shown);
    EXPECT_EQ(!shk::only({"draw 35"}).empty(), c.shown);
    EXPECT_EQ(rd8(ShopMenu_EquipOpen), c.shown ? 1 : 0);
  }
}

// A or C: the row stays marked, the question is composed from the item's
// name and the table's words, window 53 closes when it is open (its flag
// stays set), and the yes/no window opens without the animation bits.
TEST_F(BuyListTest, ConfirmingAsksThePurchaseQuestion) {
  for (bool equip : {false, true}) {
    SCOPED_TRACE(equip ? "equipment window open" : "no equipment window");
    list_open(1);
    if (equip) {
      st.open.push_back(kShopWin_Equip);
      wr8(Window_Count, (u8)st.open.size());
    }
    wr8(ShopMenu_EquipOpen, equip ? 1 : 0);
    wr16(ShopMenu_Described, 1);
    wr8(Sound_Queue, 0);
    st.log.clear();
    step({0, imk::kC});
    Lines expected = {"mark", "sprites, cursor type 0", "say 4D226971"};
    if (equip) expected.push_back("destroy 35 m2");
    expected.push_back("create 5 m0");
    EXPECT_EQ(shk::only({"mark", "sprites", "say", "create", "destroy"}), expected);
    EXPECT_EQ(rd8(Sound_Queue), kMenuSound);
    EXPECT_EQ(rd8(ShopMenu_EquipOpen), equip ? 1 : 0);
    EXPECT_EQ(rd16(ShopMenu_Price), 50);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    EXPECT_EQ(rd8(Window_Choice3), 1);
  }
}

// B: window 53 and the list close animated; "anything else?" back at the
// choice, or at the counter without a choice its own goodbye, a button and
// every window closed.
TEST_F(BuyListTest, BLeavesTheList) {
  struct Case {
    const char* name;
    u8 kind, number;
    bool equip;
    Lines lines;
  };
  const Case cases[] = {
      {"shop", kShopKind_Shop, 1, false,
       {"sprites, cursor type 0", "destroy A m2", sbk::said(ShopMsg_AnythingElse)}},
      {"shop, equipment window open", kShopKind_Shop, 1, true,
       {"sprites, cursor type 0", "destroy 35 m2", "destroy A m2",
        sbk::said(ShopMsg_AnythingElse)}},
      {"counter 29", kShopKind_Special, 29, true,
       {"sprites, cursor type 0", "destroy 35 m2", "destroy A m2", "say 5A47", "plane A frame",
        "destroy 3 m2", "destroy 2 m2", "destroy 1 m2", "destroy 0 m2"}},
      {"number 29 of another kind", kShopKind_Shop, 29, false,
       {"sprites, cursor type 0", "destroy A m2", "say 5A47", "plane A frame", "destroy 3 m2",
        "destroy 2 m2", "destroy 1 m2", "destroy 0 m2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counter(c.kind, c.number);
    list_open(2);
    if (c.equip) {
      st.open.push_back(kShopWin_Equip);
      wr8(Window_Count, (u8)st.open.size());
    }
    wr8(ShopMenu_EquipOpen, c.equip ? 1 : 0);
    wr16(ShopMenu_Described, 2);
    wr8(Sound_Queue, 0);
    pads(std::vector<imk::Pad>(5, imk::Pad{0, imk::kA}));
    st.log.clear();
    step({0, imk::kB});
    EXPECT_EQ(shk::only({"sprites", "say", "plane A frame", "create", "destroy"}), c.lines);
    EXPECT_EQ(rd8(Window_Choice3), 0);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    EXPECT_EQ(rd8(ShopMenu_EquipOpen), c.equip ? 1 : 0) << "B leaves the flag for the choice";
    EXPECT_EQ(rd8(Sound_Queue), 0) << "B makes no sound";
  }
}

// The list's length step: the list kept, its length counted to the 0xFF,
// D0 = 6 - the length (the upper word cleared), A0 left on the 0xFF.
TEST_F(BuyListTest, TheLengthStepKeepsTheListAndGivesItsWindow) {
  for (u32 n = 1; n <= 6; n++) {
    SCOPED_TRACE(n);
    const u32 list = 0x2B7000 + 0x10 * n;
    for (u32 i = 0; i < n; i++) cart.b(list + i, {(u8)(0x40 + i)});
    cart.b(list + n, {0xFF});
    A0 = list;
    D0 = 0xABCD1234;
    kit::call_routine(F_0658F6);
    EXPECT_EQ(D0, 6 - n);
    EXPECT_EQ(A0 & 0xFFFFFF, list + n);
    EXPECT_EQ(rd32(ShopMenu_ItemList), list);
    EXPECT_EQ(rd16(ShopMenu_ItemCount), n);
  }
}

}  // namespace
