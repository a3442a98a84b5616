// What the entries of MapUpdateJmpTbl share. Each entry is called by
// RunMapUpdates with A0 at the next byte of the map's update list (no entry
// reads it) and returns D0 = 0 with Z set; an entry that uses A0 saves and
// restores it. Entries may change D1, D2, D7 and A1-A4 (entry 50 also D4,
// which the walker restores) and keep D3, D5, D6, A5 and A6.
#pragma once

#include "game/field/field.h"

// The end of every entry: D0 = 0 (Z set, N, V and C clear) and return.
inline u32 map_update_end() {
  D0 = 0;
  flags_move32(D0);
  return RTS();
}

// Palette_Buf's colour word at byte offset `at` (32 bytes a line).
inline u32 map_colour(u32 at) { return Palette_Buf + at; }
