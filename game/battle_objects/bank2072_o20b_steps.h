// The steps the ripple wave attack and the palette-step attacks of bank
// 2072 share: the hold of the owner's first sprite piece once it shows its
// first frame, and the end of the attack once the hit flow is over.
#pragma once

#include "game/battle_objects/battle_objects.h"

// A1 = the owner's (+ 0x3C) first sprite piece. When it shows its first
// frame it is held (its routine leaves its pose alone) and the answer is
// true; otherwise nothing changes.
inline bool b2072_hold_first_piece() {
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A1 + Fighter_FirstSprite);
  if (rd8(A1 + AnimSlot_Frame) != 0) return false;
  bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  return true;
}

// The last step of these attacks: the owner's first sprite piece let go
// (A1 = the piece), the object's slot freed, the turn handed back to the
// turn flow, the flip and priority bits of + 2 cleared.
inline void b2072_release_and_end() {
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A1 + Fighter_FirstSprite);
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, BattleRoutine_TurnFlow);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
}
