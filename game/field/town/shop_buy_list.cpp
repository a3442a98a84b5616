// The counter's buy list (windows 7-12, one per list length): a row per
// item with its name and price, the description of the item under the
// cursor in the message window and, for equipment, window 53 marking who
// can equip it (the list stays the current window under it). A or C asks
// the purchase question and opens the yes/no window; B goes back to the
// buy or sell choice, or ends the visit at the counter without one.
#include "game/field/town/shop.h"

namespace {

// The list's cell layout from the window's top-left cell: the row mark,
// the name and the five price digits; rows two cells apart.
constexpr u16 kNameColumn = 3, kPriceColumn = 14;
// The cursor sprite on the first row.
constexpr u16 kBuyCursorX = 0xF8, kBuyCursorY = 0xB8;
// No row described yet: the next call describes the row under the cursor.
constexpr u16 kNoneDescribed = 0x00FF;
// The one item the equipment window is never shown for.
constexpr u8 kItem_NoEquipWindow = 0x8A;
// Window 53's contents below the names, the first name's row, and the
// screen cells of the first mark (one row per party place, two apart).
constexpr u16 kEquipScriptRow = 11;
constexpr u16 kEquipMarkColumn = 5, kEquipMarkRow = 8;

// The item id under the list's cursor.
u8 item_under_cursor() { return rd8(rd32(ShopMenu_ItemList) + rd8(Window_Choice3)); }

}  // namespace

ORBT_ROUTINE(065084, Win_ShopBuyList) {
  if (window_first_call()) {
    const u16 col = window_column(), row = window_row();
    const u16 count = rd16(ShopMenu_ItemCount);
    for (u16 r = 0; r < count; r++) PRINT_SCRIPT(ItemTarget_RowScript, col + 1, row + 1 + 2 * r, 2, 1);
    print_args(0, col + kNameColumn, row + 1, kWindowTextAttr, 2, 1);
    A1 = Item_Names;
    A2 = rd32(ShopMenu_ItemList);
    setw(D7, count - 1);
    PRINT_PAGE_NAMES();
    for (u16 r = 0; r < count; r++) {
      setw(D0, rd16(item_record(rd8(rd32(ShopMenu_ItemList) + r)) + ItemRec_Price));
      D1 = 0;
      JSR(Decimal_FiveDigits, RA_SELF);
      PRINT_SCRIPT(0xFFFF0000u | Text_NumberBuffer, col + kPriceColumn, row + 1 + 2 * r, 2, 1);
    }
    INIT_CURSOR(Window_Choice3, kBuyCursorX, kBuyCursorY);
    wr16(ShopMenu_Described, kNoneDescribed);
    return RTS();
  }

  // The description and equipment window follow the cursor a frame late.
  if (rd8(Window_Choice3) != rd16(ShopMenu_Described)) {
    wr8(ShopMenu_Described + 1, rd8(Window_Choice3));
    JSR(F_065BCC, RA_SELF);  // the description
    JSR(F_065BF2, RA_SELF);  // the equipment window
  }
  STEP_CURSOR(Window_Choice3, rd16(ShopMenu_ItemCount) - 1);
  wr16(ShopMenu_Price, rd16(item_record(item_under_cursor()) + ItemRec_Price));

  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    JSR(F_065A60, RA_SELF);  // the purchase question
    if (rd8(ShopMenu_EquipOpen) != 0) CLOSE_WINDOW_FAST();  // window 53
    D0 = kShopWin_BuyConfirm;
    restart_window_handler();
    return Window_Create();
  }
  if (pressed & kPadCancel) {
    REMOVE_CURSOR();
    CLOSE_WINDOW_FAST();  // window 53 when it is open, else the list
    if (rd8(ShopMenu_EquipOpen) != 0) CLOSE_WINDOW_FAST();  // the list
    wr8(Window_Choice3, 0);
    restart_window_handler();
    if (rd8(Shop_Number) != kShop_DirectCounter) {
      shop_text_args(shop_message(ShopMsg_AnythingElse));
      return RunText();
    }
    SHOP_SAY(Counter29_Goodbye);
    SHOP_WAIT_BUTTON();
    return DestroyAllWindows();
  }
  return RTS();
}

// A0 = a list of item ids ended by 0xFF: kept as the shop's list with its
// length; D0 = 6 - the length, A0 left on the 0xFF.
ORBT_ROUTINE(0658F6, sub_658F6) {
  wr32(ShopMenu_ItemList, A0);
  u16 count = 0;
  while (rd8(A0) != 0xFF) {
    A0 += 1;
    count++;
  }
  wr16(ShopMenu_ItemCount, count);
  D0 = (u16)(6 - count);
  return RTS();
}

// The purchase question: the item's name in messages, then the table's
// words after it, typed into the message window.
ORBT_ROUTINE(065A60, sub_65A60) {
  SHOP_ITEM_TEXT(Item_MessageNames, item_under_cursor());
  compose_start(Shop_TextBuffer);
  compose_piece(A0);
  compose_piece(shop_message(ShopMsg_BuyAfterName));
  compose_end();
  shop_text_args(0xFFFF0000u | Shop_TextBuffer);
  return RunText();
}

// The description of the item under the cursor, printed at once into the
// message window.
ORBT_ROUTINE(065BCC, sub_65BCC) {
  SHOP_ITEM_TEXT(Shop_ItemDescriptions, item_under_cursor());
  setw(D3, 0);
  D4 = 1;
  return RunText();
}

// For equipment (types 1-7) under the cursor: window 53 opened once over
// the list (the list stays current), then drawn empty again and filled
// with the party's names and a mark by each member the item's mask names.
// Other items leave it as it is.
ORBT_ROUTINE(065BF2, sub_65BF2) {
  const u8 id = item_under_cursor();
  if (id == kItem_NoEquipWindow) return RTS();
  const u8 type = rd8(item_record(id) + Item_Type);
  if (type == 0 || type > kItemType_LastEquipment) return RTS();
  if (!bset_ram(ShopMenu_EquipOpen, 0)) {
    D0 = kShopWin_Equip;
    wr8(Window_DrawMode, 2);
    JSR(Window_Create, RA_SELF);
    wr16(Window_Top, rd16(Window_Previous));
  }
  movem_push_l(0x00FF);  // D0-D7 kept across the redraw
  D0 = kShopWin_Equip;
  bset_ram(Window_DrawMode, 0);
  JSR(Window_Draw, RA_SELF);
  movem_pop_l(0x00FF);

  const u32 rec = rd32(Window_GroupBase) + 8 * kShopWin_Equip;
  const u16 col = rd8(rec + 2), row = rd8(rec + 3);
  PRINT_SCRIPT(ItemLook_EquipScript, col + 1, row + kEquipScriptRow, 0, 1);
  PRINT_PARTY_NAMES(col, row);
  return party_equip_marks(SELF, rd16(item_record(id) + ItemRec_EquipMask), kEquipMarkColumn,
                           kEquipMarkRow);
}
