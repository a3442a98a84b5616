// The game coroutine's stack and the switch between the host's stack and
// the game's. The switch is the only non-portable code of the port
// (coro_switch_*.S).
//
// Under the address sanitizer (a build with -fsanitize=address, see
// scripts/sanitize.sh; ORBT_ASAN is 1) the sanitizer is told what this
// code does to stacks: each switch is announced as a fiber switch, the
// frames a coroutine abandons or a copy overwrites lose their redzones, and
// the deliberate raw copy of a stack is not checked. In every other build
// that code is not compiled: the switch is the assembly routine itself and
// the copies are plain memcpy.
#pragma once

#include <cstddef>
#include <cstring>

#include "runtime/core/types.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORBT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBT_ASAN 1
#endif
#endif
#ifndef ORBT_ASAN
#define ORBT_ASAN 0
#endif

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
// The switch proper: saves the callee-saved registers on the current
// stack, stores the stack pointer in *save, switches to `to` and restores
// that side's registers.
void coro_switch_asm(void** save, void* to);
// First code on a new stack: runs fn(arg); traps if it ever returns.
[[noreturn]] void coro_start(void (*fn)(void*), void* arg);
}

#if ORBT_ASAN
// coro_switch_asm announced to the sanitizer as a switch to the stack that
// holds `to` (a stack made by coro_stack_new, else the thread's own).
void coro_switch(void** save, void* to);
// Marks the bytes [lo, hi) of a stack as holding no frames.
void coro_forget_frames(const void* lo, const void* hi);
// Copies n bytes of a switched-out stack, its frames' redzones included,
// without the sanitizer's checks.
void coro_copy_stack(void* dst, const void* src, size_t n);
#else
inline void coro_switch(void** save, void* to) { coro_switch_asm(save, to); }
inline void coro_forget_frames(const void*, const void*) {}
inline void coro_copy_stack(void* dst, const void* src, size_t n) { std::memcpy(dst, src, n); }
#endif
