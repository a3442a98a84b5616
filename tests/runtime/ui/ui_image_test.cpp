// Images in rounded squares: nearest-neighbour sampling, corner coverage,
// transparent source pixels, source alpha and the greyed form.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/ui/ui_draw.h"
#include "tests/runtime/ui/test_canvas.h"

namespace {

// 2 x 2: red, green / blue, transparent.
const u8 quad_pixels[] = {200, 10, 10, 255, 10, 200, 10, 255, 10, 10, 200, 255, 50, 60, 70, 0};
const ui_bitmap quad{2, 2, quad_pixels};

struct image_case {
  const char* name;
  const ui_bitmap* bmp;
  int grey, alpha;
  float x, y, size;
  std::vector<argb_expect> want;
};

TEST(UiImage, SamplesCornersAndAlpha) {
  const u8 white_half[] = {255, 255, 255, 128};
  const ui_bitmap half{1, 1, white_half};
  const image_case cases[] = {
      // Size 8 at (1, 1): corner radius 1.28; the corner pixel's centre is
      // 0.78 from the corner circle's centre on both axes, coverage
      // 1.78 - sqrt(2 x 0.78^2), so alpha 172.
      {"corners and quadrants", &quad, 0, 255, 1.0f, 1.0f, 8.0f,
       {{1, 1, 0xFF860606}, {4, 1, 0xFFC80A0A}, {5, 1, 0xFF0AC80A}, {8, 1, 0xFF068606},
        {1, 5, 0xFF0A0AC8}, {6, 6, 0xFF000000}, {8, 8, 0xFF000000}, {0, 0, 0xFF000000},
        {9, 1, 0xFF000000}, {1, 9, 0xFF000000}}},
      // The position is truncated, not rounded.
      {"position truncated", &quad, 0, 255, 1.9f, 1.9f, 8.0f, {{4, 1, 0xFFC80A0A}, {5, 1, 0xFF0AC80A}}},
      // Size 20: radius 3.2; the very corner pixel falls outside the circle.
      {"large corner", &quad, 0, 255, 0.0f, 0.0f, 20.0f,
       {{0, 0, 0xFF000000}, {1, 0, 0xFF650505}, {2, 2, 0xFFC80A0A}}},
      // Grey: (0.3 x 200 + 0.59 x 10 + 0.11 x 10) x 0.55 = 36.85.
      {"greyed", &quad, 1, 255, 1.0f, 1.0f, 8.0f, {{4, 1, 0xFF242424}, {6, 6, 0xFF000000}}},
      // Source alpha 128 scales the drawn alpha.
      {"source alpha", &half, 0, 255, 0.0f, 0.0f, 4.0f, {{1, 1, 0xFF808080}}},
      {"source and given alpha", &half, 0, 100, 0.0f, 0.0f, 4.0f, {{1, 1, 0xFF323232}}},
      {"size below one", &quad, 0, 255, 1.0f, 1.0f, 0.9f, {{1, 1, 0xFF000000}}},
  };
  for (const image_case& ic : cases) {
    test_canvas t(24, 24);
    ui_image(t.view(), *ic.bmp, ic.grey, ic.alpha, ic.x, ic.y, ic.size);
    for (const argb_expect& e : ic.want)
      EXPECT_EQ(t.at(e.x, e.y), e.argb) << std::hex << ic.name << " at (" << std::dec << e.x << ", " << e.y << ")";
  }
}

// A portrait's transparent background lets the target show through.
TEST(UiImage, TransparentSourceKeepsTarget) {
  test_canvas t(12, 12, 0xFF405060);
  ui_image(t.view(), quad, 0, 255, 1.0f, 1.0f, 8.0f);
  for (int y = 5; y < 9; ++y)
    for (int x = 5; x < 9; ++x) EXPECT_EQ(t.at(x, y), 0xFF405060u) << x << ", " << y;
}

} // namespace
