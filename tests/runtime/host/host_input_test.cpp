// The pad byte the game gets: test keys on their frames, opposite
// directions, the release latch; the settings the input side reads; and
// the pacing arithmetic.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "runtime/core/bus.h"
#include "runtime/core/frame.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/input_map.h"
#include "runtime/host/options.h"
#include "runtime/host/settings.h"

namespace {

class PadByte : public ::testing::Test {
 protected:
  u64 saved_frames = frame_count;
  void SetUp() override {
    platform_opts = PlatformOptions{};
    release_latch = 0;
    bus_pad[0] = 0;
  }
  void TearDown() override {
    platform_opts = PlatformOptions{};
    frame_count = saved_frames;
    release_latch = 0;
    bus_pad[0] = 0;
  }
  u8 pad_at(u64 frame) {
    frame_count = frame;
    host_pad_update();
    return bus_pad[0];
  }
};

TEST_F(PadByte, TestKeysReachThePadOnTheirFramesOnly) {
  options_parse_test_keys("100:UA:3,101:C", &platform_opts);
  EXPECT_EQ(pad_at(99), 0);
  EXPECT_EQ(pad_at(100), PAD_UP | PAD_A);
  EXPECT_EQ(pad_at(101), PAD_UP | PAD_A | PAD_C);
  EXPECT_EQ(pad_at(102), PAD_UP | PAD_A);
  EXPECT_EQ(pad_at(103), 0);
}

TEST_F(PadByte, OppositeDirectionsNeverReachTheGameTogether) {
  options_parse_test_keys("10:LR,11:UDB,12:UDLR,13:ULA", &platform_opts);
  EXPECT_EQ(pad_at(10), 0);
  EXPECT_EQ(pad_at(11), PAD_B);
  EXPECT_EQ(pad_at(12), 0);
  EXPECT_EQ(pad_at(13), PAD_UP | PAD_LEFT | PAD_A);  // a diagonal stays

  struct Case {
    u8 in, out;
  };
  const Case cases[] = {{0x03, 0x00}, {0x0C, 0x00}, {0x0F, 0x00}, {0x07, 0x04},
                        {0x0B, 0x08}, {0xF3, 0xF0}, {0x05, 0x05}, {0x0A, 0x0A}};
  for (const Case& c : cases) EXPECT_EQ(input_cancel_opposites(c.in), c.out) << (int)c.in;
}

TEST_F(PadByte, TheButtonThatClosedTheMenuIsHiddenUntilReleased) {
  options_parse_test_keys("1:C:2,4:C", &platform_opts);
  release_latch = 1;
  EXPECT_EQ(pad_at(1), 0);  // C still held from closing the menu
  EXPECT_EQ(pad_at(2), 0);
  EXPECT_EQ(release_latch, 1);
  EXPECT_EQ(pad_at(3), 0);  // let go: the latch clears
  EXPECT_EQ(release_latch, 0);
  EXPECT_EQ(pad_at(4), PAD_C);  // pressed again: the game sees it
}

TEST(InputSettings, RumbleLevelFromTheSetting) {
  struct Case {
    const char* value;
    int level;
  };
  const Case cases[] = {{"Strong", 3}, {"off", 0}, {"LIGHT", 1}, {"2x", 2},
                        {"max", 2},    {"3", 3},   {"0", 0},     {"", 2}};
  for (const Case& c : cases) {
    setting_set("pad.rumble", c.value);
    EXPECT_EQ(rumble_setting(), c.level) << c.value;
  }
  settings_reset_defaults();
}

TEST(InputSettings, WidescreenMargin) {
  struct Case {
    const char *mode, *widescreen, *aspect;
    int margin;
  };
  const Case cases[] = {
      {"classic", "1", "square", 0}, {"enhanced", "0", "square", 0},
      {"enhanced", "1", "4:3", 52},  {"enhanced", "2", "square", 40},
      {"Classic", "1", "4:3 ", 40},  // only the exact words count
  };
  for (const Case& c : cases) {
    setting_set("enhance.mode", c.mode);
    setting_set("video.widescreen", c.widescreen);
    setting_set("video.aspect", c.aspect);
    EXPECT_EQ(wide_margin(), c.margin) << c.mode << " " << c.widescreen << " " << c.aspect;
  }
  settings_reset_defaults();
}

TEST(InputSettings, KeyAndButtonMaps) {
  setting_set("keys.a", "Left Shift");
  setting_set("keys.b", "no such key");
  setting_set("pad.c", "");
  setting_set("pad.start", "back");
  input_build_maps();
  EXPECT_EQ(key_map[INPUT_A], SDL_SCANCODE_LSHIFT);
  EXPECT_EQ(key_map[INPUT_B], 0);
  EXPECT_EQ(key_map[INPUT_UP], SDL_SCANCODE_UP);
  EXPECT_EQ(key_map[INPUT_FAST_FORWARD], SDL_SCANCODE_TAB);
  EXPECT_EQ(pad_map[INPUT_C], -1);
  EXPECT_EQ(pad_map[INPUT_START], SDL_GAMEPAD_BUTTON_BACK);
  EXPECT_EQ(pad_map[INPUT_A], SDL_GAMEPAD_BUTTON_WEST);
  EXPECT_EQ(pad_map[INPUT_REWIND], SDL_GAMEPAD_BUTTON_LEFT_SHOULDER);
  // The directions are the D-pad whatever the settings say.
  EXPECT_EQ(pad_map[INPUT_LEFT], SDL_GAMEPAD_BUTTON_DPAD_LEFT);
  settings_reset_defaults();
  input_build_maps();
}

TEST(Pacing, TheDeadlineAdvancesOnePeriodAFrame) {
  u64 deadline = 1000000000;
  // On time: sleep until the next deadline.
  EXPECT_EQ(pacing_step(&deadline, 1000000000 + 5000000, false), FRAME_PERIOD_NS - 5000000);
  EXPECT_EQ(deadline, 1000000000 + FRAME_PERIOD_NS);
  // Two periods of lag: no sleep, and the deadline keeps its own clock so
  // the next frames catch up.
  u64 d = deadline;
  EXPECT_EQ(pacing_step(&deadline, d + 2 * FRAME_PERIOD_NS, false), 0u);
  EXPECT_EQ(deadline, d + FRAME_PERIOD_NS);
  // A frame 70 ms past its deadline: the deadline is reset instead of
  // running four frames unthrottled.
  d = deadline;
  u64 now = d + FRAME_PERIOD_NS + 70000000;
  EXPECT_EQ(pacing_step(&deadline, now, false), 0u);
  EXPECT_EQ(deadline, now);
  // Exactly at the give-up lag the deadline resets; one below it does not.
  d = deadline;
  EXPECT_EQ(pacing_step(&deadline, d + FRAME_PERIOD_NS + FRAME_GIVE_UP_NS, false), 0u);
  EXPECT_EQ(deadline, d + FRAME_PERIOD_NS + FRAME_GIVE_UP_NS);
  d = deadline;
  pacing_step(&deadline, d + FRAME_PERIOD_NS + FRAME_GIVE_UP_NS - 1, false);
  EXPECT_EQ(deadline, d + FRAME_PERIOD_NS);
}

TEST(Pacing, FastForwardRunsUnthrottledAndTheNextFrameWaitsAFullPeriod) {
  u64 deadline = 0;
  for (u64 now = 500; now < 5000; now += 500) {
    EXPECT_EQ(pacing_step(&deadline, now, true), 0u);
    EXPECT_EQ(deadline, now);
  }
  // Released: the first frame waits a full period from the previous end.
  EXPECT_EQ(pacing_step(&deadline, 4500 + 1000, false), FRAME_PERIOD_NS - 1000);
}

TEST(Pacing, TheFastForwardTestWindow) {
  u64 saved = frame_count;
  platform_opts = PlatformOptions{};
  char a0[] = "orbt", a1[] = "--test-ff", a2[] = "10:3";
  char* argv[] = {a0, a1, a2};
  options_parse(3, argv, &platform_opts);
  const bool expected[] = {false, true, true, true, false};
  for (int i = 0; i < 5; i++) {
    frame_count = 9 + (u64)i;
    EXPECT_EQ(host_fast_forward_held(), expected[i]) << frame_count;
  }
  platform_opts.ff_count = 0;  // a count of 0 is no window
  frame_count = 10;
  EXPECT_FALSE(host_fast_forward_held());
  platform_opts = PlatformOptions{};
  frame_count = saved;
}

}  // namespace
