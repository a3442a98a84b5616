// Custom music: which file a song plays (music.ini, the cache), where it
// starts, its loop with the crossfade, the driver's fade and pause, the
// ramp out when the game's music stops, and the folder's life cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "runtime/audio/music_internal.h"
#include "runtime/core/m68k.h"
#include "tests/kit/cart.h"
#include "tests/kit/wav_bytes.h"
#include "tests/runtime/audio/audio_fixture.h"

namespace {

constexpr u32 kSongTable = 0x0D1C40;

// A mono 16-bit WAV of the given samples.
std::vector<u8> wav(const std::vector<int>& samples, u32 rate, std::vector<wavt::chunk> extra = {}) {
  std::vector<wavt::chunk> chunks = {wavt::fmt(1, 1, rate, 16)};
  chunks.insert(chunks.end(), extra.begin(), extra.end());
  chunks.push_back(wavt::data(wavt::s16_samples(samples)));
  return wavt::riff(chunks);
}

class CustomMusic : public ::testing::Test {
 protected:
  kit::FakeCart cart;
  audt::temp_folder dir;

  void SetUp() override {
    for (int id = 0x81; id <= 0xB4; id++) {
      u32 header = 0x100000 + 0x100 * (u32)(id - 0x81);
      cart.l(kSongTable + 4 * (u32)(id - 0x81), header);
      cart.w(header, 0x40);
    }
    cart.attach();
    for (music_song& s : mus.slots) music_free_slot(&s);
    std::memset((void*)&mus, 0, sizeof mus);
    mus.log_read = true;
    music_reset();
    music_set_folder(dir.path.c_str());
  }
  void TearDown() override {
    music_set_folder(nullptr);
    for (music_song& s : mus.slots) music_free_slot(&s);
    bus_init(nullptr, 0);
  }

  // The driver plays song id (0: one the table does not know).
  static void driver_plays(int id, bool playing = true) {
    u32 ptr = id ? 0x100000 + 0x100 * (u32)(id - 0x81) + 0x40 : 0x123456;
    m68k_ram[0x5021] = (u8)(ptr >> 16);
    m68k_ram[0x5022] = (u8)(ptr >> 8);
    m68k_ram[0x5023] = (u8)ptr;
    m68k_ram[0x5040 + 0x30 * 4] = playing ? 0x80 : 0;
  }
  // Starts song id as the game does: a first tick, then a change.
  void start(int id) {
    driver_plays(0, false);
    music_tick();
    driver_plays(id);
    music_tick();
  }
  static std::vector<float> render(int n) {
    std::vector<float> out((size_t)n * 2);
    for (int i = 0; i < n; i++) music_render(&out[2 * (size_t)i], &out[2 * (size_t)i + 1]);
    return out;
  }
};

TEST_F(CustomMusic, ASongStartsAtItsFirstAudibleFrameUnlessToldOtherwise) {
  std::vector<int> samples(1000, 0);
  samples.insert(samples.end(), 500, -32);  // below the threshold of 33
  samples.push_back(33);
  samples.insert(samples.end(), 8000, 1000);
  dir.write("85.wav", wav(samples, 8000));
  struct Case {
    const char* ini;
    s32 start;
  } cases[] = {
      {"", 1500}, {"85 start 0\n", 0}, {"85 start 0.5\n", 4000}, {"85 start 100\n", 0},
      {"85 start -1\n", 1500},
  };
  for (const Case& c : cases) {
    dir.write_text("music.ini", c.ini);
    start(0x85);
    ASSERT_TRUE(music_active()) << c.ini;
    EXPECT_EQ(mus.current->start, c.start) << c.ini;
    EXPECT_EQ(mus.pos, (double)c.start) << c.ini;
    music_reset();
  }
}

TEST_F(CustomMusic, ALoopCrossfadesIntoItsStart) {
  // 8 kHz, a rising ramp; loop 0.25-0.5 s = frames 2000-4000. Without the
  // crossfade the wrap would drop from 16,000 to 8,000 at once.
  std::vector<int> samples(8000);
  for (int i = 0; i < 8000; i++) samples[(size_t)i] = 4 * i;
  dir.write("85.wav", wav(samples, 8000));
  dir.write_text("music.ini", "85 loop 0.25 0.5\n85 start 0\n");
  start(0x85);
  ASSERT_TRUE(music_active());
  EXPECT_EQ(mus.current->loop_start, 2000);
  EXPECT_EQ(mus.current->loop_end, 4000);
  mus.ramp = 1.0f;
  float prev = 0.0f, biggest_step = 0.0f, at_middle = 0.0f;
  bool wrapped = false;
  for (int i = 0; i < 40000; i++) {
    double pos = mus.pos;
    float l, r;
    music_render(&l, &r);
    if (i > 0) biggest_step = std::max(biggest_step, std::fabs(l - prev));
    prev = l;
    if (pos >= 3939.9 && pos < 3940.1) at_middle = l;
    if (mus.pos < pos) wrapped = true;
  }
  EXPECT_TRUE(wrapped);
  EXPECT_GE(mus.pos, 2000.0);
  EXPECT_LT(mus.pos, 4000.0);
  // Half way through the last 15 ms (120 frames): between 15,760 and 7,760.
  EXPECT_NEAR(at_middle, 11760.0f * 0.85f, 20.0f);
  EXPECT_LT(biggest_step, 20.0f) << "no jump at the wrap";
}

TEST_F(CustomMusic, ALoopThatEndsWithTheFileKeepsPlaying) {
  // The file's own loop over all of its 800 frames.
  std::vector<wavt::chunk> loop = {{"smpl", wavt::smpl_body(1, 0, 799)}};
  dir.write("85.wav", wav(std::vector<int>(800, 5000), 8000, loop));
  dir.write_text("music.ini", "85 start 0\n");
  start(0x85);
  ASSERT_EQ(mus.current->loop_end, 800);
  std::vector<float> out = render(20000);  // three times through
  EXPECT_NE(out[2 * 19999], 0.0f);
  EXPECT_LT(mus.pos, 800.0);
  // A file of one frame looped over itself is too short to play.
  dir.write("86.wav", wav({5000}, 8000, {{"smpl", wavt::smpl_body(1, 0, 0)}}));
  driver_plays(0x86);
  music_tick();
  ASSERT_EQ(mus.current->loop_end, 1);
  EXPECT_EQ(render(10), std::vector<float>(20, 0.0f));
}

TEST_F(CustomMusic, ASongWithoutLoopEndsInSilenceUntilTheNextSong) {
  dir.write("85.wav", wav(std::vector<int>(800, 5000), 8000));
  dir.write("86.wav", wav(std::vector<int>(800, 7000), 8000));
  start(0x85);
  std::vector<float> out = render(6000);  // 0.1 s of the file takes 5,327 samples
  EXPECT_NE(out[2 * 5000], 0.0f);
  EXPECT_EQ(out[2 * 5999], 0.0f);
  EXPECT_TRUE(music_active()) << "the game's song stays silenced";
  driver_plays(0x86);
  music_tick();
  EXPECT_EQ(mus.current->frames, 800);
  render(2000);
  float l, r;
  music_render(&l, &r);
  EXPECT_GT(l, 0.0f);
}

TEST_F(CustomMusic, TheDriversFadeAndPauseAndTheRampOut) {
  dir.write("85.wav", wav(std::vector<int>(80000, 10000), 8000));
  start(0x85);
  render(5000);  // ramped in
  struct Case {
    u8 level;
    float factor;
  } cases[] = {{0, 1.0f}, {15, 1.0f}, {14, 0.8414f}, {5, 0.1778f}, {1, 0.0891f}, {16, 1.0f}};
  for (const Case& c : cases) {
    m68k_ram[0x5004] = c.level;
    music_tick();
    EXPECT_NEAR(mus.fade, c.factor, 1e-4) << (int)c.level;
    float l, r;
    music_render(&l, &r);
    EXPECT_NEAR(l, 10000.0f * 0.85f * c.factor * mus.ramp, 0.5f) << (int)c.level;
  }
  m68k_ram[0x5004] = 0;
  m68k_ram[0x5007] = 1;
  music_tick();
  double pos = mus.pos;
  std::vector<float> paused = render(100);
  EXPECT_EQ(paused[0], 0.0f);
  EXPECT_EQ(mus.pos, pos) << "nothing moves while paused";
  m68k_ram[0x5007] = 0;
  music_tick();
  // The game's music stops: about 0.12 s to silence, then no song.
  driver_plays(0x85, false);
  music_tick();
  render(6000);
  EXPECT_TRUE(music_active());
  render(500);
  EXPECT_FALSE(music_active());
}

TEST_F(CustomMusic, OnlyKnownSongsWhileMusicPlaysLoadAFile) {
  dir.write("00.wav", wav(std::vector<int>(800, 5000), 8000));
  dir.write("85.wav", wav(std::vector<int>(800, 5000), 8000));
  mus.log_level = 1;
  testing::internal::CaptureStdout();
  start(0);  // song id 0
  EXPECT_FALSE(music_active());
  driver_plays(0x85, false);  // known, but no music plays
  music_tick();
  EXPECT_FALSE(music_active());
  driver_plays(0x85, true);  // the music starts
  music_tick();
  EXPECT_TRUE(music_active());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "music: song 85\nmusic: song 85 -> " + dir.file("85.wav") + "\n");
}

TEST_F(CustomMusic, EnablingMidSongLeavesThatSongToTheGame) {
  dir.write("85.wav", wav(std::vector<int>(800, 5000), 8000));
  dir.write("86.wav", wav(std::vector<int>(800, 5000), 8000));
  driver_plays(0x85);
  music_tick();  // the first tick only remembers the song
  music_tick();
  EXPECT_FALSE(music_active());
  driver_plays(0x86);
  music_tick();
  EXPECT_TRUE(music_active());
}

TEST_F(CustomMusic, MusicIniNamesFilesLoopsStartsAndGains) {
  struct Case {
    const char* line;
    const char* file;
    double loop_start, loop_end, start, gain_db;
  } cases[] = {
      {"85 = other.wav\n", "other.wav", -1, -1, -1, 0},
      {" \t85\t=  spaced name.wav \t\r\n", "spaced name.wav", -1, -1, -1, 0},
      {"85 loop 12.5 96\n", "85.wav", 12.5, 96, -1, 0},
      {"85 loop 3\n", "85.wav", 3, -1, -1, 0},
      {"85 loop\n", "85.wav", -1, -1, -1, 0},
      {"85 start 2.5\n", "85.wav", -1, -1, 2.5, 0},
      {"85 gain -6\n", "85.wav", -1, -1, -1, -6},
      {"85 gain nan\n", "85.wav", -1, -1, -1, 0},
      {"85 gain 1e40\n", "85.wav", -1, -1, -1, 0},
      {"85 gain 770\n", "85.wav", -1, -1, -1, 770},  // 10^38.5 still fits a float
      {"85 gain 771\n", "85.wav", -1, -1, -1, 0},    // 10^38.55 does not
      {"85 gain 1000\n", "85.wav", -1, -1, -1, 0},
      {"0x85 = hex.wav\n", "hex.wav", -1, -1, -1, 0},
      {"# 85 = no.wav\n", "85.wav", -1, -1, -1, 0},
      {"; 85 = no.wav\n", "85.wav", -1, -1, -1, 0},
      {"86 = other song.wav\n", "85.wav", -1, -1, -1, 0},
      {"85 volume 3\n", "85.wav", -1, -1, -1, 0},
  };
  for (const Case& c : cases) {
    music_settings s;
    music_settings_default(0x85, &s);
    music_ini_line(c.line, 0x85, &s);
    EXPECT_STREQ(s.file, c.file) << c.line;
    EXPECT_EQ(s.loop_start, c.loop_start) << c.line;
    EXPECT_EQ(s.loop_end, c.loop_end) << c.line;
    EXPECT_EQ(s.start, c.start) << c.line;
    EXPECT_EQ(s.gain_db, c.gain_db) << c.line;
  }
}

TEST_F(CustomMusic, SettingsApplyToTheSong) {
  std::vector<int> samples(8000, 1000);
  std::vector<wavt::chunk> loop = {{"smpl", wavt::smpl_body(1, 100, 199)}};
  dir.write("file.wav", wav(samples, 8000, loop));
  struct Case {
    const char* ini;
    s32 loop_start, loop_end;
    float gain;
  } cases[] = {
      {"85 = file.wav\n", 100, 200, 1.0f},                        // the file's own loop
      {"85 = file.wav\n85 loop 0.5\n", 4000, 8000, 1.0f},         // to the end
      {"85 = file.wav\n85 loop 0.5 0.75\n", 4000, 6000, 1.0f},
      {"85 = file.wav\n85 loop 0.5 2\n", 100, 200, 1.0f},         // past the end: kept
      {"85 = file.wav\n85 loop 0.5 0.25\n", 4000, 8000, 1.0f},    // end before start
      {"85 = file.wav\n85 gain -20\n85 = file.wav\n", 100, 200, 0.1f},
  };
  for (const Case& c : cases) {
    for (music_song& s : mus.slots) music_free_slot(&s);
    dir.write_text("music.ini", c.ini);
    music_song* s = music_select(0x85);
    ASSERT_NE(s, nullptr) << c.ini;
    EXPECT_EQ(s->loop_start, c.loop_start) << c.ini;
    EXPECT_EQ(s->loop_end, c.loop_end) << c.ini;
    EXPECT_NEAR(s->gain, c.gain, 1e-6) << c.ini;
  }
}

// A gain whose factor overflows is dropped as unreadable: an earlier gain
// line stands, else the song plays at 0 dB, and it sounds finite.
TEST_F(CustomMusic, AGainTooLargeForItsFactorLeavesTheSongFinite) {
  dir.write("85.wav", wav(std::vector<int>(8000, 1000), 8000));
  struct Case {
    const char* ini;
    float gain;
  } cases[] = {
      {"85 gain 1000\n85 start 0\n", 1.0f},
      {"85 gain -20\n85 gain 1000\n85 start 0\n", 0.1f},
      {"85 gain -1000\n85 start 0\n", 0.0f},  // 10^-50 is 0 in a float: silence
  };
  for (const Case& c : cases) {
    dir.write_text("music.ini", c.ini);
    start(0x85);
    ASSERT_TRUE(music_active()) << c.ini;
    EXPECT_NEAR(mus.current->gain, c.gain, 1e-6) << c.ini;
    std::vector<float> out = render(2000);
    for (float v : out) ASSERT_TRUE(std::isfinite(v)) << c.ini;
    EXPECT_NEAR(out.back(), 1000.0f * c.gain * 0.85f, 1.0f + 10.0f * c.gain) << c.ini << " (ramped in)";
    music_reset();
  }
}

TEST_F(CustomMusic, ThreeSongsStayCachedAndTheOldestMakesRoom) {
  for (int id = 0x81; id <= 0x84; id++) {
    char name[16];
    std::snprintf(name, sizeof name, "%02X.wav", id);
    dir.write(name, wav(std::vector<int>(100, id), 8000));
  }
  music_song* a = music_select(0x81);
  music_select(0x82);
  music_select(0x83);
  std::filesystem::remove(dir.file("81.wav"));
  EXPECT_EQ(music_select(0x81), a) << "from the cache, without the file";
  music_select(0x84);  // replaces 82, now the least recently used
  std::filesystem::remove(dir.file("82.wav"));
  std::filesystem::remove(dir.file("83.wav"));
  EXPECT_EQ(music_select(0x82), nullptr);
  EXPECT_NE(music_select(0x83), nullptr);
}

TEST_F(CustomMusic, UnreadableFilesAndOverlongPathsAreSkippedWithALine) {
  mus.log_level = 1;
  std::vector<int> tone(100, 1000);
  dir.write("81.wav", std::vector<u8>(100, 'x'));
  dir.write("82.wav", wavt::riff({wavt::fmt(1, 9, 8000, 16), wavt::data(std::vector<u8>(18 * 10))}));
  dir.write("83.wav", wav(tone, 7999));
  dir.write("84.wav", wav(tone, 192000));
  dir.write_text("music.ini", "85 = " + std::string(600, 'n') + ".wav\n");
  struct Case {
    int id;
    bool plays;
    const char* line;  // the start of the log line, "" = none
  } cases[] = {
      {0x81, false, "music: %s is not a WAV"},
      {0x82, false, "music: %s is not a WAV"},
      {0x83, false, "music: %s is not a WAV"},
      {0x84, true, ""},
      {0x85, false, "music: song 85: the path of"},
      {0x86, false, ""},  // no file: silently nothing
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    music_song* s = music_select(c.id);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(s != nullptr, c.plays) << std::hex << c.id;
    char path[32];
    std::snprintf(path, sizeof path, "/%02X.wav", c.id);
    std::string want = c.line;
    size_t at = want.find("%s");
    if (at != std::string::npos) want.replace(at, 2, dir.path + path);
    if (want.empty())
      EXPECT_EQ(out, "") << std::hex << c.id;
    else
      EXPECT_EQ(out.rfind(want, 0), 0u) << out;
  }
}

// music.ini and the songs are read as files only: a FIFO (which a plain
// open would wait on) or a folder in their place is no music.ini (the song
// plays its own file) and no song (nothing, silently, as a missing one).
TEST_F(CustomMusic, WhatIsNoFileIsNotWaitedOnAndReadsAsMissing) {
  mus.log_level = 1;
  for (const audt::not_a_file& k : audt::kNotFiles) {
    SCOPED_TRACE(k.what);
    audt::temp_folder music;
    music.write("81.wav", wav(std::vector<int>(100, 1000), 8000));
    ASSERT_TRUE((music.*k.make)("music.ini"));
    ASSERT_TRUE((music.*k.make)("82.wav"));
    music_set_folder(music.path.c_str());
    testing::internal::CaptureStdout();
    music_song* own = music_select(0x81);
    music_song* none = music_select(0x82);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(std::string(own->path), music.file("81.wav"));
    EXPECT_EQ(none, nullptr);
  }
}

TEST_F(CustomMusic, TheFolderDecidesAndANewOneEmptiesTheCache) {
  dir.write("85.wav", wav(std::vector<int>(8000, 1000), 8000));
  start(0x85);
  ASSERT_TRUE(music_active());
  audt::temp_folder other;
  EXPECT_EQ(music_set_folder(other.path.c_str()), (int)other.path.size());
  EXPECT_FALSE(music_active()) << "the song went with its folder";
  for (const music_song& s : mus.slots) EXPECT_EQ(s.data, nullptr);
  EXPECT_EQ(music_set_folder(""), 0);
  EXPECT_FALSE(music_enabled());
  std::string long_folder(700, 'f');
  EXPECT_EQ(music_set_folder(long_folder.c_str()), 0);
  EXPECT_FALSE(music_enabled());
  EXPECT_EQ(music_set_folder(dir.path.c_str()), (int)dir.path.size());
  EXPECT_TRUE(music_enabled());
  EXPECT_FALSE(mus.first_tick_done) << "the next tick learns the song afresh";
}

}  // namespace
