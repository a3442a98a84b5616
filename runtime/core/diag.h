// The emulated machine's side of a crash or hang report.
#pragma once

#include <cstddef>

#include "runtime/core/types.h"

// Top of the 68000 supervisor stack (the cartridge's initial stack
// pointer); the stack scan never looks at or above it.
extern u32 diag_stack_top;
// The RAM address of the game's mode word, which the report shows; handed
// in at start-up by the side that knows the game.
extern u32 diag_game_mode;

// Writes the report (message, failing routine and offset, registers, status,
// game mode, call chain) into buf, never more than size bytes with the
// terminating zero.
void diag_report(char* buf, size_t size, const char* message, u32 address, u32 value);

// Up to max return addresses found on the 68000 stack, innermost first.
int diag_callstack(u32* out, int max);

// The label of the routine holding addr (the greatest table entry at or
// below it) and the offset into it; "?" and 0 when there is none.
const char* diag_routine_at(u32 addr, u32* offset);
