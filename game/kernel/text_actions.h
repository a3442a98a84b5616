// Code F2 n of the message printer, the window contents printer and the
// timed cutscene window: text action n of TextAction_Table.
#pragma once

#include "game/kernel/text_engine.h"
#include "runtime/core/types.h"

// The table's entries; a larger number would read the code after it.
inline constexpr u32 kTextActionCount = 13;

// An action number the table has no entry for: nothing is run and the
// printer goes on. Logged the first time only (the flag is set then).
extern bool text_action_unknown_logged;
void text_action_unknown(u32 n);

// A0 at n: D0 = 2n, the action called with A0 past n and A1 = its own
// address; it leaves A0 past its parameters. Used inside a routine: a call
// that does not come back returns from it.
#define TEXT_ACTION()                                            \
  do {                                                           \
    D0 = rd8(A0++);                                              \
    setw(D0, D0 + D0);                                           \
    if (D0 < 2 * kTextActionCount) {                             \
      A1 = TextAction_Table + sx16(rd16(TextAction_Table + D0)); \
      JSR_TO(A1, RA_SELF);                                       \
    } else {                                                     \
      text_action_unknown(D0 >> 1);                              \
    }                                                            \
  } while (0)
