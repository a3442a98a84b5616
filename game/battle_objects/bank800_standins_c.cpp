// Routines of bank 800 that the posed enemy's and the caster's attack
// objects call but that this build does not have yet: the set-up from the
// owner, the animation reset, and the posed enemy's hold and rest-pose
// transfers. Each stops through the fatal path naming itself.
#include "runtime/core/recomp.h"

ORBT_STANDIN(020670, sub_20670)
ORBT_STANDIN(020692, sub_20692)
ORBT_STANDIN(022BA2, sub_22BA2)
ORBT_STANDIN(022BBC, sub_22BBC)
