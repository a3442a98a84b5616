// The output stage: the soft clip, where the reverb and the delay put
// their first echoes of a single click, the presence lift, the chorus taps'
// sweep, and the drum-bus compressor of rock songs.
#include <gtest/gtest.h>

#include <cmath>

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

// The last steps on one side: presence p += (x - p) x 0.3,
// x = (x + 0.6 (x - p)) x 0.42, the soft clip, 16-bit scale.
struct presence_model {
  double p = 0.0;
  double out(double x) {
    p += (x - p) * 0.3;
    return cv_soft_clip((float)((x + 0.6 * (x - p)) * 0.42)) * 32767.0;
  }
};

// A step on the dry voice bus comes out lifted while the presence filter
// catches up, then settles at 0.42 of itself.
TEST(CorvaneOutput, PresenceLiftsChangesAndSettles) {
  cvt::fresh();
  presence_model left, right;
  for (int i = 0; i < 40; i++) {
    cv_bus bus{};
    bus.left = i < 20 ? 0.5f : 0.1f;
    bus.right = -0.25f;
    float l, r;
    cv_output(bus, &l, &r);
    EXPECT_NEAR(l, left.out(bus.left), 0.01) << i;
    EXPECT_NEAR(r, right.out(bus.right), 0.01) << i;
  }
  EXPECT_NEAR(left.out(0.1), 0.1 * 0.42 * 32767, 3.0) << "settled";
}

// A click into the chorus send is heard on each side when that side's tap,
// 14 +- 3 ms back, reaches it; the taps sweep at 0.27 Hz a quarter cycle
// apart, so the delay depends on when the click comes.
TEST(CorvaneOutput, TheChorusTapsSweepAtTheirRate) {
  for (int at : {0, 13000, 26000, 40000, 53000}) {
    cvt::fresh();
    float l = 0.0f, r = 0.0f;
    int heard[2] = {-1, -1};
    for (int i = 0; i < at + 1000 && (heard[0] < 0 || heard[1] < 0); i++) {
      cv_bus bus{};
      if (i == at) bus.chorus = 1.0f;
      cv_output(bus, &l, &r);
      if (heard[0] < 0 && l != 0.0f) heard[0] = i;
      if (heard[1] < 0 && r != 0.0f) heard[1] = i;
    }
    for (int side = 0; side < 2; side++) {
      // The first sample whose tap lies past the cell before the click.
      int want = at;
      for (;; want++) {
        double phase = (want + 1) * (0.27 / 53267.0) + 0.25 * side;
        double back = (14.0 + 3.0 * std::sin(6.283185307179586 * phase)) * 53.267;
        if (want - back > at - 1) break;
      }
      EXPECT_NEAR(heard[side], want, 1) << "click at " << at << (side ? ", right" : ", left");
    }
  }
}

// In rock songs the drum bus is saturated with a drive that falls as its
// level (fast up, slow down) rises above 0.08; in standard songs it passes
// dry. Before the reverb answers (859 + 1,103 samples), the left output is
// the drum bus through the presence stage; the right stays silent.
TEST(CorvaneOutput, RockDrumsPassTheCompressor) {
  for (int style : {0, 1}) {
    cvt::fresh();
    cv.song_style = style;
    presence_model model;
    double level = 0.0;
    for (int i = 0; i < 1900; i++) {
      cv_bus bus{};
      bus.drum_left = i < 900 ? 0.9f : 0.05f;
      float l, r;
      cv_output(bus, &l, &r);
      double x = bus.drum_left;
      if (style == 1) {
        level += (x - level) * (x > level ? 0.0037 : 0.00019);
        double g = level > 0.08 ? std::pow(0.08 / level, 0.667) : 1.0;
        x = std::tanh(1.6 * (1.0 + 0.528 * g) * x) / 1.6;
      }
      ASSERT_NEAR(l, model.out(x), 0.05) << (style ? "rock" : "standard") << ", sample " << i;
      ASSERT_EQ(r, 0.0f) << i;
    }
  }
}

}  // namespace
