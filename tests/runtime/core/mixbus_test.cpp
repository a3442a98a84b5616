// The final conversion to 16-bit and the look-ahead limiter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/core/mixbus.h"

namespace {

std::vector<s16> run(const std::vector<float>& in) {
  std::vector<s16> out(in.size());
  mixbus_finish(in.data(), out.data(), (int)in.size() / 2);
  return out;
}

TEST(Mixbus, PlainConversionRoundsTiesToEvenAndLimits) {
  mixbus_set_limiter(0);
  auto out = run({32767.6f, -40000.0f, 2.5f, 3.5f, -2.5f, -0.4f});
  EXPECT_EQ(out, (std::vector<s16>{32767, -32768, 2, 4, -2, 0}));
}

// Halves go to the even neighbour below 0 as above it, and next to the
// range's ends the rounding comes before the limit.
TEST(Mixbus, TiesGoToEvenOnBothSidesAndNextToTheEnds) {
  struct Case {
    float in;
    s16 out;
  };
  const Case cases[] = {
      {0.5f, 0},           {-0.5f, 0},          {1.5f, 2},
      {-1.5f, -2},         {-3.5f, -4},         {-4.5f, -4},
      {-16385.5f, -16386}, {32765.5f, 32766},   {32766.5f, 32766},
      {32766.6f, 32767},   {-32766.5f, -32766}, {-32767.4f, -32767},
      {-32767.5f, -32768},
  };
  mixbus_set_limiter(0);
  for (const Case& k : cases) EXPECT_EQ(run({k.in, 0.0f})[0], k.out) << k.in;
}

std::vector<std::string> nan_log;

// NaN has no integer: it converts to 0, with and without the limiter, and
// the first one is logged once; infinities are full scale or, through the
// limiter, a gain of 0.
TEST(Mixbus, NanConvertsToSilenceAndIsLoggedOnce) {
  const float nan = std::nanf(""), inf = INFINITY;
  nan_log.clear();
  mixbus_forget_nan_warning();
  orbt_set_log_sink([](const char* line) { nan_log.push_back(line); });

  mixbus_set_limiter(0);
  EXPECT_EQ(run({nan, -nan, inf, -inf, 100.0f, nan}), (std::vector<s16>{0, 0, 32767, -32768, 100, 0}));
  EXPECT_EQ(run({nan, 7.0f}), (std::vector<s16>{0, 7}));

  mixbus_set_limiter(1);
  std::vector<float> in(2 * 200, 1000.0f);
  in[2 * 10] = nan;       // one side of a pair
  in[2 * 20 + 1] = -nan;  // the other
  in[2 * 30] = in[2 * 30 + 1] = nan;
  std::vector<s16> out = run(in);
  for (int i = 64; i < 200; i++) {
    int from = i - 64;
    EXPECT_EQ(out[2 * i], from == 10 || from == 30 ? 0 : 1000) << i;
    EXPECT_EQ(out[2 * i + 1], from == 20 || from == 30 ? 0 : 1000) << i;
  }
  orbt_set_log_sink(nullptr);
  EXPECT_EQ(nan_log, (std::vector<std::string>{"audio: the mix held a nan sample; played as silence"}));
}

TEST(Mixbus, LimiterBelowTheCeilingIsADelayOf64) {
  mixbus_set_limiter(0);
  mixbus_set_limiter(1);
  std::vector<float> in;
  for (int i = 0; i < 300; i++) in.push_back((float)(i * 97 % 29000)), in.push_back((float)-i);
  auto out = run(in);
  for (int i = 0; i < 64; i++) EXPECT_EQ(out[2 * i], 0);
  for (int i = 64; i < 300; i++) {
    EXPECT_EQ(out[2 * i], (s16)((i - 64) * 97 % 29000)) << i;
    EXPECT_EQ(out[2 * i + 1], (s16)-(i - 64)) << i;
  }
}

TEST(Mixbus, PeakIsHeldUnderTheCeilingAndGainRecovers) {
  mixbus_set_limiter(0);
  mixbus_set_limiter(1);
  const int n = 60000;
  std::vector<float> in(2 * n, 1000.0f);
  in[2 * 100] = 60000.0f;
  in[2 * 100 + 1] = -60000.0f;
  auto out = run(in);
  int maxabs = 0;
  for (s16 v : out) maxabs = std::max(maxabs, std::abs((int)v));
  EXPECT_LE(maxabs, 30000);
  EXPECT_EQ(out[2 * 164], 30000);  // the peak, 64 samples later
  // 0.31 s after the peak has left the window the gain is back above 0.99
  // (a 1,000 signal reads 990 or more); after 0.87 s it is exactly 1.
  int t031 = 165 + (int)(0.31 * 53267) + 64;
  EXPECT_GE(out[2 * t031], 990);
  int t087 = 165 + (int)(0.90 * 53267) + 64;
  EXPECT_EQ(out[2 * t087], 1000);
}

TEST(Mixbus, SwitchingResetsTheDelayLine) {
  mixbus_set_limiter(1);
  run(std::vector<float>(2 * 10, 500.0f));  // ten pairs sit in the delay line
  mixbus_set_limiter(0);
  mixbus_set_limiter(1);
  auto out = run(std::vector<float>(2 * 10, 0.0f));
  for (s16 v : out) EXPECT_EQ(v, 0);  // the held 500s were dropped
}

}  // namespace
