// The two per-pixel blends, the shared switch, and spans with their
// anti-aliased ends and fully covered middle.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/ui/hdtext.h"
#include "tests/runtime/ui/test_canvas.h"
#include "runtime/ui/ui_draw.h"

namespace {

struct straight_off {
  ~straight_off() { ui_set_straight_alpha(0); }
};

// One pixel blended in the given mode.
struct blend_row {
  int straight;
  u32 dst, rgb;
  int alpha;
  u32 want;
};

TEST(UiBlend, OnePixelInBothModes) {
  const blend_row rows[] = {
      {0, 0xFF102030, 0xF0E0D0, 128, 0xFF808080},
      // Truncation towards zero in both directions: 255 - 128 and
      // 16 - trunc(1600 / 255) = 16 - 6.
      {0, 0xFFFFFFFF, 0x000000, 128, 0xFF7F7F7F},
      {0, 0xFF101010, 0x000000, 100, 0xFF0A0A0A},
      // The result is opaque whatever the destination's alpha byte.
      {0, 0x00000000, 0xFFFFFF, 1, 0xFF010101},
      {0, 0x00000000, 0x336699, 128, 0xFF19334C},
      // 255 and more replace exactly; bits above 23 of the colour are ignored.
      {0, 0x12345678, 0xAB123456, 255, 0xFF123456},
      {0, 0x12345678, 0x00ABCDEF, 300, 0xFFABCDEF},
      // 0 or less leaves the pixel alone.
      {0, 0x12345678, 0xFFFFFF, 0, 0x12345678},
      {0, 0x12345678, 0xFFFFFF, -7, 0x12345678},
      // Straight alpha: a transparent destination takes the colour at the
      // drawn alpha.
      {1, 0x00FFFFFF, 0x112233, 128, 0x80112233},
      {1, 0x00FFFFFF, 0x112233, 400, 0xFF112233},
      // Opaque destination stays opaque: (32640 x 255 + 32385 x 0) / 65025.
      {1, 0xFF000000, 0xFFFFFF, 128, 0xFF808080},
      // A = 12750, B = 20500, W = 33250: alpha 130,
      // red (12750 x 200 + 20500 x 10) / 33250 = 82.
      {1, 0x640A0A0A, 0xC8C8C8, 50, 0x82525252},
      {1, 0x64000000, 0x445566, 255, 0xFF445566},
      {1, 0x12345678, 0xFFFFFF, 0, 0x12345678},
  };
  straight_off guard;
  for (const blend_row& r : rows) {
    ui_set_straight_alpha(r.straight);
    EXPECT_EQ(hdtext.straight_alpha, r.straight);
    u32 p = r.dst;
    ui_blend(&p, r.rgb, r.alpha);
    EXPECT_EQ(p, r.want) << std::hex << r.dst << " " << r.rgb << std::dec << " a " << r.alpha
                         << (r.straight ? " straight" : "");
    if (r.straight && r.alpha > 0) {
      EXPECT_EQ(hdtext_over(r.dst, r.rgb, r.alpha), r.want);
    }
  }
}

struct span_case {
  const char* name;
  float xl, xr;
  int alpha;
  int clip_x0, clip_x1;
  std::vector<pixel_expect> want; // red channel at (x, 0)
};

TEST(UiBlend, SpanCoverage) {
  const span_case cases[] = {
      {"quarter ends", 10.25f, 12.75f, 255, 0, 40, {{9, 0, 0}, {10, 0, 191}, {11, 0, 255}, {12, 0, 191}, {13, 0, 0}}},
      {"whole pixel", 10.0f, 11.0f, 255, 0, 40, {{9, 0, 0}, {10, 0, 255}, {11, 0, 0}}},
      {"inside one pixel", 10.25f, 10.75f, 255, 0, 40, {{10, 0, 191}, {11, 0, 0}}},
      {"thin right part", 10.75f, 11.0f, 255, 0, 40, {{10, 0, 63}, {11, 0, 0}}},
      {"partial alpha", 10.25f, 12.75f, 100, 0, 40, {{10, 0, 75}, {11, 0, 100}, {12, 0, 75}}},
      // Above 255 a fully covered pixel is drawn as at 255; the ends scale
      // the given alpha first.
      {"alpha above 255", 10.25f, 12.75f, 300, 0, 40, {{10, 0, 225}, {11, 0, 255}, {12, 0, 225}}},
      {"long run", 0.5f, 38.5f, 255, 0, 40, {{0, 0, 127}, {1, 0, 255}, {20, 0, 255}, {37, 0, 255}, {38, 0, 127}, {39, 0, 0}}},
      {"long run, alpha 200", 0.5f, 38.5f, 200, 0, 40, {{0, 0, 100}, {1, 0, 200}, {20, 0, 200}, {37, 0, 200}, {38, 0, 100}}},
      {"clipped both sides", 0.5f, 38.5f, 255, 5, 30, {{4, 0, 0}, {5, 0, 255}, {29, 0, 255}, {30, 0, 0}}},
      {"zero alpha", 0.5f, 38.5f, 0, 0, 40, {{1, 0, 0}, {20, 0, 0}}},
      {"negative alpha", 0.5f, 38.5f, -3, 0, 40, {{1, 0, 0}, {20, 0, 0}}},
  };
  for (const span_case& sc : cases) {
    test_canvas t(40, 1);
    fill_span(t.clipped(sc.clip_x0, 0, sc.clip_x1, 1), 0, 0xFFFFFF, sc.alpha, sc.xl, sc.xr);
    for (const pixel_expect& e : sc.want) EXPECT_EQ(t.red(e.x, e.y), e.value) << sc.name << " at " << e.x;
  }
}

// The fully covered middle of a span is stored directly in opaque mode;
// with straight alpha on, the same columns go through the over operator.
TEST(UiBlend, SpanMiddleInBothModes) {
  straight_off guard;
  test_canvas opaque(20, 1, 0x00000000);
  fill_span(opaque.view(), 0, 0x123456, 255, 2.25f, 17.75f);
  EXPECT_EQ(opaque.at(1, 0), 0x00000000u);
  EXPECT_EQ(opaque.at(2, 0), 0xFF0D2640u); // 0.75 coverage: 191
  for (int x = 3; x <= 16; ++x) EXPECT_EQ(opaque.at(x, 0), 0xFF123456u) << x;

  ui_set_straight_alpha(1);
  test_canvas clear(20, 1, 0x00000000);
  fill_span(clear.view(), 0, 0x123456, 255, 2.25f, 17.75f);
  EXPECT_EQ(clear.at(2, 0), 0xBF123456u);
  for (int x = 3; x <= 16; ++x) EXPECT_EQ(clear.at(x, 0), 0xFF123456u) << x;
  EXPECT_EQ(clear.at(17, 0), 0xBF123456u);
  test_canvas half(20, 1, 0x00000000);
  fill_span(half.view(), 0, 0x123456, 128, 2.25f, 17.75f);
  for (int x = 3; x <= 16; ++x) EXPECT_EQ(half.at(x, 0), 0x80123456u) << x;
}

} // namespace
