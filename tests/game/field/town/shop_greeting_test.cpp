// The counter's first windows: the money window with the picture and the
// message window opened from it, and the greeting by counter kind with the
// hand-on that follows it.
#include "tests/game/field/town/shop_fixture.h"

namespace {

using shk::Lines;
using shk::st;

class ShopGreetingTest : public shk::ShopTest {
 protected:
  // Window 0 alone, current, before its first call.
  void money_window_open() {
    st.open = {0};
    wr8(Window_Count, 1);
    wr16(Window_Top, kShopWin_Money);
    wr8(Window_SetUp, 0);
  }
};

TEST_F(ShopGreetingTest, MoneyWindowShowsTheLastSevenDigits) {
  struct Case {
    const char* name;
    u32 money;
    const char* digits;  // the seven characters printed
  };
  const Case cases[] = {
      {"none", 0, "00000000000010"},
      {"four digits", 1234, "00000011121314"},
      {"the cap", 9999999, "19191919191919"},
      {"above the cap: the last seven", 123456789, "13141516171819"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    money_window_open();
    wr32(Party_Money, c.money);
    update();
    EXPECT_EQ(shk::only({"text"}),
              (Lines{"text 2A9FF6 @25,3 C000 p0 d1 F6",
                     std::string("text FFE223 @25,3 C000 p0 d1 ") + c.digits}));
  }
}

// The money window opens the picture's frame at once, puts the counter's
// picture in it (the kind's table; a special counter takes the shops'),
// and opens the message window animated, from its first call.
TEST_F(ShopGreetingTest, MoneyWindowOpensThePictureAndTheMessageWindow) {
  struct Case {
    const char* name;
    u8 kind, n;
    u32 art;
  };
  const Case cases[] = {
      {"an inn", kShopKind_Inn, 3, shk::kArtPool + 3},
      {"a shop", kShopKind_Shop, 5, shk::kArtPool + 0x105},
      {"a special counter: the shops' pictures", kShopKind_Special, 29, shk::kArtPool + 0x11D},
      {"kind 3: its own entry", 3, 2, shk::kArtPool + 0x302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    money_window_open();
    counter(c.kind, c.n);
    wr8(Window_DrawMode, 0);
    update();
    EXPECT_EQ(shk::only({"create", "vram", "art", "map"}),
              (Lines{"create 1 m1", "vram tile 55C", mf::fmt("art %06X", c.art),
                     mf::fmt("map %06X at %X 6x6", Text_SpeakerMap, 7 * 128 + 6 * 2),
                     "create 2 m2"}));
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0) << "the message window starts with its first call";
  }
}

TEST_F(ShopGreetingTest, GreetingByCounterKind) {
  struct Case {
    const char* name;
    u8 kind, n;
    u8 variant_byte, second_byte;  // the counter's table entry
    u8 party_size;
    const char* said;
    u8 variant;
    u8 name_index;
    u16 price;
  };
  const Case cases[] = {
      {"a shop, variant 0", kShopKind_Shop, 1, 0, 2, 2, "48304D025430", 0, 2, 0},
      {"a shop, variant 3: the second texts", kShopKind_Shop, 4, 3, 1, 2, "48314D015431", 3, 1,
       0},
      {"a shop, variant 1", kShopKind_Shop, 0, 1, 0, 2, "48314D005431", 1, 0, 0},
      {"counter 29", kShopKind_Special, 29, 0, 0, 2, "5A29", 2, 0, 0},
      {"another special counter", kShopKind_Special, 28, 0, 0, 2, "5A53", 3, 0, 0},
      {"an inn for five", kShopKind_Inn, 4, 0, 30, 5, "4930", 0, 0, 150},
      {"an inn for one, variant 1", kShopKind_Inn, 6, 1, 200, 1, "4931", 1, 0, 200},
      {"kind 3 is an inn", 3, 5, 2, 255, 5, "4931", 2, 0, 1275},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    std::vector<mf::Member> members;
    for (u8 i = 0; i < c.party_size; i++) members.push_back({i});
    mf::party(members);
    if (c.kind == kShopKind_Shop)
      shop(c.n, c.variant_byte, c.second_byte);
    else if (c.kind != kShopKind_Special)
      inn(c.n, c.variant_byte, c.second_byte);
    counter(c.kind, c.n);
    wr32(ShopMenu_InnPrice, 0xDEADBEEF);
    greeting_open(false);
    update();
    EXPECT_EQ(shk::only({"say", "create"}), (Lines{std::string("say ") + c.said}));
    EXPECT_EQ(rd8(ShopMenu_Variant), c.variant);
    EXPECT_EQ(rd8(ShopMenu_NameIndex), c.name_index);
    EXPECT_EQ(rd16(ShopMenu_InnPrice), c.price);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 1);
  }
}

// The greeting's next call: a shop and a special counter other than 29 go
// on to the choice without a button; counter 29 waits 18 frames and opens
// its buy list; an inn waits for a button, names the price and opens its
// yes or no.
TEST_F(ShopGreetingTest, HandOnAfterTheGreeting) {
  struct Case {
    const char* name;
    u8 kind, n;
    u8 pressed;
    Lines calls;
    size_t frames;
    u16 listed;  // ShopMenu_ItemCount after: kNoList when no buy list was kept
  };
  constexpr u16 kNoList = 0xEEEE;
  const Case cases[] = {
      {"a shop", kShopKind_Shop, 1, 0, {"create 3 m0"}, 0, kNoList},
      {"a special counter", kShopKind_Special, 3, 0, {"create 3 m0"}, 0, kNoList},
      {"counter 29", kShopKind_Special, 29, imk::kA, {"create 9 m2"}, 18, 4},
      {"an inn without a button", kShopKind_Inn, 4, imk::kUp, {}, 0, kNoList},
      {"an inn on B", kShopKind_Inn, 4, imk::kB, {"say 3135305030", "create 4 m0"}, 0, kNoList},
      {"an inn on C", kShopKind_Inn, 4, imk::kC, {"say 3135305030", "create 4 m0"}, 0, kNoList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    item_lists({{0x10}, {0x11}, {0x12}, {0x13}, {0x14}, {0x15}, {0x16}, {0x17}, {0x18}, {0x19},
                {0x1A}, {0x1B}, {0x1C}, {0x1D}, {0x1E}, {0x1F}, {0x20}, {0x21}, {0x22}, {0x23},
                {0x24}, {0x25}, {0x26}, {0x27}, {0x28}, {0x29}, {0x2A}, {0x2B}, {0x2C},
                {0x30, 0x31, 0x32, 0x33}});
    counter(c.kind, c.n);
    wr16(ShopMenu_InnPrice, 150);
    wr8(ShopMenu_Variant, 0);
    greeting_open(true);
    wr8(Window_DrawMode, 0);
    imk::frames.script = {};
    imk::frames.next = 0;
    wr8(Joypad_Pressed, c.pressed);
    wr16(ShopMenu_ItemCount, kNoList);
    update();
    EXPECT_EQ(shk::only({"say", "create"}), c.calls);
    EXPECT_EQ(rd16(ShopMenu_ItemCount), c.listed);
    EXPECT_EQ(shk::only({"plane A frame"}).size(), c.frames);
    if (!c.calls.empty()) {
      EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    }
  }
}

// The inn's price message: the number without leading zeros, then the
// ending of the variant.
TEST_F(ShopGreetingTest, InnPriceMessage) {
  struct Case {
    u16 price;
    u8 variant;
    const char* said;
  };
  const Case cases[] = {
      {0, 0, "305030"},         {7, 0, "375030"},       {1275, 0, "313237355030"},
      {10000, 3, "31303030305031"}, {65535, 1, "36353533355031"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    st.log.clear();
    counter(kShopKind_Inn, 0);
    wr16(ShopMenu_InnPrice, c.price);
    wr8(ShopMenu_Variant, c.variant);
    greeting_open(true);
    wr8(Joypad_Pressed, imk::kA);
    update();
    EXPECT_EQ(shk::only({"say"}), (Lines{std::string("say ") + c.said}));
  }
}

}  // namespace
