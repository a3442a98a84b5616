// Vehicle attack routines that the heads here call, not written yet.
#include "runtime/core/recomp.h"

ORBT_STANDIN(04035A, sub_4035A)  // the launch flash object
ORBT_STANDIN(0407AC, sub_407AC)  // the enemies near a column struck
