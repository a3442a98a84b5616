// Arrow triangles: 4 x 4 supersampled coverage, the alpha threshold, and
// the four directions as mirror images of each other.
#include <gtest/gtest.h>

#include "runtime/ui/ui_draw.h"
#include "tests/runtime/ui/test_canvas.h"

namespace {

// Downward arrow of size 8 centred on (8, 8): rows and columns 4..11.
TEST(UiTriangle, SampleCountsPointingDown) {
  const pixel_expect want[] = {
      {4, 4, 255},  {11, 4, 255}, // the base row is fully inside
      {4, 6, 47},                 // 3 samples: 3 x 255 / 16
      {5, 8, 15},                 // 1 sample
      {6, 9, 111},                // 7 samples
      {7, 10, 223},               // 14 samples
      {7, 11, 63},  {8, 11, 63},  // 4 samples each beside the apex
      {6, 11, 0},   {3, 8, 0},    {12, 8, 0}, {8, 12, 0}, {8, 3, 0},
  };
  test_canvas t(16, 16);
  ui_triangle(t.view(), 0, 0xFFFFFF, 255, 8, 8, 8);
  for (const pixel_expect& e : want) EXPECT_EQ(t.red(e.x, e.y), e.value) << e.x << ", " << e.y;
}

TEST(UiTriangle, AlphaThreshold) {
  struct row {
    int alpha;
    int full, three, one; // red at a full pixel, a 3-sample and a 1-sample pixel
  };
  const row rows[] = {
      {15, 15, 2, 0}, // 1 x 15 is not above 15
      {16, 16, 3, 1},
      {0, 0, 0, 0},
      {-4, 0, 0, 0},
  };
  for (const row& r : rows) {
    test_canvas t(16, 16);
    ui_triangle(t.view(), 0, 0xFFFFFF, r.alpha, 8, 8, 8);
    EXPECT_EQ(t.red(7, 7), r.full) << r.alpha;
    EXPECT_EQ(t.red(4, 6), r.three) << r.alpha;
    EXPECT_EQ(t.red(5, 8), r.one) << r.alpha;
  }
}

TEST(UiTriangle, DirectionsMirrorEachOther) {
  test_canvas d[4] = {{16, 16}, {16, 16}, {16, 16}, {16, 16}};
  for (int dir = 0; dir < 4; ++dir) ui_triangle(d[dir].view(), dir, 0xFFFFFF, 255, 8, 8, 8);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(d[1].at(x, y), d[0].at(x, 15 - y)) << "up " << x << ", " << y;
      EXPECT_EQ(d[2].at(x, y), d[0].at(y, x)) << "right " << x << ", " << y;
      EXPECT_EQ(d[3].at(x, y), d[0].at(y, 15 - x)) << "left " << x << ", " << y;
    }
  // Pointing right: apex at the right.
  EXPECT_EQ(d[2].red(11, 7), 63);
  EXPECT_EQ(d[2].red(4, 7), 255);
}

TEST(UiTriangle, UnknownDirectionDrawsNothing) {
  for (int dir : {-1, 4, 99}) {
    test_canvas t(16, 16);
    ui_triangle(t.view(), dir, 0xFFFFFF, 255, 8, 8, 8);
    for (u32 p : t.px) ASSERT_EQ(p, 0xFF000000u) << dir;
  }
}

} // namespace
