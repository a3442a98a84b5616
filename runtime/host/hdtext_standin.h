// Stand-in for the modern text's interface until the font engine and the
// game-text redraw are built: the calls the host makes, with their final
// names and arguments.
#pragma once

#include <cstddef>

#include "runtime/core/types.h"

struct frame_line;

void hdtext_set_enabled(int on);
int hdtext_enabled();
int hdtext_has_text(const frame_line* lines, int width, int height);
void hdtext_draw(const frame_line* lines, int width, int height, u32* out, int stride, int scale);
// Nearest-neighbour integer upscale of a width x height area.
void hdtext_upscale(const u32* src, int src_stride, int width, int height, u32* out,
                    int out_stride, int scale);
