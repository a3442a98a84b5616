// Operators and channels: pitch, waveform, levels, algorithms, feedback,
// channel 3's special mode and the LFO.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "tests/runtime/chips/ym2612_fixture.h"

namespace {

struct PitchCase {
  u16 fnum;
  u8 block;
  u8 dtmul;  // register 0x30
  double hz;
};

// Frequency = ((fnum << block) / 2 + detune) * multiple * 53,267 / 2^20,
// multiple 0 meaning one half.
const PitchCase pitch_cases[] = {
    {1083, 4, 0x01, 440.13},   // concert A
    {1083, 5, 0x01, 880.26},   // one block up is an octave
    {1083, 4, 0x00, 220.07},   // multiple 0 halves
    {1083, 4, 0x03, 1320.40},  // multiple 3
    {1083, 4, 0x0F, 6601.96},  // multiple 15
    {1024, 2, 0x01, 104.04},   // low block
    {64, 1, 0x0F, 48.768},     // key code 4: detune 0
    {64, 1, 0x3F, 50.292},     // detune 3 adds 2 steps before the multiple
    {64, 1, 0x7F, 47.244},     // detune 7 subtracts them
    {0, 0, 0x61, 6658.29},     // detune -1 below step 0 wraps to the top of 17 bits
};

TEST(Ym2612Tone, PitchFollowsFrequencyNumberBlockMultipleAndDetune) {
  for (const PitchCase& pc : pitch_cases) {
    ChipFixture f;
    f.plain_patch(0, 7);
    f.op_reg(0, 1, 0x30, pc.dtmul);
    f.freq(0, pc.fnum, pc.block);
    f.key(0, 0x1);
    double hz = measured_hz(f.run(0, 53267));
    EXPECT_NEAR(hz, pc.hz, pc.hz * 0.002) << "fnum " << pc.fnum << " block " << (int)pc.block << " 0x30="
                                          << (int)pc.dtmul;
  }
}

TEST(Ym2612Tone, SingleOperatorIsASineThroughTheLogAndExponentTables) {
  ChipFixture f;
  f.plain_patch(0, 7);
  f.freq(0, 1083, 4);
  f.key(0, 0x1);
  std::vector<s32> v = f.run(0, 2000);
  // Sample k reads the phase k + 1 steps of 8,664 (20-bit) after key-on:
  // the key-on clears the phase and it moves on before the first sample.
  // The operator's peak is 8,168 of its 14 bits, 255 after the channel's
  // shift.
  s32 hi = -1000, lo = 1000;
  for (int k = 0; k < (int)v.size(); k++) {
    u32 p = ((u32)(k + 1) * 8664u >> 10) & 1023;
    double ideal = 8168.0 * std::sin((p + 0.5) * std::numbers::pi / 512.0) / 32.0;
    EXPECT_NEAR(v[k], ideal, 1.5) << "sample " << k;
    hi = std::max(hi, v[k]);
    lo = std::min(lo, v[k]);
  }
  EXPECT_EQ(hi, 255);
  EXPECT_EQ(lo, -256);
}

TEST(Ym2612Tone, TotalLevelAttenuatesInSteps) {
  // 0.75 dB per step: 8 steps halve the amplitude. Block 7 with fnum 1024
  // gives exactly 16 samples per cycle, so the peak is sampled.
  struct Case {
    u8 tl;
    s32 peak;
  };
  const Case cases[] = {{0, 255}, {8, 127}, {16, 63}, {32, 15}, {127, 0}};
  for (const Case& c : cases) {
    ChipFixture f;
    f.plain_patch(0, 7);
    f.op_reg(0, 1, 0x40, c.tl);
    f.freq(0, 1024, 7);
    f.key(0, 0x1);
    std::vector<s32> v = f.run(0, 64);
    EXPECT_EQ(*std::max_element(v.begin(), v.end()), c.peak) << "tl " << (int)c.tl;
  }
}

// Which operators reach the output, and which modulate which, for each
// algorithm (operators numbered 1-4).
struct Algorithm {
  u8 carriers;  // bit n-1 for operator n
  std::vector<std::pair<int, int>> edges;
};
const Algorithm algorithms[8] = {
    {0x8, {{1, 2}, {2, 3}, {3, 4}}},
    {0x8, {{1, 3}, {2, 3}, {3, 4}}},
    {0x8, {{2, 3}, {1, 4}, {3, 4}}},
    {0x8, {{1, 2}, {2, 4}, {3, 4}}},
    {0xA, {{1, 2}, {3, 4}}},
    {0xE, {{1, 2}, {1, 3}, {1, 4}}},
    {0xE, {{1, 2}}},
    {0xF, {}},
};

std::vector<s32> run_keyed(u8 alg, u8 ops) {
  ChipFixture f;
  f.plain_patch(0, alg);
  f.op_reg(0, 2, 0x30, 0x02);
  f.op_reg(0, 3, 0x30, 0x03);
  f.freq(0, 700, 4);
  f.key(0, ops);
  return f.run(0, 300);
}

bool audible(const std::vector<s32>& v) {
  return std::any_of(v.begin(), v.end(), [](s32 x) { return x != 0 && x != -1; });
}

TEST(Ym2612Tone, AlgorithmsRouteModulatorsToCarriers) {
  for (int alg = 0; alg < 8; alg++) {
    const Algorithm& a = algorithms[alg];
    // Alone, an operator is heard exactly when it is a carrier.
    for (int n = 1; n <= 4; n++)
      EXPECT_EQ(audible(run_keyed((u8)alg, (u8)(1 << (n - 1)))), ((a.carriers >> (n - 1)) & 1) != 0)
          << "algorithm " << alg << " operator " << n;
    // Key operator c with everything it feeds (so that it is heard), then
    // add operator m: the output changes exactly when m is a carrier or
    // feeds one of the keyed operators.
    for (int c = 1; c <= 4; c++) {
      u8 down = (u8)(1 << (c - 1));
      for (int pass = 0; pass < 4; pass++)
        for (auto [from, to] : a.edges)
          if (down & (1 << (from - 1))) down |= (u8)(1 << (to - 1));
      for (int m = 1; m <= 4; m++) {
        if (down & (1 << (m - 1))) continue;
        bool feeds = false;
        for (auto [from, to] : a.edges) feeds |= from == m && (down & (1 << (to - 1)));
        bool expect = feeds || ((a.carriers >> (m - 1)) & 1);
        bool changed = run_keyed((u8)alg, down) != run_keyed((u8)alg, (u8)(down | (1 << (m - 1))));
        EXPECT_EQ(changed, expect) << "algorithm " << alg << ": operator " << m << " with 0x" << std::hex
                                   << (int)down;
      }
    }
  }
}

TEST(Ym2612Tone, FeedbackShapesOperatorOneOnly) {
  auto op_alone = [](int n, u8 fb) {
    ChipFixture f;
    f.plain_patch(0, 7);
    f.ch_reg(0, 0xB0, (u8)((fb << 3) | 7));
    f.freq(0, 1083, 4);
    f.key(0, (u8)(1 << (n - 1)));
    return f.run(0, 4000);
  };
  // Without feedback operator 1 is the same sine as any other operator;
  // feedback changes its waveform and leaves the others alone. Up to 4
  // the tone keeps its pitch; from 5 (a swing of half a cycle) the loop
  // breaks into buzz, as on the chip.
  EXPECT_EQ(op_alone(1, 0), op_alone(4, 0));
  EXPECT_EQ(op_alone(4, 7), op_alone(4, 0));
  for (u8 fb = 1; fb <= 7; fb++) {
    std::vector<s32> v = op_alone(1, fb);
    EXPECT_NE(v, op_alone(1, 0)) << "feedback " << (int)fb;
    if (fb <= 4) {
      EXPECT_NEAR(measured_hz(v), 440.13, 2.0) << "feedback " << (int)fb;
    }
  }
}

TEST(Ym2612Tone, Channel3SpecialModeGivesOperatorsTheirOwnFrequencies) {
  // OP1 takes 0xA9/0xAD, OP2 0xAA/0xAE, OP3 0xA8/0xAC, OP4 the channel's.
  struct Case {
    int op;
    double special_hz;
  };
  const Case cases[] = {{1, 880.26}, {2, 1760.5}, {3, 220.07}, {4, 440.13}};
  for (const Case& c : cases) {
    for (bool special : {false, true}) {
      ChipFixture f;
      f.plain_patch(2, 7);
      f.freq(2, 1083, 4);
      f.reg(0, 0xAD, (5 << 3) | (1083 >> 8));
      f.reg(0, 0xA9, 1083 & 0xFF);
      f.reg(0, 0xAE, (6 << 3) | (1083 >> 8));
      f.reg(0, 0xAA, 1083 & 0xFF);
      f.reg(0, 0xAC, (3 << 3) | (1083 >> 8));
      f.reg(0, 0xA8, 1083 & 0xFF);
      if (special) f.reg(0, 0x27, 0x40);
      f.key(2, (u8)(1 << (c.op - 1)));
      double want = special ? c.special_hz : 440.13;
      EXPECT_NEAR(measured_hz(f.run(2, 53267)), want, want * 0.002) << "op " << c.op << " special " << special;
    }
  }
}

// Peak of each 16-sample window (one cycle of the tone below).
std::vector<s32> window_peaks(const std::vector<s32>& v) {
  std::vector<s32> peaks;
  for (size_t i = 0; i + 16 <= v.size(); i += 16) peaks.push_back(*std::max_element(v.begin() + i, v.begin() + i + 16));
  return peaks;
}

TEST(Ym2612Tone, LfoAmplitudeModulationDepthAndRate) {
  // Depth by AMS at the LFO's peak: 0, 1.4, 5.9 and 11.8 dB.
  struct Case {
    u8 ams;
    s32 trough;
  };
  const Case cases[] = {{0, 255}, {1, 217}, {2, 129}, {3, 65}};
  for (const Case& c : cases) {
    for (u8 am_bit : {0x00, 0x80}) {
      ChipFixture f;
      f.plain_patch(0, 7);
      f.op_reg(0, 1, 0x60, am_bit);
      f.ch_reg(0, 0xB4, (u8)(0xC0 | (c.ams << 4)));
      f.reg(0, 0x22, 0x08 | 7);  // 5 samples per LFO step: 640 per cycle
      f.freq(0, 1024, 7);
      f.key(0, 0x1);
      std::vector<s32> peaks = window_peaks(f.run(0, 640 * 10));
      s32 lo = *std::min_element(peaks.begin(), peaks.end());
      s32 want = am_bit ? c.trough : 255;
      EXPECT_NEAR(lo, want, 4) << "ams " << (int)c.ams << " am " << (int)am_bit;
      // The windows' peaks fall one LFO step after the LFO's zero.
      EXPECT_NEAR(*std::max_element(peaks.begin(), peaks.end()), 255, 6);
      if (am_bit && c.ams == 3) {
        // One trough per LFO cycle, 40 windows apart; the triangle starts
        // at its top, so the first trough is right at the start.
        int troughs = 0;
        for (size_t i = 0; i < peaks.size(); i++)
          troughs += peaks[i] <= lo + 2 && (i == 0 || peaks[i - 1] > lo + 2);
        EXPECT_LE(peaks[0], lo + 2);
        EXPECT_EQ(troughs, 10);
      }
    }
  }
}

TEST(Ym2612Tone, StoppedLfoHoldsAmplitudeModulationAtItsDeepest) {
  // With the LFO off its amplitude value rests at the top of the triangle,
  // so an operator with AM on stays at the depth of the LFO's trough.
  struct Case {
    u8 ams;
    s32 peak;
  };
  for (const Case& c : {Case{0, 255}, Case{1, 217}, Case{2, 129}, Case{3, 65}}) {
    ChipFixture f;
    f.plain_patch(0, 7);
    f.op_reg(0, 1, 0x60, 0x80);
    f.ch_reg(0, 0xB4, (u8)(0xC0 | (c.ams << 4)));
    f.freq(0, 1024, 7);
    f.key(0, 0x1);
    std::vector<s32> peaks = window_peaks(f.run(0, 3200));
    EXPECT_NEAR(*std::min_element(peaks.begin(), peaks.end()), c.peak, 4) << "ams " << (int)c.ams;
    EXPECT_NEAR(*std::max_element(peaks.begin(), peaks.end()), c.peak, 4) << "ams " << (int)c.ams;
  }
}

TEST(Ym2612Tone, LfoPhaseModulationDepth) {
  // A tone of exactly 128 samples per cycle; FMS 7 swings it by +-80
  // cents (96 half-steps of fnum 1024's 2,048), FMS 6 by +-40 cents.
  struct Case {
    u8 fms;
    double shortest, longest;
  };
  const Case cases[] = {{0, 128, 128}, {6, 128 / (1 + 48 / 2048.0), 128 / (1 - 48 / 2048.0)},
                        {7, 128 / (1 + 96 / 2048.0), 128 / (1 - 96 / 2048.0)}};
  for (const Case& c : cases) {
    ChipFixture f;
    f.plain_patch(0, 7);
    f.ch_reg(0, 0xB4, (u8)(0xC0 | c.fms));
    f.reg(0, 0x22, 0x08 | 0);  // slowest LFO: 13,824 samples per cycle
    f.freq(0, 1024, 4);
    f.key(0, 0x1);
    std::vector<s32> v = f.run(0, 13824 * 2);
    std::vector<int> rises;
    for (size_t i = 1; i < v.size(); i++)
      if (v[i - 1] < 0 && v[i] >= 0) rises.push_back((int)i);
    double lo = 1e9, hi = 0;
    for (size_t i = 1; i < rises.size(); i++) {
      lo = std::min(lo, (double)(rises[i] - rises[i - 1]));
      hi = std::max(hi, (double)(rises[i] - rises[i - 1]));
    }
    EXPECT_NEAR(lo, c.shortest, 1.5) << "fms " << (int)c.fms;
    EXPECT_NEAR(hi, c.longest, 1.5) << "fms " << (int)c.fms;
  }
}

}  // namespace
