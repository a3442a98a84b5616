// Finding a string by its number in a list of strings that each end with
// the byte 0xFF: in the map's Dialogue_Bank or in any other such list.
// Only the number's low byte counts; the callers (the text engine, the
// window printer, the title, the event engine) rely on D0's low word
// coming back 0 with Z set.
#include "game/field/field.h"

namespace {

// A0 = the list; passes D0.b strings. D0.w ends 0 with Z set and N, V, C
// clear (the count runs down to 0); D0's high word is kept.
u32 skip_strings() {
  setw(D0, D0 & 0xFF);
  flags_move16(D0);
  if (m68k.Z) return RTS();
  do {
    while (rd8(A0) != 0xFF) A0 += 1;
    A0 += 1;
    setb(D0, SUB8(D0, 1));
  } while (!m68k.Z);
  return RTS();
}

}  // namespace

// D0.b = n: A0 = string n of Dialogue_Bank.
ORBT_ROUTINE(059164, GetDialogueByID) {
  A0 = Dialogue_Bank;
  return skip_strings();
}

// A0 = a string list, D0.b = n: A0 = string n of it (unchanged for n = 0).
ORBT_ROUTINE(05917C, GetOffsetByID) { return skip_strings(); }
