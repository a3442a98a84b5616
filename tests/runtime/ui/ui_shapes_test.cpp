// Rounded rectangles, outlines and gauges at chosen pixels. White is drawn
// onto opaque black, so a pixel's red channel is the alpha it was drawn at.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/ui/ui_draw.h"
#include "tests/runtime/ui/test_canvas.h"

namespace {

struct shape_case {
  const char* name;
  std::function<void(const ui_canvas&)> draw;
  std::vector<pixel_expect> want; // red channel
};

void check_cases(const std::vector<shape_case>& cases, int w, int h) {
  for (const shape_case& sc : cases) {
    test_canvas t(w, h);
    sc.draw(t.view());
    for (const pixel_expect& e : sc.want)
      EXPECT_EQ(t.red(e.x, e.y), e.value) << sc.name << " at (" << e.x << ", " << e.y << ")";
  }
}

TEST(UiShapes, FilledRoundedRectangleCoverage) {
  const u32 white = 0xFFFFFF;
  check_cases(
      {
          // Half-pixel edges: rows and columns at the edge are half covered,
          // corners a quarter (trunc(0.5 x trunc(0.5 x 255))).
          {"half-pixel edges",
           [=](const ui_canvas& c) { ui_round_rect(c, white, 255, 2.5f, 2.5f, 10.5f, 6.5f, 0); },
           {{2, 2, 63}, {5, 2, 127}, {2, 4, 127}, {5, 4, 255}, {10, 4, 127}, {10, 6, 63},
            {1, 4, 0}, {11, 4, 0}, {5, 1, 0}, {5, 7, 0}}},
          // Radius 4: the top row's span is inset by 4 - sqrt(16 - 3.5^2).
          {"radius 4",
           [=](const ui_canvas& c) { ui_round_rect(c, white, 255, 0, 0, 10, 10, 4); },
           {{1, 0, 0}, {2, 0, 238}, {3, 0, 255}, {7, 0, 238}, {8, 0, 0}, {0, 1, 31},
            {1, 1, 255}, {0, 4, 255}, {9, 4, 255}, {2, 9, 238}, {1, 9, 0}}},
          // Radius 50 on 20 x 10 is limited to 5.
          {"radius limited to half the height",
           [=](const ui_canvas& c) { ui_round_rect(c, white, 255, 0, 0, 20, 10, 50); },
           {{1, 0, 0}, {2, 0, 45}, {3, 0, 255}, {10, 5, 255}, {17, 0, 45}}},
          // Row alpha trunc(v x alpha), then the span's coverage on top.
          {"alpha 100",
           [=](const ui_canvas& c) { ui_round_rect(c, white, 100, 2.5f, 2.5f, 10.5f, 6.5f, 0); },
           {{2, 2, 25}, {5, 2, 50}, {5, 4, 100}}},
          {"zero width", [=](const ui_canvas& c) { ui_round_rect(c, white, 255, 4, 2, 4, 8, 0); },
           {{3, 4, 0}, {4, 4, 0}}},
          {"zero height", [=](const ui_canvas& c) { ui_round_rect(c, white, 255, 2, 4, 8, 4, 0); },
           {{4, 3, 0}, {4, 4, 0}}},
      },
      24, 12);
}

TEST(UiShapes, VerticalGradientPerRow) {
  test_canvas t(4, 4);
  ui_round_rect_v(t.view(), 0x00C80A, 0xFF640A, 255, 0, 0, 4, 4, 0);
  // Row centres at t = 0.125, 0.375, 0.625, 0.875; channels truncated.
  const u32 rows[4] = {0xFF1FBB0A, 0xFF5FA20A, 0xFF9F890A, 0xFFDF700A};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(t.at(x, y), rows[y]) << x << ", " << y;
}

TEST(UiShapes, RoundedOutlineCoverage) {
  const u32 white = 0xFFFFFF;
  check_cases(
      {
          {"square, width 2",
           [=](const ui_canvas& c) { ui_round_frame(c, white, 255, 0, 0, 10, 10, 0, 2); },
           {{5, 0, 255}, {5, 1, 255}, {0, 5, 255}, {1, 5, 255}, {2, 5, 0}, {5, 5, 0},
            {7, 5, 0}, {8, 5, 255}, {9, 5, 255}, {5, 8, 255}, {5, 9, 255}}},
          // The hole's sides are anti-aliased; its top and bottom rows are
          // not (row 1 is outside the strict inner band, so it is whole).
          {"square, width 1.5",
           [=](const ui_canvas& c) { ui_round_frame(c, white, 255, 0, 0, 10, 10, 0, 1.5f); },
           {{5, 1, 255}, {5, 8, 255}, {0, 5, 255}, {1, 5, 127}, {5, 5, 0}, {8, 5, 127},
            {9, 5, 255}}},
          // The outer radius is used as given (8, not 5); inner radius 6.
          {"radius 8 on 20 x 10",
           [=](const ui_canvas& c) { ui_round_frame(c, white, 255, 0, 0, 20, 10, 8, 2); },
           {{4, 0, 0}, {5, 0, 199}, {6, 0, 255}, {0, 4, 49}, {3, 4, 32}, {5, 4, 0},
            {19, 4, 49}}},
      },
      24, 12);

  // Radius 50 on 20 x 10 insets every row past its other side.
  test_canvas t(24, 12);
  ui_round_frame(t.view(), white, 255, 0, 0, 20, 10, 50, 2);
  for (u32 p : t.px) ASSERT_EQ(p, 0xFF000000u);
}

TEST(UiShapes, GaugeTrackAndFill) {
  struct bar_case {
    const char* name;
    u32 background;
    int alpha;
    float fraction;
    std::vector<argb_expect> want;
  };
  const u32 track = 0xFF04070D; // 0x05080F at 230 on black
  const bar_case cases[] = {
      {"half", 0xFF000000, 255, 0.5f,
       {{5, 2, 0xFFFFFFFF}, {9, 2, 0xFFEEEEEE}, {10, 2, track}, {15, 2, track},
        {15, 0, track}}},
      {"none", 0xFF000000, 255, 0.0f, {{5, 2, track}, {15, 2, track}}},
      {"negative", 0xFF000000, 255, -1.0f, {{5, 2, track}}},
      {"over full", 0xFF000000, 255, 1.5f, {{5, 2, 0xFFFFFFFF}, {15, 2, 0xFFFFFFFF}, {19, 2, 0xFFEEEEEE}}},
      // Track alpha 100 x 230 / 255 = 90 in integers; the fill at 100 on it.
      {"alpha 100", 0xFF000000, 100, 0.5f, {{15, 2, 0xFF010205}, {5, 2, 0xFF646567}}},
      // On white the track's alpha shows exactly: 230 and 90.
      {"track on white", 0xFFFFFFFF, 255, 0.0f, {{15, 2, 0xFF1E2127}}},
      {"track on white, alpha 100", 0xFFFFFFFF, 100, 0.0f, {{15, 2, 0xFFA7A8AB}}},
  };
  for (const bar_case& bc : cases) {
    test_canvas t(24, 6, bc.background);
    ui_bar(t.view(), 0xFFFFFF, bc.alpha, 0, 0, 20, 4, bc.fraction);
    for (const argb_expect& e : bc.want)
      EXPECT_EQ(t.at(e.x, e.y), e.argb) << std::hex << bc.name << " at (" << std::dec << e.x << ", " << e.y << ")";
  }
}

} // namespace
