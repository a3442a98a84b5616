// Routines of other parts of the game that the field's routines reach (the
// object types and slot routines through their jump tables among them),
// until their owners write them, grouped by owner. Each stops through the
// fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"

// What the map load reaches.
// The field routines of FieldRoutineTbl: the system window,
// the event engine and the town services.
ORBT_STANDIN(066658, FieldRoutine_WorldMap)

