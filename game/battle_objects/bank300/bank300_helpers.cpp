// The helper at the head of the 300 range's objects: every attack object of
// the range resets its list stepper through it before it starts a new
// frame list.
#include "game/battle_objects/battle_objects.h"

// Clears the list steppers' frame index and timer and the animation-ended
// flag: Z = 1 when that flag was clear before, N = V = C = 0, X kept.
ORBT_ROUTINE(015E1C, sub_15E1C) {
  reset_list_stepper();
  return RTS();
}
