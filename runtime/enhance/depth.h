// Battle depth: the battle picture taken apart into layers that a slowly
// drifting camera moves by different amounts, with a drifting mist, light
// from bright effect sprites, sparks and embers, and the battle weather
// drawn over the result.
#pragma once

#include "runtime/core/types.h"

struct frame_line;

// Depth: 0 off, 1 subtle, 2 strong. Mist: 0 off, 1 light, 2 heavy.
// Lighting and effects: 0 off, 1 subtle, 2 full. Setters clamp to 0-2; a
// name asked for a level outside 0-2 is "off".
void depth_set_level(int level);
int depth_get_level();
const char* depth_level_name(int level);
void depth_set_fog(int level);
int depth_get_fog();
const char* depth_fog_name(int level);
void depth_set_fx(int level);
int depth_get_fx();

// Composes a battle frame: lines are the frame's layer records, width and
// height the picture's columns (at most 448) and lines (at most 240), out
// the picture of width x E by height x E pixels with the given stride, E
// being scale clamped to 1-4. Returns 1 when every pixel of that picture
// was written, 0 when nothing was (outside battle, or a battle with every
// effect at rest on the console's own view): the caller then enlarges the
// console picture itself. Advances the battle presentation by one fixed
// step of 1/59.92 s per call.
int depth_compose(const frame_line* lines, int width, int height, u32* out, int stride, int scale);

// Where a point of the console picture (source pixels) shows in the last
// composed frame: layer 0 is the enemy side, any other layer the party
// side. The identity when the last depth_compose call composed nothing.
void depth_to_screen(int layer, float* x_out, float* y_out, float x, float y);
