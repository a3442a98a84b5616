// The camp menu's item list: the bag shown eight items a page, every page a
// window of its own stacked over the one before, a cursor over the page's
// rows; Right and Left held turn the pages, A or C opens the action window
// for the item under the cursor, B goes back to the options, Start closes
// the menu. And the two steps that turn page and row into the chosen item.
#include "game/field/menus/item_menu.h"

namespace {

// Sprite place of the cursor on row 0 (x moves with the page, as the page
// windows do).
constexpr u16 kCursorX = 152, kCursorY = 160;
// The screen row of the page markers and their columns from the page.
constexpr u16 kMarkerRow = 3, kMarkerBackColumn = 2, kMarkerEdgeColumn = 1,
              kMarkerOnColumn = 15;
constexpr u16 kLastPageEver = 5;

// The highest row of the page shown: 7, or the last index on the last page.
u16 last_row_of_page() {
  return rd16(MenuList_Page) == rd16(MenuList_State + 2) ? rd16(MenuList_State + 4) : 7;
}

}  // namespace

ORBT_ROUTINE(05B39A, Win_ItemList) {
  if (window_first_call()) {
    current_record();
    const u16 col = rd8(A0 + 2), row = rd8(A0 + 3);
    const u16 page = rd16(MenuList_Page);
    // The marks left of the rows, the line below the last.
    setw(D7, last_row_of_page());
    setw(D5, 0);
    do {
      PRINT_SCRIPT(ItemList_RowScript, col + 1, row + 1 + (u16)D5, 0, 1);
      setw(D5, D5 + 2);
    } while (DBF(D7));
    const u16 end_row = page == rd16(MenuList_State + 2)
                            ? (u16)(row + 1 + 2 * rd16(MenuList_State + 4) + 2)
                            : (u16)(row + 1 + 16);
    PRINT_SCRIPT(ItemList_EndScript, col + 5, end_row, 0, 1);
    // The page markers: back to the pages before, on to the pages after.
    setw(D4, kMarkerRow);
    if (page != 0) {
      setw(D3, page + kMarkerBackColumn);
      JSR(GetPlaneAOffset, RA_SELF);
      wr16(A0, kTilePageBack);
      setw(D3, page + kMarkerEdgeColumn);
      JSR(GetPlaneAOffset, RA_SELF);
      wr16(A0, kTilePageEdge);
    }
    if (page != rd16(MenuList_State + 2) && page < kLastPageEver) {
      setw(D3, page + kMarkerOnColumn);
      JSR(GetPlaneAOffset, RA_SELF);
      wr16(A0, kTilePageOn);
    }
    // The names of the page's items.
    setw(D0, col + 3);
    setw(D1, row + 1);
    setw(D2, kWindowTextAttr);
    setw(D3, 2);
    D4 = 1;
    A1 = Item_Names;
    A2 = 0xFFFF0000u | (Inventory + 8 * page);
    setw(D7, last_row_of_page());
    PRINT_PAGE_NAMES();
    setw(D0, kCursorX + 8 * page);
    setw(D1, kCursorY);
    A0 = 0xFFFF0000u | Window_Choice2;
    JSR(InitWindowCursor, RA_SELF);
    return RTS();
  }

  setw(D0, last_row_of_page());
  A0 = 0xFFFF0000u | Window_Choice2;
  JSR(Win_UpdateCursorUpDown, RA_SELF);
  const u8 held = rd8(Joypad_Held);
  if ((held & 0x08) && rd16(MenuList_Page) != rd16(MenuList_State + 2)) {
    // Right: the next page's window over this one.
    wr8(Sound_Queue, kPageSound);
    const u16 page = (u16)(rd16(MenuList_Page) + 1);
    wr16(MenuList_Page, page);
    setw(D0, kItemWin_ListBase + 8 * page);
    if (page == rd16(MenuList_State + 2)) setw(D0, D0 + 7 - rd16(MenuList_State + 4));
    OPEN_PAGE_WINDOW(Window_Choice2);
    return RTS();
  }
  if ((held & 0x04) && rd16(MenuList_Page) != 0) {
    // Left: this page's window closed over the one before.
    wr8(Sound_Queue, kPageSound);
    wr16(MenuList_Page, (u16)(rd16(MenuList_Page) - 1));
    CLOSE_TO_WINDOW_BELOW(Window_Choice2);
    return RTS();
  }
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    // The action window over the list; the row stays marked and kept.
    wr8(Sound_Queue, kMenuSound);
    JSR(F_069A32, RA_SELF);  // the arrow left in the window
    setw(D0, kItemWin_Action);
    PUSH32(A4);
    JSR(Window_Create, RA_SELF);
    A4 = POP32();
    REMOVE_CURSOR();
    wr8(Window_SetUp, 0);
    return RTS();
  }
  if (pressed & kPadCancel) {
    // Every page window closed; the options window current again.
    REMOVE_CURSOR();
    CLOSE_ITEM_PAGES();
    wr8(Window_Choice2, 0);
    wr8(Window_Choice3, 0);
    wr8(Window_SetUp, 0);
    wr16(MenuList_Page, 0);
    D0 = 0;
    wr16(Window_Top, 0);
  }
  return RTS();
}

// D0.b = the item under the list's page and cursor (bits 8-15 0), also
// kept in Menu_SelectedId; A0 = the bag; N and Z from the id.
ORBT_ROUTINE(05B84A, GetSelectedItemID) {
  setw(D0, rd16(MenuList_Page) << 3);
  setb(D0, D0 + rd8(Window_Choice2));
  A0 = 0xFFFF0000u | Inventory;
  setb(D0, rd8(A0 + sx16(D0)));
  wr8(Menu_SelectedId, (u8)D0);
  flags_move8(D0);
  return RTS();
}

// A0 = the chosen item's ItemData record (kept in Menu_SelectedRecord),
// D1 = its offset; Menu_TargetKind = the record's range nibble, Z set when
// it is 0.
ORBT_ROUTINE(05B868, GetSelectedAddrAndTarget) {
  D1 = 0;
  setb(D1, rd8(Menu_SelectedId));
  setw(D1, D1 - 1);
  D1 = m68k_mulu(D1, ItemData_Size);
  A0 = ItemData + sx16(D1);
  wr32(Menu_SelectedRecord, A0);
  const u8 kind = rd8(A0 + ItemRec_Range) & 0x0F;
  wr8(Menu_TargetKind, kind);
  flags_move8(kind);
  return RTS();
}
