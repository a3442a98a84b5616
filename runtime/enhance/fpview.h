// The optional first-person view of the field.
#pragma once

#include "runtime/core/types.h"

struct frame_line;

void fpview_set_enabled(int on);
int fpview_enabled();
// True when the view shows this frame.
bool fpview_active();
// The user's pad byte with the directions turned relative to the party
// leader's facing while the view is active; else unchanged.
u8 fpview_remap_pad(u8 pad);
// Draws the view into out at the given scale; false when it does not apply.
bool fpview_compose(const frame_line* lines, const u32* pixels, int width, int height, u32* out,
                    int stride, int scale);
// The point of a map position (map pixels) in the view's picture (frame
// pixels); false when it is not visible.
bool fpview_project(int width, int height, float* x, float* y, int map_x, int map_y);
// The target of a click at game pixels (x, y) on a picture of width x
// height: a map cell and the field object slot there (-1 for none); 0 when
// the click is outside the view's image or none has been drawn yet.
int fpview_pick(int width, int height, int* cell_x, int* cell_y, int* slot, float x, float y);
