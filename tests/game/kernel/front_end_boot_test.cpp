// The front end booted from the reset vector under the real frame loop and
// game coroutine: the maker logo, the title's phases at the frames they
// fall on, and the attract cycle's restarts keeping both stacks flat.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "game/kernel/startup.h"
#include "runtime/core/diag.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "tests/game/kernel/front_end_fixture.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace {

// What start-up does before the game runner: the 68000's reset state, then
// the reset vector's routine.
struct FrameState {
  u16 mode, routine;
  std::vector<u16> cram;
};

// ---- real frames ------------------------------------------------------------------
std::map<int, FrameState> frames;  // by host frame, before its vertical interrupt
std::map<int, u8> pad_at;          // pad bytes for frames
int host_frames, stop_after;

void host_frame(const u32*, int, int) {
  int n = ++host_frames;
  frames[n] = FrameState{rd16(Game_Mode), rd16(GameMode_RoutineIndex),
                         std::vector<u16>(vdp.cram, vdp.cram + 64)};
  bus_pad[0] = pad_at.count(n) ? pad_at[n] : 0;
  if (n >= stop_after) game_stop_after_frame();
}

class FrontEndBoot : public kit::GameTest {
 protected:

  void SetUp() override {
    kit::reset_machine();  // no RAM or registers left over from an earlier test
    fe::fill(cart);
    cart.attach();
    const char* why = nullptr;
    ASSERT_TRUE(m68k_use_game_table(orbt_game_routines, &why)) << why;
    fe::install_doubles();
    m68k_set_double(0x0D0000, ktest::sound_tick_double);
    m68k_set_double(0x0D0004, ktest::sound_init_double);
    frames.clear();
    pad_at.clear();
    host_frames = 0;
    bus_pad[0] = 0;
  }
  void TearDown() override {
    bus_pad[0] = 0;
    kit::GameTest::TearDown();
  }
};

// Host frame n is the game's n-th frame wait: start-up waits for none.
constexpr int kLogoFrames = 1 + 16 + 180 + 1 + 14;
constexpr int kIntroStart = kLogoFrames;  // the intro's wait n is frame kIntroStart + n
constexpr int kPressStartAt = 100;        // Start in the press-start phase's 100th frame

TEST_F(FrontEndBoot, RunsFromTheResetVectorThroughTheLogoIntoTheTitle) {
  // Start on the intro's 18th frame (its fade-in's last) and on the
  // press-start phase's 100th.
  const int intro_end = kIntroStart + 18 + 26;
  const int press_start = intro_end + kPressStartAt;
  pad_at[kIntroStart + 18] = 0x80;
  pad_at[press_start] = 0x80;
  stop_after = press_start + 19 + 3;
  game_set_platform_frame(host_frame);
  game_run(kit::boot_power_on);

  // Game_Mode and the title's routine at known frames.
  const std::pair<int, FrameState> modes[] = {
      {1, {0x00, 0x00, {}}},                 // the logo's first frame
      {kLogoFrames, {0x00, 0x00, {}}},       // its fade-out's last
      {kLogoFrames + 1, {0x04, 0x00, {}}},   // the intro
      {intro_end - 1, {0x04, 0x00, {}}},     // the dissolve's last frame
      {intro_end, {0x04, 0x04, {}}},         // the intro's last frame
      {press_start, {0x04, 0x04, {}}},       // Start seen after this frame
      {press_start + 8, {0x04, 0x04, {}}},   // the dissolve-out's last frame
      {press_start + 9, {0x04, 0x10, {}}},   // ten frames of both planes
      {press_start + 19, {0x04, 0x10, {}}},  // the last frame of the phase
  };
  for (const auto& [n, want] : modes) {
    SCOPED_TRACE(n);
    EXPECT_EQ(frames[n].mode, want.mode);
    EXPECT_EQ(frames[n].routine, want.routine);
  }
  EXPECT_EQ(fe::seen.pick_option, 3) << "the option screen's double, a frame a call";

  // The colour memory at known frames: it shows what the frame before sent.
  auto cram = [&](int n, int colour) { return frames[n].cram.at((size_t)colour); };
  EXPECT_EQ(cram(18, 0), 0x0E00) << "the logo faded in to blue";
  EXPECT_EQ(cram(18, 63), 0x0E00);
  EXPECT_EQ(cram(17 + 6 + 5 * 20, 1), 0x0CCC) << "colour 1 before the animation's last step";
  EXPECT_EQ(cram(17 + 6 + 5 * 20 + 1, 1), 0x0EEE);
  EXPECT_EQ(cram(17 + 180 + 2, 10), 0x0E20) << "the logo's final colours";
  EXPECT_EQ(cram(kLogoFrames + 1, 1), 0x0000) << "faded out";
  EXPECT_EQ(cram(kIntroStart + 19, 5), fe::title_palette(5)) << "the title faded in";
  EXPECT_EQ(cram(kIntroStart + 19, 31), 0x0000) << "the lines' colours black";
  EXPECT_EQ(cram(intro_end + 1, 31), 0x0EEE) << "white on the final picture";
  EXPECT_EQ(cram(press_start + 10, 32 + 5), fe::start_line2_colour(5));
}

// ---- the attract cycle without pictures ------------------------------------------
// The frame wait (VInt_Prepare) is a double here: it counts the frame,
// empties the transfer queue and gives the pad, as the vertical interrupt
// would, but shows no picture, so a thousand attract cycles run in a
// moment. Start is pressed on the logo animation's first frame and on the
// intro's first pass (the cycle's frames 18 and 33 + 18), so a cycle is the
// short logo and intro, the time-out of press start, the portraits and the
// whole scrolling text, which restarts the game.
constexpr int kShortLogo = 17 + 1 + 1 + 14;
constexpr int kShortIntro = 18 + 26;

struct Cycle {
  int frames = 0;
  std::vector<std::pair<int, u16>> phases;  // (frame, Game_Mode << 8 | routine) at changes
};

struct Attract {
  int cycles_wanted = 0;
  int restarts = -1;  // the boot's first cycle is not a restart
  int frame = 0;
  u16 last_phase = 0xFFFF;
  std::vector<Cycle> cycles;
  size_t native_depth = 0;
  u32 stack_pointer = 0;
  bool depth_changed = false, sp_changed = false;
};
Attract attract;

u32 attract_frame() {
  // A new cycle: the restart cleared RAM, so this is the logo's first wait.
  if (rd16(VInt_Counter) == 0 && rd16(Game_Mode) == 0) {
    attract.restarts++;
    if (attract.restarts == attract.cycles_wanted) {
      // Done: one real frame lets the host loop end the run.
      wr8(VInt_Pending, 0xFF);
      orbt_wait_vblank();
    }
    attract.cycles.emplace_back();
    attract.frame = 0;
    attract.last_phase = 0xFFFF;
    size_t depth = game_stack_used();
    if (attract.native_depth == 0) attract.native_depth = depth, attract.stack_pointer = A7;
    attract.depth_changed |= depth != attract.native_depth;
    attract.sp_changed |= A7 != attract.stack_pointer;
  }
  Cycle& c = attract.cycles.back();
  c.frames = ++attract.frame;
  u16 phase = (u16)(rd16(Game_Mode) << 8 | rd16(GameMode_RoutineIndex));
  if (phase != attract.last_phase) c.phases.push_back({attract.frame, phase});
  attract.last_phase = phase;

  wr16(DMA_Queue_Count, 0);
  wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
  bool start = attract.frame == 18 || attract.frame == kShortLogo + 18;
  wr16(Joypad_Held, start ? 0x8080 : 0);
  A5 = VDP_Data;
  A6 = VDP_Control;
  return RTS();
}

void stop_host(const u32*, int, int) { game_stop_after_frame(); }

TEST_F(FrontEndBoot, AThousandAttractCyclesWithRestartsKeepTheStacksFlat) {
  attract = Attract{};
  attract.cycles_wanted = 1000;
  m68k_set_double(0x04204C, attract_frame);
  game_set_platform_frame(stop_host);
  game_run(kit::boot_power_on);

  EXPECT_EQ(attract.restarts, 1000);
  ASSERT_EQ(attract.cycles.size(), 1000u);
  EXPECT_GT(attract.native_depth, 0u);
  EXPECT_FALSE(attract.depth_changed) << "the native stack grew over the restarts";
  EXPECT_FALSE(attract.sp_changed);
  // The main loop's, the logo's and the fade-out's calls.
  EXPECT_EQ(attract.stack_pointer, 0xFFFF4FF0u - 3 * 4);

  // Each cycle: the logo, then the title's intro, press start (time-out),
  // the portraits and the scrolling text, at the same frames every time.
  const Cycle& first = attract.cycles.front();
  const std::vector<std::pair<int, u16>> phases = {
      {1, 0x0000},
      {kShortLogo + 1, 0x0400},
      {kShortLogo + kShortIntro, 0x0404},
      {kShortLogo + kShortIntro + 564 + 14 + 1, 0x0408},
      {first.phases.at(4).first, 0x040C},
  };
  EXPECT_EQ(first.phases, phases);
  for (const Cycle& c : attract.cycles) {
    ASSERT_EQ(c.frames, first.frames);
    ASSERT_EQ(c.phases, first.phases);
  }
}

}  // namespace
