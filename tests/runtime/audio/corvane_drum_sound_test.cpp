// The synthesized drums by value: every kit row that the synthesizer plays
// (kick, snare, hat, ride, tom, crash), in the standard style and the rock
// one, against a model written out here from the drum formulas and the
// kit table. The model keeps the slot's age and tone phase in floats, as
// the slot does: the metallic drums' square oscillators read the age, and
// the snare's phase runs on without wrapping.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/runtime/audio/corvane_fixture.h"

namespace {

constexpr double kFs = 53267.0;
constexpr double kTwoPi = 6.283185307179586;

enum { kick, snare, hat, ride, tom, crash };

struct kit_row {
  int id, type;
  double pitch, decay, gain;
};
// The kit rows of the six synthesized types.
const kit_row kKitRows[] = {
    {1, snare, 190, 0.17, 0.95}, {2, kick, 52, 0.3, 1.2},   {3, ride, 0, 0.45, 0.45},
    {4, hat, 0, 0.05, 0.55},     {5, tom, 95, 0.4, 1},      {6, crash, 0, 1.4, 0.55},
    {9, hat, 0, 0.32, 0.45},     {10, crash, 0, 1.2, 0.5},  {11, snare, 175, 0.2, 0.95},
    {12, snare, 160, 0.24, 0.9}, {13, kick, 46, 0.34, 1.25}, {14, kick, 58, 0.24, 1.15},
};

const float kMetalDefault[6] = {0.010020838f, 0.014857980f, 0.018040437f,
                                0.025513358f, 0.026357783f, 0.039048567f};
const float kMetalRockHat[6] = {0.011177090f, 0.016572362f, 0.020122029f,
                                0.028457208f, 0.029399065f, 0.043554172f};
const float kMetalCrash[6] = {0.0088645881f, 0.013143597f, 0.015958849f,
                              0.022569507f,  0.023316501f, 0.034542963f};

// One drum as the formulas give it, started by a trigger at pitch byte 154
// (no shift), full volume and no pan bits, in the first slot.
struct drum_model {
  int type;
  bool rock;
  double pitch, decay, gain, left, right, room = 0.15;
  const float* metal = kMetalDefault;
  float age = 0.0f, phase = 0.0f;
  double lp1 = 0.0, lp2 = 0.0;
  u32 seed = 0x01234567u;

  drum_model(const kit_row& k, bool rock_style)
      : type(k.type), rock(rock_style), pitch(k.pitch), decay(k.decay), gain(k.gain) {
    double u = 0.5;
    if (type == hat || type == ride) u += 0.14;
    if (type == tom && rock) u -= 0.12;
    if (type == crash) u -= 0.18;
    left = std::sqrt(2.0) * std::cos(u * kTwoPi / 4);
    right = std::sqrt(2.0) * std::sin(u * kTwoPi / 4);
    if (!rock) return;
    switch (type) {
      case kick: pitch *= 1.05, decay *= 0.8, gain *= 1.15, room = 0.1; break;
      case snare: decay *= 1.15, gain *= 1.1, room = 0.45; break;
      case hat: decay *= 0.8, metal = kMetalRockHat, room = 0.05; break;
      case ride: decay *= 1.5, room = 0.12; break;
      case tom: pitch *= 0.9, decay *= 1.35, room = 0.4; break;
      case crash: decay *= 1.25, gain *= 1.1, metal = kMetalCrash; break;
    }
  }

  double noise() {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return (double)(seed & 0xFFFFFF) / 8388608.0 - 1.0;
  }
  static double wrap(double x) { return x - std::floor(x); }
  // The tone phase advanced by hz for one sample, wrapped or not.
  double turn(double hz, bool wraps = true) {
    phase += (float)(hz / kFs);
    if (wraps) phase -= std::floor(phase);
    return phase;
  }

  // The drum's value before gain and pan.
  double next() {
    age += 1.0f / 53267.0f;
    double t = age;
    switch (type) {
      case kick: {
        if (!rock) {
          double body = std::sin(kTwoPi * turn(pitch + 120 * std::exp(-t / 0.032))) * std::exp(-t / decay);
          lp1 += (noise() * std::exp(-t / 0.0025) * 0.5 - lp1) * 0.25;
          return 0.85 * std::tanh((body + lp1) * 1.8);
        }
        double body = std::sin(kTwoPi * turn(pitch + 150 * std::exp(-t / 0.024))) * std::exp(-t / decay);
        double beater = std::sin(10681.415 * t) * std::exp(-t / 0.004) * 0.35;
        double w = noise();
        lp1 += (w - lp1) * 0.4;
        double h = w - lp1;
        return 0.8 * std::tanh((beater + body + std::exp(-t / 0.0016) * h * 0.7) * 2.6);
      }
      case snare: {
        double a = rock ? 0.95 : 0.85, n = rock ? 0.07 : 0.055, k = rock ? 0.09 : 0.06;
        double p = rock ? pitch * (1 + 0.3 * std::exp(-t / 0.008)) : pitch;
        double ph = turn(p, false);
        double tone = (std::sin(kTwoPi * ph) + 0.45 * std::sin(kTwoPi * ph * 1.78)) * std::exp(-t / k);
        double w = noise();
        lp1 += (w - lp1) * 0.13;
        double h = w - lp1;
        lp2 += (h - lp2) * 0.55;
        double nz = (a * std::exp(-t / n) + 0.25 * std::exp(-t / (0.85 * decay))) * lp2;
        if (!rock) return 0.55 * tone + nz;
        return 0.85 * std::tanh((std::exp(-t / 0.0035) * h + 0.8 * tone + 1.2 * nz) * 1.7);
      }
      case tom: {
        double d = rock ? 0.9 : 0.6, drop = rock ? 0.06 : 0.045, level = rock ? 0.35 : 0.25;
        double drive = rock ? 2.0 : 1.4;
        double ph = turn(pitch * (1 + d * std::exp(-t / drop)));
        double nz = noise() * std::exp(-t / 0.02) * level;
        return 0.9 * std::tanh(drive * (std::sin(kTwoPi * ph) * std::exp(-t / decay) + nz));
      }
      default: {  // hat, ride, crash
        double m = 0.0;
        for (int i = 0; i < 6; i++) m += wrap((double)age * kFs * (double)metal[i]) < 0.5 ? 1 : -1;
        m /= 6;
        double w = noise(), x, c;
        if (type == hat)
          x = (m + w) * 0.5, c = rock ? 0.6 : 0.5;
        else if (type == ride)
          x = 0.6 * m + 0.4 * w, c = 0.3;
        else
          x = 0.45 * m + 0.55 * w, c = rock ? 0.42 : 0.35;
        lp1 += (x - lp1) * c;
        double h1 = x - lp1;
        lp2 += (h1 - lp2) * c;
        double h2 = h1 - lp2;
        double attack = type == crash && t < 0.002 ? t / 0.002 : 1.0;
        double tone = 1.0;
        if (type == ride)
          tone = rock ? 0.65 + 0.35 * std::sin(19792.035 * t) * std::exp(-t / 0.4)
                      : 0.8 + 0.2 * std::sin(20106.193 * t);
        return tone * attack * h2 * std::exp(-t / decay);
      }
    }
  }
};

TEST(CorvaneDrumSound, EveryKitRowInBothStylesSoundsAsItsFormula) {
  for (const kit_row& k : kKitRows) {
    for (bool rock : {false, true}) {
      SCOPED_TRACE(testing::Message() << "id " << k.id << (rock ? " rock" : " standard"));
      cvt::fresh();
      cv.clock = 1000.0;
      cv.song_style = rock ? 1 : 0;
      corvane_dac_hit(k.id, 154, 16, 0);
      ASSERT_TRUE(cv.drums[0].active);
      drum_model m(k, rock);
      double peak = 0.0;
      int off = 0;
      for (int n = 0; n < 4000; n++) {
        cv_bus bus{};
        cv_render_drums(bus);
        double g = m.next() * m.gain * 0.2;
        peak = std::max(peak, std::fabs(g));
        bool near = std::fabs(bus.drum_left - g * m.left) < 2e-5 && std::fabs(bus.drum_right - g * m.right) < 2e-5 &&
                    std::fabs(bus.drum_room - g * m.room) < 2e-5;
        if (!near && off++ < 3)
          ADD_FAILURE() << "sample " << n << ": " << bus.drum_left << " " << bus.drum_right << " "
                        << bus.drum_room << ", the formula " << g * m.left << " " << g * m.right << " "
                        << g * m.room;
      }
      EXPECT_EQ(off, 0) << "samples away from the formula";
      EXPECT_GT(peak, 0.005) << "the drum sounds";
    }
  }
}

}  // namespace
