// Routines of other parts of the game that the field's routines reach (the
// object types and slot routines through their jump tables among them),
// until their owners write them, grouped by owner. Each stops through the
// fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

// What the map load reaches.
// The field routines of FieldRoutineTbl: field control, the field menus,
// the event engine and the town services.
ORBT_STANDIN(05770E, FieldRoutine_Controls)
ORBT_STANDIN(057B32, FieldRoutine_Menu)
ORBT_STANDIN(0587C2, FieldRoutine_Interaction)
ORBT_STANDIN(058424, FieldRoutine_Battle)
ORBT_STANDIN(05918E, FieldRoutine_Settings)
ORBT_STANDIN(05A264, FieldRoutine_Event)
ORBT_STANDIN(065D44, FieldRoutine_Shop)
ORBT_STANDIN(06638A, FieldRoutine_PlaceName)
ORBT_STANDIN(066658, FieldRoutine_WorldMap)
ORBT_STANDIN(066B10, FieldRoutine_ItemFound)

// Field object types, second half: FieldObjectsJmpTbl entries 128-221.
ORBT_STANDIN(04AC6C, loc_4AC6C)
ORBT_STANDIN(04AC70, loc_4AC70)
ORBT_STANDIN(04AC74, loc_4AC74)
ORBT_STANDIN(04AC78, loc_4AC78)
ORBT_STANDIN(04AC7C, loc_4AC7C)
ORBT_STANDIN(04AC80, loc_4AC80)
ORBT_STANDIN(04AC84, loc_4AC84)
ORBT_STANDIN(04AC88, loc_4AC88)
ORBT_STANDIN(04AC8C, loc_4AC8C)
ORBT_STANDIN(04AC90, loc_4AC90)
ORBT_STANDIN(04AC94, loc_4AC94)
ORBT_STANDIN(04AC98, loc_4AC98)
ORBT_STANDIN(04AC9C, loc_4AC9C)
ORBT_STANDIN(04ACA0, loc_4ACA0)
ORBT_STANDIN(04ACA4, loc_4ACA4)
ORBT_STANDIN(04ACA8, loc_4ACA8)
ORBT_STANDIN(04ACAC, loc_4ACAC)
ORBT_STANDIN(04ACB0, loc_4ACB0)
ORBT_STANDIN(04ACB4, loc_4ACB4)
ORBT_STANDIN(04ACB8, loc_4ACB8)
ORBT_STANDIN(04ACBC, loc_4ACBC)
ORBT_STANDIN(04ACC0, loc_4ACC0)
ORBT_STANDIN(04ACC4, loc_4ACC4)
ORBT_STANDIN(04ACC8, loc_4ACC8)
ORBT_STANDIN(04ACCC, loc_4ACCC)
ORBT_STANDIN(04ACD0, loc_4ACD0)
ORBT_STANDIN(04ACD4, loc_4ACD4)
ORBT_STANDIN(04ACD8, loc_4ACD8)
ORBT_STANDIN(04ADC8, loc_4ADC8)
ORBT_STANDIN(04ADCC, loc_4ADCC)
ORBT_STANDIN(04ADD0, loc_4ADD0)
ORBT_STANDIN(04ADD4, loc_4ADD4)
ORBT_STANDIN(04ADD8, loc_4ADD8)
ORBT_STANDIN(04ADDC, loc_4ADDC)
ORBT_STANDIN(04ADE0, loc_4ADE0)

// The battle enemy-sprite slot routines (Battle_EnemySpritesJmpTbl).
ORBT_STANDIN(04AE08, loc_4AE08)
ORBT_STANDIN(04AE0E, loc_4AE0E)
ORBT_STANDIN(04AE14, loc_4AE14)
ORBT_STANDIN(04AE1A, loc_4AE1A)
