// The bag-full dialogue's picking windows: the found item (window 1) and
// the bag's five pages of eight (windows 4-8). The focus moves between them
// by closing every window but the message window and opening them again in
// the new order; the picked item goes on to the throw-away question or to
// the throw-or-use choice, or is refused when it is a bag item that cannot
// be given up. Also the message window's own steps: blanked, and blanked
// with the dialogue's prompt.
#include "game/field/town/chest_dialogue.h"

namespace {

constexpr u16 kFoundCursorX = 0x128, kFoundCursorY = 0x98;
constexpr u16 kListCursorX = 0x128, kListCursorY = 0xA8;
constexpr u16 kArrowRow = 4;
constexpr u8 kPadBackToFound = 0x12;  // B or Down on the found item
constexpr u8 kHeldLeft = 2, kHeldRight = 3;
constexpr u8 kPressedUp = 0x01;

// Where the picked item goes: a kept bag item (type 9 or price 0) is
// refused and the list starts over; a field item other than the three used
// by id is offered to be used; anything else only to be thrown away.
// Reached as a tail call from the two picking windows.
u32 route_pick(ORBT_CALLER) {
  const u8 id = (u8)rd16(ChestMenu_ChosenItem);
  const u32 rec = item_record(id);
  const u8 type = rd8(rec + Item_Type);
  if (rd8(ChestMenu_ChoseFound) == 0 &&
      (type == kItemType_Kept || rd16(rec + ItemRec_Price) == 0)) {
    JSR(F_067AA2, RA_SELF);  // the message window blanked
    CHEST_PRINT_MESSAGE(ChestMenu_KeptText);
    CHEST_WAIT(0xFF);
    JSR(F_067A70, RA_SELF);  // the prompt again
    restart_window_handler();
    return RTS();
  }
  restart_window_handler();
  D0 = (type == kItemType_Field && !chest::throw_only(id)) ? chest::kWinDecide
                                                            : chest::kWinConfirm;
  JSR(Window_Create, RA_SELF);
  return RTS();
}

}  // namespace

// The bag list's page windows and the found item's window opened again
// with window 1 on top: every window but the message window closed at once,
// page 0 opened and filled, then window 1. Reached as a tail call.
#define BACK_TO_FOUND_ITEM()                                 \
  do {                                                       \
    REMOVE_CURSOR();                                         \
    JSR(F_067A50, RA_SELF);                                  \
    wr8(Window_DrawMode, 1);                                 \
    D0 = chest::kWinBagPage;                                 \
    JSR(Window_Create, RA_SELF);                             \
    JSR(F_06791A, RA_SELF);                                  \
    wr8(Window_SetUp, 0);                                    \
    wr8(Window_DrawMode, 1);                                 \
    D0 = chest::kWinFound;                                   \
    JSR(Window_Create, RA_SELF);                             \
    JSR(F_0679EA, RA_SELF);                                  \
  } while (0)

// Fills the top window as bag page ChestMenu_BagPage: a blank row for each
// of the eight lines, the page arrows, the eight items' names.
ORBT_ROUTINE(06791A, sub_6791A) {
  const u32 rec = current_window_record();
  const u16 col = rd8(rec + 2), row = rd8(rec + 3);
  for (u16 k = 0; k < 8; k++)
    PRINT_SCRIPT(ItemList_RowScript, col + 1, row + 1 + 2 * k, chest::kPrintPage, 1);
  const u16 page = rd16(ChestMenu_BagPage);
  if (page != 0) {
    PUT_PLANE_TILE(page + 20, kArrowRow, kTilePageBack);
    PUT_PLANE_TILE(page + 19, kArrowRow, kTilePageEdge);
  }
  if (page != chest::kLastBagPage) PUT_PLANE_TILE(page + 33, kArrowRow, kTilePageOn);
  for (u16 k = 0; k < 8; k++) {
    A0 = Item_Names;
    D0 = 0;
    setw(D0, (u16)(rd8(Inventory + 8 * page + k) - 1));
    JSR(GetOffsetByID_FE_Delim, RA_SELF);
    print_args(A0, col + 3, row + 1 + 2 * k, kWindowTextAttr, chest::kPrintPage, 1);
    JSR(LoadWindowTiles, RA_SELF);
  }
  return RTS();
}

// Fills the top window with the found item: a blank row, its name.
ORBT_ROUTINE(0679EA, sub_679EA) {
  const u32 rec = current_window_record();
  const u16 col = rd8(rec + 2), row = rd8(rec + 3);
  PRINT_SCRIPT(ItemList_RowScript, col + 1, row + 1, chest::kPrintPage, 1);
  A0 = Item_Names;
  D0 = 0;
  setw(D0, (u16)(rd16(ChestMenu_FoundItem) - 1));
  JSR(GetOffsetByID_FE_Delim, RA_SELF);
  print_args(A0, col + 3, row + 1, kWindowTextAttr, chest::kPrintPage, 1);
  JSR(LoadWindowTiles, RA_SELF);
  return RTS();
}

// Closes every window but the lowest at once, and the bag is back on page
// 0. Called with two windows open at least.
ORBT_ROUTINE(067A50, sub_67A50) {
  for (s32 n = (s32)rd8(Window_Count) - 1; n > 0; n--) {
    wr8(Window_DrawMode, 1);
    JSR(Window_Destroy, RA_SELF);
  }
  wr16(ChestMenu_BagPage, 0);
  return RTS();
}

// The message window drawn again at once, which blanks it; D2-D4, A0, A1
// and A3 kept.
ORBT_ROUTINE(067AA2, sub_67AA2) {
  movem_push_l(0x0B1C);  // d2-d4/a0-a1/a3
  bset_ram(Window_DrawMode, 0);
  D0 = chest::kWinMessage;
  JSR(Window_Draw, RA_SELF);
  movem_pop_l(0x0B1C);
  return RTS();
}

// The message window blanked, with the dialogue's prompt printed in it.
ORBT_ROUTINE(067A70, sub_67A70) {
  JSR(F_067AA2, RA_SELF);
  const u32 rec = group_window_record(chest::kWinMessage);
  print_args(ChestMenu_PromptText, rd8(rec + 2) + 1, rd8(rec + 3) + 1, kWindowTextAttr,
             chest::kPrintPage, 1);
  return LoadWindowTiles();
}

ORBT_ROUTINE(066FB2, Win_ChestFoundItem) {
  if (window_first_call()) {
    JSR(F_0679EA, RA_SELF);
    INIT_CURSOR(Window_Choice2, kFoundCursorX, kFoundCursorY);
  }
  JSR(F_069F3C, RA_SELF);  // the cursor's step, sprites rebuilt
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    wr16(ChestMenu_ChosenItem, rd16(ChestMenu_FoundItem));
    wr8(ChestMenu_ChoseFound, 0xFF);
    return route_pick(SELF);
  }
  if (pressed & kPadBackToFound) {
    // To the bag list: page 0 opened over window 1, which stays beneath.
    REMOVE_CURSOR();
    wr8(ChestMenu_BagFocus, 0xFF);
    JSR(F_067A50, RA_SELF);
    wr8(Window_DrawMode, 1);
    D0 = chest::kWinFound;
    JSR(Window_Create, RA_SELF);
    JSR(F_0679EA, RA_SELF);
    wr8(Window_DrawMode, 1);
    D0 = chest::kWinBagPage;
    JSR(Window_Create, RA_SELF);
    JSR(F_06791A, RA_SELF);
    wr8(Window_SetUp, 0);
    wr8(Window_Choice1, 0);
  }
  return RTS();
}

ORBT_ROUTINE(066E66, Win_ChestItemList) {
  if (window_first_call()) {
    JSR(F_06791A, RA_SELF);
    INIT_CURSOR(Window_Choice1, rd16(ChestMenu_BagPage) * 8 + kListCursorX, kListCursorY);
    if (rd8(ChestMenu_BagFocus) == 0) {
      // The dialogue's first frame: the found item's window takes the focus.
      REMOVE_CURSOR();
      wr8(Window_SetUp, 0);
      wr8(Window_DrawMode, 2);
      D0 = chest::kWinFound;
      JSR(Window_Create, RA_SELF);
      return RTS();
    }
  }
  STEP_CURSOR(Window_Choice1, 7);
  const u16 page = rd16(ChestMenu_BagPage);
  const u8 held = rd8(Joypad_Held), pressed = rd8(Joypad_Pressed);
  if ((held & (1u << kHeldRight)) && page < chest::kLastBagPage) {
    wr16(ChestMenu_BagPage, page + 1);
    D0 = chest::kWinBagPage + page + 1;
    PUSH32(A4);
    JSR(Window_Create, RA_SELF);
    A4 = POP32();
    REMOVE_CURSOR();
    wr8(Sound_Queue, kPageSound);
    wr8(Window_Choice1, 0);
    wr8(Window_SetUp, 0);
    return RTS();
  }
  if ((held & (1u << kHeldLeft)) && page > 0) {
    wr16(ChestMenu_BagPage, page - 1);
    REMOVE_CURSOR();
    wr8(Sound_Queue, kPageSound);
    JSR(Window_Destroy, RA_SELF);
    wr8(Window_Choice1, 0);
    wr8(Window_SetUp, 0);
    return RTS();
  }
  if ((pressed & kPressedUp) && rd8(Window_Choice1) == 7) {
    BACK_TO_FOUND_ITEM();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    wr16(ChestMenu_ChosenItem, rd8(Inventory + 8 * page + rd8(Window_Choice1)));
    wr8(ChestMenu_ChoseFound, 0);
    return route_pick(SELF);
  }
  if (pressed & kPadCancel) {
    BACK_TO_FOUND_ITEM();
    return RTS();
  }
  return RTS();
}
