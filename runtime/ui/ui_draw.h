// The UI drawing kit: a clipped target of 32-bit pixels, one per-pixel blend
// shared by every primitive, and anti-aliased shapes in float pixels.
//
// Two blend modes. Normally the target is opaque (the upscaled game frame)
// and a pixel is mixed linearly towards the drawn colour, staying opaque.
// An offscreen target that keeps its own alpha (the system menu's panel) is
// drawn with the straight-alpha "over" operator instead. The switch is
// shared with the font engine, so text drawn between the same switch calls
// blends the same way.
//
// Colours are 0xRRGGBB (bits above 23 ignored) with a separate integer
// alpha: 0 or less draws nothing, 255 or more is fully opaque.
#pragma once

#include "runtime/core/types.h"

// The target of every primitive. The caller owns the pixels; only the
// half-open clip rectangle (x0 <= x < x1, y0 <= y < y1) is ever written.
struct ui_canvas {
  u32* pixels; // 0xAARRGGBB
  s32 stride;  // pixels per row
  s32 clip_x0, clip_y0, clip_x1, clip_y1;
};

// An image: width x height pixels, rows without padding, each pixel four
// bytes in memory order red, green, blue, alpha.
struct ui_bitmap {
  s32 width;
  s32 height;
  const u8* pixels;
};

// Sets the kit's blend switch and the font engine's together.
void ui_set_straight_alpha(int on);

// Blends rgb at alpha into one pixel with the current blend mode.
void ui_blend(u32* pixel, u32 rgb, int alpha);

// The opaque-target mix of rgb at alpha (1-254 mixes, 255 and more
// replaces); the result is always opaque. Used whatever the switch says by
// callers that keep their own switch (the font engine).
u32 ui_mix_opaque(u32 dst, u32 rgb, int alpha);

// Straight-alpha "over" of rgb at alpha onto the ARGB destination.
u32 hdtext_over(u32 dst, u32 rgb, int alpha);

// One horizontal span of row y (already clipped by the caller) from xl to
// xr, with anti-aliased ends.
void fill_span(const ui_canvas& c, int y, u32 rgb, int alpha, float xl, float xr);

// Filled rounded rectangle (x0, y0)-(x1, y1), colour running from top to
// bottom; the radius is limited to half the width and half the height.
void ui_round_rect_v(const ui_canvas& c, u32 top, u32 bottom, int alpha, float x0, float y0,
                     float x1, float y1, float radius);
void ui_round_rect(const ui_canvas& c, u32 rgb, int alpha, float x0, float y0, float x1,
                   float y1, float radius);

// Rounded outline of the given line width; the outer radius is used as
// given, not limited to the rectangle's size.
void ui_round_frame(const ui_canvas& c, u32 rgb, int alpha, float x0, float y0, float x1,
                    float y1, float radius, float line_width);

// Gauge: a dark track from x0 to x1, then the fill over the fraction.
void ui_bar(const ui_canvas& c, u32 rgb, int alpha, float x0, float y, float x1, float height,
            float fraction);

// The bitmap scaled (nearest neighbour) into a size x size square with
// rounded corners at (x, y), optionally greyed and darkened.
void ui_image(const ui_canvas& c, const ui_bitmap& bmp, int grey, int alpha, float x, float y,
              float size);

// Filled arrow triangle centred on (cx, cy): direction 0 down, 1 up,
// 2 right, 3 left; other directions draw nothing.
void ui_triangle(const ui_canvas& c, int direction, u32 rgb, int alpha, float cx, float cy,
                 float size);
