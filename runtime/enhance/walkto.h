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
// A click while text or an event is up: holds C (0, left) or B (1, right)
// for three frames and returns 1; else 0.
int walkto_click_button(int right_button);
// Starts a walk to a map cell, or up to the object in slot (-1 for none);
// 0 when walking is not possible there.
int walkto_go(int cell_x, int cell_y, int slot);
// Starts a walk to the point (screen pixels, x offset by vdp_view_x0);
// returns whether a walk started.
int walkto_click_screen(int x, int y);
