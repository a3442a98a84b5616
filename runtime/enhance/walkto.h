// Click- or tap-to-walk on the field. A click plans a path over the map's
// 16-pixel cells; then, frame by frame, the module presses the d-pad bit the
// player would press, so that the game's own movement, collision and talk
// code does the walking. A click at a person or a chest walks up to it,
// turns to it and presses C. While text or an event is up, a click presses
// C (left button) or B (right button) instead.
#pragma once

#include "runtime/core/types.h"

void walkto_cancel();  // ends the walk in progress, if any (a button click stays)

// The switch (on until the host applies the settings); off also ends a walk.
// Returns what it stored.
int walkto_set_enabled(int on);
int walkto_enabled();
// True while a walk is in progress.
bool walkto_active();
// The pad byte to pass on, given the user's own byte and the byte so far:
// the held button of a click, the walk's synthetic presses while a walk
// runs and the user presses nothing, else the byte so far.
u8 walkto_pad(u8 user, u8 so_far);
// The walk target in map pixels / in picture pixels relative to the left
// edge of the console's picture; false when no walk is active (the second
// also outside the field).
bool walkto_target(int* x, int* y);
bool walkto_target_screen(int* x, int* y);
// A click while a window or an event is up: holds C (0, left) or B (1,
// right) for three frames and returns 1; else 0.
int walkto_click_button(int right_button);
// Starts a walk to a map cell (wrapped into the map), or up to the object
// in field slot `slot` (-1 for the cell); 1 when a walk started.
int walkto_go(int cell_x, int cell_y, int slot);
// Starts a walk to a point of the picture (x from the left edge of the
// console's picture, negative in the left margin); 1 when a walk started.
int walkto_click_screen(int x, int y);
