// Routines of bank 800 that the posed enemy's attack objects call but that
// this build does not have yet: the posed enemy's hold and rest-pose
// transfers. Each stops through the fatal path naming itself.
#include "runtime/core/recomp.h"

ORBT_STANDIN(022BA2, sub_22BA2)
ORBT_STANDIN(022BBC, sub_22BBC)
