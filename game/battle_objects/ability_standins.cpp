// Routines of the ability animation object's loaders that the technique
// objects call and that are not written yet.
#include "game/battle_objects/battle_objects.h"

ORBT_STANDIN(03CD66, Battle_LoadAbilityAnim)
