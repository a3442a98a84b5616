// The optional first-person view of the field: a ray-cast picture from the
// party leader's eyes, built every frame from the map's own layout, chunks
// and tiles, with the field's people as billboards and the game's windows,
// text and battles laid over it.
#pragma once

#include "runtime/core/types.h"

struct frame_line;

void fpview_set_enabled(int on);
int fpview_enabled();
// True when the view applies this frame: switched on, on foot in the field,
// on a map the view is made for (any map past the first three with
// ORBT_FPVIEW_ANYWHERE set).
bool fpview_active();
// The pad with its d-pad turned relative to the leader (up walks forward,
// down back, left and right turn) while the view is drawn without the
// game's windows over it; else unchanged.
u8 fpview_remap_pad(u8 pad);
// Draws the view (or, in battle, the battle over the last view) into out,
// width x scale by height x scale pixels with the given stride; false when
// it does not apply. lines and pixels are the frame's layer records and
// composed picture (stride 448) of width x height pixels.
bool fpview_compose(const frame_line* lines, const u32* pixels, int width, int height, u32* out,
                    int stride, int scale);
// The point of a map position (map pixels) on the view's floor, in pixels
// of a picture of width x height; false when it is not visible.
bool fpview_project(int width, int height, float* x, float* y, float map_x, float map_y);
// What a click at (x, y) of a picture of width x height points at: a map
// cell, and the field slot of the person there (-1 for none); 0 when the
// view has not been drawn or the point lies outside it.
int fpview_pick(int width, int height, int* cell_x, int* cell_y, int* slot, float x, float y);
// 1 while a battle is shown over the last first-person picture.
int fpview_in_battle();
