// Gamepad rumble driven by the game's sound requests and battle events.
// The module keeps a list of pending vibration pulses; the host asks for
// the two motors' strengths whenever it drives the gamepad.
#pragma once

#include "runtime/core/types.h"

void rumble_frame();       // once per frame, before the sound requests are offered
void rumble_after_vint();  // once per frame, right after the vertical interrupt
void rumble_stop();        // pending pulses forgotten: both motors fall to 0

// The rumble level: 0 off, 1 light, 2 normal, 3 strong (stored clamped; 0
// or less also forgets the pending pulses).
void rumble_set_level(int level);
int rumble_get_level();
// "off", "light", "normal", "strong"; any other level gives "off".
const char* rumble_level_name(int level);
// The motors' strengths (0-1, already scaled by the level) at host time ms;
// pulses start counting at the first call after they were added, and
// finished ones are dropped.
void rumble_motors(u64 ms, float* low, float* high);
// Queues a test pulse at the current level (unless off or 32 are pending).
void rumble_test();
// Pulses waiting or playing (for tests and the host's checks).
int rumble_pending();
