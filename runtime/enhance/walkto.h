// Click- or tap-to-walk on the field.
#pragma once

#include "runtime/core/types.h"

void walkto_cancel();  // ends the walk in progress, if any

void walkto_set_enabled(int on);
int walkto_enabled();
// True while a walk is in progress.
bool walkto_active();
// The pad byte to use, given the user's own byte and the byte so far: the
// walk's synthetic presses while a walk runs and the user presses nothing.
u8 walkto_pad(u8 user, u8 so_far);
// The walk target in map pixels / in screen pixels (before subtracting
// vdp_view_x0); false when no walk is active.
bool walkto_target(int* x, int* y);
bool walkto_target_screen(int* x, int* y);
