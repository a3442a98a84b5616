// Selling: the sell pages (rows, names, page marks, the cursor a cell
// further right per page), turning them with Right and Left held, choosing
// an item (unsellable ones refused), B back to the choice; the sale's
// question at half the price, the sale (the item out of the packed bag, the
// money capped at 9,999,999, the pages reopened or the visit ended) and
// declining it.
#include "tests/game/field/town/shop_buying_kit.h"

namespace {

using sbk::Lines;
using sbk::st;

// The bag's items 0x40 on: type 8, price 100 + 2 i, except an item of
// type 9 and one priced 0, which cannot be sold.
constexpr u8 kFirst = 0x40, kKept = 0x7E, kFree = 0x7F;

class SellingTest : public sbk::BuyingTest {
 protected:
  void SetUp() override {
    sbk::BuyingTest::SetUp();
    for (u32 i = 0; i < 40; i++) item((u8)(kFirst + i), {.type = 8, .price = (u16)(100 + 2 * i)});
    item(kKept, {.type = 9, .price = 100});
    item(kFree, {.type = 8, .price = 0});
  }
  // A bag of `count` items from kFirst on, and the sell pages open up to
  // `page` over the counter's windows, as the choice and the page turns
  // leave them.
  void pages_open(u32 count, u16 page, u8 row = 0) {
    std::vector<u8> items;
    for (u32 i = 0; i < count; i++) items.push_back((u8)(kFirst + i));
    imk::bag(items);
    const u16 last_entry = (u16)((count - 1) & 7), last_page = (u16)((count - 1) >> 3);
    wr16(ShopMenu_SellCount, (u16)count);
    wr16(ShopMenu_SellLastEntry, last_entry);
    wr16(ShopMenu_SellLastPage, last_page);
    wr16(ShopMenu_SellPage, page);
    std::vector<u16> above;
    for (u16 p = 0; p <= page; p++) above.push_back(sell_page_window(p, p == last_page ? last_entry : 7));
    windows(above);
    wr8(Window_Choice3, row);
  }
  // The same with the sale's question over the pages, offering `id`.
  void question_open(u32 count, u16 page, u8 row, u8 id, bool set_up = true) {
    pages_open(count, page, row);
    wr8(ShopMenu_SaleItem, id);
    st.open.push_back(kShopWin_SellConfirm);
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Previous, rd16(Window_Top));
    wr16(Window_Top, kShopWin_SellConfirm);
    wr8(Window_SetUp, set_up ? 1 : 0);
  }
  static std::string name_line(u8 id, u32 row) {
    return mf::fmt("text %06X @13,%u C000 p0 d1 ", Item_Names + 3 * (id - 1u), row) +
           mf::fmt("4E%02X", id);
  }
};

// A bag of 9: page 0 shows 8 names and the forward mark at column 31;
// page 1 shows one name, the back marks at columns 18 and 19, none at 32,
// and its cursor a cell further right.
TEST_F(SellingTest, PageSetUpShowsItsRowsNamesAndMarks) {
  struct Case {
    u16 page;
    u32 rows;
    u16 forward, back, edge;  // the cells (row 2) at columns 31 + p, 18 + p, 17 + p
    const char* cursor;
  };
  const Case cases[] = {{0, 8, 0xCEE6, 0, 0, "cursor 118,98 on 0"},
                        {1, 1, 0, 0xC6E6, 0xC6E9, "cursor 120,98 on 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    for (u32 col = 0; col < 40; col++) wr16(PlaneABuf + 2 * 128 + 2 * col, 0);
    pages_open(9, c.page);
    wr8(Window_SetUp, 0);
    wr8(Sound_Queue, 0);
    st.log.clear();
    step({0, imk::kA});  // the set-up reads no buttons
    Lines expected;
    for (u32 r = 0; r < c.rows; r++) expected.push_back(mf::fmt("text 2AA0C6 @11,%u C000 p0 d1 C6", 5 + 2 * r));
    for (u32 r = 0; r < c.rows; r++) expected.push_back(name_line((u8)(kFirst + 8 * c.page + r), 5 + 2 * r));
    expected.push_back(c.cursor);
    EXPECT_EQ(shk::only({"text", "cursor", "create", "say"}), expected);
    EXPECT_EQ(cell(31 + c.page, 2), c.forward);
    EXPECT_EQ(cell(18 + c.page, 2), c.back);
    EXPECT_EQ(cell(17 + c.page, 2), c.edge);
    EXPECT_EQ(rd8(Sound_Queue), 0);
  }
}

// Right held opens the next page on top (cursor to its first row, the page
// sound); Left held closes the top page; neither turns past the ends, and
// then the other buttons are still read.
TEST_F(SellingTest, HeldRightAndLeftTurnThePages) {
  struct Case {
    const char* name;
    u16 page;
    imk::Pad pad;
    u16 page_after;
    Lines lines;
    u8 sound;
  };
  const Case cases[] = {
      {"right on page 0", 0, {imk::kRight, 0}, 1, {"create 15 m0", "sprites, cursor type 0"}, 0xF2},
      {"right to the last page", 1, {imk::kRight, 0}, 2, {"create 24 m0", "sprites, cursor type 0"}, 0xF2},
      {"right and left: right", 1, {imk::kRight | imk::kLeft, 0}, 2,
       {"create 24 m0", "sprites, cursor type 0"}, 0xF2},
      {"left on page 1", 1, {imk::kLeft, 0}, 0, {"sprites, cursor type 0", "destroy 15 m0"}, 0xF2},
      {"right on the last page reads A", 2, {imk::kRight, imk::kA}, 2,
       {"mark", "create 6 m0", "sprites, cursor type 0"}, kMenuSound},
      {"left on page 0 reads B", 0, {imk::kLeft, imk::kB}, 0,
       {"sprites, cursor type 0", "destroy D m2", sbk::said(ShopMsg_AnythingElse)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pages_open(17, c.page, c.page == 2 ? 0 : 3);
    wr8(Sound_Queue, 0);
    st.log.clear();
    step(c.pad);
    EXPECT_EQ(shk::only({"mark", "create", "destroy", "sprites", "say"}), c.lines);
    EXPECT_EQ(rd16(ShopMenu_SellPage), c.page_after);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_EQ(rd8(Window_SetUp), 0);
    if (c.sound == 0xF2) {
      EXPECT_EQ(rd8(Window_Choice3), 0) << "a turned page starts on its first row";
    }
  }
}

// Holding Right turns a page every second call: the new page's set-up,
// then the next turn, up to the last page.
TEST_F(SellingTest, HoldingRightTurnsEverySecondCall) {
  pages_open(40, 0);
  for (int call = 0; call < 12; call++) step({imk::kRight, 0});
  EXPECT_EQ(shk::only({"create"}),
            (Lines{"create 15 m0", "create 1D m0", "create 25 m0", "create 2D m0"}));
  EXPECT_EQ(rd16(ShopMenu_SellPage), 4);
}

TEST_F(SellingTest, ChoosingAnItemOpensTheQuestionOrIsRefused) {
  struct Case {
    const char* name;
    u8 id;
    Lines lines;
    bool set_up_after;  // bit 0 of Window_SetUp afterwards
  };
  const Case cases[] = {
      {"an item priced 100", (u8)(kFirst + 10), {"mark", "create 6 m0", "sprites, cursor type 0"}, false},
      {"type 9", kKept,
       {sbk::said(ShopMsg_CannotSell), "plane A frame", sbk::said(ShopMsg_SellPrompt)}, false},
      {"price 0", kFree,
       {sbk::said(ShopMsg_CannotSell), "plane A frame", sbk::said(ShopMsg_SellPrompt)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pages_open(12, 1, 2);
    wr8(Inventory + 10, c.id);  // page 1, row 2
    wr8(Sound_Queue, 0);
    st.log.clear();
    step({0, imk::kC});
    EXPECT_EQ(shk::only({"mark", "create", "destroy", "sprites", "say", "plane A frame"}), c.lines);
    EXPECT_EQ(rd8(ShopMenu_SaleItem), c.id);
    EXPECT_EQ(rd8(Sound_Queue), kMenuSound);
    EXPECT_EQ(rd8(Window_SetUp), 0);
    EXPECT_EQ(rd8(Window_Choice3), 2) << "the page comes back on the same row";
    EXPECT_EQ(rd16(ShopMenu_SellPage), 1);
  }
}

TEST_F(SellingTest, BClosesEveryPageBackToTheChoice) {
  pages_open(20, 2, 3);
  wr8(Sound_Queue, 0);
  st.log.clear();
  step({0, imk::kB});
  EXPECT_EQ(shk::only({"create", "destroy", "sprites", "say"}),
            (Lines{"sprites, cursor type 0", "destroy 21 m2", "destroy 15 m2", "destroy D m2",
                   sbk::said(ShopMsg_AnythingElse)}));
  EXPECT_EQ(rd8(Window_Count), 4);
  EXPECT_EQ(rd8(Window_Choice3), 0);
  EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
  EXPECT_EQ(rd8(Sound_Queue), 0);
}

// The question: the item's message name, the words, half the price rounded
// down in message digits without leading zeros, the closing words.
TEST_F(SellingTest, TheQuestionOffersHalfThePrice) {
  struct Case {
    u16 price, half;
    const char* digits;
  };
  const Case cases[] = {{75, 37, "3337"}, {1, 0, "30"}, {2550, 1275, "31323735"}, {65535, 32767, "3332373637"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    item(0x45, {.type = 3, .price = c.price});
    question_open(6, 0, 5, 0x45, false);
    st.log.clear();
    step();
    EXPECT_EQ(shk::only({"text", "cursor", "say"}),
              (Lines{mf::fmt("text 2AA126 @%u,%u C000 p0 d1 26", shk::kYesNoCol + 1, shk::kYesNoRow + 1),
                     "cursor C0,F0 on 0", std::string("say 4D456271") + c.digits + "6371"}));
    EXPECT_EQ(rd16(ShopMenu_Price), c.half);
  }
}

// Yes: every page and the question close animated, the item leaves the
// packed bag, the price is added up to the cap, the money is shown, and
// the pages reopen from page 0 with the prompt after a sale, or with the
// bag empty the goodbye ends the visit.
TEST_F(SellingTest, TheSale) {
  const std::string kMoneyText = "text FFE223 @25,3 C000 p0 d1 ";
  struct Case {
    const char* name;
    u32 count;
    u16 page;
    u8 row;
    u32 money, money_after;
    Lines lines;
  };
  const Case cases[] = {
      // Page 1's item in a bag of 9 is priced 116 and sells for 58.
      {"page 1 of a bag of 9", 9, 1, 0, 100, 158,
       {"destroy 6 m2", "destroy 1C m2", "destroy D m2", kMoneyText + "00000000111518",
        sbk::said(ShopMsg_SellPromptAgain), "create D m2"}},
      {"up to the cap", 9, 1, 0, 9999990, 9999999,
       {"destroy 6 m2", "destroy 1C m2", "destroy D m2", kMoneyText + "19191919191919",
        sbk::said(ShopMsg_SellPromptAgain), "create D m2"}},
      {"money above the cap comes down to it", 9, 1, 0, 12000000, 9999999,
       {"destroy 6 m2", "destroy 1C m2", "destroy D m2", kMoneyText + "19191919191919",
        sbk::said(ShopMsg_SellPromptAgain), "create D m2"}},
      {"the last item ends the visit", 1, 0, 0, 10, 60,
       {"destroy 6 m2", "destroy 14 m2", kMoneyText + "00000000001610",
        sbk::said(ShopMsg_Goodbye), "plane A frame", "destroy 3 m2", "destroy 2 m2",
        "destroy 1 m2", "destroy 0 m2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    question_open(c.count, c.page, c.row, 0);
    const u8 sold = rd8(Inventory + 8 * c.page + c.row);
    wr8(ShopMenu_SaleItem, sold);
    wr16(ShopMenu_Price, (u16)((100 + 2 * (sold - kFirst)) / 2));
    wr32(Party_Money, c.money);
    wr8(Window_TargetCursor, 0);
    wr8(ShopMenu_SellAgain, 0);
    std::vector<u8> expected = imk::bag();
    expected.erase(expected.begin() + 8 * c.page + c.row);
    pads(std::vector<imk::Pad>(5, imk::Pad{0, imk::kA}));
    st.log.clear();
    step({0, imk::kA});
    EXPECT_EQ(shk::only({"create", "destroy", "say", "plane A frame", "text"}), c.lines);
    EXPECT_EQ(rd32(Party_Money), c.money_after);
    EXPECT_EQ(imk::bag(), expected);
    EXPECT_EQ(rd16(Window_Choice3), 0) << "both the list's and the question's cursors";
    EXPECT_EQ(rd16(ShopMenu_SellPage), 0);
    EXPECT_EQ(rd8(ShopMenu_SellAgain), 0) << "the reopening consumed the bit";
    EXPECT_EQ(rd8(Sound_Queue), kMenuSound);
  }
}

TEST_F(SellingTest, DecliningTheSaleGoesBackToThePage) {
  for (auto [cursor, pad] : {std::pair<u8, u8>{1, imk::kA}, {0, imk::kB}}) {
    SCOPED_TRACE(pad == imk::kB ? "B" : "no");
    question_open(12, 1, 3, kFirst + 11);
    wr8(Window_TargetCursor, cursor);
    wr32(Party_Money, 500);
    wr8(Sound_Queue, 0);
    st.log.clear();
    step({0, pad});
    EXPECT_EQ(shk::only({"create", "destroy", "say", "plane A frame", "sprites"}),
              (Lines{"sprites, cursor type 0", "destroy 6 m0", sbk::said(ShopMsg_SaleDeclined)}));
    EXPECT_EQ(rd8(Window_TargetCursor), 0);
    EXPECT_EQ(rd8(Window_Choice3), 3);
    EXPECT_EQ(rd8(Window_SetUp), 0);
    EXPECT_EQ(rd32(Party_Money), 500u);
    EXPECT_EQ(imk::bag().size(), 12u);
    EXPECT_EQ(rd8(Sound_Queue), pad == imk::kB ? 0 : kMenuSound);
  }
}

}  // namespace
