// The victory's message window as the results and the recoveries refill
// it: the window composed on the scratch plane is packed into the window
// image and copied to its place on plane A at once (row 16, row 10 in a
// vehicle battle).
#pragma once

#include "game/battle/battle.h"

// The composed 20 x 5 window packed into Battle_MainWindowImage, then the
// image copied to its place. A macro: its calls are the routine's own.
#define RESULTS_WINDOW_COPY()           \
  do {                                  \
    A0 = Battle_MessageWindowPlace;     \
    A1 = Battle_MainWindowImage;        \
    setw(D1, 20);                       \
    setw(D2, 5);                        \
    JSR(F_27DD04, RA_SELF);             \
    JSR(F_004660, RA_SELF);             \
    JSR(PlaneMapToRAM, RA_SELF);        \
  } while (0)

// A signed comparison of two RAM addresses as the 68000 holds them in
// address registers (sign-extended from bit 23).
inline s32 ram_address_order(u32 a) { return (s32)(a << 8) >> 8; }
