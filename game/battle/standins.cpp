// Routines of other parts of the battle that the battle engine's routines
// reach, until their owners write them, grouped by owner. Each stops
// through the fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

// Party actions and ability launchers: an item action.
ORBT_STANDIN(00AA70, sub_AA70)  // an item action's end

