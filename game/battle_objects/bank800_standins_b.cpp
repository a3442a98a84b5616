// Bank 800's own helpers that its skill, volley and strike attacks call
// and that this build does not have yet: the placing on the owner, the
// animation reset, two body blankers and the second posed enemy's body
// map reload. Each stops through the fatal path naming itself.
#include "runtime/core/recomp.h"

ORBT_STANDIN(020670, sub_20670)
ORBT_STANDIN(020692, sub_20692)
ORBT_STANDIN(020E1E, sub_20E1E)
ORBT_STANDIN(021018, sub_21018)
ORBT_STANDIN(022F60, sub_22F60)
