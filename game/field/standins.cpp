// Routines of other parts of the game that the field's routines reach (the
// object types and slot routines through their jump tables among them),
// until their owners write them, grouped by owner. Each stops through the
// fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

// What the map load reaches.
// The field routines of FieldRoutineTbl: the system window,
// the event engine and the town services.
ORBT_STANDIN(06638A, FieldRoutine_PlaceName)
ORBT_STANDIN(066B10, FieldRoutine_ItemFound)

// The town services: the buy list's length (the shop's list kept).
ORBT_STANDIN(0658F6, sub_658F6)
