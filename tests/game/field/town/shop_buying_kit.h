// The buying and selling windows of the fake counter: items with names for
// messages and shop descriptions, a shop (kind 1, number 1, text variant
// 1) whose list is items 0x21-0x23, a party of three, and the window stack
// as the buy list, the sell pages and the yes/no windows find it. RunText
// notes a typed message as "say" and one printed at once (the buy list's
// descriptions) as "show".
#pragma once

#include <string>
#include <vector>

#include "tests/game/field/town/shop_fixture.h"

namespace sbk {

using shk::Lines;
using shk::st;

// The counter's list: equipment priced 1,275 (members 0 and 2 may equip
// it), a field item priced 50, and equipment priced 75 that nobody may
// equip.
inline constexpr u8 kSword = 0x21, kHerb = 0x22, kRing = 0x23;
inline constexpr u32 kShopList = Shop_ItemLists + 2;  // after counter 0's {0x10, 0xFF}

// Texts an item's id picks: its name in messages {0x4D, id} and its shop
// description {0x44, id}, each ended by 0xFF.
inline std::string message_name(u8 id) { return mf::fmt("4D%02X", id); }
inline std::string description(u8 id) { return mf::fmt("44%02X", id); }
// A counter message (ShopMsg_...) of variant 1.
inline std::string said(u8 msg) { return "say " + shk::message_bytes(msg, 1); }

class BuyingTest : public shk::ShopTest {
 protected:
  void SetUp() override {
    shk::ShopTest::SetUp();
    shop(1, 1, 0);
    counter(kShopKind_Shop, 1);
    wr8(ShopMenu_Variant, 1);
    item_lists({{0x10}, {kSword, kHerb, kRing}});
    item(kSword, {.type = 1, .price = 1275, .equip = 0x0005});
    item(kHerb, {.type = 8, .price = 50});
    item(kRing, {.type = 7, .price = 75, .equip = 0});
    u32 names = Item_MessageNames, descriptions = Shop_ItemDescriptions;
    for (u32 id = 1; id < 0xF0; id++) {
      cart.b(names, {0x4D, (u8)id, 0xFF}), names += 3;
      cart.b(descriptions, {0x44, (u8)id, 0xFF}), descriptions += 3;
    }
    cart.b(Counter29_Goodbye, {0x5A, 0x47, 0xFF});
    mf::party({{0}, {1}, {2}});
    imk::bag({0x30, 0x31});
    m68k_set_double(shk::kRunText, [] {
      EXPECT_EQ((u16)D3, 0);
      return mf::note((D4 ? "show " : "say ") + mf::bytes_at(A0));
    });
    // A wait for a button ends at the first frame.
    pads(std::vector<imk::Pad>(40, imk::Pad{0, imk::kB}));
  }
  static void pads(std::vector<imk::Pad> script) {
    imk::frames.script = std::move(script);
    imk::frames.next = 0;
  }
  // The counter's windows 0-3 open, with `above` over them, the last on top.
  void windows(const std::vector<u16>& above, bool set_up = true) {
    choice_open(true);
    for (u16 id : above) st.open.push_back(id);
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, st.open.back());
    wr16(Window_Previous, st.open[st.open.size() - 2]);
    wr8(Window_SetUp, set_up ? 1 : 0);
  }
  // The buy list of this shop open on top (window 10), its cursor on `row`.
  void list_open(u8 row, bool set_up = true) {
    wr32(ShopMenu_ItemList, kShopList);
    wr16(ShopMenu_ItemCount, 3);
    wr8(Window_Choice3, row);
    windows({10}, set_up);
  }
  // The plane A cell at screen (column, row) with the scroll at 0.
  static u16 cell(u32 column, u32 row) { return rd16(PlaneABuf + 128 * row + 2 * column); }
};

}  // namespace sbk
