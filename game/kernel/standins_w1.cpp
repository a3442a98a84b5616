// Kernel routines the window and text routines call that are not part of
// this build yet.
#include "game/routines.h"
#include "runtime/core/recomp.h"

ORBT_STANDIN(041682, DMAPlane_A_VInt)
ORBT_STANDIN(041740, NemDecomp)
ORBT_STANDIN(041C8A, LoadVRAMAddressFromTileNumber)
ORBT_STANDIN(041CBA, PlaneMapToRAM)
ORBT_STANDIN(042120, QueueDMACommands)
