// Properties every primitive shares: alpha 0 or less draws nothing, and a
// clip rectangle cuts the shape exactly at its edges.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/ui/ui_draw.h"
#include "tests/runtime/ui/test_canvas.h"

namespace {

const u8 img_pixels[] = {200, 10, 10, 255, 10, 200, 10, 255, 10, 10, 200, 255, 90, 90, 90, 255};
const ui_bitmap img{2, 2, img_pixels};

struct primitive {
  const char* name;
  std::function<void(const ui_canvas&, int alpha)> draw;
};

const primitive primitives[] = {
    // The span's caller clips the row.
    {"span",
     [](const ui_canvas& c, int a) {
       if (5 >= c.clip_y0 && 5 < c.clip_y1) fill_span(c, 5, 0xFFFFFF, a, 0.25f, 15.75f);
     }},
    {"gradient rect",
     [](const ui_canvas& c, int a) { ui_round_rect_v(c, 0xFF0000, 0x00FF00, a, 0.5f, 0.5f, 15.5f, 11.5f, 3); }},
    {"frame", [](const ui_canvas& c, int a) { ui_round_frame(c, 0xFFFFFF, a, 0.5f, 0.5f, 15.5f, 11.5f, 4, 2.5f); }},
    {"bar", [](const ui_canvas& c, int a) { ui_bar(c, 0x00FF00, a, 0.5f, 2.25f, 15.5f, 7, 0.6f); }},
    {"image", [](const ui_canvas& c, int a) { ui_image(c, img, 0, a, 1, 0, 11.5f); }},
    {"triangle", [](const ui_canvas& c, int a) { ui_triangle(c, 2, 0xFFFFFF, a, 8, 6, 11); }},
};

TEST(UiPrimitives, AlphaZeroOrNegativeDrawsNothing) {
  for (const primitive& p : primitives)
    for (int alpha : {0, -1, -255}) {
      test_canvas t(16, 12, 0xFF123456);
      p.draw(t.view(), alpha);
      for (u32 px : t.px) ASSERT_EQ(px, 0xFF123456u) << p.name << " alpha " << alpha;
    }
}

TEST(UiPrimitives, ClipCutsExactly) {
  struct clip {
    int x0, y0, x1, y1;
  };
  const clip clips[] = {{3, 3, 9, 7}, {0, 0, 1, 12}, {15, 0, 16, 12}, {0, 11, 16, 12}, {4, 4, 4, 9}};
  for (const primitive& p : primitives)
    for (const clip& k : clips) {
      test_canvas whole(16, 12), cut(16, 12);
      p.draw(whole.view(), 255);
      p.draw(cut.clipped(k.x0, k.y0, k.x1, k.y1), 255);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
          bool in = x >= k.x0 && x < k.x1 && y >= k.y0 && y < k.y1;
          ASSERT_EQ(cut.at(x, y), in ? whole.at(x, y) : 0xFF000000u)
              << p.name << " clip " << k.x0 << "," << k.y0 << "-" << k.x1 << "," << k.y1
              << " at " << x << ", " << y;
        }
    }
}

} // namespace
