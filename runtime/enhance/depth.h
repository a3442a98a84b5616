// Battle depth layers with mist and lighting.
#pragma once

#include "runtime/core/types.h"

struct frame_line;

// Depth: 0 off, 1 subtle, 2 strong. Mist: 0 off, 1 light, 2 heavy.
// Lighting and effects: 0 off, 1 subtle, 2 full. Setters clamp.
void depth_set_level(int level);
int depth_get_level();
const char* depth_level_name(int level);
void depth_set_fog(int level);
int depth_get_fog();
const char* depth_fog_name(int level);
void depth_set_fx(int level);
int depth_get_fx();
// Composes a battle frame as layers at the given scale; 0 when it does not
// apply.
int depth_compose(const frame_line* lines, int width, int height, u32* out, int stride, int scale);
