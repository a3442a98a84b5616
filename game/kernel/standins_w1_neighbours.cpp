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

// Text actions, reached through TextAction_Table (text actions and panels).
ORBT_STANDIN(06A56A, TextAction_LoadPanel)
ORBT_STANDIN(06A58E, TextAction_DestroyLastPanel)
ORBT_STANDIN(06A5AA, TextAction_DestroyAllPanels)
ORBT_STANDIN(06A5CE, TextAction_LoadSound)
ORBT_STANDIN(06A5E4, TextAction_LoadSound2)
ORBT_STANDIN(06A5F2, TextAction_Null)
ORBT_STANDIN(06A5FC, TextAction_UpdatePalette)
ORBT_STANDIN(06A616, TextAction_ZuvEyesRed)
ORBT_STANDIN(06A6AC, TextAction_PauseMusic)
ORBT_STANDIN(06A6C0, TextAction_ResumeMusic)
ORBT_STANDIN(06A6D4, TextAction_SabotageAlarmRedPal)
ORBT_STANDIN(06A756, TextAction_SetEventFlag)
ORBT_STANDIN(06A76C, TextAction_DovavaruBroken)
