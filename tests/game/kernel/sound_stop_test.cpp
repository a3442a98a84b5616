// Tempo, fade-out, the volume shift, pause and resume, and the stopping of
// effects, special effects, the music and everything.
#include <algorithm>

#include "tests/game/kernel/sound_fixture.h"

namespace {
using namespace sndtest;
using namespace Sound_Track;

constexpr u32 V = Sound_Vars::Address;

class SoundStop : public SoundTest {
 protected:
  Voice flat = make_voice(0x07, {0, 0, 0, 0});  // every operator a carrier at level 0
  u32 song_voices = 0;

  void use_song_voices() {
    song_voices = cart.voice_table({flat, make_voice(0x02, {})});
    wr32(V + Sound_Vars::MusicVoicePtr, song_voices);
  }
  void call(m68k_func* fn) {
    m68k.A[6] = V;
    kit::call_routine(fn);
  }
};

TEST_F(SoundStop, TempoHoldsTheMusicBackEveryTempothTick) {
  attach_only();
  struct Case {
    u8 tempo, timeout;
    int calls, raised;
  } cases[] = {{3, 3, 30, 10}, {1, 1, 5, 5}, {0, 0, 30, 0}, {3, 0, 255, 0}, {3, 0, 256, 1}};
  for (const Case& c : cases) {
    track(sound_music_track(2), 0x80, 0, 0);
    track(sound_music_track(8), 0x80, 0x80, 0);
    track(sound_music_track(3), 0x00, 1, 0);
    track(sound_effect_track(1), 0x80, 2, 0);
    wr8(V + Sound_Vars::Tempo, c.tempo);
    wr8(V + Sound_Vars::TempoTimeout, c.timeout);
    for (int i = 0; i < c.calls; i++) call(F_0D0B2C);
    EXPECT_EQ(field(sound_music_track(2), DurationTimeout), 1 + c.raised) << int(c.tempo);
    EXPECT_EQ(field(sound_music_track(8), DurationTimeout), 1 + c.raised) << int(c.tempo);
    EXPECT_EQ(field(sound_music_track(3), DurationTimeout), 1) << "not playing";
    EXPECT_EQ(field(sound_effect_track(1), DurationTimeout), 1) << "effects are never slowed";
  }
}

TEST_F(SoundStop, FadeStepsAttenuateTheMusicAndStopTracksPastTheEnd) {
  attach_only();
  use_song_voices();
  u32 fm_a = sound_music_track(2), fm_b = sound_music_track(3), fm_idle = sound_music_track(4);
  u32 psg_a = sound_music_track(8), psg_b = sound_music_track(9);
  track(fm_a, 0x80, 0, 0);
  track(fm_b, 0x80, 1, 0);
  track(fm_idle, 0x00, 2, 0);
  track(psg_a, 0x80, 0x80, 0);
  track(psg_b, 0x80, 0xA0, 0);
  for (u32 t : {fm_a, fm_b, fm_idle}) wr8(t + FeedbackAlgorithm, 7);
  wr8(fm_a + Volume, 0x7E);
  wr8(fm_b + Volume, 0x10);
  wr8(fm_idle + Volume, 0x7E);
  wr8(psg_a + Volume, 14);
  wr8(psg_b + Volume, 3);
  wr8(V + Sound_Vars::FadeOutLevel, 5);

  call(F_0D0ABE);
  EXPECT_EQ(cell(Sound_Vars::FadeOutLevel), 4);
  EXPECT_EQ(cell(Sound_Vars::FadeOutDelay), 1);
  EXPECT_EQ(take(), (Ops{ym1(0x40, 0x7F), ym1(0x48, 0x7F), ym1(0x44, 0x7F), ym1(0x4C, 0x7F),
                         ym1(0x41, 0x11), ym1(0x49, 0x11), ym1(0x45, 0x11), ym1(0x4D, 0x11),
                         psg(0x9F), psg(0xB4)}));
  call(F_0D0ABE);
  EXPECT_EQ(take(), Ops{}) << "a step every second tick";
  call(F_0D0ABE);
  EXPECT_EQ(take(), (Ops{ym1(0x41, 0x12), ym1(0x49, 0x12), ym1(0x45, 0x12), ym1(0x4D, 0x12), psg(0xB5)}));
  EXPECT_FALSE(bit(fm_a, Playing)) << "FM volume past 0x7F";
  EXPECT_FALSE(bit(psg_a, Playing)) << "PSG volume 16";
  EXPECT_EQ(field(fm_idle, Volume), 0x7E) << "a track that does not play is not faded";
}

TEST_F(SoundStop, FadeOutReachesSilenceOnTheThirtiethTick) {
  Song s;
  s.fm = {Track{{0x81, 0x7F}}, Track{{0xEF, 0x00, 0xB9, 0x7F}, 0, 0x70}};
  s.psg = {Track{{0xA1, 0x7F}, 0, 0x0C}};
  s.voices = {flat};
  // Seven FM/DAC tracks so that the second DAC track plays too.
  for (int i = 0; i < 5; i++) s.fm.push_back(Track{{0x80, 0x7F}});
  cart.song(0x81, s);
  start();
  request(0x81);
  tick();
  take();
  request(0xFB);
  tick();  // tick N
  EXPECT_EQ(field(sound_music_track(1), Status), 0) << "the first DAC track stops at once";
  std::vector<int> levels;
  for (int k = 1; k <= 30; k++) {
    tick();
    levels.push_back(cell(Sound_Vars::FadeOutLevel));
    if (k < 30) {
      EXPECT_TRUE(bit(sound_music_track(7), Playing)) << "the second DAC track is not faded, tick N+" << k;
    }
  }
  std::vector<int> want;
  for (int k = 1; k <= 30; k++) want.push_back(k < 2 ? 15 : 15 - k / 2);
  EXPECT_EQ(levels, want);
  for (u32 n = 1; n <= 10; n++) EXPECT_FALSE(bit(sound_music_track(n), Playing)) << n;
  Ops ops = take();
  EXPECT_NE(std::find(ops.begin(), ops.end(), ym1(0x2B, 0x80)), ops.end()) << "the stop-all ran";
  EXPECT_EQ(Ops(ops.end() - 4, ops.end()), (Ops{psg(0x9F), psg(0xBF), psg(0xDF), psg(0xFF)}));
  EXPECT_EQ(field(sound_music_track(2), Volume), 0) << "cleared";
}

TEST_F(SoundStop, SongStartEndsAFade) {
  Song s;
  s.fm = {Track{{0x81, 0x7F}}};
  cart.song(0x81, s);
  start();
  request(0x81);
  tick();
  request(0xFB);
  ticks(5);
  EXPECT_EQ(cell(Sound_Vars::FadeOutLevel), 13);
  request(0x81);
  tick();
  EXPECT_EQ(cell(Sound_Vars::FadeOutLevel), 0);
  EXPECT_TRUE(bit(sound_music_track(1), Playing));
}

TEST_F(SoundStop, VolumeShiftLowersOnceAndRaisesBackOnce) {
  attach_only();
  use_song_voices();
  u32 fm_a = sound_music_track(2), fm_b = sound_music_track(3);
  u32 psg_a = sound_music_track(8), psg_b = sound_music_track(9);
  track(fm_a, 0x80, 0, 0);
  track(fm_b, 0x80, 1, 0);
  track(psg_a, 0x80, 0x80, 0);
  track(psg_b, 0x80, 0xA0, 0);
  for (u32 t : {fm_a, fm_b}) wr8(t + FeedbackAlgorithm, 7);
  wr8(fm_a + Volume, 0x7D);
  wr8(fm_b + Volume, 0x10);
  wr8(psg_a + Volume, 14);
  wr8(psg_b + Volume, 3);
  wr8(V + Sound_Vars::FMVolumeShift, 4);
  wr8(V + Sound_Vars::PSGVolumeShift, 2);

  wr8(V + Sound_Vars::VolumeShiftState, 1);
  call(F_0D0D5E);
  EXPECT_EQ(take(), (Ops{ym1(0x41, 0x14), ym1(0x49, 0x14), ym1(0x45, 0x14), ym1(0x4D, 0x14), psg(0xB5)}))
      << "volumes past 0x7F (FM) and 15 (PSG) are not sent";
  EXPECT_EQ(field(fm_a, Volume), 0x81);
  EXPECT_EQ(field(psg_a, Volume), 16);
  EXPECT_TRUE(bit(fm_a, Playing) && bit(psg_a, Playing)) << "no track is stopped";
  EXPECT_EQ(cell(Sound_Vars::VolumeShiftState), 2);
  call(F_0D0D5E);
  EXPECT_EQ(take(), Ops{}) << "state 2: nothing more";

  wr8(V + Sound_Vars::VolumeShiftState, 0x80);
  call(F_0D0D5E);
  EXPECT_EQ(take(), (Ops{ym1(0x40, 0x7D), ym1(0x48, 0x7D), ym1(0x44, 0x7D), ym1(0x4C, 0x7D),
                         ym1(0x41, 0x10), ym1(0x49, 0x10), ym1(0x45, 0x10), ym1(0x4D, 0x10),
                         psg(0x9E), psg(0xB3)}));
  EXPECT_EQ(cell(Sound_Vars::VolumeShiftState), 0);
}

TEST_F(SoundStop, PauseSilencesEveryTickAndResumeWritesThePansBack) {
  Song s;
  for (int i = 0; i < 4; i++) s.fm.push_back(Track{{0x80, 0x7F}});
  s.fm.push_back(Track{{0xB9, 0x7F}});
  s.psg = {Track{{0xA1, 0x7F}}};
  cart.song(0x81, s);
  cart.effect(0xB6, Effect{1, {{0x04, {0xE0, 0x40, 0xC5, 0x7F}}}, {}});
  start();
  request(0x81);
  tick();
  request(0xB6);
  tick();
  take();
  std::vector<u8> timeouts;
  for (u32 n = 1; n <= 10; n++) timeouts.push_back(field(sound_music_track(n), DurationTimeout));

  wr8(V + Sound_Vars::PauseState, 1);
  request(0x82);
  Ops pause{"bus+"};
  for (u32 r : {0xB4u, 0xB5u, 0xB6u}) pause.insert(pause.end(), {ym1(r, 0), ym2(r, 0)});
  for (u32 c : {2u, 1u, 0u}) pause.insert(pause.end(), {ym1(0x28, c), ym1(0x28, c + 4)});
  pause.insert(pause.end(), {"bus-", psg(0x9F), psg(0xBF), psg(0xDF), psg(0xFF)});
  for (int i = 0; i < 3; i++) {
    tick();
    EXPECT_EQ(take(true), pause) << i;
  }
  for (u32 n = 1; n <= 10; n++)
    EXPECT_EQ(field(sound_music_track(n), DurationTimeout), timeouts[n - 1]) << "nothing steps";
  EXPECT_EQ(cell(Sound_Vars::Sound_Queue), 0x82) << "the queue waits";
  EXPECT_EQ(cell(Sound_Vars::PauseState), 1);

  // Resume: the pans of the FM and DAC tracks that hold their channels;
  // music slot 5's channel is the effect's, whose pan is written instead.
  wr8(V + Sound_Vars::Sound_Queue, 0);
  wr8(V + Sound_Vars::PauseState, 0x80);
  tick();
  EXPECT_EQ(take(true), (Ops{"bus+", ym2(0xB6, 0xC0), ym1(0xB4, 0xC0), ym1(0xB5, 0xC0), ym1(0xB6, 0xC0),
                             ym2(0xB4, 0x40), "bus-"}));
  EXPECT_EQ(cell(Sound_Vars::PauseState), 0);
  EXPECT_EQ(field(sound_music_track(5), DurationTimeout), timeouts[4]) << "the resume tick steps nothing";

  // A resume request while running costs a tick all the same.
  wr8(V + Sound_Vars::PauseState, 0x80);
  tick();
  EXPECT_EQ(field(sound_music_track(5), DurationTimeout), timeouts[4]);
  tick();
  EXPECT_EQ(field(sound_music_track(5), DurationTimeout), timeouts[4] - 1);
}

// ---- stopping effects and special effects ------------------------------------------
class SoundStopEffects : public SoundStop {
 protected:
  u32 special_voices = 0;
  void SetUp() override {
    SoundStop::SetUp();
    attach_only();
    use_song_voices();
    special_voices = cart.voice_table({make_voice(0x31, {}), make_voice(0x32, {})});
    wr32(V + Sound_Vars::SpecialVoicePtr, special_voices);
    wr8(V + Sound_Vars::EffectPriority, 0x40);
  }
  static void at(u32 t, u8 status, u8 ch) {
    track(t, status, ch, 0);
    wr8(t + VoiceIndex, 1);
    wr8(t + NoiseMode, 0xE5);
  }
};

TEST_F(SoundStopEffects, StopSFXHandsEachChannelBack) {
  at(sound_effect_track(2), 0x80, 4);      // FM 4, special slot 1 waits for it
  at(sound_effect_track(3), 0x80, 5);      // FM 5, music slot 6 does not play
  at(sound_effect_track(6), 0x80, 0xC0);   // PSG tone 3, special slot 2 idle
  at(sound_effect_track(5), 0x00, 0xA0);   // not playing
  at(sound_special_track(1), 0x84, 4);
  at(sound_music_track(5), 0x84, 4);
  at(sound_music_track(6), 0x04, 5);
  at(sound_music_track(10), 0x84, 0xC0);
  call(F_0D0996);
  EXPECT_EQ(cell(Sound_Vars::EffectPriority), 0);
  Voice special_voice = make_voice(0x32, {});
  EXPECT_EQ(take(), cat({{ym1(0x27, 0x00), ym1(0x28, 0x04)},
                         voice_ops(2, 0, special_voice, 0, 0xC0),
                         {ym1(0x28, 0x05), psg(0xDF)}}));
  for (u32 n : {2u, 3u, 6u}) EXPECT_FALSE(bit(sound_effect_track(n), Playing)) << n;
  EXPECT_EQ(field(sound_special_track(1), Status), 0x82);
  EXPECT_EQ(field(sound_music_track(5), Status), 0x84) << "still held for the special track";
  EXPECT_EQ(field(sound_music_track(6), Status), 0x04) << "not playing: nothing handed back";
  EXPECT_EQ(field(sound_music_track(10), Status), 0x82);
}

TEST_F(SoundStopEffects, StopSFXSendsTheNoiseModeBack) {
  at(sound_effect_track(6), 0x80, 0xE0);
  at(sound_special_track(2), 0x84, 0xE0);
  call(F_0D0996);
  EXPECT_EQ(take(), (Ops{ym1(0x27, 0x00), psg(0xFF), psg(0xE5)}));
  EXPECT_EQ(field(sound_special_track(2), Status), 0x82);
}

TEST_F(SoundStopEffects, StopSpcSFXGivesBackOnlyChannelsItHeld) {
  // Special slot 1 waits behind an effect: only marked stopped.
  at(sound_special_track(1), 0x84, 4);
  at(sound_music_track(5), 0x84, 4);
  call(F_0D0A3A);
  EXPECT_EQ(take(), Ops{});
  EXPECT_EQ(field(sound_special_track(1), Status), 0x04);
  EXPECT_EQ(field(sound_music_track(5), Status), 0x84);

  // Special slots that hold their channels: key off or silence, then the
  // music tracks get them back with their voice or noise mode.
  at(sound_special_track(1), 0x80, 4);
  at(sound_special_track(2), 0x80, 0xE0);
  at(sound_music_track(10), 0x84, 0xE0);
  call(F_0D0A3A);
  EXPECT_EQ(take(), cat({{ym1(0x28, 0x04)}, voice_ops(2, 0, make_voice(0x02, {}), 0, 0xC0),
                         {psg(0xFF), psg(0xE5)}}));
  EXPECT_EQ(field(sound_music_track(5), Status), 0x82);
  EXPECT_EQ(field(sound_music_track(10), Status), 0x82);
  EXPECT_FALSE(bit(sound_special_track(2), Playing));
}

TEST_F(SoundStopEffects, ClearingTheMusicKeepsTheEffects) {
  for (u32 a = 0xFF5000; a < 0xFF53D0; a++) wr8(a, 0x55);
  call(F_0D0BF6);
  EXPECT_EQ(take(), Ops{ym1(0x27, 0x00)});
  for (u32 a = 0xFF5000; a < 0xFF5220; a++) {
    u8 want = a == 0xFF5000 ? 0x55 : a == 0xFF5009 ? 0x80 : 0;
    ASSERT_EQ(rd8(a), want) << std::hex << a;
  }
  EXPECT_EQ(rd8(0xFF5220), 0x55) << "the effect tracks are left";
}

TEST_F(SoundStopEffects, StopAllClearsThroughTheFirstSpecialSlotsStatus) {
  for (u32 a = 0xFF5000; a < 0xFF53D0; a++) wr8(a, 0x55);
  wr8(V + Sound_Vars::PauseState, 0);
  wr8(V + Sound_Vars::NextSoundID, 0xFE);
  call(F_0D0634);
  for (u32 a = 0xFF5000; a < 0xFF5360; a++) ASSERT_EQ(rd8(a), a == 0xFF5009 ? 0x80 : 0) << std::hex << a;
  for (u32 a = 0xFF5360; a < 0xFF53D0; a++) ASSERT_EQ(rd8(a), 0x55) << std::hex << a;
  Ops ops = take();
  EXPECT_EQ(Ops(ops.begin(), ops.begin() + 2), (Ops{ym1(0x2B, 0x80), ym1(0x27, 0x00)}));
  EXPECT_EQ(ops.size(), 2u + 6 + 24 + 4);
}

TEST_F(SoundStopEffects, CommandsStopEffectsOrSpecialEffects) {
  at(sound_effect_track(4), 0x80, 0x80);
  at(sound_special_track(2), 0x80, 0xA0);
  wr8(V + Sound_Vars::NextSoundID, 0xFC);
  call(F_0D0634);
  EXPECT_FALSE(bit(sound_effect_track(4), Playing));
  EXPECT_TRUE(bit(sound_special_track(2), Playing));
  wr8(V + Sound_Vars::NextSoundID, 0xFD);
  call(F_0D0634);
  EXPECT_FALSE(bit(sound_special_track(2), Playing));
  EXPECT_EQ(take(), (Ops{ym1(0x27, 0x00), psg(0x9F), psg(0xBF)}));
}

}  // namespace
