// Routines of later parts of the game that the save format, the title's
// option screen and its sound test call, until their owners write them.
// Each stops through the fatal path naming itself; the owner deletes its
// line.
#include "runtime/core/recomp.h"

ORBT_STANDIN(0447D8, Field_UpdateObjects)          // field object engine
ORBT_STANDIN(04ADC4, loc_4ADC4)                    // field object types: the title's slot cursor
ORBT_STANDIN(044652, InitializeCharStats)          // field menus: starting statistics
ORBT_STANDIN(05CB9E, GetOffsetByID_FE_Delim)       // field menus: string n of a 0xFE list
ORBT_STANDIN(05A71E, DoMapUpdateLoop)              // event engine
ORBT_STANDIN(05A760, DoMapUpdate_DMAPlane_A_Loop)  // event engine
ORBT_STANDIN(078F3E, Cutscene_Ending)              // cutscenes: writes Save_ClearFlag
