// The VDP's line renderer and composition.
#pragma once

#include "runtime/core/frame_line.h"
#include "runtime/core/types.h"


extern frame_line frame_lines[240];
extern u32 frame_pixels[240][448];

// The view of the current frame: screen column of rendered pixel 0, and
// columns rendered per line.
extern s32 vdp_view_x0;
extern s32 vdp_view_w;

void vdp_render_line(int line, frame_line* rec);
void vdp_compose_line(const frame_line* rec, u32* pixels, int count);
