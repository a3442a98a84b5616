// Stand-in for the modern text's redraw until it is built: the switch is
// kept, but no frame ever holds text to redraw. The upscale is the real one.
#include "runtime/host/hdtext_standin.h"

#include <cstdlib>
#include <cstring>

namespace {
int enabled;
}

void hdtext_set_enabled(int on) { enabled = on != 0; }
int hdtext_enabled() { return enabled; }
int hdtext_has_text(const frame_line*, int, int) { return 0; }
void hdtext_draw(const frame_line*, int, int, u32*, int, int) {}

void hdtext_upscale(const u32* src, int src_stride, int width, int height, u32* out,
                    int out_stride, int scale) {
  if (width <= 0 || height <= 0 || scale <= 0) return;
  for (int y = 0; y < height; y++) {
    u32* row = out + (size_t)y * scale * out_stride;
    for (int x = 0; x < width; x++)
      for (int i = 0; i < scale; i++) row[x * scale + i] = src[(size_t)y * src_stride + x];
    for (int i = 1; i < scale; i++)
      std::memcpy(row + (size_t)i * out_stride, row, sizeof(u32) * (size_t)width * scale);
  }
}
