// The ability-name window's closing, which the ability uses' closing steps
// run as part of their own routines.
#pragma once

#include "game/battle/battle.h"

// One closing step a frame of the ability-name window of the fighter at
// A4: the rows under it put back, the window a size step smaller; once
// closed its continuation moves the fighter's step on. Reached only as a
// tail call: `return close_ability_name_window(SELF);`.
u32 close_ability_name_window(ORBT_CALLER);
