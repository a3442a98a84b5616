// Rumble's pulse shapes: the vibration each sound effect and each battle
// event produces.
#pragma once

#include "runtime/core/types.h"

// A pulse: the two motors' strengths (0-1) and its envelope in
// milliseconds (wait, rise, full strength, fade).
struct rumble_shape {
  float low, high;
  u16 delay, attack, hold, release;
};

// The pulses of one sound effect; a shape whose hold and release are both 0
// ends the list.
struct rumble_sound {
  u8 id;
  const char* name;
  rumble_shape pulses[3];
};

inline constexpr int RUMBLE_SOUND_COUNT = 21;
extern const rumble_sound SOUNDS[RUMBLE_SOUND_COUNT];

// The sound's record, or null when it does not rumble.
const rumble_sound* rumble_sound_for(u8 id);

extern const rumble_shape SAMPLE;      // the test pulse
extern const rumble_shape CRITICAL;    // a critical hit, either side
extern const rumble_shape ENEMY_HIT;   // enemies hit
extern const rumble_shape PARTY_HIT;   // party members hit
extern const rumble_shape PARTY_DOWN;  // a party member falls
extern const rumble_shape BOSS_DOWN;   // a boss enemy falls
