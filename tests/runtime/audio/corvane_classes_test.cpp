// The ten instrument classes reach the voice with their own values: the
// filter's cutoff, key tracking, resonance and filter envelope; the
// amplitude envelope; level, high-pass and effect sends; glide; the unison
// spread; the FM modulator and the vibrato; the wave, sine layer, drive and
// FM index of the synthesized sound. The values below are the
// instrument table as the classes are meant to sound, written out here on
// their own, so a changed value in the synthesizer's table shows.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/kit/bank_image.h"
#include "tests/runtime/audio/corvane_fixture.h"

namespace {

constexpr double kFs = 53267.0;
constexpr double kPi = 3.14159265358979323846;

struct class_values {
  int cls;
  int wave, unison;
  double detune, spread, sine;
  double attack, decay, sustain, release;
  double cutoff, key_track, resonance, high_pass;
  double fenv_amount, fenv_decay, fenv_sustain;
  double vib_depth, vib_rate, vib_delay;
  double fm_ratio, fm_index, fm_decay;
  double drive, level, reverb, delay, chorus, glide;
};

// clang-format off
const class_values kClasses[kCvClasses] = {
  // cls      wave         uni  det  spr    sine   att     dec    sus    rel    cut     key    Q     hp    famt  fdec   fsus   vdep   vrate  vdel  fm    idx   idec   drv   lvl    rev    dly    cho    glide
  {kBass,     kSaw,        2,   7,   0.1,   0.45,  0.003,  0.3,   0.65,  0.05,  700,    0.55,  1.1,  30,   2.2,  0.16,  0.25,  0,     0,     0,    0,    0,    0,     1.6,  0.26,  0.04,  0,     0,     0.02},
  {kLead,     kSaw,        5,   16,  0.65,  0,     0.008,  0.4,   0.85,  0.16,  7000,   0.45,  0.9,  160,  0.7,  0.3,   0.6,   0.1,   5.5,   0.3,  0,    0,    0,     0.5,  0.4,   0.22,  0.16,  0,     0.03},
  {kBrass,    kSaw,        3,   11,  0.5,   0,     0.03,   0.45,  0.8,   0.14,  3400,   0.7,   0.8,  130,  1.4,  0.3,   0.55,  0.08,  5,     0.3,  0,    0,    0,     0.7,  0.4,   0.25,  0.05,  0.2,   0},
  {kStrings,  kSaw,        6,   18,  0.9,   0,     0.11,   0.6,   0.9,   0.45,  4200,   0.4,   0.7,  170,  0.3,  0.6,   0.8,   0.06,  5,     0.4,  0,    0,    0,     0,    0.26,  0.35,  0,     0.6,   0},
  {kPluck,    kSaw,        2,   6,   0.4,   0,     0.002,  0.3,   0,     0.18,  1400,   0.8,   1,    140,  3,    0.11,  0,     0,     0,     0,    0,    0,    0,     0.4,  0.55,  0.22,  0.14,  0.1,   0},
  {kGuitar,   kSaw,        2,   9,   0.35,  0,     0.002,  0.1,   0.2,   0.04,  5200,   0.15,  1.4,  110,  0.6,  0.06,  0.3,   0,     0,     0,    0,    0,    0,     3,    0.3,   0.12,  0.06,  0,     0},
  {kBell,     kFm,         1,   0,   0.3,   0,     0.001,  1.2,   0,     0.7,   12000,  0,     0.7,  200,  0,    0,     0,     0,     0,     0,    3.5,  2.2,  0.6,   0,    0.36,  0.35,  0.15,  0,     0},
  {kOrgan,    kOrganWave,  1,   0,   0.4,   0,     0.004,  0.1,   1,     0.06,  7000,   0.2,   0.7,  90,   0,    0,     0,     0.06,  6,     0.2,  0,    0,    0,     0.3,  0.34,  0.25,  0,     0.5,   0},
  {kKeys,     kFm,         2,   5,   0.4,   0,     0.002,  0.9,   0.35,  0.3,   9000,   0,     0.7,  120,  0,    0,     0,     0.05,  5,     0.3,  1,    1.6,  0.35,  0,    0.46,  0.28,  0.08,  0.25,  0},
  {kChip,     kSquare,     2,   9,   0.5,   0,     0.003,  0.2,   1,     0.04,  5200,   0.5,   0.8,  200,  0.6,  0.2,   0.5,   0,     0,     0,    0,    0,    0,     0,    0.21,  0.22,  0.2,   0.15,  0.01},
};
// clang-format on

// One-pole coefficient for a time constant of t seconds (0: instant).
double coef(double t) { return t > 0.0 ? 1.0 - std::exp(-1.0 / (t * kFs)) : 1.0; }
double hz_of(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }
// Whether the class's sound passes the low-pass filter.
bool low_passed(const class_values& c) { return c.cutoff < 8000.0 || c.fenv_amount > 0.0; }

class CorvaneClasses : public ::testing::Test {
 protected:
  void SetUp() override { cvt::fresh(); }
  void TearDown() override { snesbank_free(); }

  // A clean synthesizer with a note of the class on voice 0, panned to the
  // centre (both pan gains 1).
  static cv_voice& play(const class_values& c, double note) {
    cvt::fresh();
    cv_voice_on(0, c.cls, (float)note, 1.0f, 0.5f);
    return cv.voices[0];
  }

  // n samples of the voices alone; the last sample's bus sums.
  static cv_bus voices(int n) {
    cv_bus bus{};
    for (int i = 0; i < n; i++) {
      bus = cv_bus{};
      cv_render_voices(bus);
    }
    return bus;
  }
};

// The low-pass coefficients at the first sample and 800 samples later (they
// are made every 8th sample), at two notes: cutoff x (f / 261.63)^(key
// track) x 2^(filter envelope x amount), the envelope falling from 1 to its
// sustain. Bell and keys have no low-pass.
TEST_F(CorvaneClasses, EachFiltersWithItsCutoffKeyTrackResonanceAndFilterEnvelope) {
  for (const class_values& c : kClasses) {
    for (double note : {45.0, 81.0}) {
      SCOPED_TRACE(testing::Message() << kCvInst[c.cls].name << " note " << note);
      cv_voice& v = play(c, note);
      bool filtered = low_passed(c);
      for (int n : {1, 801}) {
        voices(n == 1 ? 1 : 800);
        if (!filtered) {
          EXPECT_EQ(v.g, 0.0f);
          EXPECT_EQ(v.k, 0.0f);
          continue;
        }
        double fenv = c.fenv_sustain + (1.0 - c.fenv_sustain) * std::pow(1.0 - coef(c.fenv_decay), n);
        double fc = c.cutoff * std::pow(hz_of(note) / 261.63, c.key_track) * std::exp2(fenv * c.fenv_amount);
        fc = std::min(std::max(fc, 30.0), 22372.139);
        double g = std::tan(kPi * fc / kFs);
        EXPECT_NEAR(v.g, g, 5e-4 * g) << "sample " << n;
        EXPECT_NEAR(v.k, 1.0 / std::max(c.resonance, 0.5), 1e-6) << "sample " << n;
      }
    }
  }
}

// The attack's length, the decay towards the sustain level, the release,
// and the glide to a new pitch.
TEST_F(CorvaneClasses, EachShapesItsEnvelopeAndGlideWithItsTimes) {
  for (const class_values& c : kClasses) {
    SCOPED_TRACE(kCvInst[c.cls].name);
    cv_voice& v = play(c, 60.0);
    v.target_pitch = 72.0f;
    voices(1);
    double rate = c.glide > 0.0 ? std::min(1.0, 1.0 / (c.glide * kFs)) : 1.0;
    EXPECT_NEAR(v.pitch, 60.0 + 12.0 * rate, 1e-4) << "glide";
    int attack = 1;
    while (v.stage == 0 && attack < 20000) voices(1), attack++;
    EXPECT_NEAR(attack, std::max(c.attack, 0.0005) * kFs, 1.5) << "samples of attack";
    voices(2000);
    double held = c.sustain + (1.0 - c.sustain) * std::pow(1.0 - coef(c.decay), 2000);
    EXPECT_NEAR(v.env, held, 1e-3 * held + 1e-6) << "decay towards the sustain";
    cv_release(0);
    voices(1000);
    EXPECT_NEAR(v.env, held * std::pow(1.0 - coef(c.release), 1000), 1e-3 * held) << "release";
  }
}

// With a bank sample of constant value the first sample's output is known
// in full: value x the sample's scale, high-passed at the class's frequency,
// times the first step of the attack and the class's level; the reverb,
// delay and chorus get their shares of it.
TEST_F(CorvaneClasses, EachPlaysAtItsLevelHighPassAndSends) {
  bankt::image_spec s;
  s.records = std::vector<bankt::record>(40);
  for (bankt::record& r : s.records) r = {.loop = true, .block_head = 0xC0, .fill = 0x11};
  std::vector<u8> img = bankt::image(s);
  ASSERT_EQ(snesbank_load_image(img.data(), img.size()), 1);
  for (const class_values& c : kClasses) {
    SCOPED_TRACE(kCvInst[c.cls].name);
    cvt::fresh();
    ASSERT_EQ(snesbank_load_image(img.data(), img.size()), 1);
    cv_bank_resolve();
    cv_voice_on(0, c.cls, 60.0f, 1.0f, 0.5f);  // centre: both pan gains 1
    const bank_sample* b = snesbank_sample(cv.voices[0].bank_sample);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->data[0], 0.125f);
    ASSERT_EQ(b->sustain, 1.0f);
    cv_bus bus = voices(1);
    double x = 0.125 * b->gain * 3.3;
    double hp = x * (1.0 - 2.0 * kPi * c.high_pass / kFs);
    double want = hp * (1.0 / kFs) / std::max(c.attack, 0.0005) * c.level;
    EXPECT_NEAR(bus.left, want, 1e-4 * want);
    EXPECT_NEAR(bus.right, want, 1e-4 * want);
    EXPECT_NEAR(bus.reverb, want * c.reverb, 1e-4 * want);
    EXPECT_NEAR(bus.delay, want * c.delay, 1e-4 * want);
    EXPECT_NEAR(bus.chorus, want * c.chorus, 1e-4 * want);
  }
}

// The unison oscillators sit at +-half the detune and spread across the
// stereo field; the FM modulator turns at its ratio of the note; the
// vibrato starts after its delay at its rate and swings the pitch by its
// depth (seen in how far an oscillator of ratio 1 turns in one sample).
TEST_F(CorvaneClasses, EachSpreadsItsUnisonAndModulatesAtItsRates) {
  for (const class_values& c : kClasses) {
    SCOPED_TRACE(kCvInst[c.cls].name);
    cvt::fresh();
    const cv_class_tables& t = cv.cls[c.cls];
    ASSERT_EQ(t.n, c.unison);
    for (int k = 0; k < c.unison; k++) {
      double g = c.unison == 1 ? 0.0 : 2.0 * k / (c.unison - 1) - 1.0;
      double p = 0.5 + (k % 2 ? 1.0 : -1.0) * c.spread * std::fabs(g) * 0.5;
      EXPECT_NEAR(t.ratio[k], std::exp2(c.detune * g * 0.5 / 1200.0), 1e-6) << k;
      EXPECT_NEAR(t.left[k], std::sqrt(2.0) * std::cos(p * kPi / 2) / std::sqrt(c.unison), 1e-5) << k;
      EXPECT_NEAR(t.right[k], std::sqrt(2.0) * std::sin(p * kPi / 2) / std::sqrt(c.unison), 1e-5) << k;
    }

    cv_voice& v = play(c, 60.0);
    double d = hz_of(60.0) / kFs;
    voices(1);
    EXPECT_NEAR(v.mod_phase, std::fmod(d * c.fm_ratio, 1.0), 1e-6) << "FM modulator";

    // Just before the vibrato's delay (the age, summed in floats, may be a
    // few samples off), then 0.25 s into it.
    int before = (int)(c.vib_delay * kFs) - 20;
    voices(before - 1);
    EXPECT_EQ(v.vib_phase, 0.0f);
    if (c.vib_depth <= 0.0) continue;
    voices(20 + (int)(0.25 * kFs));
    double turns = (v.age - c.vib_delay) * c.vib_rate;
    EXPECT_NEAR(v.vib_phase, 2.0 * kPi * (turns - std::floor(turns)), 0.01) << "vibrato rate";
    // The first unison oscillator (half the detune below the note), the
    // organ's partial at the note, the FM keys' modulator (ratio 1).
    double ratio = c.cls == kOrgan || c.cls == kKeys ? 1.0 : std::exp2(-c.detune * 0.5 / 1200.0);
    auto phase = [&] { return c.cls == kKeys ? v.mod_phase : v.phase[c.cls == kOrgan ? 1 : 0]; };
    double was = phase();
    voices(1);
    double step = phase() - was;
    if (step < 0.0) step += 1.0;
    step /= ratio;
    double ramp = std::min(1.0, (v.age - c.vib_delay) / 0.4);
    double pitch = 60.0 + c.vib_depth * ramp * std::sin(v.vib_phase);
    EXPECT_NEAR(69.0 + 12.0 * std::log2(step * kFs / 440.0), pitch, 2e-3) << "vibrato";
  }
}

// The band-limited step correction at phase t for increment dt.
double blep(double t, double dt) {
  if (t < dt) return 2.0 * t / dt - (t / dt) * (t / dt) - 1.0;
  if (t > 1.0 - dt) return (t - 1.0) / dt * ((t - 1.0) / dt) + 2.0 * (t - 1.0) / dt + 1.0;
  return 0.0;
}
double wrap(double t) { return t >= 1.0 ? t - 1.0 : t; }

// One sample of a held note from the voice as it stands (before the
// vibrato starts, with no glide and the filter coefficients standing): the
// oscillators by wave kind, the sine layer, the drive, the low-pass, the
// high-pass and the voice's level, on one side.
double synthesized(const class_values& c, const cv_voice& s, const cv_class_tables& t, int side) {
  double d = std::min(hz_of(s.pitch) / kFs, 0.45), age = s.age + 1.0 / kFs, x = 0.0;
  const float* pan = side ? t.right : t.left;
  if (c.wave == kSaw || c.wave == kSquare) {
    for (int k = 0; k < t.n; k++) {
      double dt = d * t.ratio[k], ph = wrap(s.phase[k] + dt);
      double v = c.wave == kSaw ? 2.0 * ph - 1.0 - blep(ph, dt)
                                : (ph < 0.5 ? 1.0 : -1.0) + blep(ph, dt) - blep(wrap(ph + 0.5), dt);
      x += v * pan[k];
    }
  } else if (c.wave == kFm) {
    double mod = s.mod_phase + d * c.fm_ratio;
    mod -= std::floor(mod);
    double index = c.fm_index * std::exp(-age / c.fm_decay) + 0.15;
    for (int k = 0; k < t.n; k++)
      x += std::sin(2.0 * kPi * wrap(s.phase[k] + d * t.ratio[k]) + index * std::sin(2.0 * kPi * mod)) * pan[k];
  } else {  // organ
    const double ratio[6] = {0.5, 1, 1.5, 2, 3, 4}, amp[6] = {0.55, 0.9, 0.45, 0.5, 0.25, 0.25};
    for (int k = 0; k < 6; k++)
      if (d * ratio[k] < 0.45) x += amp[k] * std::sin(2.0 * kPi * wrap(s.phase[k] + d * ratio[k]));
    x *= 0.55;
  }
  if (d < 0.4 && c.sine > 0.0) x += c.sine * std::sin(2.0 * kPi * wrap(s.sine_phase + d));
  if (c.drive > 0.0) x = std::tanh((1.0 + c.drive) * x) / std::tanh(1.0 + c.drive);
  if (low_passed(c)) {
    double a1 = 1.0 / (1.0 + s.g * (s.g + s.k)), a2 = s.g * a1, a3 = s.g * a2;
    double h = x - s.ic2[side];
    x = s.ic2[side] + a2 * s.ic1[side] + a3 * h;
  }
  x -= s.hp[side] + (x - s.hp[side]) * 2.0 * kPi * c.high_pass / kFs;
  double env = s.stage == 0 ? std::min(1.0, s.env + 1.0 / kFs / std::max(c.attack, 0.0005))
                            : s.env + (c.sustain - s.env) * coef(c.decay);
  return x * env * s.gain * c.level * (side ? s.right : s.left);
}

// A held note 0.15 s in, sample by sample against the synthesis path: the
// sine layer, the drive and the FM index with its decay show here.
TEST_F(CorvaneClasses, EachSynthesizesWithItsSineLayerDriveAndFmIndex) {
  for (const class_values& c : kClasses) {
    for (double note : {45.0, 69.0}) {
      SCOPED_TRACE(testing::Message() << kCvInst[c.cls].name << " note " << note);
      cv_voice& v = play(c, note);
      voices((int)(0.15 * kFs));
      int compared = 0;
      for (int i = 0; i < 24; i++) {
        cv_voice before = v;
        cv_bus bus = voices(1);
        if (low_passed(c) && before.countdown == 0) continue;  // the filter coefficients are made anew
        double want_l = synthesized(c, before, cv.cls[c.cls], 0);
        double want_r = synthesized(c, before, cv.cls[c.cls], 1);
        EXPECT_NEAR(bus.left, want_l, 1e-5 + 1e-4 * std::fabs(want_l)) << "sample " << i;
        EXPECT_NEAR(bus.right, want_r, 1e-5 + 1e-4 * std::fabs(want_r)) << "sample " << i;
        compared++;
      }
      EXPECT_GE(compared, 20);
    }
  }
}

}  // namespace
