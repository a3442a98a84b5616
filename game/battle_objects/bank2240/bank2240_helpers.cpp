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
  place_on_owner();
  return RTS();
}

// Clears the list steppers' frame index and timer and the animation-ended
// flag: Z = 1 when that flag was clear before, N = V = C = 0, X kept.
ORBT_ROUTINE(0334F6, sub_334F6) {
  reset_list_stepper();
  return RTS();
}
