// The window icon, drawn by code: a golden four-pointed star on deep blue.
#pragma once

#include "runtime/core/types.h"

inline constexpr int WINDOW_ICON_SIZE = 64;

// Fills 64 x 64 ARGB8888 pixels.
void window_icon_pixels(u32* out);
