// The battle's palette steps that the technique objects call and that are
// not written yet.
#include "game/battle_objects/battle_objects.h"

ORBT_STANDIN(27E1E0, sub_27E1E0)  // colours one step toward Palette_Target
ORBT_STANDIN(27E238, sub_27E238)  // colours one step darker
