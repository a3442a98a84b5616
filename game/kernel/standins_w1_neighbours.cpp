// Routines of later parts of the game that the window and text routines
// call, not part of this build yet. The owner of each is named.
#include "game/routines.h"
#include "runtime/core/recomp.h"

ORBT_STANDIN(0447FE, Field_BuildSprites)  // field object engine
ORBT_STANDIN(044954, Field_LoadSprites)   // field object engine
ORBT_STANDIN(04AA9C, loc_4AA9C)           // field object types: the page-wait arrow
ORBT_STANDIN(04AAA0, loc_4AAA0)           // field object types: the menu cursor
ORBT_STANDIN(057624, EventFlags_Test)     // field control
ORBT_STANDIN(05917C, GetOffsetByID)       // field control
