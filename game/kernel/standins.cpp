// Routines of other parts of the game that the kernel's routines reach,
// until their owners write them, grouped by owner. Each stops through the
// fatal path naming itself; the owner deletes its line.
#include "runtime/core/recomp.h"
