// Entry n of a list of texts, each ended by a delimiter byte (0xFE for
// names and descriptions, 0xFF for some others): found by counting n
// delimiters from the list's start. There is no bound; callers pass the
// numbers of existing entries.
#include "game/field/field.h"

namespace {

// A0 = the list, D0.b = n: A0 = the first byte after the n-th delimiter
// (the list's start for n = 0, read nothing). D0's low word ends 0, its
// high word and D1 are kept.
u32 entry_by_delimiter(u8 delimiter) {
  PUSH32(D1);
  setw(D0, D0 & 0x00FF);
  setw(D1, delimiter);
  if ((D0 & 0xFFFF) != 0) {
    do {
      if (rd8(A0) == (u8)D1) setw(D0, D0 - 1);
      A0 += 1;
    } while ((D0 & 0xFFFF) != 0);
  }
  D1 = POP32();
  return RTS();
}

}  // namespace

ORBT_ROUTINE(05CB96, GetOffsetByID_FF_Delim) { return entry_by_delimiter(0xFF); }

ORBT_ROUTINE(05CB9E, GetOffsetByID_FE_Delim) { return entry_by_delimiter(0xFE); }
