// The shop's buy or sell choice (window 3): buying opens the counter's
// buy list, selling the first sell page (or says the bag is empty), B says
// goodbye and closes the counter. And the opening of the sell pages, which
// the sale's confirmation runs again after a sale.
#include "game/field/town/shop.h"

ORBT_ROUTINE(064F62, Win_ShopBuySell) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(Shop_ChoiceText, 1, 1);
    wr8(ShopMenu_EquipOpen, 0);
    INIT_CURSOR(Window_Choice2, kShopChoiceCursorX, kShopChoiceCursorY);
  }
  STEP_CURSOR(Window_Choice2, 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    if (rd8(Window_Choice2) != 0) return open_sell_pages(SELF);
    PREPARE_BUY_LIST();
    return Window_Create();
  }
  if (pressed & kPadCancel) {
    // The choice closes at once; after the goodbye every window closes
    // animated, which ends the visit.
    REMOVE_CURSOR();
    JSR(Window_Destroy, RA_SELF);
    SHOP_SAY(shop_message(ShopMsg_Goodbye));
    SHOP_WAIT_BUTTON();
    wr16(Window_Cursor_Obj, 0);
    JSR(F_069F6A, RA_SELF);  // the sprites rebuilt without the cursor
    for (u8 left = rd8(Window_Count); left != 0; left--) CLOSE_WINDOW_FAST();
    wr8(Window_Choice1, 0);
    restart_window_handler();
  }
  return RTS();
}

u32 open_sell_pages(ORBT_CALLER) {
  const u16 count = bag_count();
  if (count == 0) {
    SHOP_SAY(shop_message(ShopMsg_NothingToSell));
    SHOP_WAIT_BUTTON();
    SHOP_SAY(shop_message(ShopMsg_AnythingElse));
    wr16(Window_Top, kShopWin_BuySell);
    restart_window_handler();
    return RTS();
  }
  wr16(ShopMenu_SellCount, count);
  if (rd8(ShopMenu_SellAgain) & 1) {
    SHOP_SAY(shop_message(ShopMsg_SellPromptAgain));
    wr8(ShopMenu_SellAgain, 0);
  } else {
    SHOP_SAY(shop_message(ShopMsg_SellPrompt));
  }
  const u16 last_entry = (u16)((count - 1) & 7), last_page = (u16)((count - 1) >> 3);
  wr16(ShopMenu_SellPage, 0);
  wr16(ShopMenu_SellLastEntry, last_entry);
  wr16(ShopMenu_SellLastPage, last_page);
  // Page 0: a full page when more pages follow.
  setw(D0, sell_page_window(0, last_page != 0 ? 7 : last_entry));
  wr8(Window_DrawMode, 2);
  restart_window_handler();
  return Window_Create();
}
