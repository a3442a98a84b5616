// The combination controllers' shared pieces that another change writes:
// each stops through the fatal path naming itself until then.
#include "runtime/core/recomp.h"

ORBT_STANDIN(03ED32, sub_3ED32)
ORBT_STANDIN(03FE66, sub_3FE66)
ORBT_STANDIN(03FEBE, sub_3FEBE)
ORBT_STANDIN(03FEC4, sub_3FEC4)
ORBT_STANDIN(03FED8, sub_3FED8)
ORBT_STANDIN(03FEDE, sub_3FEDE)
ORBT_STANDIN(03FEFE, sub_3FEFE)
ORBT_STANDIN(03FF16, sub_3FF16)
