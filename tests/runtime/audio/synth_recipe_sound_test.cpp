// What the recipes sound like, measured on their main buffers before the
// finishing step: the pitches of their tones and bells, the rates at which
// their pulse gates beat, where their layers sit in the stereo field and
// when their parts begin. Each expected value comes from the recipe's own
// constants (a mistyped frequency, rate, pan or delay moves it).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/runtime/audio/recipe_renders.h"
#include "tests/runtime/audio/signal_probe.h"

namespace {

using probe::loudest;
using probe::peak_frequency;
using probe::pulse_rate;
using probe::rms;
using rcp::rendered;

struct PitchCase {
  const char* recipe;
  u32 variant;
  double t0, t1;  // window, s
  double lo, hi;  // search range, Hz
  double expect;  // Hz
  double tolerance;
};

TEST(RecipeSound, PitchesOfTonesAndBells) {
  const PitchCase cases[] = {
      // The cursor's tick per variant (2,350 Hz also beyond variant 2).
      {"cursor", 0, 0.03, 0.07, 1800, 3000, 2350.0, 8},
      {"cursor", 1, 0.03, 0.07, 1800, 3000, 2387.6, 8},
      {"cursor", 2, 0.03, 0.07, 1800, 3000, 2312.4, 8},
      {"cursor", 3, 0.03, 0.07, 1800, 3000, 2350.0, 8},
      // The chime's two notes, the second 48 ms in; variant 1 is 1.007 higher.
      {"select", 0, 0.004, 0.044, 1100, 1500, 1318.5, 3},
      {"select", 1, 0.004, 0.044, 1100, 1500, 1318.5 * 1.007, 3},
      {"select", 0, 0.06, 0.12, 1800, 2200, 1975.5, 4},
      // The first glass bell (C6), lower by 0.94384146 in variant 1.
      {"heal", 0, 0.003, 0.05, 800, 1300, 1046.5, 6},
      {"heal", 1, 0.003, 0.05, 800, 1300, 1046.5 * 0.94384146, 6},
      // The first note of each of the four arpeggios, 0.29 s apart and
      // 6 % higher each time.
      {"recover", 0, 0.003, 0.045, 900, 1300, 1046.5, 6},
      {"recover", 0, 0.293, 0.335, 900, 1300, 1046.5 * 1.06, 6},
      {"recover", 0, 0.583, 0.625, 900, 1350, 1046.5 * 1.12, 6},
      {"recover", 0, 0.873, 0.915, 900, 1400, 1046.5 * 1.18, 6},
      {"recover", 1, 0.003, 0.045, 900, 1300, 1046.5 * 1.0595, 6},
      // Chimes and clusters.
      {"cast", 0, 0.005, 0.1, 2300, 3000, 2637.0, 5},
      {"cast", 1, 0.005, 0.1, 2300, 3000, 2637.0 * 1.06, 5},
      {"glimmer", 0, 0.003, 0.034, 2100, 2600, 2349.3, 10},
      {"glimmer", 1, 0.003, 0.034, 2000, 2600, 2349.3 * 0.94, 10},
      {"holy", 0, 0.01, 0.1, 1800, 2400, 2093.0, 5},
      {"holy", 1, 0.01, 0.1, 1800, 2400, 2093.0 * 1.06, 5},
      {"radiance", 0, 0.01, 0.1, 1300, 1900, 1567.98, 5},
      {"radiance", 1, 0.01, 0.1, 1300, 1900, 1567.98 * 1.06, 5},
      {"sonic", 0, 0.33, 0.45, 1100, 1400, 1250.0, 4},
      {"sonic", 1, 0.33, 0.45, 1100, 1400, 1250.0 * 1.05, 4},
  };
  for (const PitchCase& c : cases) {
    const rcp::render& r = rendered(c.recipe, c.variant);
    double f = peak_frequency(r.mono, c.t0, c.t1, c.lo, c.hi);
    EXPECT_NEAR(f, c.expect, c.tolerance)
        << c.recipe << " variant " << c.variant << " at " << c.t0 << " s";
  }
}

TEST(RecipeSound, DrawnAndChosenPitchFactorsScaleTheWholeSound) {
  struct RatioCase {
    const char* recipe;
    u32 a, b;
    double t0, t1, lo, hi;
    double ratio;  // pitch of b over pitch of a
  };
  xorshift rod[3] = {xs_variant(8400, 0), xs_variant(8400, 1), xs_variant(8400, 2)};
  double rod_pitch[3];
  for (int v = 0; v < 3; v++) rod_pitch[v] = (0.9 + 0.2 * xs_unit(&rod[v])) * 380.0;
  const RatioCase cases[] = {
      {"buff", 0, 1, 0.25, 0.4, 600, 1200, 1.06},
      {"shot", 1, 0, 0.005, 0.03, 300, 2000, shot_pitch(0) / shot_pitch(1)},
      {"rod", 0, 1, 0.003, 0.04, 250, 500, rod_pitch[1] / rod_pitch[0]},
  };
  for (const RatioCase& c : cases) {
    double fa = peak_frequency(rendered(c.recipe, c.a).mono, c.t0, c.t1, c.lo, c.hi);
    double fb = peak_frequency(rendered(c.recipe, c.b).mono, c.t0, c.t1, c.lo, c.hi);
    EXPECT_NEAR(fb / fa, c.ratio, 0.012) << c.recipe << " " << c.a << " " << c.b;
  }
  // The knock's wood sounds at its drawn pitch.
  for (u32 v = 0; v < 3; v++)
    EXPECT_NEAR(peak_frequency(rendered("rod", v).mono, 0.003, 0.04, 250, 500), rod_pitch[v],
                rod_pitch[v] * 0.01)
        << v;
}

TEST(RecipeSound, PulseGatesBeatAtTheirRates) {
  struct PulseCase {
    const char* recipe;
    u32 variant;
    double t0, t1, lo, hi;
    double rate;
  };
  xorshift grind[2] = {xs_variant(27165, 0), xs_variant(27165, 1)};
  double grind_rate[2] = {18.0 + 3.0 * xs_unit(&grind[0]), 18.0 + 3.0 * xs_unit(&grind[1])};
  const PulseCase cases[] = {
      {"current", 0, 0.05, 0.6, 20, 45, 31.0},
      {"current", 1, 0.05, 0.6, 20, 45, 31.0 * 0.94},
      {"surge", 0, 0.05, 0.8, 18, 40, 28.0},
      {"surge", 1, 0.05, 0.8, 18, 40, 28.0},
      {"sonic", 0, 0.02, 0.45, 8, 20, 11.0},
      {"sonic", 1, 0.02, 0.45, 8, 20, 11.0},
      {"grind", 0, 0.05, 1.0, 12, 30, grind_rate[0]},
      {"grind", 1, 0.05, 1.0, 12, 30, grind_rate[1]},
  };
  for (const PulseCase& c : cases) {
    // One channel: the right runs slightly sharp, and the two together beat.
    double rate = pulse_rate(rendered(c.recipe, c.variant).left, c.t0, c.t1, c.lo, c.hi);
    EXPECT_NEAR(rate, c.rate, 0.35) << c.recipe << " variant " << c.variant;
  }
}

TEST(RecipeSound, WhereTheLayersSitInTheStereoField) {
  struct PanCase {
    const char* what;
    const char* recipe;
    u32 variant;
    double t0, t1;
    bool left;  // louder on the left
  };
  // The claws' first rake is on the left and their third on the right.
  xorshift claw = xs_variant(49571, 0);
  double gap = 0.022 + 0.008 * xs_unit(&claw);
  const PanCase cases[] = {
      {"slash swings in from the left", "slash", 0, 0.002, 0.025, true},
      {"slash swings in from the right", "slash", 1, 0.002, 0.025, false},
      {"slash swings in from the left", "slash", 2, 0.002, 0.025, true},
      {"slash swings in from the right", "slash", 3, 0.002, 0.025, false},
      {"swipe starts on the right", "swipe", 0, 0.002, 0.02, false},
      {"swipe starts on the left", "swipe", 1, 0.002, 0.02, true},
      {"swipe starts on the right", "swipe", 2, 0.002, 0.02, false},
      {"miss starts on the right", "miss", 0, 0.002, 0.015, false},
      {"miss ends on the left", "miss", 0, 0.06, 0.09, true},
      {"miss starts on the left", "miss", 1, 0.002, 0.015, true},
      {"spark sits right of centre", "spark", 0, 0.0, 0.02, false},
      {"spark sits left", "spark", 2, 0.0, 0.02, true},
      {"the first rake is on the left", "claw", 0, 0.001, gap, true},
      {"the third rake is on the right", "claw", 0, 2 * gap + 0.001, 2 * gap + 0.012, false},
      {"the first puff is on the left", "fire", 0, 0.002, 0.02, true},
  };
  for (const PanCase& c : cases) {
    const rcp::render& r = rendered(c.recipe, c.variant);
    double l = rms(r.left, c.t0, c.t1), rr = rms(r.right, c.t0, c.t1);
    if (c.left)
      EXPECT_GT(l, 1.15 * rr) << c.what << " (variant " << c.variant << ")";
    else
      EXPECT_GT(rr, 1.15 * l) << c.what << " (variant " << c.variant << ")";
  }
}

TEST(RecipeSound, WhenThePartsBegin) {
  // The chime's second note does not sound before 48 ms.
  const rcp::render& select = rendered("select", 0);
  double before =
      probe::tone_power(select.mono, probe::frame_at(0.005), probe::frame_at(0.045), 1975.5);
  double after =
      probe::tone_power(select.mono, probe::frame_at(0.05), probe::frame_at(0.09), 1975.5);
  EXPECT_LT(before, after * 1e-3);

  // Six bites, 50 ms apart (each within 6 ms of its place).
  for (u32 v = 0; v < 2; v++) {
    const rcp::render& gnash = rendered("gnash", v);
    for (int i = 1; i < 6; i++) {
      double t = loudest(gnash.mono, 0.05 * i - 0.02, 0.05 * i + 0.02, 0.004);
      EXPECT_NEAR(t, 0.05 * i + 0.002, 0.009) << "variant " << v << " bite " << i;
    }
  }

  // The slasher comes back loudest at its catch time.
  for (u32 v = 0; v < 3; v++) {
    xorshift g = xs_variant(45070, v);
    xs_next(&g);
    double catch_time = 0.635 + 0.03 * xs_unit(&g);
    // Over one chop of the spin (about 55 ms).
    double t = loudest(rendered("slasher", v).mono, 0.5, 1.1, 0.055);
    EXPECT_NEAR(t, catch_time, 0.04) << v;
  }

  // Fire's second puff starts 0.12 s in.
  double puff = loudest(rendered("fire", 0).mono, 0.09, 0.3, 0.01);
  EXPECT_NEAR(puff, 0.13, 0.03);

  // A near thunder cracks at once; a far one swells in over half a second.
  for (u32 v = 0; v < 4; v++) {
    const rcp::render& clap = rendered("thunder", v);
    double start = rms(clap.mono, 0.0, 0.03), body = rms(clap.mono, 0.4, 1.5);
    if (v < 2)
      EXPECT_GT(start, 0.5 * body) << v;
    else
      EXPECT_LT(start, 0.1 * body) << v;
  }
}

TEST(RecipeSound, RainIsEvenFromEndToEnd) {
  const rcp::render& rain = rendered("rain", 0);
  double lo = 1e9, hi = 0.0;
  for (double t = 0.1; t + 0.5 <= 3.9; t += 0.5) {
    double r = rms(rain.mono, t, t + 0.5);
    lo = std::fmin(lo, r);
    hi = std::fmax(hi, r);
  }
  EXPECT_LT(hi / lo, 1.2);
}

}  // namespace
