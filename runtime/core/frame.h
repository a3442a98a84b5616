// The emulated frame loop's state that other modules read.
#pragma once

#include "runtime/core/types.h"

// Frames shown since start; only grows.
extern u64 frame_count;
