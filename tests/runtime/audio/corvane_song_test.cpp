// Following the game's song: the id from the driver's song pointer and the
// cartridge's song table, the drum style and the ride sections, the
// channels the sound effects hold, the backbeat and the arranged strokes,
// and corvane.ini's lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/core/m68k.h"
#include "tests/kit/bank_image.h"
#include "tests/kit/cart.h"
#include "tests/runtime/audio/audio_fixture.h"
#include "tests/runtime/audio/corvane_fixture.h"

namespace {

constexpr u32 kSongTable = 0x0D1C40;

// A cartridge whose song table names song id at header `header`, whose
// first word is `offset`.
void place_song(kit::FakeCart& cart, int id, u32 header, u16 offset) {
  cart.l(kSongTable + 4 * (u32)(id - 0x81), header);
  cart.w(header, offset);
}

void driver_points_at(u32 ptr) {
  m68k_ram[0x5021] = (u8)(ptr >> 16);
  m68k_ram[0x5022] = (u8)(ptr >> 8);
  m68k_ram[0x5023] = (u8)ptr;
}

void music_track(int k, bool playing) { m68k_ram[0x5040 + 0x30 * k] = playing ? 0x80 : 0; }

void effect_track(int k, bool playing, u8 channel) {
  m68k_ram[0x5220 + 0x30 * k] = playing ? 0x80 : 0;
  m68k_ram[0x5221 + 0x30 * k] = channel;
}

class CorvaneSong : public ::testing::Test {
 protected:
  kit::FakeCart cart;
  void SetUp() override {
    place_song(cart, 0x85, 0x100000, 0x0123);
    place_song(cart, 0x8F, 0x100100, 0x0020);
    place_song(cart, 0xB4, 0x2FFFF0, 0x000E);
    cart.attach();
    cvt::fresh();
  }
  void TearDown() override {
    bus_init(nullptr, 0);
    snesbank_free();
  }
};

TEST_F(CorvaneSong, TheSongIsFoundByItsDataPointer) {
  struct Case {
    u32 ptr;
    int id;
  } cases[] = {{0x100123, 0x85}, {0x100120, 0x8F}, {0x2FFFFE, 0xB4}, {0x100124, 0}, {0, 0}};
  for (const Case& c : cases) {
    driver_points_at(c.ptr);
    corvane_driver_tick();
    EXPECT_EQ(cv.song, c.id) << std::hex << c.ptr;
  }
  EXPECT_EQ(cv.style[0x8F - 0x81], 1) << "the built-in rock songs";
  EXPECT_EQ(cv.style[0x85 - 0x81], 0);
}

TEST_F(CorvaneSong, AShortImageEndsTheTableAndKeepsTheStylesStandard) {
  kit::FakeCart small(kSongTable + 4 * 14 + 2);  // entry 14 (0x8F) cut short
  place_song(small, 0x85, 0x000100, 0x0010);
  small.attach();
  cvt::fresh();
  driver_points_at(0x000110);
  corvane_driver_tick();
  EXPECT_EQ(cv.song, 0x85);
  EXPECT_EQ(cv.style[0x8F - 0x81], 0);
  bus_init(nullptr, 0);
  cvt::fresh();
  corvane_driver_tick();
  EXPECT_EQ(cv.song, 0) << "no cartridge: no songs";
}

TEST_F(CorvaneSong, RideSectionsFollowTheSongPositionAcrossItsLoop) {
  struct Case {
    int tick;  // after the tick
    bool ride;
  } cases[] = {
      {1821, false},  // position 1823
      {1822, true},   // 1824: the section starts
      {2589, true},   // 2591
      {2590, false},  // 2592
      {4400, false},  // 4402 wraps to 288 + 4114 % 4032 = 370
      {5854, true},   // 5856 wraps to 1824
  };
  driver_points_at(0x100120);
  music_track(3, true);
  corvane_driver_tick();
  ASSERT_EQ(cv.song, 0x8F);
  ASSERT_EQ(cv.song_style, 1);
  for (const Case& c : cases) {
    cv.song_tick = c.tick - 1;
    cv.ride_active = cv.crash_pending = false;
    corvane_driver_tick();
    EXPECT_EQ(cv.song_tick, c.tick);
    EXPECT_EQ(cv.ride_active, c.ride) << c.tick;
    EXPECT_EQ(cv.crash_pending, c.ride) << c.tick << ": a crash on entering";
  }
  corvane_driver_tick();
  EXPECT_TRUE(cv.ride_active);
  EXPECT_TRUE(cv.crash_pending) << "still pending: only strokes take it";
  cv.crash_pending = false;
  corvane_driver_tick();
  EXPECT_FALSE(cv.crash_pending) << "no new crash inside the section";
}

TEST_F(CorvaneSong, ASongJoinedPartwayHasNoPosition) {
  cv.log_level = 1;
  driver_points_at(0x100120);
  music_track(0, true);
  testing::internal::CaptureStdout();
  corvane_driver_tick();
  corvane_driver_tick();
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log, "corvane: song 8F, rock drums (at 0.000 s, partway)\n");
  EXPECT_EQ(cv.song_tick, -1);
  cv.song_tick = -1;
  for (int i = 0; i < 2000; i++) corvane_driver_tick();
  EXPECT_FALSE(cv.ride_active);
  // The music stops and starts again: now from its beginning.
  music_track(0, false);
  corvane_driver_tick();
  music_track(0, true);
  testing::internal::CaptureStdout();
  corvane_driver_tick();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "corvane: song 8F, rock drums (at 0.000 s)\n");
  EXPECT_EQ(cv.song_tick, 0);
}

TEST_F(CorvaneSong, ChannelsTakenBySoundEffectsReleaseTheirVoices) {
  struct Case {
    u8 channel;
    u32 fm, psg;
    int voice;  // -1: none
  } cases[] = {
      {0x02, 0x04, 0, 2}, {0x05, 0x10, 0, 4}, {0x06, 0x20, 0, 5},
      {0x03, 0, 0, -1},   {0xC0, 0, 0x4, 8},  {0xE0, 0, 0x8, 9},
  };
  for (const Case& c : cases) {
    cvt::fresh();
    for (int v = 0; v < 10; v++) cv_voice_on(v, kLead, 60.0f, 1.0f, 0.5f);
    effect_track(6, true, c.channel);
    corvane_driver_tick();
    EXPECT_EQ(corvane_fm_effects(), c.fm) << std::hex << (int)c.channel;
    EXPECT_EQ(corvane_psg_effects(), c.psg) << std::hex << (int)c.channel;
    for (int v = 0; v < 10; v++)
      EXPECT_EQ((bool)cv.voices[v].gate, v != c.voice) << std::hex << (int)c.channel << " voice " << v;
    effect_track(6, false, 0);
  }
  // A held FM channel's key-on starts nothing; freed, it plays again.
  cvt::fresh();
  effect_track(0, true, 0x01);
  corvane_driver_tick();
  cvt::note(1, cvt::patch{}, 440.0);
  EXPECT_FALSE(cv.voices[1].active);
  effect_track(0, false, 0x01);
  corvane_driver_tick();
  EXPECT_EQ(corvane_fm_effects(), 0u);
  cvt::key_on(1);
  EXPECT_TRUE(cv.voices[1].gate);
}

// The backbeat from rock snares (id 1) at the given intervals (samples).
void snares(std::initializer_list<double> gaps) {
  corvane_dac_hit(1, 154, 16, 0);
  for (double g : gaps) {
    cv.clock += g;
    corvane_dac_hit(1, 154, 16, 0);
  }
}

int arranged_hats() {
  int n = 0;
  for (const cv_drum& d : cv.drums) n += d.active && d.arranged && d.type == kHat;
  return n;
}

TEST_F(CorvaneSong, RockHatsFollowALearntBackbeat) {
  struct Case {
    std::initializer_list<double> gaps;
    bool locked;
  } cases[] = {
      {{45000}, false},                  // one interval
      {{45000, 45500}, true},            // two within 3%
      {{45000, 47500}, false},           // 5.5% apart
      {{45000, 90000, 45500}, true},     // 2 of 3 agree
      {{30000, 60000, 90000}, false},    // no two agree
  };
  for (const Case& c : cases) {
    cvt::fresh();
    cv.style[0x8F - 0x81] = 1;
    cv_song_start(0x8F, 0);
    cv.clock = 100000.0;
    snares(c.gaps);
    EXPECT_EQ(cv.locked, c.locked);
  }
  cvt::fresh();
  cv.style[0x8F - 0x81] = 1;
  cv_song_start(0x8F, 0);
  cv.clock = 100000.0;
  snares({45276, 45276});
  ASSERT_TRUE(cv.locked);
  EXPECT_DOUBLE_EQ(cv.eighth, 45276.0 / 4);
  // A hat on every eighth from the last snare on, accented on the even ones.
  double start = cv.clock;
  for (int k = 0; k < 8; k++) {
    cv.clock = start + k * cv.eighth;
    cv_strokes();
    cv_strokes();  // once per eighth only
    EXPECT_EQ(arranged_hats(), k + 1) << k;
  }
  EXPECT_GT(cv.drums[3].gain, cv.drums[4].gain) << "the accented stroke is louder";
  // Eight eighths after the game's last drum, the arrangement stops.
  cv.clock = cv.last_drum + 8 * cv.eighth + 1;
  cv_strokes();
  EXPECT_FALSE(cv.locked);
  EXPECT_EQ(arranged_hats(), 8);
}

TEST_F(CorvaneSong, AnEnteredRideSectionCrashesThenRides) {
  cv.style[0x8F - 0x81] = 1;
  cv_song_start(0x8F, 0);
  cv.clock = 100000.0;
  snares({45276, 45276});
  cv.crash_pending = cv.ride_active = true;
  cv_strokes();
  EXPECT_EQ(cv.drums[3].type, kCrash);
  EXPECT_TRUE(cv.drums[3].arranged);
  EXPECT_FALSE(cv.crash_pending);
  cv.clock += cv.eighth;
  cv_strokes();
  EXPECT_GT(cv.ride.a, 0.0f) << "the ride generator struck";
  EXPECT_FALSE(cv.drums[4].active) << "rides take no slot";
  cv_bus bus{};
  cv_render_ride(bus);
  EXPECT_NE(bus.drum_left, 0.0f);
}

TEST_F(CorvaneSong, CorvaneIniSetsClassesBankEntriesAndDrumStyles) {
  audt::temp_folder dir;
  dir.write_text("corvane.ini",
                 "# patches\n"
                 "E6A7D5B2 = brass\n"
                 "12345678 = banjo\n"
                 "#9ABCDEF0 = bell\n"
                 "  bank ride = 7 -12\n"
                 "bank lead = 3\n"
                 "bank kick\n"
                 "song 8F = standard\n"
                 "song 81 = rock\n"
                 "song 7F = rock\n");
  std::vector<u8> img = bankt::image(bankt::image_spec{});
  ASSERT_EQ(snesbank_load_image(img.data(), img.size()), 1);
  std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir.path);
  cv.ini_read = false;
  cv.table_built = false;
  corvane_driver_tick();
  std::filesystem::current_path(was);
  EXPECT_EQ(cv.user_count, 1);
  EXPECT_EQ(cv.user[0].hash, 0xE6A7D5B2u);
  EXPECT_EQ(cv.user[0].cls, kBrass);
  EXPECT_EQ(cv.bank_line_count, 2);
  EXPECT_EQ(cv.drum_sample[kRide], 7);
  EXPECT_EQ(cv.class_sample[kLead], 3);
  float t = 0.0f;
  EXPECT_EQ(snesbank_voice("ride", &t), 7);
  EXPECT_EQ(t, -12.0f);
  EXPECT_EQ(cv.style[0x8F - 0x81], 0) << "overrides the built-in rock";
  EXPECT_EQ(cv.style[0x95 - 0x81], 1);
  EXPECT_EQ(cv.style[0x81 - 0x81], 1);
}

// corvane.ini and the instrument cartridge are read as files only: a FIFO
// (which a plain open would wait on) or a folder in their place reads as
// no file, at once.
TEST_F(CorvaneSong, ACorvaneIniOrBankThatIsNoFileIsNotWaitedOn) {
  for (const audt::not_a_file& k : audt::kNotFiles) {
    SCOPED_TRACE(k.what);
    audt::temp_folder dir;
    ASSERT_TRUE((dir.*k.make)("corvane.ini"));
    ASSERT_TRUE((dir.*k.make)("bank.smc"));
    std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    cv.ini_read = false;
    cv_load_user_map();
    std::filesystem::current_path(was);
    EXPECT_TRUE(cv.ini_read);
    EXPECT_EQ(cv.user_count, 0);
    EXPECT_EQ(cv.bank_line_count, 0);

    std::vector<u8> img = bankt::image(bankt::image_spec{});
    ASSERT_EQ(snesbank_load_image(img.data(), img.size()), 1);
    EXPECT_EQ(corvane_set_bank(dir.file("bank.smc").c_str()), 0);
    EXPECT_STREQ(corvane_bank_name(), "") << "the bank before it is gone";
    EXPECT_EQ(cv.class_sample[kLead], -1);
  }
}

}  // namespace
