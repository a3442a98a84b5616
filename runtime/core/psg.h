// The PSG: three square-wave tones and a noise channel, stepped at the Z80
// clock / 16.
#pragma once

#include "runtime/core/types.h"

struct PsgState {
  u16 period[3];     // 10-bit tone periods
  s16 counter[4];    // tones 0-2 and noise
  u8 flip[4];        // tone outputs and the noise divider
  u8 atten[4];       // 0 loudest - 15 silent
  u8 noise;          // bit 2 white noise, bits 1-0 rate
  u16 shift;         // noise shift register
  u8 latch;          // channel * 2 + 1 for attenuation, + 0 for tone/noise data
};

// Power-on state: periods, flip-flops and latch 0, counters 1,
// attenuations 15, noise control 0, shift register 0x8000.
void psg_reset(PsgState& psg);

// One byte written to the PSG port.
void psg_write(PsgState& psg, u8 value);

// One step; returns the sum of the enabled channels' +V/-V (mask bit k for
// tone k, bit 3 for noise).
int psg_step(PsgState& psg, u32 mask);

// `steps` steps at once, each channel counted out in runs between its
// toggles; returns the sum of their values, exactly what as many psg_step
// calls give.
int psg_run(PsgState& psg, int steps, u32 mask);
