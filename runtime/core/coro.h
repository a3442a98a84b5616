// The game coroutine's stack and the switch between the host's stack and
// the game's. The switch is the only non-portable code of the port
// (coro_switch_*.S).
#pragma once

#include <cstddef>

#include "runtime/core/types.h"

struct CoroStack {
  u8* base;     // lowest usable byte
  size_t size;  // bytes, whole pages
};

// Maps a zero-filled stack of `size` bytes (rounded up to pages) with an
// inaccessible guard page directly below it. Returns 1, or 0 on failure.
int coro_stack_new(CoroStack* stack, size_t size);

// Unmaps a stack made by coro_stack_new.
void coro_stack_free(CoroStack* stack);

// Lays out a first context at the stack's top so that switching to the
// returned stack pointer enters coro_start(fn, arg).
void* coro_prepare(const CoroStack* stack, void (*fn)(void*), void* arg);

extern "C" {
// Saves the callee-saved registers on the current stack, stores the stack
// pointer in *save, switches to `to` and restores that side's registers.
void coro_switch(void** save, void* to);
// First code on a new stack: runs fn(arg); traps if it ever returns.
[[noreturn]] void coro_start(void (*fn)(void*), void* arg);
}
