// Routines of later parts of the game that the text actions call, not part
// of this build yet. The owner of each is named.
#include "game/routines.h"
#include "runtime/core/recomp.h"

ORBT_STANDIN(053F14, loc_53F14)         // field maps: the map palette load
ORBT_STANDIN(057666, EventFlags_Set)    // field control
ORBT_STANDIN(058608, Pal_IncreaseTone)  // field control
ORBT_STANDIN(058666, loc_58666)         // field control: the tone step back
ORBT_STANDIN(05B2BE, loc_5B2BE)         // event engine: the red alarm tint
ORBT_STANDIN(05B30E, loc_5B30E)         // event engine: the tint undone
