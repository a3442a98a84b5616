// The voices: PSG notes (pitch follow against a new attack, release,
// noise), envelopes across re-triggers, classes that fall silent on their
// own, the channel mask, bank samples in place of synthesis, and bank lines
// whose transpose is not a number.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/kit/bank_image.h"
#include "tests/runtime/audio/corvane_fixture.h"

namespace {

constexpr int kA440 = 254;  // PSG period of 440.4 Hz

class CorvaneVoices : public ::testing::Test {
 protected:
  void SetUp() override { cvt::fresh(); }
  void TearDown() override { snesbank_free(); }
};

TEST_F(CorvaneVoices, PsgPitchChangesGlideOrStartAnew) {
  struct Case {
    int period;
    bool anew;
  } cases[] = {
      {247, false},  // +0.49 semitone: the pitch follows
      {255, false},  // -0.07
      {240, true},   // +0.98: a new attack on the same phases
      {226, true},   // +2.0, through 242 after the first byte
  };
  for (const Case& c : cases) {
    cvt::fresh();
    cvt::psg_tone(1, kA440, 2);
    cv_voice& v = cv.voices[7];
    ASSERT_TRUE(v.gate);
    EXPECT_EQ(v.cls, kChip);
    cvt::render(400);
    float phase = v.phase[0];
    cvt::psg_tone(1, c.period, 4);
    float note = cvt::note_of(3579545.0 / (32.0 * c.period));
    EXPECT_NEAR(v.target_pitch, note, 1e-3) << c.period;
    EXPECT_NEAR(v.target_gain, std::pow(10.0f, -8.0f / 20) * 2.2f, 1e-6) << c.period;
    EXPECT_EQ(v.phase[0], phase) << "no new phases";
    if (c.anew) {
      EXPECT_EQ(v.pitch, note) << c.period;
      EXPECT_EQ(v.age, 0.0f) << c.period;
      EXPECT_EQ(v.stage, 0) << c.period;
    } else {
      EXPECT_NEAR(v.pitch, cvt::note_of(3579545.0 / (32.0 * kA440)), 1e-4)
          << c.period << ": glides from the old pitch";
      EXPECT_GT(v.age, 0.0f) << c.period;
    }
  }
}

TEST_F(CorvaneVoices, APsgToneThatFallsSilentIsReleased) {
  struct Case {
    const char* what;
    int period, atten;
    u32 effects;
  } cases[] = {
      {"attenuation 15", kA440, 15, 0},
      {"period below 2", 1, 0, 0},
      {"held by a sound effect", kA440, 0, 0x4},
  };
  for (const Case& c : cases) {
    cvt::fresh();
    cvt::psg_tone(2, kA440, 0);
    ASSERT_TRUE(cv.voices[8].gate);
    cv.psg_fx = c.effects;
    cvt::psg_tone(2, c.period, c.atten);
    EXPECT_FALSE(cv.voices[8].gate) << c.what;
    EXPECT_EQ(cv.voices[8].stage, 2) << c.what;
  }
}

TEST_F(CorvaneVoices, TheNoiseChannelGatesAndFadesOut) {
  corvane_psg_write(0xE4);  // noise control: stores nothing
  corvane_psg_write(0xF3);  // noise attenuation 3
  cv_voice& n = cv.voices[9];
  EXPECT_TRUE(n.gate && n.active);
  EXPECT_NEAR(n.target_gain, std::pow(10.0f, -6.0f / 20) * 2.2f, 1e-6);
  EXPECT_GT(cvt::rms(cvt::render(2000)), 1.0);
  corvane_psg_write(0xFF);
  EXPECT_FALSE(n.gate);
  EXPECT_TRUE(n.active) << "it fades by itself";
  cvt::render(2000);
  EXPECT_FALSE(n.active);
}

TEST_F(CorvaneVoices, ARetriggerStartsTheAttackFromTheCurrentLevel) {
  cv_voice_on(3, kStrings, 60.0f, 1.0f, 0.5f);  // attack 0.11 s
  cvt::render(2930);                            // about half way
  cv_voice& v = cv.voices[3];
  ASSERT_EQ(v.stage, 0);
  float level = v.env;
  ASSERT_NEAR(level, 0.5f, 0.01f);
  cv_voice_on(3, kStrings, 62.0f, 1.0f, 0.5f);
  EXPECT_EQ(v.env, level);
  cvt::render(1);
  EXPECT_NEAR(v.env, level + kCvDt / 0.11f, 1e-6);
}

TEST_F(CorvaneVoices, ClassesWithoutSustainFallSilentWhileHeld) {
  // Silent below 0.0003 of full level: ln(3333) = 8.1 decay times.
  struct Case {
    int cls;
    int seconds;
    bool silent;
  } cases[] = {{kPluck, 3, true}, {kBell, 10, true}, {kOrgan, 3, false}};
  for (const Case& c : cases) {
    cvt::fresh();
    cv_voice_on(0, c.cls, 60.0f, 1.0f, 0.5f);
    cvt::render(c.seconds * 53267);
    EXPECT_TRUE(cv.voices[0].gate) << kCvInst[c.cls].name;
    EXPECT_EQ(!cv.voices[0].active, c.silent) << kCvInst[c.cls].name;
  }
}

TEST_F(CorvaneVoices, TheChannelMaskMutesButKeepsVoicesRunning) {
  cv.channel_mask = 0x3F;  // the FM voices only
  cvt::psg_tone(0, kA440, 0);
  corvane_dac_hit(2, 154, 16, 0);
  std::vector<float> out = cvt::render(3000);
  EXPECT_EQ(cvt::rms(out), 0.0) << "PSG voice and drum muted";
  EXPECT_EQ(cv.voices[6].stage, 1) << "the muted voice went on through its attack";
  EXPECT_TRUE(cv.drums[0].active);
  cv_voice_on(0, kLead, 69.0f, 1.0f, 0.5f);
  EXPECT_GT(cvt::rms(cvt::render(3000)), 10.0);
}

TEST_F(CorvaneVoices, BankSamplesReplaceSynthesisWhereTheBankHasThem) {
  bankt::image_spec s;
  s.records = std::vector<bankt::record>(39);  // "bell" (sample 39) is missing
  for (bankt::record& r : s.records) r.loop = true;
  std::vector<u8> img = bankt::image(s);
  ASSERT_EQ(snesbank_load_image(img.data(), img.size()), 1);
  cv_bank_resolve();
  cv_voice_on(0, kLead, 69.0f, 1.0f, 0.5f);
  cv_voice_on(1, kBell, 69.0f, 1.0f, 0.5f);
  EXPECT_EQ(cv.voices[0].bank_sample, 35);
  EXPECT_EQ(cv.voices[1].bank_sample, -1);
  cvt::render(50);
  // Base pitch 2000 / 8 = 250 Hz; "lead" reads two copies 0.35% apart.
  double ratio = 440.0 / 250.0 * 32000.0 / 53267.0;
  EXPECT_NEAR(cv.voices[0].pos[0], 50 * ratio * 0.9965, 1e-3);
  EXPECT_NEAR(cv.voices[0].pos[1], 50 * ratio * 1.0035, 1e-3);
  EXPECT_EQ(cv.voices[1].pos[0], 0.0) << "the bell synthesizes";
  EXPECT_GT(cv.voices[1].phase[0] + cv.voices[1].mod_phase, 0.0f);
}

// corvane.ini's "bank lead = 35 nan" would make every sample of the lead
// NaN, and with it the shared effects and the whole mix for as long as the
// synthesizer is on: the line is dropped. Infinite transposes stay; the
// playback ratio clamps them.
TEST_F(CorvaneVoices, ABankLineWhoseTransposeIsNanIsDropped) {
  bankt::image_spec s;
  s.records = std::vector<bankt::record>(40);
  for (bankt::record& r : s.records) r.loop = true;
  std::vector<u8> img = bankt::image(s);
  ASSERT_EQ(snesbank_load_image(img.data(), img.size()), 1);
  for (const char* line : {"bank lead = 35 nan\n", "bank strings = 6 -NAN\n", "bank bass = 26 inf\n",
                           "bank brass = 37 -1e40\n"})
    cv_ini_line(line);
  cv_bank_resolve();
  ASSERT_EQ(cv.bank_line_count, 2);
  EXPECT_STREQ(cv.bank_lines[0].name, "bass");
  EXPECT_STREQ(cv.bank_lines[1].name, "brass");
  EXPECT_EQ(cv.class_transpose[kLead], 0.0f) << "the built-in mapping";
  EXPECT_EQ(cv.class_transpose[kStrings], 0.0f);
  const int classes[4] = {kLead, kStrings, kBass, kBrass};
  for (int v = 0; v < 4; v++) cv_voice_on(v, classes[v], 60.0f + (float)v, 1.0f, 0.5f);
  for (int v = 0; v < 4; v++) ASSERT_GE(cv.voices[v].bank_sample, 0) << kCvInst[classes[v]].name;
  std::vector<float> out = cvt::render(20000);
  for (size_t i = 0; i < out.size(); i++) ASSERT_TRUE(std::isfinite(out[i])) << "sample " << i / 2;
  EXPECT_GT(cvt::rms(out), 10.0);
}

}  // namespace
