// Requests and voices of the replacement effects, on fake entries: which
// table plays in which mode, variants that never repeat, gaps, the voice
// limit's 30 ms fade, voice stealing, mixing and the request log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/core/frame.h"
#include "tests/runtime/audio/audio_fixture.h"

namespace {

using audt::fake_entry;

class Voices : public ::testing::Test {
 protected:
  void SetUp() override { audt::sfx_reset(); }
  void TearDown() override { audt::sfx_reset(); }

  static int busy() {
    int n = 0;
    for (const sfx_voice& v : sfx_st.voices) n += v.buffer != nullptr;
    return n;
  }
  // Mixes n frames into a scratch block; returns the block.
  static std::vector<float> mix(int n, float fill = 0.0f) {
    std::vector<float> block(2 * (size_t)n, fill);
    sfx_mix(block.data(), n);
    return block;
  }
  // The variant of `e` that voice i plays, or -1.
  static int variant_of(int i, const sfx_entry& e) {
    for (int k = 0; k < e.count; k++)
      if (sfx_st.voices[i].buffer == e.buffers[k]) return k;
    return -1;
  }
};

TEST_F(Voices, TheModeChoosesTheTable) {
  // Synthesized effects play at gain 3, the user's at gain 1.
  fake_entry(&sfx_st.synth[0x10], 1, 100, 16, 0.0f, 3.0f);
  fake_entry(&sfx_st.custom[0x20], 1, 100, 16, 0.0f, 1.0f);
  fake_entry(&sfx_st.synth[0x30], 1, 100, 16, 0.0f, 3.0f);
  fake_entry(&sfx_st.custom[0x30], 1, 100, 16, 0.0f, 1.0f);
  sfx_st.synth_count = 2;
  sfx_st.custom_count = 2;
  struct Case {
    int mode;
    u8 id;
    int taken;
    float gain;
  };
  const Case cases[] = {
      {0, 0x10, 0, 0}, {0, 0x20, 0, 0}, {1, 0x10, 1, 3}, {1, 0x20, 0, 0},
      {1, 0x30, 1, 3}, {1, 0x40, 0, 0}, {2, 0x10, 1, 3}, {2, 0x20, 1, 1},
      {2, 0x30, 1, 1}, {2, 0x40, 0, 0}, {3, 0x10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " id " << std::hex << (int)c.id);
    sfx_stop_all();
    EXPECT_EQ(sfx_set_mode(c.mode), c.mode);
    EXPECT_EQ(sfx_request(c.id), c.taken);
    EXPECT_EQ(busy(), c.taken);
    if (c.taken) {
      EXPECT_EQ(sfx_st.voices[0].gain, c.gain);
    }
  }
}

TEST_F(Voices, EnabledWhenTheModeHasSomethingToPlay) {
  struct Case {
    int mode, synth, custom, enabled;
  };
  const Case cases[] = {{0, 3, 3, 0}, {1, 3, 0, 1}, {1, 0, 5, 0}, {2, 0, 5, 1},
                        {2, 3, 0, 1}, {2, 0, 0, 0}, {7, 3, 3, 0}};
  for (const Case& c : cases) {
    sfx_set_mode(c.mode);
    sfx_st.synth_count = c.synth;
    sfx_st.custom_count = c.custom;
    EXPECT_EQ(sfx_enabled(), c.enabled) << c.mode << " " << c.synth << " " << c.custom;
  }
}

TEST_F(Voices, VariantsNeverRepeatAndOneVariantLeavesTheChooserAlone) {
  sfx_set_mode(1);
  fake_entry(&sfx_st.synth[0xA3], 3, 50);
  fake_entry(&sfx_st.synth[0xA2], 2, 50);
  fake_entry(&sfx_st.synth[0xA1], 1, 50);

  int seen[3] = {0, 0, 0}, last = -1;
  for (int i = 0; i < 300; i++) {
    sfx_stop_all();
    ASSERT_EQ(sfx_request(0xA3), 1);
    int v = variant_of(0, sfx_st.synth[0xA3]);
    ASSERT_GE(v, 0);
    EXPECT_NE(v, last) << "request " << i;
    EXPECT_EQ(sfx_st.synth[0xA3].last, v);
    seen[v]++;
    last = v;
  }
  for (int n : seen) EXPECT_GT(n, 60);

  last = -1;
  for (int i = 0; i < 20; i++) {
    sfx_stop_all();
    sfx_request(0xA2);
    int v = variant_of(0, sfx_st.synth[0xA2]);
    if (last >= 0) {
      EXPECT_EQ(v, 1 - last);
    }
    last = v;
  }

  u32 chooser = sfx_st.chooser;
  for (int i = 0; i < 10; i++) {
    sfx_stop_all();
    sfx_request(0xA1);
    EXPECT_EQ(variant_of(0, sfx_st.synth[0xA1]), 0);
  }
  EXPECT_EQ(sfx_st.chooser, chooser);
}

TEST_F(Voices, ARequestWithinTheGapOfASoundingVoiceIsTakenAndStartsNothing) {
  sfx_set_mode(1);
  // 0.01 s: a gap of 532 frames.
  fake_entry(&sfx_st.synth[0xC7], 1, 5000, 4, 0.01f);
  ASSERT_EQ(sfx_request(0xC7), 1);
  mix(531);
  EXPECT_EQ(sfx_request(0xC7), 1);
  EXPECT_EQ(busy(), 1);
  mix(1);
  EXPECT_EQ(sfx_request(0xC7), 1);
  EXPECT_EQ(busy(), 2);

  // A voice that is fading out no longer holds the gap.
  sfx_stop_all();
  sfx_request(0xC7);
  sfx_st.voices[0].step = kSfxFadeStep;
  EXPECT_EQ(sfx_request(0xC7), 1);
  EXPECT_EQ(busy(), 2);
}

TEST_F(Voices, TheVoiceLimitFadesTheLongestPlayingVoiceOver30ms) {
  sfx_set_mode(1);
  fake_entry(&sfx_st.synth[0xB8], 1, 8000, 1);
  sfx_request(0xB8);
  mix(100);
  sfx_request(0xB8);
  EXPECT_EQ(sfx_st.voices[0].step, kSfxFadeStep);
  EXPECT_EQ(sfx_st.voices[1].step, 0.0f);
  ASSERT_EQ(busy(), 2);
  // Both sound: the old one just below full level.
  std::vector<float> one = mix(1);
  EXPECT_FLOAT_EQ(one[0], 1.0f + 1.0f);
  int frames = 1;
  while (sfx_st.voices[0].buffer && frames < 5000) mix(1), frames++;
  // 30 ms at 53,267 Hz is 1,598 frames.
  EXPECT_NEAR(frames, 1598, 2);
  EXPECT_TRUE(sfx_st.voices[1].buffer != nullptr);

  // With three voices allowed, the fourth request fades the first (the one
  // that has played longest) and starts at once.
  sfx_stop_all();
  sfx_st.synth[0xB8].max_voices = 3;
  for (int i = 0; i < 3; i++) sfx_request(0xB8), mix(10);
  sfx_request(0xB8);
  EXPECT_EQ(busy(), 4);
  EXPECT_EQ(sfx_st.voices[0].step, kSfxFadeStep);
  for (int i = 1; i < 4; i++) EXPECT_EQ(sfx_st.voices[i].step, 0.0f) << i;

  // On a tie the lowest voice fades; a limit below 1 counts as 1.
  sfx_stop_all();
  sfx_st.synth[0xB8].max_voices = 0;
  sfx_st.synth[0xB8].min_gap = 0.0f;
  sfx_st.voices[3] = {sfx_st.synth[0xB8].buffers[0], 8000, 40, 1.0f, 1.0f, 0.0f, 0xB8};
  sfx_st.voices[5] = {sfx_st.synth[0xB8].buffers[0], 8000, 40, 1.0f, 1.0f, 0.0f, 0xB8};
  sfx_request(0xB8);
  EXPECT_EQ(sfx_st.voices[3].step, kSfxFadeStep);
  EXPECT_EQ(sfx_st.voices[5].step, 0.0f);
  EXPECT_EQ(sfx_st.voices[0].position, 0);
}

TEST_F(Voices, ASeventeenthVoiceTakesOverTheLongestPlayingWithoutAFade) {
  sfx_set_mode(1);
  for (int id = 1; id <= 17; id++) fake_entry(&sfx_st.synth[id], 1, 9000, 16);
  for (int id = 1; id <= 16; id++) {
    sfx_request((u8)id);
    mix(id == 5 ? 1 : 3);  // voice 4 (id 5) falls behind
  }
  // Voice 0 has played longest and is fading; it is taken all the same.
  sfx_st.voices[0].step = kSfxFadeStep;
  int before = sfx_st.voices[0].position;
  EXPECT_GT(before, sfx_st.voices[1].position);
  sfx_request(17);
  EXPECT_EQ(sfx_st.voices[0].id, 17);
  EXPECT_EQ(sfx_st.voices[0].position, 0);
  EXPECT_EQ(sfx_st.voices[0].level, 1.0f);
  EXPECT_EQ(sfx_st.voices[0].step, 0.0f);
  for (int i = 1; i < kSfxVoices; i++) {
    EXPECT_EQ(sfx_st.voices[i].id, i + 1) << i;
    EXPECT_EQ(sfx_st.voices[i].step, 0.0f) << i;
  }

  // Next, the longest playing is voice 1; on equal positions the lowest
  // number goes.
  sfx_st.voices[2].position = sfx_st.voices[1].position;
  sfx_request(17);
  EXPECT_EQ(sfx_st.voices[1].id, 17);
  EXPECT_EQ(sfx_st.voices[2].id, 3);
}

TEST_F(Voices, MixingAddsSampleTimesGainTimesLevelAndCarriesOver) {
  sfx_set_mode(1);
  sfx_entry* e = &sfx_st.synth[0xF5];
  sfx_entry_append(e, audt::fake_variant(10, 100, -50), 10);
  e->gain = 0.5f;
  e->max_voices = 1;
  sfx_request(0xF5);

  std::vector<float> first = mix(4, 1.0f);
  for (int k = 0; k < 4; k++) {
    EXPECT_FLOAT_EQ(first[2 * k], 51.0f);
    EXPECT_FLOAT_EQ(first[2 * k + 1], -24.0f);
  }
  EXPECT_EQ(sfx_st.voices[0].position, 4);
  std::vector<float> second = mix(10);
  for (int k = 0; k < 10; k++) EXPECT_FLOAT_EQ(second[2 * k], k < 6 ? 50.0f : 0.0f) << k;
  EXPECT_EQ(busy(), 0);

  // A fading voice is scaled by its falling level.
  sfx_request(0xF5);
  sfx_st.voices[0].step = -0.25f;
  std::vector<float> fade = mix(6);
  const float levels[6] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
  for (int k = 0; k < 6; k++) EXPECT_FLOAT_EQ(fade[2 * k], 50.0f * levels[k]) << k;
  EXPECT_EQ(busy(), 0);

  // A variant of 0 frames never sounds and frees its voice.
  sfx_entry_append(&sfx_st.synth[0xF6], audt::fake_variant(0, 0, 0), 0);
  sfx_st.synth[0xF6].gain = 1.0f;
  EXPECT_EQ(sfx_request(0xF6), 1);
  EXPECT_EQ(mix(3), std::vector<float>(6, 0.0f));
  EXPECT_EQ(busy(), 0);
}

TEST_F(Voices, StopAllFreesEveryVoiceAndKeepsTheEffects) {
  sfx_set_mode(1);
  fake_entry(&sfx_st.synth[0x33], 2, 500);
  for (int i = 0; i < 5; i++) sfx_request(0x33);
  EXPECT_EQ(busy(), 5);
  sfx_stop_all();
  EXPECT_EQ(busy(), 0);
  EXPECT_EQ(sfx_st.synth[0x33].count, 2);
  EXPECT_EQ(mix(2), std::vector<float>(4, 0.0f));
}

TEST_F(Voices, TheRequestLogIsReadOnceAtTheFirstRequest) {
  sfx_set_mode(1);
  fake_entry(&sfx_st.synth[0xF5], 1, 50);
  struct Case {
    const char* value;
    const char* log;
  };
  const Case cases[] = {
      {"1", "frame 7: sound request F5 (replaced)\nframe 7: sound request 0C\n"},
      {"10", "frame 7: sound request F5 (replaced)\nframe 7: sound request 0C\n"},
      {"0", ""},
      {"", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    sfx_st.log = -1;
    frame_count = 7;
    audt::scoped_env env("ORBT_SFX_LOG", c.value);
    std::string log = audt::stderr_of([] {
      sfx_request(0xF5);
      sfx_request(0x0C);
    });
    EXPECT_EQ(log, c.log);
    // Changing the variable later changes nothing.
    audt::scoped_env later("ORBT_SFX_LOG", c.value && c.value[0] == '1' ? "0" : "1");
    EXPECT_EQ(audt::stderr_of([] { sfx_request(0xF5); }).empty(), std::string(c.log).empty());
  }
}

}  // namespace
