// The game coroutine and the host loop. The game runs on a stack of its
// own and switches to the host once per frame; the host does its frame's
// work and switches back.
#pragma once

#include <cstddef>

#include "runtime/core/routine_table.h"
#include "runtime/core/types.h"

// The rewind clock: frames whose vertical interrupt reaches the game.
extern u64 game_frame;

// The host's per-frame work (events, input, presentation, pacing). The host
// shell installs platform_frame; tests install their own.
using game_platform_frame_fn = void (*)(const u32* pixels, int width, int height);
void game_set_platform_frame(game_platform_frame_fn fn);
// The host frame in place (a built-in one that does nothing when none
// was set); for tests that check none was left behind.
game_platform_frame_fn game_get_platform_frame();

// Makes the game stack and coroutine, starts `entry` on it and runs the host
// loop. Returns only after game_stop_after_frame() was called.
void game_run(void (*entry)());

// Called by the frame loop with the finished picture; returns when the host
// has done its frame's work (possibly into a restored snapshot's frame).
void game_show_frame(const u32* pixels, int width, int height);

// Abandons every native frame of the game and continues with `fn` at the
// base of the game's stack (the game's restart without a reset). Without an
// own stack the current frames are left by a long jump to the runner.
[[noreturn]] void game_restart_at(m68k_func* fn);

// True while the game runs on its own stack.
bool game_on_own_stack();

// Lets game_run return after the current host frame (tests, and the
// shell's orderly exit).
void game_stop_after_frame();

// Bytes of the game stack in use below its top at the caller's frame (0
// when not on the game stack); for checking that restarts stay flat.
size_t game_stack_used();

// ---- used by the rewind module ----------------------------------------------
// The game's saved stack pointer while the host runs, and the top of the
// game stack.
void* game_saved_sp();
void game_set_saved_sp(void* sp);
u8* game_stack_top();
