// The counter's first windows: the money window (0), which opens the
// picture's frame (1) with the counter's picture in it and the message
// window (2); the message window greets by the counter's kind and hands on
// to the buy or sell choice, to counter 29's buy list or to the inn's
// yes or no.
#include "game/field/town/shop.h"

namespace {

// The frames counter 29's greeting stays before its buy list opens.
constexpr u16 kDirectCounterWait = 18;

bool direct_counter() {
  return rd8(Shop_Kind) == kShopKind_Special && rd8(Shop_Number) == kShop_DirectCounter;
}
bool alt_texts() { return rd8(ShopMenu_Variant) != 0; }

}  // namespace

ORBT_ROUTINE(065D8A, Win_ShopMoney) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(Menu_MoneyLabel, 1, 1);
    SHOW_MONEY();
  }
  // Covered from here on: this runs once a visit.
  wr8(Window_DrawMode, 1);
  setw(D0, kShopWin_Picture);
  JSR(Window_Create, RA_SELF);
  // The picture: the kind's table (a special counter takes the shops'),
  // the counter's art unpacked to VRAM, its tile map over window 1.
  const u8 kind = rd8(Shop_Kind);
  const u32 entry = kind == kShopKind_Special ? 4u * kShopKind_Shop : 4u * kind;
  A0 = rd32(Shop_PictureTable + entry);
  A0 = rd32(A0 + 4 * rd8(Shop_Number));
  setw(D0, kShopPictureTile);
  SHOW_SHOP_PICTURE();
  setw(D0, kShopWin_Message);
  wr8(Window_DrawMode, 2);
  restart_window_handler();
  return Window_Create();
}

ORBT_ROUTINE(065E6E, Win_ShopMessage) {
  const u8 kind = rd8(Shop_Kind);
  const u32 n = rd8(Shop_Number);
  if (window_first_call()) {
    wr32(ShopMenu_InnPrice, 0);
    if (kind == kShopKind_Shop) {
      wr8(ShopMenu_Variant, rd8(Shop_InfoTable + 2 * n));
      wr8(ShopMenu_NameIndex, rd8(Shop_InfoTable + 2 * n + 1));
      compose_start(Shop_TextBuffer);
      compose_piece(alt_texts() ? Shop_GreetingHeadAlt : Shop_GreetingHead);
      compose_piece(rd32(Shop_NameTable + 4 * rd8(ShopMenu_NameIndex)));
      compose_piece(alt_texts() ? Shop_GreetingTailAlt : Shop_GreetingTail);
      compose_end();
      shop_text_args(0xFFFF0000u | Shop_TextBuffer);
      return RunText();
    }
    if (kind == kShopKind_Special) {
      const bool direct = n == kShop_DirectCounter;
      wr8(ShopMenu_Variant, direct ? 2 : 3);
      shop_text_args(direct ? Counter29_Greeting : SpecialCounter_Greeting);
      return RunText();
    }
    // An inn (and any other kind): the night's price for the party.
    D3 = rd8(Inn_InfoTable + 2 * n + 1);
    JSR(CalcWinIDAndCharNum, RA_SELF);
    wr16(ShopMenu_InnPrice, (u16)m68k_mulu(D3 & 0xFFFF, rd16(Menu_PartySize)));
    wr8(ShopMenu_Variant, rd8(Inn_InfoTable + 2 * n));
    shop_text_args(alt_texts() ? Inn_GreetingAlt : Inn_Greeting);
    return RunText();
  }

  if (kind == kShopKind_Shop || (kind == kShopKind_Special && !direct_counter())) {
    setw(D0, kShopWin_BuySell);
    restart_window_handler();
    return Window_Create();
  }
  if (kind == kShopKind_Special) {
    setw(D0, kDirectCounterWait - 1);
    do {
      JSR(DMAPlane_A_VInt, RA_SELF);
    } while (DBF(D0));
    PREPARE_BUY_LIST();
    return Window_Create();
  }
  // The inn's greeting stays until a button; then the price.
  if ((rd8(Joypad_Pressed) & kPadAnyABC) == 0) return RTS();
  compose_start(Shop_TextBuffer);
  COMPOSE_NUMBER(rd16(ShopMenu_InnPrice));
  compose_piece(alt_texts() ? Inn_PriceTailAlt : Inn_PriceTail);
  compose_end();
  SHOP_SAY(0xFFFF0000u | Shop_TextBuffer);
  setw(D0, kShopWin_Rest);
  restart_window_handler();
  return Window_Create();
}
