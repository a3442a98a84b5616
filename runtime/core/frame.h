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

// The game's addresses the frame loop works with, handed in at start-up by
// the side that knows the game.
struct FrameGameAddresses {
  // The program counter stacked for both interrupts, inside the game's
  // frame wait; the handlers' returns give it back and nothing compares it.
  u32 interrupt_pc;
  u32 mode;          // RAM word: the game mode (battle and field screens widen)
  u32 vint_pending;  // RAM byte: non-zero while the game waits for its frame
  u32 sound_queue;   // RAM: the four sound request bytes
};
void frame_set_game_addresses(const FrameGameAddresses& addresses);

// What the layers above the core do within a frame, each at its step of
// frame_run; a null member does nothing there.
struct FrameHooks {
  // Before the lines are drawn, with 1 when the view is widened: the
  // presentation hooks of the VDP are set for this frame.
  void (*before_lines)(int widened);
  // After the picture went to the host, before the sound requests.
  void (*after_picture)();
  // Offered each non-zero sound request byte, in address order; non-zero
  // when the request was taken, and the byte is then cleared in RAM so the
  // game's own driver never sees it.
  int (*sound_request)(u8 request);
  // Right after the vertical interrupt.
  void (*after_vint)();
  // Adds the layers' sound to the frame's stereo float block of `frames`
  // frames; non-zero when an addition plays, which switches the mix bus's
  // limiter on for the frame.
  int (*mix)(float* block, int frames);
};
void frame_set_hooks(const FrameHooks& hooks);

// Where each frame's signed 16-bit stereo block goes (the host's audio
// output); null drops it.
using frame_audio_fn = void (*)(const s16* pairs, int count);
void frame_set_audio_sink(frame_audio_fn fn);

// Tests replace what a frame wait does (a frame-wait double); null restores
// the frame loop.
using frame_wait_fn = void (*)();
void frame_set_wait_override(frame_wait_fn fn);
frame_wait_fn frame_get_wait_override();
