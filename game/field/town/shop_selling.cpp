// Selling at a counter: the bag in pages of eight names (each page a window
// stacked on the one before; Right and Left held turn them), the choice of
// an item, the sale's yes/no window asking for half the price, and the sale
// itself: the item out of the bag, the money paid (never above 9,999,999),
// and the pages opened anew, or the visit ended when the bag is empty.
#include "game/field/town/shop.h"

namespace {

// A sell page's cells from its window's top-left cell: the row mark, then
// the name; rows two cells apart. The cursor on the first row of page 0
// (a cell further right per page) and the yes/no cursor.
constexpr u16 kNameColumn = 3;
constexpr u16 kSellCursorX = 0x118, kSellCursorY = 0x98;
constexpr u16 kConfirmCursorX = 0xC0, kConfirmCursorY = 0xF0;
// Screen cells (row 2) of the page marks: the back arrow and its edge at
// columns p + 18 and p + 17 after the first page, the forward arrow at
// column p + 31 before the last.
constexpr u16 kMarkRow = 2, kBackColumn = 18, kEdgeColumn = 17, kForwardColumn = 31;
// The counters' windows 0-3 lie under every page and yes/no window.
constexpr u8 kCounterWindows = 4;

u16 page() { return rd16(ShopMenu_SellPage); }
u16 last_page() { return rd16(ShopMenu_SellLastPage); }
// Rows on the page shown: 8, or the last page's count.
u16 page_rows() { return page() == last_page() ? (u16)(rd16(ShopMenu_SellLastEntry) + 1) : 8; }
// The bag byte of the page's row under the cursor (the index a byte).
u32 chosen_bag_byte() { return Inventory + (u8)(page() * 8 + rd8(Window_Choice3)); }

}  // namespace

// Closes every window above the counter's first four, each animated.
#define CLOSE_TO_COUNTER_WINDOWS()                                                    \
  do {                                                                              \
    for (u8 n = (u8)(rd8(Window_Count) - kCounterWindows); n != 0; n--) CLOSE_WINDOW_FAST(); \
  } while (0)

ORBT_ROUTINE(0653B8, Win_SellItemList) {
  const u16 p = page();
  if (window_first_call()) {
    const u16 col = window_column(), row = window_row(), rows = page_rows();
    for (u16 r = 0; r < rows; r++) PRINT_SCRIPT(ItemList_RowScript, col + 1, row + 1 + 2 * r, 0, 1);
    if (p != 0) {
      PUT_PLANE_TILE(p + kBackColumn, kMarkRow, kTilePageBack);
      PUT_PLANE_TILE(p + kEdgeColumn, kMarkRow, kTilePageEdge);
    }
    if (p != last_page()) PUT_PLANE_TILE(p + kForwardColumn, kMarkRow, kTilePageOn);
    print_args(0, col + kNameColumn, row + 1, kWindowTextAttr, 0, 1);
    A1 = Item_Names;
    A2 = 0xFFFF0000u | (Inventory + 8 * p);
    setw(D7, rows - 1);
    PRINT_PAGE_NAMES();
    setw(D0, kSellCursorX + 8 * p);
    setw(D1, kSellCursorY);
    A0 = 0xFFFF0000u | Window_Choice3;
    return InitWindowCursor();
  }

  STEP_CURSOR(Window_Choice3, page_rows() - 1);
  const u8 held = rd8(Joypad_Held);
  if ((held & kPadRight) && p != last_page()) {
    const u16 next = (u16)(p + 1);
    wr16(ShopMenu_SellPage, next);
    setw(D0, sell_page_window(next, next == last_page() ? rd16(ShopMenu_SellLastEntry) : 7));
    wr8(Sound_Queue, kPageSound);
    OPEN_PAGE_WINDOW(Window_Choice3);
    return RTS();
  }
  if ((held & kPadLeft) && p != 0) {
    wr8(Sound_Queue, kPageSound);
    wr16(ShopMenu_SellPage, (u16)(p - 1));
    CLOSE_TO_WINDOW_BELOW(Window_Choice3);  // the top page; the one before is current again
    return RTS();
  }
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    wr8(Sound_Queue, kMenuSound);
    const u8 id = rd8(chosen_bag_byte());
    wr8(ShopMenu_SaleItem, id);
    const u32 rec = item_record(id);
    if (rd8(rec + Item_Type) == kItemType_Kept || rd16(rec + ItemRec_Price) == 0) {
      SHOP_SAY(shop_message(ShopMsg_CannotSell));
      SHOP_WAIT_BUTTON();
      SHOP_SAY(shop_message(ShopMsg_SellPrompt));
      wr8(Window_SetUp, 0);
      return RTS();
    }
    JSR(F_069A32, RA_SELF);  // the arrow left on the row
    D0 = kShopWin_SellConfirm;
    PUSH32(A4);
    JSR(Window_Create, RA_SELF);
    A4 = POP32();
    wr16(A4, 0);  // the cursor hidden
    wr8(Window_SetUp, 0);
    return F_069F6A();  // the sprites rebuilt
  }
  if (pressed & kPadCancel) {
    REMOVE_CURSOR();
    CLOSE_TO_COUNTER_WINDOWS();
    wr8(Window_Choice3, 0);
    restart_window_handler();
    SHOP_SAY(shop_message(ShopMsg_AnythingElse));
  }
  return RTS();
}

ORBT_ROUTINE(0656B8, Win_ShopSellConfirm) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(Text_YesNoScript, 1, 1);
    INIT_CURSOR(Window_TargetCursor, kConfirmCursorX, kConfirmCursorY);
    // "<item> <words> <half the price> <words>"
    compose_start(Shop_SaleTextBuffer);
    SHOP_ITEM_TEXT(Item_MessageNames, rd8(ShopMenu_SaleItem));
    copy_text(0xFF, false);
    compose_piece(shop_message(ShopMsg_SaleAfterName));
    wr16(ShopMenu_Price, (u16)(rd16(item_record(rd8(ShopMenu_SaleItem)) + ItemRec_Price) >> 1));
    COMPOSE_NUMBER(rd16(ShopMenu_Price));
    compose_piece(shop_message(ShopMsg_SaleAfterPrice));
    compose_end();
    SHOP_SAY(0xFFFF0000u | Shop_SaleTextBuffer);
  }
  STEP_CURSOR(Window_TargetCursor, 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    wr8(Sound_Queue, kMenuSound);
    if (rd8(Window_TargetCursor) == 0) {
      REMOVE_CURSOR();
      CLOSE_TO_COUNTER_WINDOWS();  // the question and every page
      wr8(chosen_bag_byte(), 0);
      JSR(ReorderInventory, RA_SELF);
      wr16(Window_Choice3, 0);     // the list's and the question's cursors
      u32 money = rd32(Party_Money) + rd16(ShopMenu_Price);
      if (money >= Reward_Cap) money = Reward_Cap;
      wr32(Party_Money, money);
      SHOW_MONEY();
      if (rd8(Inventory) != 0) {
        wr8(ShopMenu_SellAgain, 1);
        return open_sell_pages(SELF);
      }
      SHOP_SAY(shop_message(ShopMsg_Goodbye));
      SHOP_WAIT_BUTTON();
      return DestroyAllWindows();
    }
  } else if (!(pressed & kPadCancel)) {
    return RTS();
  }
  // Declined: no, or B.
  REMOVE_CURSOR();
  JSR(Window_Destroy, RA_SELF);
  wr8(Window_TargetCursor, 0);
  wr8(Window_SetUp, 0);
  SHOP_SAY(shop_message(ShopMsg_SaleDeclined));
  return RTS();
}
