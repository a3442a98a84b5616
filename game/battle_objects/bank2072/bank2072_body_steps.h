// Steps the body pictures, the body-piece attack and the mirrored party
// attacks of bank 2072 share: the owner's sprite pieces they hold, and the
// run of a list of body pieces.
#pragma once

#include "game/battle_objects/body_attack_steps.h"

namespace bank2072_body {

// The owner's (+ 0x3C) sprite piece n (0 = the first), 32 bytes apart.
inline u32 owner_piece(u32 n) { return body_attack::owner_sprite() + AnimSlot_Size * n; }

// The object's state word moved on by `by`.
inline void add_state(u16 by) {
  wr16(A4 + BattleObj_State, (u16)(rd16(A4 + BattleObj_State) + by));
}

// The body pieces of the `count` Battle_BodyPieceRect records at
// `records` blanked, the last record first: D6.w counts down from
// count - 1 (a dbf loop, ending at 0xFFFF) and A3 is set to the list
// again before each record, since F_025246 moves it past the record.
inline u32 blank_piece_list(ORBT_CALLER, u32 records, u16 count) {
  setw(D6, (u16)(count - 1));
  do {
    A3 = records;
    JSR(F_025246, RA_SELF);  // piece D6.w blanked
  } while (DBF(D6));
  return RTS();
}

}  // namespace bank2072_body
