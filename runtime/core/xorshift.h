// The port's one pseudo-random generator: xorshift32 with the shifts
// (13, 17, 5). Effects, noise and the start screen's sky each keep their own
// state and seed and read a draw in their own way; the steps are the same.
#pragma once

#include "runtime/core/types.h"

// One step: advances the state and returns the new state (a nonzero state
// never becomes 0).
inline u32 xorshift32(u32& state) {
  u32 x = state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state = x;
  return x;
}

// A draw read from its low 24 bits as a value in [0, 1).
inline float xorshift32_low_unit(u32 draw) { return (float)(draw & 0xFFFFFF) / 16777216.0f; }
