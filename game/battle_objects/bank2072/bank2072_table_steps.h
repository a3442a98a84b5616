// Steps the hidden sequences of bank 2072 share.
#pragma once

#include "game/battle_objects/battle_objects.h"

// The state step through a cartridge table of signed word offsets: D0.w
// = the state word (+ 0x14), then its entry (flags from it); the routine
// at the table's address plus the entry is reached by a jump, so its
// return ends the object's step.
inline u32 word_table_step(u32 table) {
  setw(D0, rd16(A4 + BattleObj_State));
  setw(D0, rd16(table + sx16(D0)));
  flags_move16(D0);
  return m68k_call(table + sx16(D0));
}
