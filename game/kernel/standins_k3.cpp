// Routines of other parts of the game that the maker logo and the title
// reach, until their owners write them. Each stops through the fatal path
// naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

ORBT_STANDIN(0519D2, sub_519D2)                 // field maps: Kosinski art list to VRAM
ORBT_STANDIN(05A79C, DoDMAPlanesLoop)           // event engine
ORBT_STANDIN(05A7AC, VInt_PrepareLoop)          // event engine
