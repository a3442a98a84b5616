// The kit's blend switch, the two per-pixel blends and the span that the
// rectangle and the outline are built from.
#include <algorithm>
#include <cmath>

#include "runtime/ui/hdtext.h"
#include "runtime/ui/ui_draw.h"

// 0: opaque-target mix; nonzero: straight-alpha over.
static s32 straight;

void ui_set_straight_alpha(int on) {
  straight = on;
  hdtext_set_straight_alpha(on);
}

u32 ui_mix_opaque(u32 dst, u32 rgb, int alpha) {
  rgb &= 0xFFFFFF;
  if (alpha >= 255) return 0xFF000000u | rgb;
  u32 out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    int s = (int)((rgb >> shift) & 0xFF);
    int d = (int)((dst >> shift) & 0xFF);
    // Signed product, division truncating towards zero.
    out |= (u32)(d + (s - d) * alpha / 255) << shift;
  }
  return out;
}

u32 hdtext_over(u32 dst, u32 rgb, int alpha) {
  rgb &= 0xFFFFFF;
  int da = (int)(dst >> 24);
  if (da == 0 || alpha >= 255) return ((u32)std::min(alpha, 255) << 24) | rgb;
  int A = 255 * alpha;
  int B = (255 - alpha) * da;
  int W = A + B;
  u32 out = (u32)(W / 255) << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    int s = (int)((rgb >> shift) & 0xFF);
    int d = (int)((dst >> shift) & 0xFF);
    int v = W != 0 ? (A * s + B * d) / W : 0;
    out |= (u32)v << shift;
  }
  return out;
}

void ui_blend(u32* pixel, u32 rgb, int alpha) {
  if (alpha <= 0) return;
  *pixel = straight ? hdtext_over(*pixel, rgb, alpha) : ui_mix_opaque(*pixel, rgb, alpha);
}

// Horizontal coverage of column x by the span xl..xr: the distance of the
// column's centre to the nearer end, plus half a pixel.
static float span_coverage(int x, float xl, float xr) {
  float cx = (float)x + 0.5f;
  return std::min(cx - xl, xr - cx) + 0.5f;
}

static void span_pixel(u32* px, u32 rgb, int alpha, float h) {
  if (h <= 0.0f) return;
  if (h >= 1.0f) {
    ui_blend(px, rgb, alpha);
    return;
  }
  int a = (int)(h * (float)alpha);
  if (a > 0) ui_blend(px, rgb, a);
}

void fill_span(const ui_canvas& c, int y, u32 rgb, int alpha, float xl, float xr) {
  if (alpha <= 0) return;
  int x = std::max(c.clip_x0, (int)std::floor(xl));
  int end = std::min(c.clip_x1, (int)std::ceil(xr));
  u32* row = c.pixels + (ptrdiff_t)y * c.stride;

  // Left end, up to and including the first fully covered column.
  bool full = false;
  for (; x < end && !full; ++x) {
    float h = span_coverage(x, xl, xr);
    full = h >= 1.0f;
    span_pixel(row + x, rgb, alpha, h);
  }
  if (full) {
    // Every column from here left of floor(xr - 0.5) is fully covered too:
    // its centre lies at least one pixel inside both ends.
    int run_end = std::min(end, (int)std::floor(xr - 0.5f));
    if (!straight && alpha >= 255) {
      u32 v = 0xFF000000u | (rgb & 0xFFFFFF);
      for (; x < run_end; ++x) row[x] = v;
    } else {
      for (; x < run_end; ++x) ui_blend(row + x, rgb, alpha);
    }
  }
  // Right end.
  for (; x < end; ++x) span_pixel(row + x, rgb, alpha, span_coverage(x, xl, xr));
}
