// The host's work once per emulated frame: events, the pause and menu
// loop, the pad byte, presentation, the save-memory flush and pacing.
#pragma once

#include "runtime/core/types.h"

// The console's frame period at 59.92 frames a second, and the lag after
// which pacing gives up catching up (four periods).
inline constexpr u64 FRAME_PERIOD_NS = 16688154;
inline constexpr u64 FRAME_GIVE_UP_NS = 66752617;

// Set while the button that closed the menu is still down: the game sees
// no buttons until everything is let go.
extern u8 release_latch;
// 1 when the last input came from the gamepad.
extern u8 last_input_gamepad;
// This frame runs fast-forward (the test window, the key or the button);
// read by the audio output.
extern bool host_fast_forward;
// A short note shown at the top left until note_until (ms).
extern char note_text[64];
extern u64 note_until;

// The frame loop's hand-over (installed with game_set_platform_frame).
void platform_frame(const u32* pixels, int width, int height);

// Advances the deadline for a frame ending at now and returns how long to
// sleep (0 = none). Fast-forward, and a lag of four periods or more, put
// the deadline at now.
u64 pacing_step(u64* deadline, u64 now, bool fast_forward);

// Whether fast-forward holds at this frame.
bool host_fast_forward_held();

// Builds the pad byte from keys, buttons, the stick, the touch overlay, the
// test keys and the enhancements' filters, and stores it in bus_pad[0].
void host_pad_update();

// A rewind request (rewind key, button, test frame, pause menu) with a note
// when it is refused.
void rewind_now();

// Sends the motors' current strengths to the gamepad.
void rumble_output();

// The left stick's direction latch for menu navigation (x, y).
extern int stick_latch[2];
