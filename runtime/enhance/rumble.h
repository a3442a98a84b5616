// Gamepad rumble driven by the game's sound requests and battle events.
#pragma once

#include "runtime/core/types.h"

int rumble_frame();       // once per frame, before the sound requests are offered
void rumble_after_vint();  // once per frame, right after the vertical interrupt
void rumble_stop();        // both motors off, pending pulses forgotten

// The rumble level: 0 off, 1 light, 2 normal, 3 strong (stored clamped; 0
// or less also stops the motors).
void rumble_set_level(int level);
int rumble_get_level();
// "off", "light", "normal", "strong"; any other level gives "off".
const char* rumble_level_name(int level);
// The motors' strengths (0-1) at time ms, summed from the pending pulses.
void rumble_motors(u64 ms, float* low, float* high);
// Queues a test pulse at the current level (unless off or 32 are pending).
void rumble_test();
