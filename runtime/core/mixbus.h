// The final mix: stereo float samples to signed 16-bit, through a
// look-ahead limiter while anything is added to the emulated chips' sound.
#pragma once

#include "runtime/core/types.h"

// Called before every conversion; a change of state resets the limiter.
void mixbus_set_limiter(int on);

// Converts `count` stereo pairs (interleaved L, R). A NaN becomes 0; the
// first one logs a line.
void mixbus_finish(const float* in, s16* out, int count);
// Forgets that the NaN line was logged, so the next NaN logs it again.
void mixbus_forget_nan_warning();
