// Routines of other parts of the game that the start-up, the main loop and
// the vertical interrupt reach, until their owners write them. Each stops
// through the fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

// The field maps (game modes 0x08 and 0x0C).
ORBT_STANDIN(051790, GameMode_LoadFieldMap)
ORBT_STANDIN(05199A, GameMode_Field)

// The battle engine (game modes 0x10, 0x14 and the unused 0x18).
ORBT_STANDIN(006902, GameMode_LoadBattle)
ORBT_STANDIN(00093A, GameMode_Battle)
ORBT_STANDIN(000AC2, GameMode_JmpToVInt_Prepare)
