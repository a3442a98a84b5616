// Steps the camp menu's and the system window's handlers share: the bit
// tests on the window state bytes and the current window's place.
#pragma once

#include "game/field/field.h"

namespace menu_win {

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

// A0 := the current window's record (group base + 8 x Window_Top), D0.w
// the offset.
inline void current_record() {
  A0 = rd32(Window_GroupBase);
  setw(D0, rd16(Window_Top) << 3);
  A0 += sx16(D0);
}

// The current window's top-left cell, from its record.
inline u16 window_col() { return rd8(rd32(Window_GroupBase) + 8u * rd16(Window_Top) + 2); }
inline u16 window_row() { return rd8(rd32(Window_GroupBase) + 8u * rd16(Window_Top) + 3); }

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

inline constexpr u16 kTextAttr = 0xC000;  // priority, palette line 2
inline constexpr u8 kSoundConfirm = 0xF3;
inline constexpr u8 kPressStart = 0x80, kPressConfirm = 0x60, kPressB = 0x10,
                    kPressABC = 0x70;

}  // namespace menu_win
