// Kernel routines written alongside this part (random numbers), until they
// land. Each stops through the fatal path naming itself.
#include "runtime/core/recomp.h"

ORBT_STANDIN(04236C, sub_4236C)
