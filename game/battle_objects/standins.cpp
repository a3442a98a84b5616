// Routines of the battle object engine and its common objects that the
// battle engine's routines reach, until the engine is written. Each stops
// through the fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

// The palette objects: their runner and the free-object search.
ORBT_STANDIN(0358BE, Battle_UpdatePaletteObjs)
ORBT_STANDIN(02574C, Battle_LoadPaletteObj)

// The battle objects: their runner and the engine's own free-slot search.
ORBT_STANDIN(036676, Battle_RunObjects)
ORBT_STANDIN(0119AA, LoadBattleObject)

// The cursors of command input.
ORBT_STANDIN(036974, BattleObj_ComdCursor)
ORBT_STANDIN(036A08, BattleObj_EnemyTargetCursor)
ORBT_STANDIN(036A88, BattleObj_AllyTargetCursor)
ORBT_STANDIN(036B02, Battle_UpdateCursor)
