// A bitmap (a portrait) drawn into a square with rounded corners, nearest
// neighbour, optionally greyed for an absent or fallen character.
#include <algorithm>
#include <cmath>

#include "runtime/ui/ui_draw.h"

void ui_image(const ui_canvas& c, const ui_bitmap& bmp, int grey, int alpha, float x, float y,
              float size) {
  int n = (int)size;
  if (n <= 0) return;
  float r = 0.16f * size;
  int tx = (int)x;
  int ty = (int)y;
  for (int i = 0; i < n; ++i) {
    int row = ty + i;
    if (row < c.clip_y0 || row >= c.clip_y1) continue;
    float py = (float)i + 0.5f;
    float dy = py < r ? r - py : py - (size - r);
    bool corner_row = py < r || py > size - r;
    int sy = std::min((int)(py / size * (float)bmp.height), bmp.height - 1);
    for (int j = 0; j < n; ++j) {
      int col = tx + j;
      if (col < c.clip_x0 || col >= c.clip_x1) continue;
      float px = (float)j + 0.5f;
      float dx = px < r ? r - px : (px > size - r ? px - (size - r) : 0.0f);
      float k = 1.0f;
      if (dx > 0.0f && dy > 0.0f && corner_row) {
        k = (r + 0.5f) - std::sqrt(dx * dx + dy * dy);
        if (k <= 0.0f) continue;
      }
      int sx = std::min((int)(px / size * (float)bmp.width), bmp.width - 1);
      const u8* s = bmp.pixels + ((ptrdiff_t)sy * bmp.width + sx) * 4;
      if (s[3] == 0) continue;
      u32 rgb;
      if (grey) {
        u32 g = (u32)(int)((0.3f * (float)s[0] + 0.59f * (float)s[1] + 0.11f * (float)s[2]) * 0.55f);
        rgb = g << 16 | g << 8 | g;
      } else {
        rgb = (u32)s[0] << 16 | (u32)s[1] << 8 | s[2];
      }
      int a = (int)(std::min(k, 1.0f) * ((float)s[3] / 255.0f) * (float)alpha);
      if (a <= 0) continue;
      ui_blend(c.pixels + (ptrdiff_t)row * c.stride + col, rgb, a);
    }
  }
}
