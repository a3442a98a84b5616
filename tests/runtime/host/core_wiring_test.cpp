// The layers above the core as start-up wires them into the frame loop
// (host_wire_core, which the test program calls before its first test):
// the battle menus and the wider map set their hooks before the first line
// is drawn, the rumble hears the requests after the picture and before the
// replacement effects take theirs, it marks them heard only after the
// game's driver has run, and the frame loop works with the cartridge's own
// addresses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/kernel/memory_map.h"
#include "runtime/audio/sfx.h"
#include "runtime/audio/sfx_internal.h"
#include "runtime/core/diag.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "runtime/core/recomp.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/rumble.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"

namespace {

constexpr u8 kOnePulse = 0xB9;     // a request the rumble gives one pulse
constexpr u8 kThreePulses = 0xEC;  // and one it gives three

int margin_probe(int, int, int, int, int) { return 0; }
const u16 plane_probe[64 * 32] = {};

// What line 0's horizontal interrupt found of the presentation hooks.
struct {
  bool ran;
  const u16* plane_a_override;
  vdp_margin_fn margin_entry;
} at_line_0;

u32 t_hint() {
  if (vdp.line == 0) at_line_0 = {true, vdp_plane_a_override, vdp_margin_entry};
  return RTE();
}

// The game's handler, in which its sound driver takes the requests.
u8 driver_saw;
u32 t_vint() {
  driver_saw = rd8(Sound_Queue);
  for (u32 i = 0; i < 4; i++) wr8(Sound_Queue + i, 0);
  wr8(VInt_Pending, 0);
  return RTE();
}

// The request the host side puts in the queue while it has the frame, so
// that only a step after the picture can hear it in the same frame.
u8 request_during_host_frame;
void t_platform_frame(const u32*, int, int) {
  if (request_during_host_frame) wr8(Sound_Queue, request_during_host_frame);
}

sfx_state saved_sfx;
int saved_rumble_level;
s16* effect_buffer;  // the one effect a test made, freed after it

class CoreWiring : public ::testing::Test {
 protected:
  kit::FakeCart cart;
  kit::ScopedTable table{{{0x001300, t_hint, "HInt"}, {0x001400, t_vint, "VInt"}}};
  void SetUp() override {
    cart.vector(28, 0x001300).vector(30, 0x001400);
    cart.attach();
    kit::reset_machine();
    m68k.IPL = 0;
    vdp.reg[0] = 0x10;   // horizontal interrupt on, every line
    vdp.reg[1] = 0x64;   // display and vertical interrupt on, 224 lines
    vdp.reg[12] = 0x81;  // 320 wide
    game_set_platform_frame(t_platform_frame);
    request_during_host_frame = 0;
    at_line_0 = {};
    saved_sfx = sfx_st;
    saved_rumble_level = rumble_get_level();
    rumble_set_level(2);
    rumble_stop();
    rumble_after_vint();  // an empty queue heard
  }
  void TearDown() override {
    game_set_platform_frame(nullptr);
    vdp_plane_a_override = nullptr;
    vdp_margin_entry = nullptr;
    frame_wide_margin = 0;
    rumble_stop();
    rumble_set_level(saved_rumble_level);
    sfx_st = saved_sfx;
    std::free(effect_buffer);
    effect_buffer = nullptr;
  }
  // The synthesized effects on, with an effect for `id` only.
  static void effect_for(u8 id) {
    constexpr s32 kFrames = 4000;
    sfx_st = sfx_state{};
    sfx_entry* e = &sfx_st.synth[id];
    effect_buffer = (s16*)std::calloc(kFrames, 4);
    sfx_entry_append(e, effect_buffer, kFrames);
    e->last = -1;
    e->gain = 1.0f;
    e->max_voices = 16;
    sfx_st.synth_count = 1;
    sfx_set_mode(1);
  }
};

TEST_F(CoreWiring, ThePresentationHooksAreSetBeforeTheFirstLine) {
  // Last frame's hooks; the battle menus and the wider map, neither active
  // here, clear them before line 0 is drawn.
  vdp_plane_a_override = plane_probe;
  vdp_margin_entry = margin_probe;
  frame_run();
  ASSERT_TRUE(at_line_0.ran);
  EXPECT_EQ(at_line_0.plane_a_override, nullptr);
  EXPECT_EQ(at_line_0.margin_entry, nullptr);
}

TEST_F(CoreWiring, TheRumbleHearsTheRequestsAfterThePictureBeforeTheEffectsTakeThem) {
  effect_for(kOnePulse);
  request_during_host_frame = kOnePulse;
  frame_run();
  EXPECT_EQ(driver_saw, 0) << "the replacement effect took the request before the driver ran";
  EXPECT_EQ(rumble_pending(), 1) << "the rumble heard it first, in the frame it was made";
}

TEST_F(CoreWiring, TheRumbleMarksRequestsHeardAfterTheGamesDriverRan) {
  // The driver empties the queue in the vertical interrupt: the same request
  // made again next frame is a new one, and pulses again.
  request_during_host_frame = kThreePulses;
  frame_run();
  EXPECT_EQ(driver_saw, kThreePulses);
  EXPECT_EQ(rumble_pending(), 3);
  frame_run();
  EXPECT_EQ(rumble_pending(), 6);
}

TEST_F(CoreWiring, TheFrameLoopWorksWithTheCartridgesAddresses) {
  // VInt_Pending: the frame wait runs a frame only while it is set.
  u64 shown = frame_count;
  wr8(VInt_Pending, 0);
  orbt_wait_vblank();
  EXPECT_EQ(frame_count, shown);
  wr8(VInt_Pending, 0xFF);
  m68k_last_ret = 0;
  orbt_wait_vblank();
  EXPECT_EQ(frame_count, shown + 1);
  EXPECT_EQ(rd8(VInt_Pending), 0);
  // Both interrupts stack the address inside the game's frame wait.
  EXPECT_EQ(m68k_last_ret, 0x042076u);

  // Game_Mode: a battle is widened.
  wr16(Game_Mode, 0x0010);
  frame_wide_margin = 52;
  frame_run();
  EXPECT_EQ(vdp_view_w, 424);

  // The crash report's game mode is read there too.
  char report[4096];
  diag_report(report, sizeof report, "test", 0, 0);
  EXPECT_NE(std::string(report).find("game mode: 4\n"), std::string::npos) << report;
}

}  // namespace
