// The synthesizer's ear on the FM side: the patch hash, the instrument
// class of a patch, doubled parts, the DAC channel, and what register
// writes do to a sounding note.
#include <gtest/gtest.h>

#include "tests/runtime/audio/corvane_fixture.h"

namespace {

using cvt::op;
using cvt::patch;

// Algorithm 0 patches whose register bytes hash to the two built-in
// patches (operator 4 is the only carrier; its total level stays out of
// the hash).
patch builtin_patch(bool brass) {
  patch p;
  p.fb_alg = 0x00;
  p.ops[0] = {0x01, 0x20, 0x1F, 0x05, 0x02, 0x24, 0x00};
  p.ops[1] = {0x02, 0x30, 0x1F, 0x06, 0x02, 0x24, 0x00};
  p.ops[2] = {0x01, 0x28, 0x1F, 0x07, 0x02, 0x24, 0x00};
  p.ops[3] = brass ? op{0x39, 0x10, 0xE6, 0x3A, 0x00, 0x00, 0x59} : op{0x2A, 0x10, 0x09, 0xAD, 0x00, 0x01, 0x03};
  return p;
}

class CorvanePatches : public ::testing::Test {
 protected:
  void SetUp() override { cvt::fresh(); }
};

TEST_F(CorvanePatches, TheHashCoversTheOperatorsButNotTheCarrierLevels) {
  cvt::write_patch(0, builtin_patch(false));
  EXPECT_EQ(cv_patch_hash(0), 0xE6A7D5B2u);
  cvt::write_patch(4, builtin_patch(true));
  EXPECT_EQ(cv_patch_hash(4), 0x10ADE332u) << "the same bytes on the second part";
  cvt::ym(0, 0x4C, 0x55);  // operator 4's level: a carrier
  EXPECT_EQ(cv_patch_hash(0), 0xE6A7D5B2u);
  cvt::ym(0, 0x40, 0x21);  // operator 1's level: a modulator
  EXPECT_NE(cv_patch_hash(0), 0xE6A7D5B2u);
  cvt::ym(0, 0x40, 0x20);
  cvt::ym(0, 0xB0, 0xC0);  // pan bits of the feedback register stay out
  EXPECT_EQ(cv_patch_hash(0), 0xE6A7D5B2u);
}

TEST_F(CorvanePatches, BuiltInPatchesGiveLeadAndBrass) {
  // At 98 Hz (below note 47) the rules alone would call both "bass".
  struct Case {
    bool brass;
    int mul;
    int cls;
  } cases[] = {{false, 10, kLead}, {true, 9, kBrass}};
  for (const Case& c : cases) {
    cvt::fresh();
    cvt::note(0, builtin_patch(c.brass), 98.0, c.mul, 1);
    EXPECT_EQ(cv.voices[0].cls, c.cls) << c.brass;
    EXPECT_NEAR(cv.voices[0].pitch, cvt::note_of(98.0), 0.05);
    // Without the built-in entry the rules decide.
    EXPECT_EQ(cv_classify(0, cv.voices[0].pitch), kBass);
  }
}

TEST_F(CorvanePatches, RulesClassifyByEnvelopeAlgorithmAndRatios) {
  const op sustained{};  // D1R 0: sustained, fast attack, multiple 1
  const op decaying{0x01, 0x00, 0x1F, 0x0A, 0x00, 0x4F, 0x00};
  const op percussive{0x01, 0x00, 0x1F, 0x0A, 0x18, 0x4F, 0x00};
  const op slow_attack{0x01, 0x00, 0x0F, 0x00, 0x00, 0x0F, 0x00};
  const op slow_decaying{0x01, 0x00, 0x0F, 0x0A, 0x00, 0x4F, 0x00};
  const op quiet{0x01, 0x2D, 0x1F, 0x00, 0x00, 0x0F, 0x00};   // level 45: no brightness
  const op half{0x00, 0x1E, 0x1F, 0x00, 0x00, 0x0F, 0x00};    // multiple 0.5: inharmonic
  const op eighth{0x08, 0x1E, 0x1F, 0x00, 0x00, 0x0F, 0x00};  // ratio 8: high
  struct Case {
    const char* what;
    u8 alg;
    op mods, pitch_op;
    double hz;
    int cls;
  } cases[] = {
      {"algorithm 7 sustained", 7, sustained, sustained, 440, kOrgan},
      {"algorithm 7 decaying", 7, sustained, decaying, 440, kKeys},
      {"low and sustained", 0, sustained, sustained, 110, kBass},
      {"low and percussive", 0, sustained, percussive, 110, kGuitar},
      {"slow attack, sustained", 0, sustained, slow_attack, 440, kStrings},
      {"slow attack, decaying", 0, sustained, slow_decaying, 440, kBrass},
      {"decaying, inharmonic modulator", 0, half, decaying, 440, kBell},
      {"decaying, high modulator, high note", 0, eighth, decaying, 880, kBell},
      {"decaying, high modulator, middle note", 0, eighth, decaying, 440, kKeys},
      {"decaying, percussive", 0, sustained, percussive, 440, kPluck},
      {"decaying", 0, sustained, decaying, 440, kKeys},
      {"sustained, algorithm below 4", 0, sustained, sustained, 440, kLead},
      {"sustained, bright algorithm 4", 4, sustained, sustained, 440, kBrass},
      {"sustained, dull algorithm 4", 4, quiet, sustained, 440, kLead},
  };
  for (const Case& c : cases) {
    cvt::fresh();
    patch p;
    p.fb_alg = c.alg;
    for (int o = 0; o < 4; o++) p.ops[o] = c.mods;
    p.ops[3] = c.pitch_op;
    if (c.alg == 4) p.ops[1] = c.pitch_op;  // the second carrier
    cvt::note(0, p, c.hz);
    EXPECT_EQ(cv.voices[0].cls, c.cls) << c.what;
    EXPECT_NEAR(cv.voices[0].pitch, cvt::note_of(c.hz), 0.05) << c.what;
  }
}

TEST_F(CorvanePatches, AClassOnceFoundIsCachedAndKept) {
  patch p;
  p.fb_alg = 0x00;
  cvt::note(0, p, 440);
  EXPECT_EQ(cv.voices[0].cls, kLead);
  EXPECT_EQ(cv.cache_count, 1);
  // The same patch low: the cached class, not the rules' "bass".
  cvt::note(1, p, 110);
  EXPECT_EQ(cv.voices[1].cls, kLead);
  EXPECT_EQ(cv.cache_count, 1);
  EXPECT_EQ(cv.cache[0].uses, 2);
}

TEST_F(CorvanePatches, ADoubledPartStartsOneVoice) {
  struct Case {
    double second_hz;
    bool second_sounds;
  } cases[] = {{440.0, false}, {440.0 * 1.01, false}, {440.0 * 1.06, true}};
  for (const Case& c : cases) {
    cvt::fresh();
    patch p;
    cvt::note(0, p, 440.0);
    cvt::note(1, p, c.second_hz);
    EXPECT_TRUE(cv.voices[0].gate);
    EXPECT_EQ((bool)cv.voices[1].gate, c.second_sounds) << c.second_hz;
    EXPECT_EQ(cv.voices[1].hash, cv.voices[0].hash) << "the silent double takes the hash";
  }
  // A different patch on the same note is no double.
  cvt::fresh();
  patch other;
  other.ops[0].dtmul = 0x02;
  cvt::note(0, patch{}, 440.0);
  cvt::note(1, other, 440.0);
  EXPECT_TRUE(cv.voices[1].gate);
}

TEST_F(CorvanePatches, Fm6BelongsToTheDrumsWhileTheDacIsOn) {
  cvt::note(5, patch{}, 440.0);
  ASSERT_TRUE(cv.voices[5].gate);
  corvane_ym_write(0, 0x2B, 0x80);
  EXPECT_FALSE(cv.voices[5].gate) << "turning the DAC on releases FM6";
  EXPECT_EQ(cv.voices[5].stage, 2);
  cvt::fresh();
  corvane_ym_write(0, 0x2B, 0x80);
  cvt::note(5, patch{}, 440.0);
  EXPECT_FALSE(cv.voices[5].active) << "an FM6 key-on with the DAC on starts nothing";
  corvane_ym_write(0, 0x2B, 0x00);
  cvt::key_on(5);
  EXPECT_TRUE(cv.voices[5].gate);
}

TEST_F(CorvanePatches, WritesToASoundingNoteFollowIt) {
  patch p;  // algorithm 7: every operator a carrier
  cvt::note(0, p, 440.0);
  for (int i = 0; i < 500; i++) {
    float l, r;
    corvane_render(&l, &r);
  }
  cv_voice& v = cv.voices[0];
  float age = v.age;
  u32 hash = v.hash;
  // Carrier levels: louder or softer without a new attack.
  for (int s : cvt::kSlot) cvt::ym(0, 0x40 + s, 0x2A);  // 42: 28 steps of 0.75 dB below unity
  EXPECT_NEAR(v.target_gain, std::pow(10.0f, -28 * 0.75f / 20), 1e-5);
  EXPECT_EQ(v.age, age);
  EXPECT_EQ(v.stage, 1);
  // A bend of a semitone: organ takes it at once, no new note.
  cvt::set_freq(0, cvt::fnum_for(440.0 * 1.059463, 4), 4);
  EXPECT_NEAR(v.target_pitch, 70.0f, 0.05);
  EXPECT_EQ(v.pitch, v.target_pitch);
  EXPECT_EQ(v.age, age);
  // Pan: right only.
  cvt::ym(0, 0xB4, 0x40);
  EXPECT_NEAR(v.left, kCvSqrt2 * std::cos(0.8f * kCvPi / 2), 1e-6);
  // Key-off releases; the next key-on has the same hash despite the levels.
  cvt::key_off(0);
  EXPECT_EQ(v.stage, 2);
  EXPECT_FALSE(v.gate);
  cvt::key_on(0);
  EXPECT_EQ(v.hash, hash);
  EXPECT_EQ(cv.cache_count, 1);
}

TEST_F(CorvanePatches, ABassGlidesToANewPitch) {
  patch p;
  p.fb_alg = 0x00;
  cvt::note(0, p, 110.0);  // "bass", 0.02 s glide
  ASSERT_EQ(cv.voices[0].cls, kBass);
  float before = cv.voices[0].pitch;
  cvt::set_freq(0, cvt::fnum_for(110.0 * 1.059463, 2), 2);
  EXPECT_NEAR(cv.voices[0].target_pitch, cvt::note_of(110.0 * 1.059463), 0.05);
  EXPECT_EQ(cv.voices[0].pitch, before) << "not at once";
  cvt::render(53);  // 1 ms
  EXPECT_GT(cv.voices[0].pitch, before);
  EXPECT_LT(cv.voices[0].pitch, cv.voices[0].target_pitch);
}

TEST_F(CorvanePatches, ShadowsFollowWritesWhileOff) {
  cvt::fresh(false);
  patch p;
  p.fb_alg = 0x00;
  cvt::write_patch(2, p);
  cvt::set_freq(2, cvt::fnum_for(440.0, 4), 4);
  cvt::key_on(2);
  EXPECT_FALSE(cv.voices[2].active) << "off: no notes";
  EXPECT_TRUE(cv.key[2]) << "but the key state is kept";
  corvane_set_enabled(1);
  cvt::key_on(2);
  EXPECT_TRUE(cv.voices[2].gate);
  EXPECT_NEAR(cv.voices[2].pitch, 69.0f, 0.05);
}

TEST_F(CorvanePatches, NotesOutsideTheRangeStartNothing) {
  struct Case {
    int fnum, block;
    u8 dtmul;
  } cases[] = {{0, 0, 1}, {20, 0, 1}, {2000, 7, 15}};  // 0 Hz, 0.5 Hz, 97.5 kHz (note 162)
  for (const Case& c : cases) {
    cvt::fresh();
    patch p;
    for (op& o : p.ops) o.dtmul = c.dtmul;
    cvt::write_patch(0, p);
    cvt::set_freq(0, c.fnum, c.block);
    cvt::key_on(0);
    EXPECT_FALSE(cv.voices[0].active) << c.fnum << " block " << c.block;
  }
}

}  // namespace
