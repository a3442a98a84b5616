// The game's vertical-blank wait calls orbt_wait_vblank in place of its
// busy loop; that call runs one emulated frame.
#pragma once

void orbt_wait_vblank();

// Tests replace what a frame wait does (a frame-wait double); null restores
// the frame loop.
using frame_wait_fn = void (*)();
void frame_set_wait_override(frame_wait_fn fn);
