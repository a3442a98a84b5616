// The shop's buy or sell choice: its set-up, buying (the counter's list
// opened in the window of its length), selling (the first sell page by the
// bag's count, or the empty bag's two messages), leaving with B; and a
// scripted visit that goes in and out of the lists.
#include "tests/game/field/town/shop_fixture.h"

namespace {

using shk::Lines;
using shk::st;

class ShopChoiceTest : public shk::ShopTest {
 protected:
  void SetUp() override {
    shk::ShopTest::SetUp();
    shop(2, 1, 0);
    counter(kShopKind_Shop, 2);
    wr8(ShopMenu_Variant, 1);
    item_lists({{0x10}, {0x11, 0x12}, {0x13, 0x14, 0x15}});
  }
  // Frames from the first: the pad after each frame wait.
  static void pads(std::vector<imk::Pad> script) {
    imk::frames.script = std::move(script);
    imk::frames.next = 0;
  }
};

TEST_F(ShopChoiceTest, SetUpPrintsTheChoiceAndPlacesTheCursor) {
  choice_open(false);
  wr8(Window_Choice2, 1);
  wr8(ShopMenu_EquipOpen, 1);
  step();
  EXPECT_EQ(shk::only({"text", "cursor"}),
            (Lines{"text 2AE1AE @25,9 C000 p0 d1 43", "cursor B0,F8 on 1"}));
  EXPECT_EQ(rd8(ShopMenu_EquipOpen), 0);
  EXPECT_EQ(rd8(Window_SetUp) & 1, 1);
}

TEST_F(ShopChoiceTest, BuyingOpensTheListInTheWindowOfItsLength) {
  struct Case {
    u8 n;
    u16 length;  // the list's length as kept
    const char* window;
  };
  const Case cases[] = {
      {0, 1, "create C m2"},
      {1, 2, "create B m2"},
      {2, 3, "create A m2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    st.log.clear();
    counter(kShopKind_Shop, c.n);
    choice_open(true);
    wr8(Window_Choice2, 0);
    wr8(Sound_Queue, 0);
    wr16(ShopMenu_ItemCount, 0xEEEE);
    step({0, imk::kC});
    EXPECT_EQ(shk::only({"mark", "sprites", "create"}),
              (Lines{"mark", "sprites, cursor type 0", c.window}));
    EXPECT_EQ(rd16(ShopMenu_ItemCount), c.length);
    EXPECT_EQ(rd8(Sound_Queue), kMenuSound);
    EXPECT_EQ(rd32(ShopMenu_ItemList), Shop_ItemLists + (c.n * (c.n + 1)) / 2 + c.n);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
  }
}

// Selling: the count of the bag's items decides the first page's window
// and the page cells; the prompt is the one after a sale when the
// reopening bit is set (which it clears).
TEST_F(ShopChoiceTest, SellingOpensTheFirstPage) {
  struct Case {
    const char* name;
    u32 items;
    bool again;
    const char* window;
    u16 last_entry, last_page;
    const char* said;
  };
  const Case cases[] = {
      {"one item", 1, false, "create 14 m2", 0, 0, "say 6A71"},
      {"three items", 3, false, "create 12 m2", 2, 0, "say 6A71"},
      {"eight: one full page", 8, false, "create D m2", 7, 0, "say 6A71"},
      {"nine: page 0 full, page 1 one", 9, false, "create D m2", 0, 1, "say 6A71"},
      {"forty: five full pages", 40, false, "create D m2", 7, 4, "say 6A71"},
      {"after a sale", 5, true, "create 10 m2", 4, 0, "say 6D71"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    imk::bag(numbered_items(c.items));
    wr8(ShopMenu_SellAgain, c.again ? 0x01 : 0x00);
    wr16(ShopMenu_SellPage, 3);
    choice_open(true);
    wr8(Window_Choice2, 1);
    step({0, imk::kA});
    EXPECT_EQ(shk::only({"mark", "say", "create"}), (Lines{"mark", c.said, c.window}));
    EXPECT_EQ(rd16(ShopMenu_SellCount), c.items);
    EXPECT_EQ(rd16(ShopMenu_SellPage), 0);
    EXPECT_EQ(rd16(ShopMenu_SellLastEntry), c.last_entry);
    EXPECT_EQ(rd16(ShopMenu_SellLastPage), c.last_page);
    EXPECT_EQ(rd8(ShopMenu_SellAgain), 0);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
  }
}

// Nothing to sell: the message and its button, then "anything else?" at
// once, and the choice set up again in its own window on the sell row.
TEST_F(ShopChoiceTest, SellingAnEmptyBagOffersTheChoiceAgain) {
  imk::bag({});
  choice_open(true);
  wr8(Window_Choice2, 1);
  pads({{}, {}, {0, imk::kB}});
  step({0, imk::kA});
  EXPECT_EQ(shk::only({"say", "plane A frame", "create", "destroy"}),
            (Lines{"say 6C71", "plane A frame", "plane A frame", "plane A frame", "say 6B71"}));
  EXPECT_EQ(rd16(Window_Top), kShopWin_BuySell);
  EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
  EXPECT_EQ(rd8(Window_Choice2), 1);
}

// B: the choice closes at once, the goodbye waits for a button, then the
// other windows close animated; the choice result is cleared.
TEST_F(ShopChoiceTest, BSaysGoodbyeAndClosesEverything) {
  for (u8 variant : {0, 2}) {
    SCOPED_TRACE(variant);
    st.log.clear();
    wr8(ShopMenu_Variant, variant);
    choice_open(true);
    wr8(Window_DrawMode, 0);
    wr8(Window_Choice1, 7);
    pads({{}, {0, imk::kUp}, {0, imk::kC}});
    step({0, imk::kB});
    EXPECT_EQ(shk::only({"say", "plane A frame", "create", "destroy", "sprites"}),
              (Lines{"sprites, cursor type 0", "destroy 3 m0", mf::fmt("say 60%02X", 0x70 + variant),
                     "plane A frame", "plane A frame", "plane A frame", "sprites, cursor type 0",
                     "destroy 2 m2", "destroy 1 m2", "destroy 0 m2"}));
    EXPECT_EQ(rd16(Window_Cursor_Obj), 0);
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(rd8(Window_Choice1), 0);
    EXPECT_EQ(rd8(Sound_Queue), 0) << "B makes no sound";
  }
}

TEST_F(ShopChoiceTest, UpAndDownAloneChooseNothing) {
  choice_open(true);
  wr8(Window_Choice2, 0);
  step({0, imk::kDown});
  EXPECT_EQ(rd8(Window_Choice2), 1);
  step({0, imk::kDown});
  EXPECT_EQ(rd8(Window_Choice2), 0);
  EXPECT_TRUE(shk::only({"create", "destroy", "say", "mark"}).empty());
}

// A whole visit: buying opens the list, B there comes back to the choice
// with the cursor on the buy row; Down and A open the sell page, B there
// comes back on the sell row; B at the choice leaves.
TEST_F(ShopChoiceTest, AVisitInAndOutOfTheLists) {
  stand_in_neighbours();
  imk::bag({0x20, 0x21});
  wr32(Party_Money, 500);
  wr8(Window_Choice2, 0);
  visit({{},                 // the greeting
         {},                 // the choice set up
         {0, imk::kA},       // buy
         {},                 // the buy list
         {0, imk::kB},       // back
         {},                 // the choice set up again
         {0, imk::kDown},    // the sell row
         {0, imk::kA},       // sell
         {},                 // the sell page
         {0, imk::kB},       // back
         {},                 // the choice set up again
         {0, imk::kB},       // goodbye
         {0, imk::kA}});     // acknowledged
  EXPECT_EQ(shk::only({"create", "destroy", "cursor", "say", "choice"}),
            (Lines{"create 0 m0", "create 1 m1", "create 2 m2", "say 48314D005431",
                   "create 3 m0", "cursor B0,F8 on 0",
                   "create A m2", "choice window A", "choice window A", "destroy A m0",
                   "cursor B0,F8 on 0",
                   "say 6A71", "create 13 m2", "choice window 13", "choice window 13", "destroy 13 m0",
                   "cursor B0,F8 on 1",
                   "destroy 3 m0", "say 6071", "destroy 2 m2", "destroy 1 m2",
                   "destroy 0 m2"}));
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
  EXPECT_FALSE(imk::frames.over);
}

}  // namespace
