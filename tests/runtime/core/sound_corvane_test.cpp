// How the sound side feeds the synthesizer and custom music: the YM2612
// writes (all but the DAC data) and PSG bytes from both CPUs, the drum
// trigger in Z80 RAM, the per-sample choice between custom music,
// Corvane and the chips with the effect channels kept on the chips, and
// the resets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/audio/corvane_internal.h"
#include "runtime/audio/music_internal.h"
#include "runtime/core/m68k.h"
#include "runtime/core/sound.h"
#include "tests/kit/cart.h"

namespace {

class SoundHooks : public ::testing::Test {
 protected:
  kit::FakeCart cart;
  void SetUp() override {
    std::memset((void*)&cv, 0, sizeof cv);
    cv.channel_mask = 0xFFF;
    cv.mask_read = cv.ini_read = cv.log_read = true;
    cart.attach();
  }
  void TearDown() override {
    corvane_set_enabled(0);
    music_set_folder(nullptr);
    for (music_song& s : mus.slots) music_free_slot(&s);
    bus_init(nullptr, 0);
  }
  static std::vector<float> frame() {
    const float* s;
    int n = sound_end_frame(&s);
    return std::vector<float>(s, s + 2 * n);
  }
  static void ym68k(int part, u8 reg, u8 value) {
    wr8(0xA04000 + 2 * (u32)part, reg);
    wr8(0xA04001 + 2 * (u32)part, value);
  }
};

TEST_F(SoundHooks, YmWritesButTheDacDataReachTheShadowFromBothCpus) {
  ASSERT_FALSE(corvane_enabled());
  struct Case {
    int part;
    u8 reg;
    bool kept;
  } cases[] = {{0, 0x22, true}, {0, 0x2A, false}, {0, 0x2B, true}, {0, 0x30, true},
               {1, 0x2A, false}, {1, 0x34, true}, {1, 0xA2, true},  {0, 0xB4, true}};
  for (const Case& c : cases) {
    ym68k(c.part, c.reg, 0x5A);
    EXPECT_EQ(cv.ym[c.part][c.reg], c.kept ? 0x5A : 0) << c.part << " " << std::hex << (int)c.reg;
  }
  // The Z80: registers 0x31 = 0x71, then DAC data 0x2A = 0x99, both part 0.
  const std::vector<u8> code = {0x3E, 0x31, 0x32, 0x00, 0x40, 0x3E, 0x71, 0x32, 0x01, 0x40,
                                0x3E, 0x2A, 0x32, 0x00, 0x40, 0x3E, 0x99, 0x32, 0x01, 0x40,
                                0x3E, 0x9F, 0x32, 0x11, 0x7F,  // PSG tone 1 off
                                0x18, 0xFE};
  for (size_t i = 0; i < code.size(); i++) wr8(0xA00000 + (u32)i, code[i]);
  wr16(0xA11200, 0x100);
  cv.psg_atten[0] = 0;
  frame();
  EXPECT_EQ(cv.ym[0][0x31], 0x71);
  EXPECT_EQ(cv.ym[0][0x2A], 0);
  EXPECT_EQ(cv.psg_atten[0], 15);
  wr8(0xC00011, 0x93);  // and from the 68000
  EXPECT_EQ(cv.psg_atten[0], 3);
}

TEST_F(SoundHooks, TheDrumRequestInZ80RamTriggersADrum) {
  struct Case {
    const char* what;
    bool on;
    u8 flags, volume, id;
    float gain;  // 0: no drum
  } cases[] = {
      {"kick at volume 8", true, 0x80, 8, 2, 0.6f},
      {"volume ignored without bit 7", true, 0x00, 8, 2, 1.2f},
      {"request 0", true, 0x80, 8, 0, 0.0f},
      {"request 0x80", true, 0x80, 8, 0x80, 0.0f},
      {"synthesizer off", false, 0x80, 8, 2, 0.0f},
  };
  for (const Case& c : cases) {
    cart.attach();
    corvane_set_enabled(c.on);
    wr8(0xA01F01, c.flags);
    wr8(0xA01F02, 154);
    wr8(0xA01F03, c.volume);
    wr8(0xA01F04, 0x40);
    wr8(0xA01F00, c.id);
    EXPECT_EQ(sound_z80_ram()[0x1F00], c.id) << c.what << ": the byte is stored";
    EXPECT_EQ((bool)cv.drums[0].active, c.gain > 0) << c.what;
    if (c.gain > 0) {
      EXPECT_FLOAT_EQ(cv.drums[0].gain, c.gain) << c.what;
    }
  }
}

// The left channel's spread around its mean: above 0 while the chip's PSG
// tone is in the mix.
double spread(const std::vector<float>& v) {
  double mean = 0.0, var = 0.0;
  size_t n = v.size() / 2;
  for (size_t i = 0; i < n; i++) mean += v[2 * i];
  mean /= (double)n;
  for (size_t i = 0; i < n; i++) var += (v[2 * i] - mean) * (v[2 * i] - mean);
  return std::sqrt(var / (double)n);
}

TEST_F(SoundHooks, EachSampleTakesMusicCorvaneOrTheChipsKeepingTheEffectChannels) {
  struct Case {
    const char* what;
    bool corvane, music;
    u32 effects;  // PSG channels the effects hold
    bool tone;    // the chip's tone heard
    float level;  // the music's constant level in the mix
  } cases[] = {
      {"the chips alone", false, false, 0, true, 0.0f},
      {"Corvane", true, false, 0, false, 0.0f},
      {"Corvane, tone 1 held by an effect", true, false, 1, true, 0.0f},
      {"Corvane, tone 2 held", true, false, 2, false, 0.0f},
      {"custom music", false, true, 0, false, 850.0f},
      {"custom music over Corvane, tone 1 held", true, true, 1, true, 850.0f},
  };
  float offset = 0.0f;
  for (const Case& c : cases) {
    cart.attach();
    cv.channel_mask = 0;  // Corvane's own output muted: only the choice is seen
    corvane_set_enabled(c.corvane);
    cv.psg_fx = c.effects;
    if (c.music) {
      music_set_folder("/nonexistent-orbt-music");
      music_song& s = mus.slots[0];
      s.frames = 20000;
      s.rate = 53267;
      s.gain = 1.0f;
      s.data = (s16*)std::malloc(4 * 20000);
      for (int i = 0; i < 40000; i++) s.data[i] = 1000;
      mus.current = &s;
      mus.pos = 0.0;
      mus.ramp = mus.ramp_target = mus.fade = 1.0f;
      mus.paused = false;
      mus.fx_psg = c.effects;
    }
    wr8(0xC00011, 0x90);  // tone 1 loudest
    wr8(0xC00011, 0x80);
    wr8(0xC00011, 0x08);  // period 128
    std::vector<float> out = frame();
    EXPECT_EQ(spread(out) > 50.0, c.tone) << c.what;
    // The chips' output stage adds a constant offset even with every
    // channel left out (the "Corvane" case shows it alone).
    if (!c.music && c.corvane && !c.tone) offset = out[2 * 500];
    if (c.music && !c.tone) {
      EXPECT_EQ(out[2 * 500] - offset, c.level) << c.what << ": the music alone";
    }
    music_set_folder(nullptr);
    for (music_song& s : mus.slots) music_free_slot(&s);
  }
}

TEST_F(SoundHooks, InitResetsBothAndTheDriverTickReachesBoth) {
  corvane_set_enabled(1);
  cv_voice_on(0, kLead, 60.0f, 1.0f, 0.5f);
  ym68k(0, 0x30, 0x11);
  music_set_folder("/nonexistent-orbt-music");
  orbt_sound_tick();
  EXPECT_TRUE(cv.first_tick_done) << "Corvane's tick ran";
  EXPECT_TRUE(mus.first_tick_done) << "music's tick ran";
  cart.attach();  // power-on
  EXPECT_FALSE(cv.voices[0].active);
  EXPECT_EQ(cv.ym[0][0x30], 0);
  EXPECT_FALSE(cv.first_tick_done);
  EXPECT_FALSE(mus.first_tick_done);
  EXPECT_TRUE(corvane_enabled()) << "reset keeps the switch";
  corvane_set_enabled(0);
  orbt_sound_tick();
  EXPECT_FALSE(cv.first_tick_done) << "no Corvane tick while off";
  EXPECT_TRUE(mus.first_tick_done);
}

}  // namespace
