// A fake town counter for the shop routine (field routine 0x18): the
// counter's window group reached through Window_FieldGroupTable with the
// counter's handlers on their ids, the counter tables (inns, shops, shop
// names, item lists, pictures), all fifteen message tables and the fixed
// texts, each text a few bytes of its own; doubles of RunText and of the
// picture's art steps that note each call. Builds on the camp menu's item
// kit: its doubles of the window stack, printer, cursor and frame waits note
// every call, the frame waits hand out a pad script, and its ItemData
// records and item names serve the counter's lists.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/field/town/shop.h"
#include "tests/game/field/item_menu_kit.h"

namespace shk {

using imk::Lines;
using imk::Pad;
using mf::st;
using mf::only;

// The counter's group and where its texts lie in the fake cartridge.
inline constexpr u32 kShopGroup = 0x06C000;
inline constexpr u32 kMessagePool = 0x2B8000;  // message m, variant v: + 4 (4 m + v)
inline constexpr u32 kNamePool = 0x2B8200;     // shop name i: + 4 i
inline constexpr u32 kPictureTables = 0x2B8400;  // kind k's table: + 0x100 k
inline constexpr u32 kArtPool = 0x2B9000;        // kind k, counter n: + 0x100 k + n

// The counter's handlers.
inline constexpr u32 kWinMoney = 0x065D8A, kWinMessage = 0x065E6E, kWinBuySell = 0x064F62,
                     kWinRest = 0x06603E, kWinBuyConfirm = 0x0652A0,
                     kWinSellConfirm = 0x0656B8, kWinBuyList = 0x065084,
                     kWinSellPage = 0x0653B8;
// The art routines the picture uses.
inline constexpr u32 kRunText = 0x06A090, kVramTile = 0x041C8A,
                     kNemDecomp = 0x041740, kPlaneMap = 0x041CBA;

// Window places (column, row).
inline constexpr u8 kMoneyCol = 24, kMoneyRow = 2;
inline constexpr u8 kPictureCol = 5, kPictureRow = 6;
inline constexpr u8 kMessageCol = 1, kMessageRow = 20;
inline constexpr u8 kChoiceCol = 24, kChoiceRow = 8;
inline constexpr u8 kListCol = 10, kListRow = 4;
inline constexpr u8 kYesNoCol = 28, kYesNoRow = 14;

// The bytes of the fixed texts (each then ended by 0xFF).
inline const std::map<u32, std::vector<u8>>& fixed_texts() {
  static const std::map<u32, std::vector<u8>> t = {
      {Shop_ChoiceText, {0x43}},
      {Shop_GreetingHead, {0x48, 0x30}},       {Shop_GreetingHeadAlt, {0x48, 0x31}},
      {Shop_GreetingTail, {0x54, 0x30}},       {Shop_GreetingTailAlt, {0x54, 0x31}},
      {Counter29_Greeting, {0x5A, 0x29}},      {SpecialCounter_Greeting, {0x5A, 0x00 + 0x53}},
      {Inn_Greeting, {0x49, 0x30}},            {Inn_GreetingAlt, {0x49, 0x31}},
      {Inn_PriceTail, {0x50, 0x30}},           {Inn_PriceTailAlt, {0x50, 0x31}},
  };
  return t;
}

// Message `msg` (ShopMsg_...), variant v: its text's bytes.
inline std::string message_bytes(u8 msg, u32 v) {
  return mf::fmt("%02X%02X", 0x60 + msg, 0x70 + v);
}

class ShopTest : public imk::ItemMenuTest {
 protected:
  void window(u32 id, u8 col, u8 row, u32 handler) {
    cart.b(kShopGroup + 8 * id, {8, 4, col, row}).l(kShopGroup + 8 * id + 4, handler);
  }
  // Inn n: text variant and price per member.
  void inn(u8 n, u8 variant, u8 price) { cart.b(Inn_InfoTable + 2 * n, {variant, price}); }
  // Shop n: text variant and name index.
  void shop(u8 n, u8 variant, u8 name) { cart.b(Shop_InfoTable + 2 * n, {variant, name}); }
  // The counters' item lists, counter 0 first, each ended by 0xFF.
  void item_lists(const std::vector<std::vector<u8>>& lists) {
    u32 a = Shop_ItemLists;
    for (const auto& l : lists) {
      for (u8 id : l) cart.b(a++, {id});
      cart.b(a++, {0xFF});
    }
  }
  // The counter served: kind and number.
  static void counter(u8 kind, u8 n) { wr16(Field_ShopNumber, (u16)(kind << 8 | n)); }

  void SetUp() override {
    imk::ItemMenuTest::SetUp();
    window(kShopWin_Money, kMoneyCol, kMoneyRow, kWinMoney);
    window(kShopWin_Picture, kPictureCol, kPictureRow, mf::kChoiceHandler);
    window(kShopWin_Message, kMessageCol, kMessageRow, kWinMessage);
    window(kShopWin_BuySell, kChoiceCol, kChoiceRow, kWinBuySell);
    window(kShopWin_Rest, kYesNoCol, kYesNoRow, kWinRest);
    window(kShopWin_BuyConfirm, kYesNoCol, kYesNoRow, kWinBuyConfirm);
    window(kShopWin_SellConfirm, kYesNoCol, kYesNoRow, kWinSellConfirm);
    for (u32 id = 7; id <= 12; id++) window(id, kListCol, kListRow, kWinBuyList);
    for (u32 id = 13; id <= 52; id++) window(id, kListCol, kListRow, kWinSellPage);
    window(kShopWin_Equip, kListCol, kListRow, kWinBuyList);
    cart.w(Window_FieldGroupTable + kFieldRoutine_Shop / 2,
           (u16)(kShopGroup - Window_FieldGroupTable));
    // Fifteen message tables of four variants.
    for (u32 m = 0; m < 15; m++)
      for (u32 v = 0; v < 4; v++) {
        const u32 text = kMessagePool + 4 * (4 * m + v);
        cart.l(Shop_MessageTables + 16 * m + 4 * v, text);
        cart.b(text, {(u8)(0x60 + m), (u8)(0x70 + v), 0xFF});
      }
    for (const auto& [addr, bytes] : fixed_texts()) {
      std::vector<u8> b = bytes;
      b.push_back(0xFF);
      for (u32 i = 0; i < b.size(); i++) cart.b(addr + i, {b[i]});
    }
    // Three shop names: {0x4D, i}.
    for (u32 i = 0; i < 3; i++) {
      cart.l(Shop_NameTable + 4 * i, kNamePool + 4 * i);
      cart.b(kNamePool + 4 * i, {0x4D, (u8)i, 0xFF});
    }
    // Pictures: kinds 0-3, counters 0-31.
    for (u32 k = 0; k < 4; k++) {
      cart.l(Shop_PictureTable + 4 * k, kPictureTables + 0x100 * k);
      for (u32 n = 0; n < 32; n++) cart.l(kPictureTables + 0x100 * k + 4 * n, kArtPool + 0x100 * k + n);
    }
    item_lists({{0x10}});
    wr32(Window_GroupBase, kShopGroup);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Shop);
    wr32(Party_Money, 0);
    // RunText notes the text's bytes up to its 0xFF.
    m68k_set_double(kRunText, [] {
      EXPECT_EQ((u16)D3, 0);
      EXPECT_EQ(D4, 0u) << "counter messages are typed";
      return mf::note("say " + mf::bytes_at(A0));
    });
    m68k_set_double(kVramTile, [] { return mf::note(mf::fmt("vram tile %X", (u16)D0)); });
    m68k_set_double(kNemDecomp, [] { return mf::note(mf::fmt("art %06X", A0 & 0xFFFFFF)); });
    m68k_set_double(kPlaneMap, [] {
      return mf::note(mf::fmt("map %06X at %X %ux%u", A0 & 0xFFFFFF, (A1 - PlaneABuf) & 0xFFFF,
                              (u16)D1, (u16)D2));
    });
  }

  // The windows the buy or sell choice and the inn's greeting open (4-53)
  // handed to the camp menu fixture's choice window, which notes "choice
  // window N" and runs `neighbour`; by default a press of B closes the
  // window back to the one below, set up anew.
  static u32 close_on_b() {
    if (rd8(Joypad_Pressed) & kPadCancel) {
      JSR(Window_Destroy, RA_IN(mf::kChoiceHandler));
      wr8(Window_SetUp, 0);
    }
    return RTS();
  }
  void stand_in_neighbours(u32 (*neighbour)() = close_on_b) {
    for (u32 id = kShopWin_Rest; id <= kShopWin_Equip; id++)
      cart.l(kShopGroup + 8 * id + 4, mf::kChoiceHandler);
    st.choice = neighbour;
  }

  // A whole visit from the field routine on, over the pad script.
  void visit(const std::vector<Pad>& script) {
    imk::frames.script = script;
    imk::frames.next = 0;
    wr8(Window_Count, 0);
    wr8(Window_SetUp, 0);
    st.open.clear();
    kit::call_routine(F_065D44);
  }
  // The windows as the greeting leaves them: money, picture, message; the
  // message window current (its first call done when `greeted`).
  void greeting_open(bool greeted) {
    st.open = {0, 1, 2};
    wr8(Window_Count, 3);
    wr16(Window_Top, kShopWin_Message);
    wr16(Window_Previous, kShopWin_Picture);
    wr8(Window_SetUp, greeted ? 1 : 0);
  }
  // The same with the buy or sell choice on top.
  void choice_open(bool set_up) {
    greeting_open(true);
    st.open.push_back(kShopWin_BuySell);
    wr8(Window_Count, 4);
    wr16(Window_Top, kShopWin_BuySell);
    wr16(Window_Previous, kShopWin_Message);
    wr8(Window_SetUp, set_up ? 1 : 0);
  }
};

}  // namespace shk
