// What the frame loop hands to the layers above it: each hook is called at
// its own step of the frame (between the picture's lines, the host's frame,
// the sound requests, the vertical interrupt and the audio), the game's
// addresses are the ones handed in, and the mix hook's answer switches the
// limiter. Recording hooks stand in for the layers; the wiring the program
// uses is put back afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "runtime/core/recomp.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/host/core_wiring.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"

namespace {

// Addresses of a test game, none of them the cartridge's, so that the frame
// loop can only have them from frame_set_game_addresses.
constexpr u32 kInterruptPc = 0x001234;
constexpr u32 kMode = 0xFF1000;
constexpr u32 kVIntPending = 0xFF1002;
constexpr u32 kSoundQueue = 0xFF1004;
constexpr u8 kTaken = 0x81;  // the one request the hooks take

std::vector<std::string> steps;

std::string hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X", v);
  return text;
}

u32 t_hint() {
  steps.push_back("H" + std::to_string(vdp.line));
  return RTE();
}

// The game's handler: what the request bytes hold when its driver runs.
u32 t_vint() {
  std::string seen = "V";
  for (u32 i = 0; i < 4; i++) seen += " " + hex(rd8(kSoundQueue + i));
  steps.push_back(seen);
  wr8(kVIntPending, 0);
  return RTE();
}

void t_platform_frame(const u32*, int width, int height) {
  steps.push_back("P " + std::to_string(width) + "x" + std::to_string(height));
}

void before_lines(int widened) {
  steps.push_back("B" + std::to_string(widened) + " x0=" + std::to_string(vdp_view_x0));
}
void after_picture() {
  steps.push_back("A vblank=" + std::to_string(vdp.in_vblank) +
                  " line=" + std::to_string(vdp.line));
}
int sound_request(u8 request) {
  steps.push_back("S" + hex(request));
  return request == kTaken;
}
void after_vint() { steps.push_back("X vblank=" + std::to_string(vdp.in_vblank)); }

// Adds 1,000 to every left sample; switches the limiter on while it is set.
bool limit;
int mix(float* block, int frames) {
  steps.push_back("M");
  for (int i = 0; i < frames; i++) block[2 * i] += 1000.0f;
  return limit ? 1 : 0;
}

std::vector<s16> heard;
void audio(const s16* pairs, int count) {
  steps.push_back("O");
  heard.assign(pairs, pairs + 2 * count);
}

class FrameHooksTest : public ::testing::Test {
 protected:
  kit::FakeCart cart;
  kit::ScopedTable table{{{0x001300, t_hint, "HInt"}, {0x001400, t_vint, "VInt"}}};
  void SetUp() override {
    cart.vector(28, 0x001300).vector(30, 0x001400);
    cart.attach();
    kit::reset_machine();
    m68k.IPL = 0;
    vdp.reg[0] = 0x10;   // horizontal interrupt on
    vdp.reg[1] = 0x64;   // display and vertical interrupt on, 224 lines
    vdp.reg[10] = 100;   // on lines 100 and 201
    vdp.reg[12] = 0x81;  // 320 wide
    frame_set_game_addresses({.interrupt_pc = kInterruptPc,
                              .mode = kMode,
                              .vint_pending = kVIntPending,
                              .sound_queue = kSoundQueue});
    frame_set_hooks({.before_lines = before_lines,
                     .after_picture = after_picture,
                     .sound_request = sound_request,
                     .after_vint = after_vint,
                     .mix = mix});
    frame_set_audio_sink(audio);
    game_set_platform_frame(t_platform_frame);
    steps.clear();
    limit = false;
  }
  void TearDown() override {
    frame_set_audio_sink(nullptr);
    game_set_platform_frame(nullptr);
    frame_wide_margin = 0;
    host_wire_core();
  }
};

TEST_F(FrameHooksTest, EachHookRunsAtItsStepOfTheFrame) {
  wr16(kMode, 0x0010);  // a battle: widened by the margin
  frame_wide_margin = 52;
  kit::ram_bytes(kSoundQueue, {kTaken, 0x00, 0x42, kTaken});
  m68k_last_ret = 0;
  u64 frames = frame_count;
  frame_run();
  // The view is chosen first; then the lines with their interrupts, the
  // picture to the host, the frame counted as shown, the non-zero requests
  // in address order, the game's handler (its driver finds only what was not
  // taken), the step right after it, the mix into the sound side's block,
  // and the block out.
  const std::vector<std::string> want = {
      "B1 x0=-52", "H100", "H201", "P 424x224", "A vblank=1 line=224",
      "S81", "S42", "S81", "V 00 00 42 00", "X vblank=1", "M", "O",
  };
  EXPECT_EQ(steps, want);
  EXPECT_EQ(frame_count, frames + 1);
  EXPECT_EQ(vdp.in_vblank, 0);
  // Both interrupts stacked the program counter handed in.
  EXPECT_EQ(m68k_last_ret, kInterruptPc);
}

TEST_F(FrameHooksTest, TheFrameWaitRunsAFrameOnlyWhileThePendingByteIsSet) {
  wr8(kVIntPending, 0);
  orbt_wait_vblank();
  EXPECT_TRUE(steps.empty());
  wr8(kVIntPending, 0xFF);
  orbt_wait_vblank();
  EXPECT_FALSE(steps.empty());
  EXPECT_EQ(rd8(kVIntPending), 0);  // the handler ran
}

TEST_F(FrameHooksTest, TheMixHooksAnswerSwitchesTheLimiter) {
  // Off, the block goes out as it is; switched on, the limiter starts from
  // silence and holds the sound back by 64 frames.
  frame_run();
  ASSERT_GT(heard.size(), 2u * 64);
  std::vector<s16> plain = heard;
  EXPECT_NE(plain[0], 0);
  limit = true;
  frame_run();
  ASSERT_GT(heard.size(), 2u * 64);
  EXPECT_EQ(heard[0], 0);
  EXPECT_EQ(heard[2 * 63], 0);
  EXPECT_NEAR(heard[2 * 64], plain[0], 2);
}

}  // namespace
