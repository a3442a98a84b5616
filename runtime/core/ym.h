// The console's YM2612: one chip behind plain functions for the sound side.
// Its timers are counted down here from the sample clock; the chip's state
// and the two countdowns go into rewind snapshots.
#pragma once

#include "runtime/core/types.h"

// Resets the chip (the first call also attaches it to the timer countdowns).
void ym_init();

// offset & 3: 0 address port 0, 1 data port 0, 2 address port 1, 3 data port 1.
void ym_write(u32 offset, u8 value);

// Bits 1-0 the timer overflow flags; bit 7 (busy) always 0.
u8 ym_read_status();

// One output sample pair, then the timers advance by one sample.
void ym_generate(s32& left, s32& right);

// As ym_generate, but channels whose bit in mask is clear (bits 0-5 =
// channels 1-6; bit 5 also covers the DAC) contribute what a silent channel
// does.
void ym_generate_mask(s32& left, s32& right, u32 mask);

// Snapshot: the chip's bytes followed by the two countdowns (8 bytes).
// ym_state_save returns the size, writing only when buffer is not null.
// ym_state_load ignores a size below 8.
u32 ym_state_save(u8* buffer);
void ym_state_load(const u8* buffer, u32 size);
