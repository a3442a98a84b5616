// Routines of the 1792 bank's helper families that the attack objects here
// call and that this build does not have yet: placing on the owner, the
// script state cleared, the body pieces and blocks erased, and the party
// fan-out action. Each stops through the fatal path naming itself.
#include "runtime/core/recomp.h"

ORBT_STANDIN(026FD8, BattleObj_InitFromParent)
ORBT_STANDIN(026FFE, BattleObj_ClearAnimFlags)
ORBT_STANDIN(02753A, sub_2753A)
ORBT_STANDIN(028468, sub_28468)
ORBT_STANDIN(028494, sub_28494)
ORBT_STANDIN(02B598, sub_2B598)
