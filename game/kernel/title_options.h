// What the title's option screen and its sound test share: the title's
// window and text conventions and the sound test's entry.
#pragma once

#include "game/kernel/text_engine.h"
#include "game/kernel/window_stack.h"
#include "runtime/core/recomp.h"

inline constexpr u32 TitleRoutine_PickOption_Addr = 0x043354;

// The column and row bytes of window id's record in the current group: the
// window's top-left cell on screen.
inline u32 title_window_col(u32 id) { return rd8(rd32(Window_GroupBase) + 8 * id + 2); }
inline u32 title_window_row(u32 id) { return rd8(rd32(Window_GroupBase) + 8 * id + 3); }

// The arguments of LoadWindowTiles: the script at `script` from screen cell
// (col, row) with the cell bits d2, window d3 and typing option d4.
inline void title_text_args(u32 script, u32 col, u32 row, u32 d2, u32 d3, u32 d4) {
  A0 = script;
  D0 = col;
  D1 = row;
  D2 = d2;
  D3 = d3;
  D4 = d4;
}

// The next window opens or closes at once.
inline void title_window_at_once() { wr8(Window_DrawMode, rd8(Window_DrawMode) | 1); }

// The hidden sound test, part of TitleRoutine_PickOption's code: entered by
// a jump from its main menu, left only by the game's restart.
u32 title_sound_test(ORBT_CALLER);
