// The three software traps every part of the game uses for clearing,
// copying and jump-table calls, the halt and the do-nothing exception
// return.
#include "runtime/core/recomp.h"

// TRAP #0: D7.w + 1 longs of zero upward from A0. Returns D0 = 0, A0 past
// the last long, D7.w = 0xFFFF. The caller's flags come back with the RTE.
ORBT_ROUTINE(000202, Trap00Exception) {
  D0 = 0;
  do {
    wr32(A0, D0);
    A0 += 4;
  } while (DBF(D7));
  return RTE();
}

// TRAP #1: copies D7.w + 1 words from A0 upward to A1 upward, one word at a
// time (an overlapping copy to a higher address repeats the first words).
ORBT_ROUTINE(00020C, Trap01Exception) {
  do {
    wr16(A1, rd16(A0));
    A0 += 2;
    A1 += 2;
  } while (DBF(D7));
  return RTE();
}

// TRAP #2: calls entry D0.w of the table of signed word offsets at A0. The
// routine starts with A0 = its own address and D0.w doubled.
ORBT_ROUTINE(000216, Trap02Exception) {
  setw(D0, D0 + D0);
  A0 += sx16(rd16(A0 + sx16(D0)));
  JSR_TO(A0, RA_SELF);
  return RTE();
}

// The game's halt, right after the cartridge header: exception vectors the
// game does not expect and searches that run out end here. The cartridge
// loops on the spot for ever; here that would only freeze the window, so
// the game stops through the fatal path with a report instead.
ORBT_ROUTINE(000200, EndOfHeader) {
  m68k_fatal("the game stopped at its halt (EndOfHeader): an exception it does not handle, "
             "or a search through its data that ran out",
             SELF, 0);
}

// The return of exception vectors the game ignores.
ORBT_ROUTINE(000214, loc_214) { return RTE(); }
