// The output stage: the soft clip, and where the reverb and the delay put
// their first echoes of a single click.
#include <gtest/gtest.h>

#include "tests/runtime/audio/corvane_fixture.h"

namespace {

TEST(CorvaneOutput, TheSoftClipBendsOnlyAbove08) {
  struct Case {
    float in, out;
  } cases[] = {{0.0f, 0.0f},   {0.5f, 0.5f},     {0.8f, 0.8f},   {-0.8f, -0.8f},
               {1.0f, 0.95232f}, {-1.0f, -0.95232f}, {5.0f, 1.0f}};
  for (const Case& c : cases) EXPECT_NEAR(cv_soft_clip(c.in), c.out, 1e-5) << c.in;
}

// Feeds one click into the bus at sample 0 and renders n samples of the
// output stage alone; returns left and right.
std::vector<float> click(float cv_bus::*field, int n) {
  cvt::fresh();
  std::vector<float> out((size_t)n * 2);
  for (int i = 0; i < n; i++) {
    cv_bus bus{};
    if (i == 0) bus.*field = 1.0f;
    cv_output(bus, &out[2 * (size_t)i], &out[2 * (size_t)i + 1]);
  }
  return out;
}

int first_nonzero(const std::vector<float>& v, int side, int from = 0) {
  for (size_t i = (size_t)from; 2 * i + (size_t)side < v.size(); i++)
    if (v[2 * i + (size_t)side] != 0.0f) return (int)i;
  return -1;
}

TEST(CorvaneOutput, TheReverbAnswersAfterItsPreDelayAndLines) {
  std::vector<float> out = click(&cv_bus::reverb, 4000);
  // 859 samples of pre-delay, then the first line (1,103) on the left and
  // the second (1,361) on the right.
  EXPECT_EQ(first_nonzero(out, 0), 859 + 1103);
  EXPECT_EQ(first_nonzero(out, 1), 859 + 1361);
}

TEST(CorvaneOutput, TheDelayEchoesLeftThenRight) {
  std::vector<float> out = click(&cv_bus::delay, 40000);
  int left = first_nonzero(out, 0), right = first_nonzero(out, 1);
  EXPECT_EQ(left, 19176);
  EXPECT_EQ(right, 19176 + 14382);
  float peak_left = 0.0f, peak_right = 0.0f;
  for (int i = 0; i < 40000; i++) {
    peak_left = std::max(peak_left, std::fabs(out[2 * (size_t)i]));
    peak_right = std::max(peak_right, std::fabs(out[2 * (size_t)i + 1]));
  }
  // The right echo is the left one again at 0.38 of its level, smoothed.
  EXPECT_GT(peak_right, 0.05f * peak_left);
  EXPECT_LT(peak_right, 0.38f * peak_left);
}

TEST(CorvaneOutput, DrumsPassThroughTheRoom) {
  std::vector<float> out = click(&cv_bus::drum_room, 1000);
  // The room's left takes lines 0 and 2 (293 and 557 samples), its right
  // lines 1 and 3 (421 and 683).
  EXPECT_EQ(first_nonzero(out, 0), 293);
  EXPECT_EQ(first_nonzero(out, 1), 421);
  out = click(&cv_bus::drum_left, 10);
  EXPECT_NE(out[0], 0.0f) << "the dry drum at once";
  EXPECT_EQ(out[1], 0.0f);
}

}  // namespace
