// The screen transition into a battle and the closing steps after it,
// shared by the field's battle routine and the event dispatcher's battle
// start.
#pragma once

#include "game/field/field.h"

// Plays the transition of kind Field_BattleTransition (0 towards white,
// 1 and 2 plane wipes, others the picture stretched), then leaves the field
// for game mode 0x10 with the reload set to keep the objects and the music,
// and ends with a frame wait. Reached only as a tail call.
u32 battle_screen_transition(ORBT_CALLER);
