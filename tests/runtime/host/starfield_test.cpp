// The start screen's sky: the same stars on every run, their flares, their
// drift, and the emblem and glow pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/host/starfield.h"

namespace {

TEST(Starfield, TheSameSkyEveryRunWithinItsRanges) {
  static BgStar a[BG_STAR_COUNT], b[BG_STAR_COUNT];
  starfield_make(a);
  starfield_make(b);
  EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
  int flares = 0, warm = 0, cool = 0;
  for (const BgStar& s : a) {
    EXPECT_GE(s.x, 0);
    EXPECT_LT(s.x, 1);
    EXPECT_GE(s.y, 0);
    EXPECT_LT(s.y, 1);
    EXPECT_GE(s.size, 0.25f);
    EXPECT_LE(s.size, 1.25f);
    // Speed and size come from the same draw.
    float l = std::cbrt(s.size - 0.25f);
    EXPECT_NEAR(s.speed, 0.0012f + 0.004f * l, 1e-5);
    EXPECT_GE(s.rate, 0.5f);
    EXPECT_LT(s.rate, 2.3f);
    flares += s.size > 0.9f;
    warm += s.b == 0.63f;
    cool += s.r == 0.75f;
  }
  // About 13 per cent carry a flare (L above 0.866); 12 per cent are warm,
  // 45 per cent cool.
  EXPECT_GT(flares, 240 * 0.07);
  EXPECT_LT(flares, 240 * 0.20);
  EXPECT_GT(warm, 240 * 0.06);
  EXPECT_LT(warm, 240 * 0.20);
  EXPECT_GT(cool, 240 * 0.35);
  EXPECT_LT(cool, 240 * 0.55);

  // A square each, and two bars for every flare.
  static LauncherBackdrop out;
  starfield_build(a, BG_STAR_COUNT, 0, 1280, 720, 720.0f / 224, &out);
  EXPECT_EQ(out.vertex_count, 4 * 240 + 8 * flares);
  EXPECT_EQ(out.index_count, 6 * 240 + 12 * flares);
}

TEST(Starfield, StarsDriftLeftAndWrapRound) {
  BgStar s{0.01f, 0.5f, 0.5f, 0.004f, 0, 1, 1, 1, 1};
  static LauncherBackdrop out;
  starfield_build(&s, 1, 0, 1000, 500, 2, &out);
  float x0 = out.vertices[0].position.x;
  // After 5 s the star has moved 0.02 of the width to the left: past the
  // left edge, so it comes back at the right.
  starfield_build(&s, 1, 5, 1000, 500, 2, &out);
  float half = std::max(0.32f * 2 * 0.5f, 0.6f);
  EXPECT_NEAR(out.vertices[0].position.x + half, 990, 0.01);
  EXPECT_NEAR(x0 + half, 10, 0.01);
  EXPECT_FLOAT_EQ(out.vertices[0].position.y, 250 - half);
}

TEST(Emblem, SizesForA1280x720Output) {
  float s = 720.0f / 224;
  int e = emblem_size(s);
  EXPECT_EQ(e, 286);  // 88.9 s = 285.75, rounded up
  EXPECT_EQ(glow_size(s, e), 71);
  EXPECT_EQ(emblem_size(0.1f), 16);
  EXPECT_EQ(glow_size(1.0f, emblem_size(1.0f)), 32);
}

TEST(Emblem, TheThreeStarsAndTheGlow) {
  const int e = 286;
  std::vector<u32> px((size_t)e * e);
  emblem_make(e, px.data());
  EXPECT_EQ(px[143 * e + 143], 0xFFFFFFFFu);  // the big star's white heart
  EXPECT_EQ(px[0], 0u);                       // nothing in the corner
  // The small star at (0.375, -0.39): flat (255, 255, 218) at weight 0.95.
  EXPECT_EQ(px[87 * e + 196], 0xF2FFFFDAu);
  // Towards the big star's tips the ramp turns orange.
  u32 tip = px[143 * e + 143 + 50];
  EXPECT_EQ(tip >> 16 & 0xFF, 255u);
  EXPECT_LT(tip >> 8 & 0xFF, 230u);
  EXPECT_LT(tip & 0xFF, 120u);

  const int g = 32;
  std::vector<u32> glow((size_t)g * g);
  glow_make(g, glow.data());
  EXPECT_EQ(glow[16 * g + 16], 106u << 24 | 0xFFD45A);  // 0.42 at the centre
  EXPECT_EQ(glow[0] >> 24, 0u);
  EXPECT_LE(glow[16 * g] >> 24, 1u);  // falls to nothing at the edge
}

}  // namespace
