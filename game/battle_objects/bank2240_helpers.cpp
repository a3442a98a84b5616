// The helpers at the head of the 2240 range's objects, which every attack
// object of the range calls: placing an object on its owner, clearing a
// list stepper's state, and the empty routine.
#include "game/battle_objects/battle_objects.h"

// The routine of a type code without behaviour: the object keeps its slot
// and is never initialised.
ORBT_ROUTINE(0334CE, BattleObj_SnowMoleAtkChild) { return RTS(); }

// Places the object at A4 on its owner (+ 0x3C): Y 0xD8, the owner's X,
// its sprite tiles and palette byte; byte + 4 and the state word cleared.
// A1 = the owner; flags of the clear (N = V = C = 0, Z = 1), X kept.
ORBT_ROUTINE(0334D0, sub_334D0) {
  A1 = rd32(A4 + BattleObj_Owner);
  wr16(A4 + BattleObj_Y, BattleObj_FloorY);
  wr16(A4 + BattleObj_X, rd16(A1 + Fighter_X));
  wr16(A4 + BattleObj_Vram, rd16(A1 + Fighter_KindVram));
  wr8(A4 + BattleObj_TileHigh, rd8(A1 + Fighter_PaletteByte));
  wr8(A4 + 0x04, 0);
  wr16(A4 + BattleObj_State, 0);
  flags_move16(0);
  return RTS();
}

// Clears the list steppers' frame index and timer and the animation-ended
// flag: Z = 1 when that flag was clear before, N = V = C = 0, X kept.
ORBT_ROUTINE(0334F6, sub_334F6) {
  wr8(A4 + BattleObj_ListFrame, 0);
  wr8(A4 + BattleObj_FrameTimer, 0);
  flags_move8(0);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
  return RTS();
}
