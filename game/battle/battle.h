// What the battle's routines are written with: the battle's memory map and
// the kernel's cells and steps they share.
#pragma once

#include <initializer_list>

#include "game/battle/memory_map.h"
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

// Fighter slot n (1-12).
inline constexpr u32 fighter_slot(u32 n) { return Battle_Fighters + Fighter_Size * (n - 1); }

// The wait before an action's effects and its end: true while the
// handshake or the hit flags are set, or while an occupied fighter slot
// (1-9) runs a hit, damage or death animation. Flags and D0, D7, A0 are
// left as the test that decided leaves them.
inline bool battle_unsettled() {
  flags_move8(rd8(Battle_Handshake));
  if (!m68k.Z) return true;
  flags_move8(rd8(Battle_DamageFlags));
  if (!m68k.Z) return true;
  A0 = Battle_Fighters;
  setw(D7, 8);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      setb(D0, rd8(A0 + Fighter_RoutineLow));
      const u32 r = D0 & 0xFF;
      if (r == FighterRoutine_Busy7 || r == FighterRoutine_Busy12 || r == FighterRoutine_Busy13 ||
          r == FighterRoutine_Busy14)
        return true;
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return false;
}

// Cell (column, row) of a 64 x 32 plane buffer.
inline constexpr u32 plane_cell(u32 plane, u32 column, u32 row) {
  return plane + 128 * row + 2 * column;
}

// Clears an area of VRAM with a DMA fill of 0 through the ports in A5 and
// A6: `length` is the two length register writes, `command` the VRAM write
// command (without its DMA bit). DMA is enabled in VDP_Reg1_Mirror around
// it. The fill's busy-wait ends at once, as the bus completes a fill within
// the data port write that starts it.
inline void battle_vram_fill(u32 length, u32 command) {
  reg1_mirror_change(0x10, true);
  wr16(A6, 0x8F01);
  wr16(A6, (u16)(length >> 16));
  wr16(A6, (u16)length);
  wr16(A6, 0x9780);
  wr16(A6, (u16)(command >> 16));
  wr16(A6, (u16)(command | 0x80));
  wr16(A5, 0);
  while (rd8(VDP_Control + 1) & 2) {
  }
  wr16(A6, (u16)(command >> 16));
  wr16(A6, (u16)command);
  wr16(A5, 0);
  wr16(A6, 0x8F02);
  reg1_mirror_change(0x10, false);
}

// The number window of the amount D1.w composed at Battle_WindowScratch and
// packed into the window record of the slot at A4, whose step counter goes
// to 0. A macro: its calls are the routine's own.
#define BUILD_NUMBER_WINDOW()                                \
  do {                                                       \
    A1 = Battle_WindowScratch;                               \
    JSR(F_00255C, RA_SELF); /* the number window at A1 */    \
    JSR(F_00252A, RA_SELF); /* A0 = the slot's window record */ \
    A1 = A0;                                                 \
    wr16(A0 + DamageWin_Step, 0);                            \
    A0 = Battle_WindowScratch;                               \
    setw(D1, 5);                                             \
    setw(D2, 2);                                             \
    JSR(F_27DD04, RA_SELF);                                  \
  } while (0)

// One step of the number window of the slot at A4 (A2 = its record) from
// `table` by the record's step counter, which moves on. A macro: its calls
// are the routine's own.
#define NUMBER_WINDOW_STEP(table)                  \
  do {                                             \
    JSR(F_00252A, RA_SELF);                        \
    A2 = A0;                                       \
    setw(D0, rd16(A0 + DamageWin_Step));           \
    wr16(A0 + DamageWin_Step, (u16)(D0 + 1));      \
    A0 = (table);                                  \
    TRAP(2, RA_SELF);                              \
  } while (0)

// Holds the number window of the slot at A4 until its timer runs below 0,
// then takes it away (its cells cleared, the background put back) and runs
// one step from `table`.
inline u32 hold_number_window(ORBT_CALLER, u32 table) {
  JSR(F_00252A, RA_SELF);
  wr16(A0 + DamageWin_Timer, SUB16(rd16(A0 + DamageWin_Timer), 1));
  if (!m68k.N) return RTS();
  JSR(F_0029B4, RA_SELF);
  JSR(F_002962, RA_SELF);  // the window's cells cleared
  JSR(F_00297C, RA_SELF);  // and the background put back
  NUMBER_WINDOW_STEP(table);
  return RTS();
}

// The first-frame test of an input routine: bit 7 of Battle_InputRoutine is
// set; true when it was clear, in the routine's first frame.
inline bool input_first_frame() {
  u8 b = rd8(Battle_InputRoutine);
  wr8(Battle_InputRoutine, b | 0x80);
  return !(b & 0x80);
}

// An empty `width` x `height` window frame set up in Battle_MainWindowImage
// (A0 = the image). A macro: its calls are the routine's own.
#define SETUP_MAIN_WINDOW(width, height)  \
  do {                                    \
    A0 = Battle_MainWindowImage;          \
    setw(D1, (width));                    \
    setw(D2, (height));                   \
    JSR(Battle_SetupWindow, RA_SELF);     \
  } while (0)

// One frame of the red cursor's blink: its timer counts down and, run out,
// starts the other phase (25 frames bright, 15 dim). Leaves the flags of
// the count.
void step_red_cursor_blink();
