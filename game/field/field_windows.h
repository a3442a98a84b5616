// Steps the handlers of the field's own windows share (the camp menu's and
// the system window's): the bit tests on the window state bytes, the
// first-call bit, the place of the current window, printing a script at a
// screen cell, the message window that carries the system window's prompts
// at the bottom of the screen, and the cursor's removal.
#pragma once

#include <utility>

#include "game/field/field.h"

// The window ids of the system window's group its handlers open by number.
inline constexpr u32 kSystemWin_SaveSlots = 1;
inline constexpr u32 kSystemWin_Overwrite = 5;
inline constexpr u32 kSystemWin_Message = 6;

// The screen cell where the message window's texts start.
inline constexpr u16 kMessageColumn = 8, kMessageRow = 22;
// Priority and palette line 2: the colour of every text of these windows.
inline constexpr u16 kWindowTextAttr = 0xC000;
// The menu sound, on every confirmed choice.
inline constexpr u8 kMenuSound = 0xF3;

// Window 0 of the group opened, then the window engine run a frame at a
// time (plane A sent in the vertical blank) until every window is closed.
// A macro: its calls are the routine's own.
#define RUN_WINDOW_GROUP()                 \
  do {                                     \
    D0 = 0;                                \
    JSR(Window_Create, RA_SELF);           \
    JSR(Window_Update, RA_SELF);           \
    while (rd8(Window_Count) != 0) {       \
      JSR(Window_Update, RA_SELF);         \
      JSR(DMAPlane_A_VInt, RA_SELF);       \
    }                                      \
  } while (0)

// Buttons (Joypad_Pressed) the handlers test.
inline constexpr u8 kPadConfirm = 0x60;  // A or C
inline constexpr u8 kPadCancel = 0x10;   // B
inline constexpr u8 kPadLeft = 0x04, kPadRight = 0x08;
inline constexpr u8 kPadAnyABC = 0x70;   // dismisses a message
inline constexpr u8 kPadStart = 0x80;

// BSET / BCLR #bit on a RAM byte: Z from the bit before; returns the bit
// as it was.
inline bool bset_ram(u32 addr, u32 bit) {
  const u8 v = rd8(addr);
  flags_btst(v, bit);
  wr8(addr, (u8)(v | (1u << bit)));
  return !m68k.Z;
}
inline bool bclr_ram(u32 addr, u32 bit) {
  const u8 v = rd8(addr);
  flags_btst(v, bit);
  wr8(addr, (u8)(v & ~(1u << bit)));
  return !m68k.Z;
}

// BSET #0 of Window_SetUp: the bit is set on every call and its old value
// tells the first call since the window became current (true, Z set).
inline bool window_first_call() { return !bset_ram(Window_SetUp, 0); }

// BCLR #0 of Window_SetUp: the window current from now on starts with its
// first call.
inline void restart_window_handler() { bclr_ram(Window_SetUp, 0); }

// A0 := the current window's record (group base + 8 x Window_Top), D0.w
// the offset.
inline void current_record() {
  A0 = rd32(Window_GroupBase);
  setw(D0, rd16(Window_Top) << 3);
  A0 += sx16(D0);
}

// The current window's record in the group; its top-left cell is column
// byte + 2, row byte + 3.
inline u32 current_window_record() {
  return rd32(Window_GroupBase) + sx16((rd16(Window_Top) << 3) & 0xFFFF);
}
// Window `id`'s record in the current group (its top-left cell at + 2, + 3).
inline u32 group_window_record(u16 id) { return rd32(Window_GroupBase) + 8u * id; }
inline u16 window_column() { return rd8(current_window_record() + 2); }
inline u16 window_row() { return rd8(current_window_record() + 3); }

// The printing registers of LoadWindowTiles: A0 the script, D0.w column,
// D1.w row, D2.w the tile attribute, D3.w the window the page code restarts,
// D4 0 to type at the message speed or 1 to print at once.
inline void print_args(u32 script, u32 col, u32 row, u32 attr, u32 page_window, u32 at_once) {
  A0 = script;
  setw(D0, col);
  setw(D1, row);
  setw(D2, attr);
  setw(D3, page_window);
  D4 = at_once;
}

// LoadWindowTiles of `script` at screen cell (col, row) in the text
// colour: `page` is the window the new-page code restarts (0 for the
// handler's own window, 6 for the message window), `at_once` 1 prints the
// whole text in one go, 0 types it at the message speed.
#define PRINT_SCRIPT(script, col, row, page, at_once)                          \
  do {                                                                         \
    print_args((script), (col), (row), kWindowTextAttr, (page), (at_once));    \
    JSR(LoadWindowTiles, RA_SELF);                                             \
  } while (0)

// A text of the handler's own window at (c + dx, r + dy).
#define PRINT_IN_WINDOW(script, dx, dy) \
  PRINT_SCRIPT(script, window_column() + (dx), window_row() + (dy), 0, 1)

// The window's cursor byte at `cursor` with the cursor put on its first
// line at sprite place (x, y).
#define INIT_CURSOR(cursor, x, y)            \
  do {                                       \
    setw(D0, (x));                           \
    setw(D1, (y));                           \
    A0 = 0xFFFF0000u | (cursor);             \
    JSR(InitWindowCursor, RA_SELF);          \
  } while (0)

// A frame of the cursor at `cursor`: Up and Down move it over lines
// 0..last.
#define STEP_CURSOR(cursor, last)            \
  do {                                       \
    setw(D0, (last));                        \
    A0 = 0xFFFF0000u | (cursor);             \
    JSR(Win_UpdateCursorUpDown, RA_SELF);    \
  } while (0)

// A member list window's first call: a row mark for each party member,
// `end_script` on the line below them and each member's name beside its
// mark, all printed at once, then the cursor byte at `cursor` put on the
// first member with the cursor at sprite place (x, y).
#define PRINT_MEMBER_LIST(end_script, cursor, x, y)                             \
  do {                                                                          \
    const u16 ml_col = window_column(), ml_row = window_row();                  \
    const u16 ml_size = rd16(Menu_PartySize);                                   \
    for (u16 ml_k = 0; ml_k < ml_size; ml_k++)                                  \
      PRINT_SCRIPT(ItemTarget_RowScript, ml_col + 1, ml_row + 1 + 2 * ml_k, 2, 1); \
    PRINT_SCRIPT((end_script), ml_col + 2, ml_row + 2 * ml_size + 1, 2, 1);     \
    for (u16 ml_k = 0; ml_k < ml_size; ml_k++) {                                \
      const u8 ml_id = rd8(Party_Members + ml_k);                               \
      PRINT_SCRIPT(CharStats + CharStats_Size * ml_id, ml_col + 3,              \
                   ml_row + 1 + 2 * ml_k, 2, 1);                                \
    }                                                                           \
    INIT_CURSOR(cursor, x, y);                                                  \
  } while (0)

// A list page's names, one every second row: D7 + 1 ids read from A2 on,
// each (1-based) id's name found in the 0xFE-separated names at A1 and
// printed with the printing registers as they stand (D0/D1 the first
// row's cell), D1 moved two rows on after each.
#define PRINT_PAGE_NAMES()                       \
  do {                                           \
    D6 = 0;                                      \
    setb(D6, rd8(A2));                           \
    A2 += 1;                                     \
    setw(D6, D6 - 1);                            \
    A0 = A1;                                     \
    std::swap(D0, D6);                           \
    JSR(GetOffsetByID_FE_Delim, RA_SELF);        \
    std::swap(D0, D6);                           \
    JSR(LoadWindowTiles, RA_SELF);               \
    setw(D1, D1 + 2);                            \
  } while (DBF(D7))

// A tile (a list's page marker) written into plane A at cell (col, row).
#define PUT_PLANE_TILE(col, row, tile)   \
  do {                                   \
    setw(D3, (col));                     \
    setw(D4, (row));                     \
    JSR(GetPlaneAOffset, RA_SELF);       \
    wr16(A0, (tile));                    \
  } while (0)

// Opens the message window at double speed and hands the calls back to the
// handler's own window: window 6 only carries text.
#define OPEN_MESSAGE_WINDOW()                      \
  do {                                             \
    wr8(Window_DrawMode, 2);                       \
    D0 = kSystemWin_Message;                       \
    JSR(Window_Create, RA_SELF);                   \
    wr16(Window_Top, rd16(Window_Previous));       \
  } while (0)

// A prompt printed at once into the message window with Joypad_Pressed
// showing every button, so that a new-page code in it does not wait; the
// pad word is put back afterwards (kept on the stack as the cartridge does).
#define PRINT_PROMPT(script)                                            \
  do {                                                                  \
    A7 -= 2;                                                            \
    wr16(A7, rd16(Joypad_Held));                                        \
    wr8(Joypad_Pressed, 0xF0);                                          \
    PRINT_SCRIPT(script, kMessageColumn, kMessageRow, kSystemWin_Message, 1); \
    wr16(Joypad_Held, rd16(A7));                                        \
    A7 += 2;                                                            \
  } while (0)

// The cursor object (A4, as the cursor routines leave it) removed and the
// sprites rebuilt without it.
#define REMOVE_CURSOR()                                  \
  do {                                                   \
    wr16(A4, 0);                                         \
    JSR(F_069F6A, RA_SELF); /* the sprites rebuilt */    \
  } while (0)

// A confirmed choice: the menu sound, the cursor's arrow stamped into the
// window so that the line stays marked, the cursor removed.
#define MARK_CHOICE()                                          \
  do {                                                         \
    wr8(Sound_Queue, kMenuSound);                              \
    JSR(F_069A32, RA_SELF); /* the arrow left in the window */ \
    REMOVE_CURSOR();                                           \
  } while (0)

// Closes the top window at double speed.
#define CLOSE_WINDOW_FAST()           \
  do {                                \
    wr8(Window_DrawMode, 2);          \
    JSR(Window_Destroy, RA_SELF);     \
  } while (0)

// A page's windows closed: `fast` of them at double speed, then the last
// at normal speed, and the window below current again from its first call.
#define CLOSE_PAGE_WINDOWS(fast)                                \
  do {                                                          \
    for (u32 w_ = 0; w_ < (fast); w_++) CLOSE_WINDOW_FAST();    \
    wr8(Window_DrawMode, 1);                                    \
    JSR(Window_Destroy, RA_SELF);                               \
    restart_window_handler();                                   \
  } while (0)

// Start in a menu window: the cursor removed and every window closed.
#define CLOSE_ALL_WINDOWS()                  \
  do {                                       \
    REMOVE_CURSOR();                         \
    JSR(DestroyAllWindows, RA_SELF);         \
  } while (0)

// The window now on top set up anew on its next call, with its cursor
// byte at `cursor` back on the first line (D0 = 0).
inline void reset_window(u32 cursor) {
  wr8(cursor, 0);
  D0 = 0;
  wr8(Window_SetUp, 0);
}

// Back to the window below: the cursor removed, the top window closed and
// the one below set up anew with its cursor byte at `cursor` cleared.
#define CLOSE_TO_WINDOW_BELOW(cursor)         \
  do {                                        \
    REMOVE_CURSOR();                          \
    JSR(Window_Destroy, RA_SELF);             \
    reset_window(cursor);                     \
  } while (0)

// A list's next page: window D0 opened over this one (A4 kept), the cursor
// removed and the new window set up with its cursor byte at `cursor`
// cleared.
#define OPEN_PAGE_WINDOW(cursor)              \
  do {                                        \
    PUSH32(A4);                               \
    JSR(Window_Create, RA_SELF);              \
    A4 = POP32();                             \
    REMOVE_CURSOR();                          \
    reset_window(cursor);                     \
  } while (0)

// A message window done with: the cursor removed, the window closed at
// normal speed (A4 kept) and the window below current again from its
// first call.
#define CLOSE_MESSAGE_WINDOW()                \
  do {                                        \
    REMOVE_CURSOR();                          \
    bset_ram(Window_DrawMode, 1);             \
    PUSH32(A4);                               \
    JSR(Window_Destroy, RA_SELF);             \
    A4 = POP32();                             \
    restart_window_handler();                 \
  } while (0)
