// A routine the Wind Storm calls that this build does not have yet: the
// band shake of the 1792 bank. It stops through the fatal path naming
// itself.
#include "runtime/core/recomp.h"

ORBT_STANDIN(028C32, sub_28C32)
