// Stand-ins for the head helpers of the 2240 range, which the attack
// objects of the range call and which this build does not have yet.
#include "game/battle_objects/battle_objects.h"

ORBT_STANDIN(0334D0, sub_334D0)  // placed on the owner, state word cleared
ORBT_STANDIN(0334F6, sub_334F6)  // the list steppers' state cleared
ORBT_STANDIN(033FA6, sub_33FA6)  // Zuv's full body drawn back
