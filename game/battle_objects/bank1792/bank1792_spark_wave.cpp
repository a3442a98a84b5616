// The double spark wave of the 8 x 10-cell enemy: the slow take-over of
// its body, then two waves of type-788 sparks on every member standing
// (the second with the members' reaction), the party's hit handshake and
// the body given back.
#include "game/battle_objects/bank1792/bank1792_party_steps.h"

// The first wave over every member standing, the second four frames later
// striking them for 34 frames; once the first wave's last spark has ended
// (or none was made), the hand-over.
ORBT_ROUTINE(02B23C, sub_2B23C) {
  PARTY_SLOW_ATTACK(party_two_waves_step, SparkWave_StateTbl);
}
