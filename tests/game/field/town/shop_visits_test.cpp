// Whole visits to the fake counter from the shop routine on, over a pad
// script: buying with money enough, too little and a full bag, selling up
// to the money cap, and leaving the counter that sells without the choice.
#include "tests/game/field/town/shop_buying_kit.h"

namespace {

using imk::Pad;
using sbk::Lines;
using sbk::st;

class ShopVisitsTest : public sbk::BuyingTest {
 protected:
  // The script's frames up to the purchase question's yes/no window: the
  // greeting, the choice, buy, the list's set-up, Down (the sword
  // described), the herb described, A.
  static std::vector<Pad> to_the_question() {
    return {{}, {}, {0, imk::kA}, {}, {0, imk::kDown}, {}, {0, imk::kA}};
  }
  static std::vector<Pad> then(std::vector<Pad> a, const std::vector<Pad>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  void expect_visit_ended() {
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
    EXPECT_EQ(rd32(Window_Choice1), 0u);
    EXPECT_FALSE(imk::frames.over) << "the script ran out before the visit ended";
  }
};

// The frames after the question: the yes/no set-up, A on yes, the
// message(s) acknowledged, back in the list (its set-up, then B), back at
// the choice (its set-up, then B), the goodbye acknowledged.
TEST_F(ShopVisitsTest, Buying) {
  struct Case {
    const char* name;
    u32 money, money_after;
    u32 carried;
    std::vector<Pad> after_yes;  // from the first acknowledgement on
    Lines said;                  // the messages from the purchase on
    bool bought;
  };
  const std::vector<Pad> back_and_leave = {{}, {0, imk::kB}, {}, {0, imk::kB}, {0, imk::kA}};
  const Case cases[] = {
      {"money enough", 1000, 950, 2, then({{0, imk::kA}}, back_and_leave),
       {sbk::said(ShopMsg_BuyDone), "show 4422", sbk::said(ShopMsg_AnythingElse),
        sbk::said(ShopMsg_Goodbye)},
       true},
      {"exactly enough", 50, 0, 2, then({{0, imk::kA}}, back_and_leave),
       {sbk::said(ShopMsg_BuyDone), "show 4422", sbk::said(ShopMsg_AnythingElse),
        sbk::said(ShopMsg_Goodbye)},
       true},
      {"too little", 49, 49, 2, then({{0, imk::kA}, {0, imk::kC}}, back_and_leave),
       {sbk::said(ShopMsg_NoMoney1), sbk::said(ShopMsg_NoMoney2), "show 4422",
        sbk::said(ShopMsg_AnythingElse), sbk::said(ShopMsg_Goodbye)},
       false},
      // A full bag closes the list too: the choice comes back at once.
      {"full bag", 5000, 5000, 40, {{0, imk::kA}, {}, {0, imk::kB}, {0, imk::kA}},
       {sbk::said(ShopMsg_BagFull), sbk::said(ShopMsg_AnythingElse), sbk::said(ShopMsg_Goodbye)},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    std::vector<u8> items;
    for (u32 i = 0; i < c.carried; i++) items.push_back((u8)(0x50 + i));
    imk::bag(items);
    wr32(Party_Money, c.money);
    wr8(Window_Choice2, 0);
    visit(then(then(to_the_question(), {{}, {0, imk::kA}}), c.after_yes));
    const Lines says = shk::only({"say", "show"});
    // Before the purchase: the greeting, the sword's and the herb's
    // descriptions, the question.
    ASSERT_GE(says.size(), 4u);
    EXPECT_EQ(Lines(says.begin(), says.begin() + 4),
              (Lines{"say 48314D005431", "show 4421", "show 4422", "say 4D226971"}));
    EXPECT_EQ(Lines(says.begin() + 4, says.end()), c.said);
    EXPECT_EQ(rd32(Party_Money), c.money_after);
    std::vector<u8> expected = items;
    if (c.bought) expected.push_back(sbk::kHerb);
    EXPECT_EQ(imk::bag(), expected);
    expect_visit_ended();
  }
}

// Selling the second of three items with the money 30 below the cap: the
// money stops at 9,999,999, the pages reopen with two items and the sale
// prompt after a sale; B back at the choice and B to leave.
TEST_F(ShopVisitsTest, SellingUpToTheCap) {
  item(0x60, {.type = 8, .price = 10});
  item(0x61, {.type = 2, .price = 100});
  item(0x62, {.type = 8, .price = 20});
  imk::bag({0x60, 0x61, 0x62});
  wr32(Party_Money, 9999969);
  wr8(Window_Choice2, 0);
  visit({{},               // the greeting
         {},               // the choice set up
         {0, imk::kDown},  // the sell row
         {0, imk::kA},     // sell: page 0 of three items
         {},               // the page set up
         {0, imk::kDown},  // the second item
         {0, imk::kC},     // chosen: the question
         {},               // its set-up
         {0, imk::kA},     // yes
         {},               // page 0 of two items set up
         {0, imk::kB},     // back to the choice
         {},               // the choice set up
         {0, imk::kB},     // goodbye
         {0, imk::kA}});   // acknowledged
  EXPECT_EQ(shk::only({"create", "destroy", "say"}),
            (Lines{"create 0 m0", "create 1 m1", "create 2 m2", "say 48314D005431",
                   "create 3 m0", sbk::said(ShopMsg_SellPrompt), "create 12 m2",
                   "create 6 m0", "say 4D6162713530" "6371",
                   "destroy 6 m2", "destroy 12 m2", sbk::said(ShopMsg_SellPromptAgain),
                   "create 13 m2", "destroy 13 m2", sbk::said(ShopMsg_AnythingElse),
                   "destroy 3 m0", sbk::said(ShopMsg_Goodbye), "destroy 2 m2", "destroy 1 m2",
                   "destroy 0 m2"}));
  EXPECT_EQ(rd32(Party_Money), 9999999u);
  EXPECT_EQ(imk::bag(), (std::vector<u8>{0x60, 0x62}));
  expect_visit_ended();
}

// The counter that sells without the choice: its greeting, 18 frames, its
// list; B there says its own goodbye and closes every window.
TEST_F(ShopVisitsTest, LeavingTheCounterWithoutAChoice) {
  counter(kShopKind_Special, 29);
  item_lists({{0x10}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
              {}, {}, {}, {}, {}, {}, {}, {}, {}, {sbk::kHerb, sbk::kRing}});
  std::vector<Pad> script(1 + 18, Pad{});  // the greeting, then 18 frames
  script.push_back({});                    // the list set up
  script.push_back({0, imk::kB});          // leave
  script.push_back({0, imk::kA});          // the goodbye acknowledged
  visit(script);
  EXPECT_EQ(shk::only({"create", "destroy", "say", "show"}),
            (Lines{"create 0 m0", "create 1 m1", "create 2 m2", "say 5A29", "create B m2",
                   "show 4422", "destroy B m2", "say 5A47", "destroy 2 m2", "destroy 1 m2",
                   "destroy 0 m2"}));
  expect_visit_ended();
}

}  // namespace
