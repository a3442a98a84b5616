#include "runtime/host/window_icon.h"

#include <cmath>

void window_icon_pixels(u32* out) {
  const int n = WINDOW_ICON_SIZE;
  for (int j = 0; j < n; j++) {
    for (int i = 0; i < n; i++) {
      // Rounded square of deep blue, a star whose points reach the edges.
      float u = (i + 0.5f) / n * 2 - 1, v = (j + 0.5f) / n * 2 - 1;
      float corner = std::pow(std::fabs(u), 8.0f) + std::pow(std::fabs(v), 8.0f);
      if (corner > 1) {
        out[j * n + i] = 0;
        continue;
      }
      float star = std::pow(std::fabs(u / 0.8f), 0.46f) + std::pow(std::fabs(v / 0.8f), 0.46f);
      u32 c = 0xFF101C48;
      if (star < 1) {
        float d = std::sqrt(u * u + v * v);
        u32 g = (u32)(255 - 73 * std::fmin(d / 0.8f, 1.0f));
        u32 b = (u32)(200 - 200 * std::fmin(d / 0.6f, 1.0f));
        c = 0xFF000000u | 255u << 16 | g << 8 | b;
      }
      out[j * n + i] = c;
    }
  }
}
