// The battle windows' opening and closing animation and the red text
// cursor. A window opens as an empty frame two cells wider each frame,
// centred in its place, until the finished image is shown; it closes the
// same way back. The two steps tell their caller that they are done by
// returning two bytes past the call, where the caller's continuation
// starts. The red cursor marks a line of a list or option window: up and
// down move it, and it blinks bright 25 frames, dim 15.
#include "game/battle/battle.h"

namespace {

// An empty frame of the width reached (D0.w = s) in place of the window
// D1.w cells wide: A1 moves right by (D1.w - s) bytes rounded down to
// whole cells, so the frame stands centred (half a cell left of centre for
// an odd difference), D1.w becomes s and the frame is drawn at the
// scratch plane's start, ready to be copied to A1.
#define PARTIAL_FRAME()               \
  do {                                \
    setw(D1, SUB16(D1, D0));          \
    setw(D1, D1 & 0xFFFE);            \
    A1 += sx16(D1);                   \
    setw(D1, D0);                     \
    A0 = Battle_WindowScratch;        \
    JSR(Battle_SetupWindow, RA_SELF); \
  } while (0)

constexpr u32 kRedBright = 0xE6E8, kRedDim = 0xE6E7;
constexpr u32 kVehicleRedBright = 0xE197, kVehicleRedDim = 0xE196;
constexpr u32 kBlinkBright = 25, kBlinkDim = 15;

}  // namespace

void step_red_cursor_blink() {
  wr16(Battle_RedCursorTimer, (u16)SUB16(rd16(Battle_RedCursorTimer), 1));
  if (cc_le()) {
    wr16(Battle_RedCursorTimer, kBlinkBright);
    wr16(Battle_RedCursorPhase, (rd16(Battle_RedCursorPhase) + 1) & 1);
    if (rd16(Battle_RedCursorPhase) == 1) wr16(Battle_RedCursorTimer, kBlinkDim);
  }
}

namespace {

// One step of a red cursor: A0 = its cell on line 0 (lines 256 bytes
// apart), A1 = its cursor word, D1.w = the last line, D5.b = the pad. With
// `paged` the line is bits 0-1 of the word and bits 2-15 (a list's page)
// stay; otherwise the line is the whole word. Leaves D0.w = new line x
// 256, D2.w = old line x 256, D3.w / D4.w = the bright / dim tile.
u32 red_cursor(u32 bright, u32 dim, bool paged) {
  setw(D3, bright);
  setw(D4, dim);
  setw(D0, rd16(A1));
  if (paged) {
    wr16(A1, rd16(A1) & 0xFFFC);
    setw(D0, D0 & 3);
  }
  setw(D2, D0);
  setw(D2, m68k_lsl(D2, 8, 16));
  wr16(A0 + sx16(D2), (u16)D4);
  if (D5 & 0x01) {
    wr8(Sound_Queue, 0xF2);
    setw(D0, SUB16(D0, 1));
    if (m68k.N) setw(D0, D1);
  } else if (D5 & 0x02) {
    wr8(Sound_Queue, 0xF2);
    setw(D0, ADD16(D0, 1));
    CMP16(D0, D1);
    if (cc_gt()) setw(D0, 0);
  }
  if (paged)
    wr16(A1, (u16)(rd16(A1) + D0));
  else
    wr16(A1, (u16)D0);
  setw(D0, m68k_lsl(D0, 8, 16));
  if (D5 & 0x60) {
    wr16(A0 + sx16(D0), (u16)D3);
    return RTS();
  }
  step_red_cursor_blink();
  wr16(A0 + sx16(D0), (u16)D4);
  if (rd8(Joypad_Held) != 0 || rd16(Battle_RedCursorPhase) == 0) wr16(A0 + sx16(D0), (u16)D3);
  return RTS();
}

}  // namespace

// One frame of a window's opening: A0 = the finished image (D1.w x D2.w
// words), A1 = the plane cell of its top-left corner, D2.w = 3 or more
// rows. Battle_WindowSize grows by 2; while it is below the full width an
// empty frame of that width is drawn and the routine returns to its
// caller. At full width the image is copied to the plane and the return
// goes two bytes past the call, into the caller's continuation.
ORBT_ROUTINE(000FBE, Battle_CreateWindow) {
  setw(D0, rd16(Battle_WindowSize) + 2);
  wr16(Battle_WindowSize, (u16)D0);
  CMP16(D1, D0);
  if (cc_gt()) {
    PARTIAL_FRAME();
    return PlaneMapToRAM();
  }
  wr32(A7, rd32(A7) + 2);
  return PlaneMapToRAM();
}

// One frame of a window's closing, the same registers (A0 is not read):
// Battle_WindowSize shrinks by 2; while it stays above 0 an empty frame of
// that width is drawn and the routine returns to its caller; at 0 nothing
// is drawn and the return goes two bytes past the call.
ORBT_ROUTINE(000FF8, Battle_DestroyWindow) {
  setw(D0, SUB16(rd16(Battle_WindowSize), 2));
  wr16(Battle_WindowSize, (u16)D0);
  if (cc_gt()) {
    PARTIAL_FRAME();
    return PlaneMapToRAM();
  }
  wr32(A7, rd32(A7) + 2);
  return RTS();
}

// The red cursor of the vehicle's windows (tiles 0xE197 bright, 0xE196
// dim), line in bits 0-1 of the cursor word.
ORBT_ROUTINE(000ED8, Battle_UpdateRedCursor) {
  return red_cursor(kVehicleRedBright, kVehicleRedDim, true);
}

// The red cursor of the windows on foot (0xE6E8 bright, 0xE6E7 dim), line
// in bits 0-1 of the cursor word.
ORBT_ROUTINE(000EE2, Battle_UpdateRedCursor2) { return red_cursor(kRedBright, kRedDim, true); }

// The same red cursor with the whole cursor word as the line.
ORBT_ROUTINE(000F78, sub_F78) { return red_cursor(kRedBright, kRedDim, false); }
