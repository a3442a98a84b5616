// The frame loop, the game coroutine, restarts and rewind, driven by a
// small test "game" under a test host loop.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/audio/corvane_internal.h"
#include "runtime/audio/music_internal.h"
#include "runtime/audio/sfx_internal.h"
#include "runtime/core/coro.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "runtime/core/recomp.h"
#include "runtime/core/rewind.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/rumble.h"
#include "runtime/enhance/walkto.h"
#include "runtime/enhance/weather.h"
#include "runtime/enhance/weather_internal.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"

namespace {

constexpr u32 kVIntPending = 0xFFEF12;
constexpr u32 kFrames = 0xFF0000;       // long: frames the game has waited for
constexpr u32 kVIntCount = 0xFF0004;    // long: vertical interrupts taken
constexpr u32 kHIntCount = 0xFF0008;    // long: horizontal interrupts taken
constexpr u32 kMismatch = 0xFF000C;     // non-zero when native and RAM state disagree

// Everything the test host saw, in order: "H<line>" for a horizontal
// interrupt, "P" for a host frame, "V" for a vertical interrupt.
std::vector<std::string> events;
bool log_events;
int host_frames, stop_after;
void (*on_host_frame)(int n);

// ---- the test game ----------------------------------------------------------

u32 t_vint() {
  if (log_events) events.push_back("V");
  wr32(kVIntCount, rd32(kVIntCount) + 1);
  wr8(kVIntPending, 0);
  return RTE();
}

u32 t_hint() {
  if (log_events) events.push_back("H" + std::to_string(vdp.line));
  wr32(kHIntCount, rd32(kHIntCount) + 1);
  return RTE();
}

// The game's frame wait: set the flag and call the system until the
// vertical interrupt has cleared it.
u32 t_wait_vblank() {
  wr8(kVIntPending, 0xFF);
  while (rd8(kVIntPending)) orbt_wait_vblank();
  return RTS();
}

// Main loop: counts frames in RAM and in a native local, which must agree
// (a snapshot restores both).
u32 t_main() {
  u32 native = rd32(kFrames);
  for (;;) {
    JSR(t_wait_vblank, RA_IN(0x001000));
    native++;
    wr32(kFrames, rd32(kFrames) + 1);
    if (native != rd32(kFrames)) wr32(kMismatch, 1);
  }
}

int sounding_effects() {
  int n = 0;
  for (const sfx_voice& v : sfx_st.voices) n += v.buffer != nullptr;
  return n;
}

void enter_game() {
  m68k.IPL = 0;
  kit::call_routine(t_main);
}

void test_platform_frame(const u32*, int, int) {
  if (log_events) events.push_back("P");
  host_frames++;
  if (on_host_frame) on_host_frame(host_frames);
  if (host_frames >= stop_after) game_stop_after_frame();
}

class GameLoop : public ::testing::Test {
 protected:
  kit::FakeCart cart;
  kit::ScopedTable table{{
      {0x001000, t_main, "Main"},
      {0x001100, t_wait_vblank, "WaitVBlank"},
      {0x001200, t_vint, "VInt"},
      {0x001300, t_hint, "HInt"},
  }};
  void SetUp() override {
    cart.vector(28, 0x001300).vector(30, 0x001200);
    cart.attach();
    kit::reset_machine();
    vdp.reg[1] = 0x64;   // display on, vertical interrupt on, 224 lines
    vdp.reg[12] = 0x81;  // 320 wide
    events.clear();
    log_events = false;
    host_frames = 0;
    on_host_frame = nullptr;
    game_frame = 0;
    rewind_set_enabled(1);
    game_set_platform_frame(test_platform_frame);
  }
  void TearDown() override { game_set_platform_frame(nullptr); }
  void run(int frames) {
    stop_after = frames;
    game_run(enter_game);
  }
};

TEST_F(GameLoop, InterruptOrderWithinAFrame) {
  vdp.reg[0] = 0x10;   // horizontal interrupt on
  vdp.reg[10] = 100;   // first on line 100, then every 101 lines
  log_events = true;
  run(3);
  // The host stops the run after its third frame, before that frame's
  // vertical interrupt.
  const std::vector<std::string> want = {"H100", "H201", "P", "V", "H100", "H201",
                                         "P",    "V",    "H100", "H201", "P"};
  EXPECT_EQ(events, want);
  EXPECT_EQ(rd32(kFrames), 2u);
  EXPECT_EQ(rd32(kVIntCount), 2u);
}

TEST_F(GameLoop, HorizontalInterruptOnEveryLineWithZero) {
  vdp.reg[0] = 0x10;
  vdp.reg[10] = 0;
  run(3);
  EXPECT_EQ(rd32(kHIntCount), 3u * 224);
}

TEST_F(GameLoop, DisabledOrMaskedVerticalInterruptKeepsTheGameWaiting) {
  // The host runs between a frame's picture and its vertical interrupt:
  // switched off there in frame 3 and on again in frame 6, the interrupt is
  // missing in frames 3, 4 and 5 (and frame 10's never comes, the run stops).
  on_host_frame = [](int n) {
    if (n == 3) vdp.reg[1] &= (u8)~0x20;
    if (n == 6) vdp.reg[1] |= 0x20;
  };
  run(10);
  EXPECT_EQ(rd32(kVIntCount), 6u);
  EXPECT_EQ(rd32(kFrames), 6u);  // the game's wait ran on through frames 3-5
  EXPECT_EQ(host_frames, 10);
  // The rewind clock counts a frame when it is shown: frames 4 and 5, shown
  // with the interrupt off, and 6 (switched on only after its picture) do
  // not count.
  EXPECT_EQ(game_frame, 7u);
  EXPECT_EQ(frame_vint_will_fire(), 1);
  m68k.IPL = 6;
  EXPECT_EQ(frame_vint_will_fire(), 0);
}

TEST_F(GameLoop, SnapshotsEvery600FramesAtMostTwelve) {
  run(600 * 14 + 10);
  ASSERT_EQ(rewind_kept_count(), 12);
  for (int i = 0; i < 12; i++) EXPECT_EQ(rewind_kept_frame(i), 600u * (i + 3)) << i;
  EXPECT_EQ(rewind_next_due(), 600u * 15);
}

TEST_F(GameLoop, RewindRestoresMachineAndStackAndTheGameGoesOn) {
  static u64 requested_at, restored_at;
  static int request_result, second_request;
  requested_at = restored_at = 0;
  on_host_frame = [](int) {
    if (game_frame == 1201) rewind_set_enabled(0);  // keep only 600 and 1200
    if (game_frame == 2379) rewind_set_enabled(1);  // and one too young to choose
    if (game_frame == 2380 && !requested_at) {
      requested_at = game_frame;
      request_result = rewind_request();
    }
    if (requested_at && game_frame == requested_at + 5) second_request = rewind_request();
    if (rewind_fade_state() == 2 && !restored_at) restored_at = game_frame;
  };
  run(2380 + 80);
  EXPECT_EQ(request_result, 1);
  EXPECT_EQ(second_request, 1);  // while rising: still the same rewind
  ASSERT_NE(restored_at, 0u);
  EXPECT_EQ(rd32(kMismatch), 0u) << "native stack and RAM disagree after the restore";
  // The game went back to frame 1200 and carried on from there.
  EXPECT_EQ(rewind_kept_count(), 2);
  EXPECT_EQ(rewind_kept_frame(1), 1200u);
  EXPECT_EQ(rewind_next_due(), 1800u);
  EXPECT_LT(game_frame, 1300u);
  EXPECT_EQ(rd32(kFrames), (u32)game_frame - 1);
}

TEST_F(GameLoop, RewindNeedsASnapshot180FramesOld) {
  static int early, late;
  on_host_frame = [](int) {
    if (game_frame == 700) early = rewind_request();
    if (game_frame == 780) late = rewind_request();
  };
  run(790);
  EXPECT_EQ(early, 0);
  EXPECT_EQ(late, 1);
}

TEST_F(GameLoop, ARestoreCancelsTheWalkStopsTheMotorsSilencesTheEffectsAndEndsTheWeather) {
  static int walking_before, pulses_before, walking_after, pulses_after;
  static int effects_before, effects_after, weather_before, weather_after;
  walking_before = pulses_before = walking_after = pulses_after = -1;
  effects_before = effects_after = weather_before = weather_after = -1;
  on_host_frame = [](int) {
    if (game_frame == 790) {
      // The party walks on the field (a map of one open chunk, from cell
      // (0, 1) to (1, 1)) while a pulse waits for the motors, two
      // replacement effects are sounding (with effects off they wait where
      // they are, unmixed) and a battle's weather (clouds, by the terrain)
      // was chosen.
      wr16(Game_Mode, 0x0C);
      wr16(Window_BackupNext, Window_Backups & 0xFFFF);
      walkto_set_enabled(1);
      walkto_go(1, 1, -1);
      rumble_set_level(2);
      rumble_stop();
      rumble_test();
      static const s16 effect[2 * 8] = {};
      sfx_st.voices[0] = {effect, 8, 2, 1.0f, 1.0f, 0.0f, 0xF5};
      sfx_st.voices[9] = {effect, 8, 5, 1.0f, 1.0f, kSfxFadeStep, 0xB7};
      weather_set_sound(0);
      weather_set_level(1);
      wr8(0xFFECFC, 0xFF);
      wr16(0xFFEC28, 0);
      wr8(0xFFECEF, 21);
      weather_active();
      walking_before = walkto_active();
      pulses_before = rumble_pending();
      effects_before = sounding_effects();
      weather_before = wx.chosen;
      rewind_request();
    }
    if (rewind_fade_state() == 2 && walking_after < 0) {
      walking_after = walkto_active();
      pulses_after = rumble_pending();
      effects_after = sounding_effects();
      weather_after = wx.chosen;
    }
  };
  run(900);
  weather_set_sound(1);
  EXPECT_EQ(walking_before, 1);
  EXPECT_EQ(pulses_before, 1);
  EXPECT_EQ(effects_before, 2);
  EXPECT_EQ(weather_before, 1);
  EXPECT_EQ(walking_after, 0);
  EXPECT_EQ(pulses_after, 0);
  EXPECT_EQ(effects_after, 0);
  EXPECT_EQ(weather_after, 0);
}

TEST_F(GameLoop, ARestoreSilencesCorvaneButKeepsTheCustomSong) {
  static int sounding_before, sounding_after, song_after;
  sounding_before = sounding_after = song_after = -1;
  static music_song song;
  on_host_frame = [](int) {
    if (game_frame == 790) {
      corvane_set_enabled(1);
      cv_voice_on(0, kLead, 60.0f, 1.0f, 0.5f);
      music_set_folder("/nonexistent-orbt-music");
      song = music_song{};
      song.frames = 2;
      song.rate = 8000;
      song.data = (s16*)std::calloc(4, 2);
      mus.current = &song;
      mus.paused = true;  // holds the song where it is
      sounding_before = cv.voices[0].active;
      rewind_request();
    }
    if (rewind_fade_state() == 2 && sounding_after < 0) {
      sounding_after = cv.voices[0].active;
      song_after = mus.current == &song;
    }
  };
  run(900);
  corvane_set_enabled(0);
  music_set_folder(nullptr);
  std::free(song.data);
  EXPECT_EQ(sounding_before, 1);
  EXPECT_EQ(sounding_after, 0);
  EXPECT_EQ(song_after, 1);
}

TEST_F(GameLoop, NoteReportsTheSecondsGoneBack) {
  static int seconds;
  seconds = -1;
  on_host_frame = [](int) {
    if (game_frame == 1201) rewind_set_enabled(0);
    if (game_frame == 2378) rewind_set_enabled(1);
    if (game_frame == 2379) rewind_request();
    if (rewind_fade_state() == 2 && seconds < 0) seconds = rewind_note_seconds();
  };
  run(2500);
  // 21 or 22 frames of fade after frame 2379 (float steps of 1/21): back
  // about 1,200 frames, 20 seconds.
  EXPECT_EQ(seconds, 20);
}

// ---- the view of a frame ----------------------------------------------------------

TEST(FrameView, WidenedOnlyWhereTheModeAndSettingsSayAndCappedAt64) {
  struct Case {
    const char* what;
    u8 reg12;  // 0x81: 320 pixels, 0: 256
    u16 game_mode;
    s32 margin, field;
    s32 x0, w;
  };
  const Case cases[] = {
      {"battle", 0x81, 0x14, 52, 0, -52, 424},
      {"loading a battle", 0x81, 0x10, 40, 0, -40, 400},
      {"margin above 64", 0x81, 0x14, 80, 0, -64, 448},
      {"field, battles only", 0x81, 0x0C, 52, 0, 0, 320},
      {"field, fields too", 0x81, 0x0C, 52, 1, -52, 424},
      {"title, fields too", 0x81, 0x04, 52, 1, 0, 320},
      {"256 pixels", 0x00, 0x14, 52, 1, 0, 256},
      {"off", 0x81, 0x14, 0, 1, 0, 320},
  };
  kit::FakeCart cart;
  for (const Case& c : cases) {
    cart.attach();
    kit::reset_machine();
    vdp.reg[1] = 0x40;  // display on, no vertical interrupt
    vdp.reg[12] = c.reg12;
    wr16(0xFFEF00, c.game_mode);
    frame_wide_margin = c.margin;
    frame_wide_field = c.field;
    frame_run();
    EXPECT_EQ(vdp_view_x0, c.x0) << c.what;
    EXPECT_EQ(vdp_view_w, c.w) << c.what;
    EXPECT_EQ(orbt_sprite_xbase(), c.x0 < 0 ? 32u : 65u) << c.what;
  }
  frame_wide_margin = 0;
  frame_wide_field = 0;
}

// ---- restarts -------------------------------------------------------------------

size_t depth_at_restart;
bool depth_grew;
int restarts;

u32 t_restart_point();

u32 t_nest(int level) {
  if (level < 0) return 0;
  if (level == 0) {
    m68k.A[7] = 0xFFFF4FF0;
    game_restart_at(t_restart_point);
  }
  return t_nest(level - 1);
}

u32 t_restart_point() {
  size_t used = game_stack_used();
  if (depth_at_restart == 0) depth_at_restart = used;
  if (used != depth_at_restart) depth_grew = true;
  if (++restarts % 100 == 0) JSR(t_wait_vblank, RA_IN(0x001400));
  return t_nest(20);
}

TEST_F(GameLoop, TenThousandRestartsKeepTheStackFlat) {
  depth_at_restart = 0;
  depth_grew = false;
  restarts = 0;
  stop_after = 100;
  game_run([] {
    m68k.IPL = 0;
    t_restart_point();
  });
  EXPECT_EQ(restarts, 10000);
  EXPECT_FALSE(depth_grew);
  EXPECT_GT(depth_at_restart, 0u);
}

TEST_F(GameLoop, WithoutAGameStackTheGameRunsOnTheMainStackAndRewindIsOff) {
  EXPECT_EXIT(
      {
        rlimit lim{};
        getrlimit(RLIMIT_AS, &lim);
        // Leave too little address space for a 4 MiB stack (under the
        // address sanitizer, enough for the 2 MiB its leak check at exit
        // maps).
        FILE* f = std::fopen("/proc/self/statm", "r");
        unsigned long pages = 0;
        if (f && std::fscanf(f, "%lu", &pages) != 1) pages = 0;
        if (f) std::fclose(f);
        lim.rlim_cur = pages * 4096 + ((ORBT_ASAN ? 3u : 1u) << 20);
        setrlimit(RLIMIT_AS, &lim);
        on_host_frame = [](int) {
          std::exit(rewind_enabled() == 0 && rewind_request() == 0 ? 7 : 8);
        };
        run(5);
      },
      ::testing::ExitedWithCode(7), "rewind: no stack for the game; rewind is off");
}

}  // namespace
