// A small owned pixel buffer for the drawing tests, with a ui_canvas view.
#pragma once

#include <vector>

#include "runtime/ui/ui_draw.h"

struct test_canvas {
  int w, h;
  std::vector<u32> px;

  test_canvas(int w_, int h_, u32 fill = 0xFF000000u) : w(w_), h(h_), px((size_t)w_ * h_, fill) {}

  ui_canvas view() { return ui_canvas{px.data(), w, 0, 0, w, h}; }
  ui_canvas clipped(int x0, int y0, int x1, int y1) { return ui_canvas{px.data(), w, x0, y0, x1, y1}; }
  u32 at(int x, int y) const { return px[(size_t)y * w + x]; }
  // Red channel: drawing white onto opaque black leaves the pixel's
  // effective alpha there.
  int red(int x, int y) const { return (int)(at(x, y) >> 16 & 0xFF); }
};

// One expected value at one pixel.
struct pixel_expect {
  int x, y;
  int value;
};

// One expected full pixel.
struct argb_expect {
  int x, y;
  u32 argb;
};
