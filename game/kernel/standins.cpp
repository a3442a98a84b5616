// Routines of other parts of the game that the kernel's routines reach,
// until their owners write them, grouped by owner. Each stops through the
// fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

// The field object types, reached through FieldObjectsJmpTbl.
ORBT_STANDIN(04ADC4, loc_4ADC4)  // the title's slot cursor

// The field menus.
ORBT_STANDIN(044652, InitializeCharStats)  // starting statistics

// Field control.
ORBT_STANDIN(05917C, GetOffsetByID)

// The event engine.
ORBT_STANDIN(05A71E, DoMapUpdateLoop)
ORBT_STANDIN(05A760, DoMapUpdate_DMAPlane_A_Loop)
ORBT_STANDIN(05A79C, DoDMAPlanesLoop)
ORBT_STANDIN(05A7AC, VInt_PrepareLoop)

// The cutscenes.
ORBT_STANDIN(078F3E, Cutscene_Ending)  // writes Save_ClearFlag
