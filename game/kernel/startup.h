// Restarting the game without a reset.
#pragma once

#include "runtime/core/types.h"

// What the title's restart, the sound test's exit, the field's game over and
// the end of the ending do: the stack pointer becomes 0xFFFF4FF0 and the
// start-up continues at its restart point (Startup_Restart), which clears
// RAM below 0xFFFF00 and begins again at the maker logo. Never returns.
// A routine ends with `return restart_game();`.
u32 restart_game();
