// Every recipe variant against its fingerprint from tools/sfx_model.py, an
// independent double-precision model of the recipes: per slice of the
// finished sound, the loudness and the loudness of the first difference
// (brightness) of each channel. A mistyped gain, delay, pan, frequency or
// seed moves some slice well beyond the small differences that 32-bit
// floats make.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/runtime/audio/recipe_renders.h"

namespace {

struct print {
  std::string recipe;
  u32 variant = 0;
  s32 frames = 0, step = 0;
  std::vector<double> values;
};

std::vector<print> model_prints() {
  std::vector<print> out;
  std::ifstream in(std::string(ORBT_TEST_DATA) + "/sfx_fingerprints.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    print p;
    s >> p.recipe >> p.variant >> p.frames >> p.step;
    for (double v; s >> v;) p.values.push_back(v);
    out.push_back(p);
  }
  return out;
}

std::vector<double> prints_of(const std::vector<s16>& pcm, s32 frames, s32 step) {
  std::vector<double> out;
  for (s32 a = 0; a + step <= frames; a += step) {
    for (int ch = 0; ch < 2; ch++) {
      double sum = 0.0, diff = 0.0;
      for (s32 i = a; i < a + step; i++) {
        double x = pcm[2 * (size_t)i + ch];
        sum += x * x;
        if (i > a) {
          double d = x - pcm[2 * (size_t)(i - 1) + ch];
          diff += d * d;
        }
      }
      out.push_back(std::sqrt(sum / step));
      out.push_back(std::sqrt(diff / (step - 1)));
    }
  }
  return out;
}

TEST(RecipeFingerprints, EveryVariantMatchesTheIndependentModel) {
  std::vector<print> prints = model_prints();
  ASSERT_EQ(prints.size(), 84u);
  for (const print& p : prints) {
    SCOPED_TRACE(testing::Message() << p.recipe << " variant " << p.variant);
    const rcp::render& r = rcp::rendered(p.recipe.c_str(), p.variant);
    EXPECT_NEAR(r.frames, p.frames, 2);
    std::vector<double> mine = prints_of(r.out, std::min(r.frames, p.frames), p.step);
    ASSERT_EQ(mine.size(), p.values.size());
    for (size_t i = 0; i < mine.size(); i++) {
      // The two agree to 0.25 % where anything sounds (32-bit rounding in
      // long resonances); 0.4 % or 0.6 of the 16-bit scale is allowed (the
      // tail is near the dither).
      double allowed = std::fmax(0.004 * p.values[i], 0.6);
      double off = std::fabs(mine[i] - p.values[i]);
      EXPECT_LE(off, allowed) << "slice " << i / 4 << " value " << i % 4 << ": " << mine[i]
                              << " against " << p.values[i];
    }
  }
}

}  // namespace
