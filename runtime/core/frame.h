// One emulated frame: the picture line by line with the horizontal
// interrupt, the hand-over to the host, the vertical interrupt, and the
// frame's audio.
#pragma once

#include "runtime/core/types.h"

// Frames shown since start; only grows.
extern u64 frame_count;
// Frames whose vertical interrupt reached the game (enabled, mask below 6).
extern u64 frame_logical;

// Widescreen, set by the host from the settings: the margin per side in
// pixels (0 = off) and whether field screens are widened too.
extern s32 frame_wide_margin;
extern s32 frame_wide_field;

// The game's vertical-blank wait calls this in place of its busy loop: runs
// one frame while `VInt_Pending` is set.
void orbt_wait_vblank();

// One emulated frame.
void frame_run();

// 1 when this frame's vertical interrupt will reach the game.
int frame_vint_will_fire();

// The sprite builders' horizontal base and limit (widened picture).
u32 orbt_sprite_xbase();
u32 orbt_sprite_xlimit(u32 n);

// Where each frame's signed 16-bit stereo block goes (the host's audio
// output); null drops it.
using frame_audio_fn = void (*)(const s16* pairs, int count);
void frame_set_audio_sink(frame_audio_fn fn);

// Tests replace what a frame wait does (a frame-wait double); null restores
// the frame loop.
using frame_wait_fn = void (*)();
void frame_set_wait_override(frame_wait_fn fn);
