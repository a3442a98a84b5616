// Filled arrow triangles (menu scroll marks and pointers), anti-aliased by
// 4 x 4 supersampling.
#include <cmath>

#include "runtime/ui/ui_draw.h"

// Whether the normalised sample (u, w) lies inside the arrow pointing in
// the given direction: apex at distance 1 ahead of the centre, base at
// distance 1 behind, 1.15 wide.
static bool arrow_inside(int direction, float u, float w) {
  float t, q;
  switch (direction) {
  case 0: t = w, q = u; break;  // down
  case 1: t = -w, q = u; break; // up
  case 2: t = u, q = w; break;  // right
  default: t = -u, q = w; break; // left
  }
  return std::fabs(t) <= 1.0f && std::fabs(q) <= (1.0f - t) * 0.5f * 1.15f;
}

void ui_triangle(const ui_canvas& c, int direction, u32 rgb, int alpha, float cx, float cy,
                 float size) {
  if (direction < 0 || direction > 3) return;
  static const float offsets[4] = {0.125f, 0.375f, 0.625f, 0.875f};
  float h = size / 2.0f;
  int y_first = (int)std::floor(cy - h), y_end = (int)std::ceil(cy + h);
  int x_first = (int)std::floor(cx - h), x_end = (int)std::ceil(cx + h);
  for (int y = y_first; y < y_end; ++y) {
    if (y < c.clip_y0 || y >= c.clip_y1) continue;
    for (int x = x_first; x < x_end; ++x) {
      if (x < c.clip_x0 || x >= c.clip_x1) continue;
      int n = 0;
      for (float oy : offsets) {
        float w = ((float)y + oy - cy) / h;
        for (float ox : offsets) n += arrow_inside(direction, ((float)x + ox - cx) / h, w);
      }
      if (n * alpha > 15) ui_blend(c.pixels + (ptrdiff_t)y * c.stride + x, rgb, n * alpha / 16);
    }
  }
}
