// Battle weather sound: the sounds are made once when the weather is
// switched on with sound, mixed into small blocks only while they are
// heard, the rain glides in and out at 0.6 a second and loops seamlessly,
// and thunder claps wait for their delay and share two players; and the
// frame loop mixes them into the frame's audio.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "runtime/audio/sfxsynth.h"
#include "runtime/core/frame.h"
#include "runtime/core/vdp.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"
#include "tests/runtime/enhance/depth_fixture.h"

namespace {

constexpr float kGlide = 1.126401e-5f;

class WeatherSound : public ::testing::Test {
 protected:
  void SetUp() override {
    dpx::reset_weather(1);
    wx_sound = 1;
    wx_audio.rain_pos = 0;
    wx_audio.rain_loud = 0;
    for (wx_clap_player& p : wx_audio.players) p = {-1, 0, 0};
  }
  void TearDown() override {
    wx_audio.rain_loud = 0;
    wx_audio.rain_pos = 0;
    for (wx_clap_player& p : wx_audio.players) p = {-1, 0, 0};
    dpx::reset_weather(1);
  }
  static std::vector<float> mix(int frames) {
    std::vector<float> block(2 * (size_t)frames, 0.0f);
    weather_mix(block.data(), frames);
    return block;
  }
  static bool silent(const std::vector<float>& b) {
    for (float v : b)
      if (v != 0) return false;
    return true;
  }
};

// Starts from sounds not yet made, whatever ran before.
TEST_F(WeatherSound, TheSoundsAreMadeWhenTheWeatherIsSwitchedOnWithSound) {
  weather_forget_sounds();
  ASSERT_EQ(wx_audio.made, 0);
  ASSERT_EQ(wx_audio.rain.pcm, nullptr);
  wx_sound = 0;
  weather_set_level(2);
  EXPECT_EQ(wx_audio.made, 0);
  weather_set_sound(1);  // the switch alone makes nothing
  EXPECT_EQ(wx_audio.made, 0);
  wx.rain_target = 0.3f;
  EXPECT_EQ(weather_sound_on(), 0);
  weather_set_level(0);
  EXPECT_EQ(wx_audio.made, 0);
  weather_set_level(1);
  ASSERT_EQ(wx_audio.made, 1);
  EXPECT_EQ(wx_audio.rain.frames, 213068);
  for (int v = 0; v < 4; v++) ASSERT_NE(wx_audio.thunder[v].pcm, nullptr) << v;
  EXPECT_GT(wx_audio.thunder[2].frames, wx_audio.thunder[0].frames);  // far claps roll longer
}

TEST_F(WeatherSound, SilentUnlessSomethingIsHeard) {
  weather_make_sounds();
  EXPECT_EQ(weather_sound_on(), 0);
  EXPECT_TRUE(silent(mix(64)));

  wx.rain_target = 0.17f;
  EXPECT_EQ(weather_sound_on(), 1);
  wx.rain_target = 0;
  wx_pending = 2;
  wx.thunder_delay = 1;
  EXPECT_EQ(weather_sound_on(), 1);  // a clap still to come (also after the battle)
  weather_battle_end();
  EXPECT_EQ(weather_sound_on(), 1);

  // With the switch off nothing is heard or mixed, pending or not.
  wx_sound = 0;
  wx.rain_target = 0.3f;
  wx_audio.rain_loud = 0.3f;
  EXPECT_EQ(weather_sound_on(), 0);
  EXPECT_TRUE(silent(mix(64)));
  EXPECT_EQ(wx.thunder_delay, 1.0f);
}

TEST_F(WeatherSound, TheRainGlidesInAndOutAtMostPointSixASecond) {
  weather_make_sounds();
  const s16* rain = wx_audio.rain.pcm;
  wx.rain_target = 0.3f;
  std::vector<float> b = mix(64);
  for (int i = 0; i < 64; i++) {
    float loud = kGlide * (float)(i + 1);
    ASSERT_NEAR(b[2 * (size_t)i], rain[2 * i] * loud, 1e-3) << i;
    ASSERT_NEAR(b[2 * (size_t)i + 1], rain[2 * i + 1] * loud, 1e-3) << i;
  }
  // A small step is reached within the block.
  wx_audio.rain_loud = 0.2999f;
  mix(100);
  EXPECT_NEAR(wx_audio.rain_loud, 0.3f, 5e-6);

  // After the battle the target drops to 0 and the rain fades out in half a
  // second.
  weather_battle_end();
  EXPECT_EQ(wx.rain_target, 0.0f);
  EXPECT_EQ(weather_sound_on(), 1);
  mix(26000);
  EXPECT_NEAR(wx_audio.rain_loud, 0.3f - 26000 * kGlide, 1e-4);
  EXPECT_EQ(weather_sound_on(), 1);
  mix(1000);  // the last 0.007 fits a block: silent at its end
  EXPECT_LT(wx_audio.rain_loud, 1e-6f);
  EXPECT_EQ(weather_sound_on(), 0);
}

TEST_F(WeatherSound, TheLoopFadesItsEndIntoItsStart) {
  weather_make_sounds();
  const wx_sound_buf& r = wx_audio.rain;
  int f = r.frames, fade = f - 13316;
  wx.rain_target = 1;
  wx_audio.rain_loud = 1;
  wx_audio.rain_pos = fade + 6658;  // half-way through the crossfade
  std::vector<float> b = mix(2);
  float want = r.pcm[2 * (fade + 6658)] * 0.5f + r.pcm[2 * 6658] * 0.5f;
  EXPECT_NEAR(b[0], want, 0.01f);
  // The last frame, then on at 13,316.
  wx_audio.rain_pos = f - 1;
  b = mix(2);
  float o = (float)(13315) / 13316;
  EXPECT_NEAR(b[0], r.pcm[2 * (f - 1)] * (1 - o) + r.pcm[2 * 13315] * o, 0.01f);
  EXPECT_NEAR(b[2], r.pcm[2 * 13316], 0.01f);
  EXPECT_EQ(wx_audio.rain_pos, 13317);
}

TEST_F(WeatherSound, ClapsWaitForTheirDelayAndShareTwoPlayers) {
  weather_make_sounds();
  const wx_sound_buf* t = wx_audio.thunder;
  auto pend = [](int variant, float delay, float volume) {
    wx_pending = variant;
    wx.thunder_delay = delay;
    wx.thunder_volume = volume;
  };
  pend(2, 0.03f, 0.75f);
  EXPECT_TRUE(silent(mix(1000)));  // 0.0188 s of the 0.03
  std::vector<float> b = mix(1000);  // the delay runs out: the clap starts with this block
  EXPECT_EQ(wx_pending, -1);
  EXPECT_EQ(wx_audio.players[0].variant, 2);
  for (int i = 0; i < 1000; i += 97) ASSERT_NEAR(b[2 * (size_t)i], t[2].pcm[2 * i] * 0.75f, 1e-3);

  pend(0, 0, 1.15f);
  mix(500);
  EXPECT_EQ(wx_audio.players[1].variant, 0);  // the second player
  EXPECT_EQ(wx_audio.players[0].pos, 1500);
  EXPECT_EQ(wx_audio.players[1].pos, 500);

  pend(3, 0, 0.75f);
  mix(10);
  EXPECT_EQ(wx_audio.players[0].variant, 3);  // replaces the one that played longer
  EXPECT_EQ(wx_audio.players[0].pos, 10);
  EXPECT_EQ(wx_audio.players[1].variant, 0);

  // A player whose clap has ended is free again.
  wx_audio.players[1].pos = t[0].frames - 5;
  mix(10);
  EXPECT_EQ(wx_audio.players[1].variant, -1);
  EXPECT_EQ(wx_audio.players[0].variant, 3);
}

std::vector<s16> heard;
void keep(const s16* pairs, int count) { heard.assign(pairs, pairs + 2 * count); }

TEST_F(WeatherSound, TheFrameLoopMixesTheWeatherIntoTheFramesAudio) {
  weather_make_sounds();
  kit::FakeCart cart;
  cart.attach();
  kit::reset_machine();
  vdp.reg[1] = 0x40;  // display on, no vertical interrupt
  frame_set_audio_sink(keep);
  auto energy = [] {
    double e = 0;
    for (s16 v : heard) e += (double)v * v;
    return e / (double)heard.size();
  };
  frame_run();
  double quiet = energy();
  wx.rain_target = 1;
  wx_audio.rain_loud = 1;
  for (int i = 0; i < 10; i++) frame_run();
  double rainy = energy();
  EXPECT_GT(rainy, quiet + 1e5);
  wx_sound = 0;
  for (int i = 0; i < 10; i++) frame_run();
  EXPECT_LT(energy(), quiet + 100);
  frame_set_audio_sink(nullptr);
}

}  // namespace
