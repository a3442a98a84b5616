// Kernel routines of the frame wait and the display switches that the fades
// call, until their own files arrive.
#include "game/routines.h"
#include "runtime/core/recomp.h"

ORBT_STANDIN(04204C, VInt_Prepare)
ORBT_STANDIN(04222E, VDP_EnableDisplay)
ORBT_STANDIN(04227C, ClearSpriteTableBuf)
