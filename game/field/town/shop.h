// What the town counter's window handlers share (the shop routine, field
// routine 0x18, runs them): the counter's window ids, the message of a
// table for the counter's text variant, the wait for a button, the message
// composed from cartridge pieces and numbers, the money shown in window 0,
// the opening of a buy list and of the sell pages.
#pragma once

#include "game/field/menus/item_menu.h"

// Window ids of the counter's group.
inline constexpr u16 kShopWin_Money = 0;
inline constexpr u16 kShopWin_Picture = 1;
inline constexpr u16 kShopWin_Message = 2;
inline constexpr u16 kShopWin_BuySell = 3;
inline constexpr u16 kShopWin_Rest = 4;
inline constexpr u16 kShopWin_BuyConfirm = 5;
inline constexpr u16 kShopWin_SellConfirm = 6;
// A buy list of n items (1-6) is window kShopWin_BuyListEnd - n (7-12).
inline constexpr u16 kShopWin_BuyListEnd = 13;
// Sell page p whose last entry has index k (0-7) is window
// kShopWin_SellPageBase + 8 p - k (13-52).
inline constexpr u16 kShopWin_SellPageBase = 20;
inline constexpr u16 kShopWin_Equip = 53;

inline u16 sell_page_window(u16 page, u16 last_entry) {
  return (u16)(kShopWin_SellPageBase + 8 * page - last_entry);
}

// The cursor's row-0 sprite place in the buy or sell choice.
inline constexpr u16 kShopChoiceCursorX = 0xB0, kShopChoiceCursorY = 0xF8;

// The text message `msg` (ShopMsg_...) has for the counter's variant.
inline u32 shop_message(u32 msg) {
  const u32 table = Shop_MessageTables + 16 * msg;
  return rd32(table + 4 * rd8(ShopMenu_Variant));
}

// RunText's registers for a counter message: typed at the message speed
// (D3.w = 0, D4 = 0).
inline void shop_text_args(u32 text) {
  A0 = text;
  setw(D3, 0);
  D4 = 0;
}

// A message printed into the message window, typed out.
#define SHOP_SAY(text)                 \
  do {                                 \
    shop_text_args(text);              \
    JSR(RunText, RA_SELF);             \
  } while (0)

// Waits for A, B or C: plane A sent and a frame passed at least once.
#define SHOP_WAIT_BUTTON()                                   \
  do {                                                       \
    do {                                                     \
      JSR(DMAPlane_A_VInt, RA_SELF);                         \
    } while ((rd8(Joypad_Pressed) & kPadAnyABC) == 0);       \
  } while (0)

// Composing a message: A1 walks the buffer; a piece is copied up to its
// 0xFF (not copied); the end byte closes it without moving A1.
inline void compose_start(u32 buffer) { A1 = 0xFFFF0000u | buffer; }
inline void compose_piece(u32 text) {
  A0 = text;
  copy_text(0xFF, false);
}
inline void compose_end() { wr8(A1, 0xFF); }

// A number in a message: five digits in the message font, the leading
// zero bytes skipped, the rest copied up to the printer's 0xFE.
#define COMPOSE_NUMBER(value)                                \
  do {                                                       \
    setw(D0, (value));                                       \
    D1 = 2;                                                  \
    JSR(Decimal_FiveDigits, RA_SELF);                        \
    A0 = 0xFFFF0000u | Text_NumberBuffer;                    \
    while (rd8(A0) == 0) A0 += 1;                            \
    copy_text(0xFE, false);                                  \
  } while (0)

// The money in window 0's first inner cell: the last seven of its ten
// digits (leading zeros blank), whichever window is current.
#define SHOW_MONEY()                                                     \
  do {                                                                   \
    D0 = rd32(Party_Money);                                              \
    D1 = 0;                                                              \
    JSR(Decimal_TenDigits, RA_SELF);                                     \
    A0 = 0xFFFF0000u | (Text_NumberBuffer + 3);                          \
    setw(D0, rd8(rd32(Window_GroupBase) + 2) + 1);                       \
    setw(D1, rd8(rd32(Window_GroupBase) + 3) + 1);                       \
    setw(D2, kWindowTextAttr);                                           \
    setw(D3, 0);                                                         \
    D4 = 1;                                                              \
    JSR(LoadWindowTiles, RA_SELF);                                       \
  } while (0)

// The counter's picture: the art at A0 unpacked from tile D0.w on, its
// tile map put into plane A's buffer over the picture window, 6 x 6 cells
// from screen cell (6, 7).
inline constexpr u16 kShopPictureColumn = 6, kShopPictureRow = 7, kShopPictureCells = 6;
#define SHOW_SHOP_PICTURE()                                        \
  do {                                                             \
    JSR(LoadVRAMAddressFromTileNumber, RA_SELF);                   \
    JSR(NemDecomp, RA_SELF);                                       \
    D3 = kShopPictureColumn;                                       \
    D4 = kShopPictureRow;                                          \
    JSR(GetPlaneAOffset, RA_SELF);                                 \
    A1 = A0;                                                       \
    A0 = Text_SpeakerMap;                                          \
    D1 = kShopPictureCells;                                        \
    D2 = kShopPictureCells;                                        \
    JSR(PlaneMapToRAM, RA_SELF);                                   \
  } while (0)

// A0 := the text of item `id` (1-based) in the list `table` of texts
// each ended by 0xFF (D0 = id - 1).
#define SHOP_ITEM_TEXT(table, id)                                  \
  do {                                                             \
    D0 = 0;                                                        \
    setb(D0, (id));                                                \
    setw(D0, D0 - 1);                                              \
    A0 = (table);                                                  \
    JSR(GetOffsetByID_FF_Delim, RA_SELF);                          \
  } while (0)

// The counter's buy list looked up and measured: D0.w its window number
// (13 - the count), the window to open animated from its first call. The
// caller ends with `return Window_Create();`.
#define PREPARE_BUY_LIST()                                         \
  do {                                                             \
    A0 = Shop_ItemLists;                                           \
    setb(D0, rd8(Shop_Number));                                    \
    JSR(GetOffsetByID_FF_Delim, RA_SELF);                          \
    JSR(F_0658F6, RA_SELF); /* the list kept, D0 = 6 - count */    \
    setw(D0, D0 + (kShopWin_BuyListEnd - 6)); /* its window */     \
    wr8(Window_DrawMode, 2);                                       \
    restart_window_handler();                                      \
  } while (0)

// The sell pages opened over the current window (or, with an empty bag,
// the two messages and the buy or sell choice set up again): ends the
// handler's call. Reached only as a tail call: `return open_sell_pages(SELF);`.
u32 open_sell_pages(ORBT_CALLER);
