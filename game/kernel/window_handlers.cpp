// The window handler dispatcher and the one generic handler. The handler
// of the record named by FFEC90 runs once a frame; it is jumped to, so its
// return goes straight back to Window_Update's caller.
#include "game/kernel/window_stack.h"
#include "runtime/core/recomp.h"

// Enters the top window's handler with D0.w = its ID x 8 and A0 = its
// address.
ORBT_ROUTINE(0697D0, Window_Update) {
  A0 = rd32(Window_GroupBase);
  setw(D0, rd16(Window_Top) << 3);
  A0 = rd32(A0 + sx16(D0) + 4);
  return m68k_call(A0);
}

// A window that only shows its contents script (stored right after this
// routine): printed at once on every call; B closes it and hands control
// to the group's record 0.
ORBT_ROUTINE(0697E4, Win_Generic) {
  A0 = rd32(Window_GroupBase);
  setw(D0, rd16(Window_Top) << 3);
  A0 += sx16(D0);
  setb(D0, rd8(A0 + 2));
  setb(D1, rd8(A0 + 3));
  setw(D0, D0 + 1);
  setw(D1, D1 + 1);
  setw(D2, 0xC000);
  setw(D3, 0);
  D4 = 1;
  A0 = Win_GenericScript;
  JSR(LoadWindowTiles, RA_SELF);
  if (rd8(Joypad_Pressed) & 0x10) {
    JSR(Window_Destroy, RA_SELF);
    wr16(Window_Top, 0);
  }
  return RTS();
}
