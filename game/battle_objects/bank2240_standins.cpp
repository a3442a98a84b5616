// Routines the mole and owl attacks call that this build does not have
// yet: bank 2240's placing and clearing helpers, and the band shake of
// the 1792 bank. Each stops through the fatal path naming itself.
#include "runtime/core/recomp.h"

ORBT_STANDIN(0334D0, sub_334D0)
ORBT_STANDIN(0334F6, sub_334F6)
ORBT_STANDIN(028C32, sub_28C32)
