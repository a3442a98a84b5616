// The steps the ripple wave attack and the palette-step attacks of bank
// 2072 share: their state word and progress bits (+ 4), the ten-frame
// delay they open with, the hold of the owner's first sprite piece once
// it shows its first frame, and the end of the attack once the hit flow
// is over.
#pragma once

#include "game/battle_objects/battle_objects.h"

namespace b2072_attack {

inline u16 state() { return rd16(A4 + BattleObj_State); }
inline bool progress_bit(u32 bit) { return (rd8(A4 + BattleObj_Progress) >> bit & 1) != 0; }
// The byte at addr `by` up: its new value.
inline u8 add_byte(u32 addr, u8 by) {
  u8 v = (u8)(rd8(addr) + by);
  wr8(addr, v);
  return v;
}

// State 0: the count (+ 0x11) one up; at 10 it starts again and state 4
// follows. The object's first run counts as the first of the ten frames.
inline void ten_frame_delay() {
  if (add_byte(A4 + BattleObj_FrameTimer, 1) == 10) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr16(A4 + BattleObj_State, 4);
  }
}

// A1 = the owner's (+ 0x3C) first sprite piece. When it shows its first
// frame it is held (its routine leaves its pose alone) and the answer is
// true; otherwise nothing changes.
inline bool hold_first_piece() {
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A1 + Fighter_FirstSprite);
  if (rd8(A1 + AnimSlot_Frame) != 0) return false;
  bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  return true;
}

// The last step of these attacks: the owner's first sprite piece let go
// (A1 = the piece), the object's slot freed, the turn handed back to the
// turn flow, the flip and priority bits of + 2 cleared.
inline void end_with_piece_released() {
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A1 + Fighter_FirstSprite);
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, BattleRoutine_TurnFlow);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
}

}  // namespace b2072_attack
