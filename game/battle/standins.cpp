// Routines of other parts of the battle that the battle engine's routines
// reach, until their owners write them, grouped by owner. Each stops
// through the fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

// Party actions and ability launchers: a routine of the vehicle's fighter
// class.
ORBT_STANDIN(00B20A, sub_B20A)  // the vehicle uses a skill

