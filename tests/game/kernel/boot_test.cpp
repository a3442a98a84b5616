// The game booted from its reset vector under the real frame loop and game
// coroutine: frames run, and the game's restarts never grow the native
// stack.
#include <gtest/gtest.h>

#include <vector>

#include "game/kernel/kernel.h"
#include "game/kernel/startup.h"
#include "runtime/core/diag.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "runtime/core/recomp.h"
#include "tests/kit/boot_cart.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"

namespace {

constexpr u32 kModeRestart = 0x2F0000;  // a test game mode that restarts the game

int host_frames, stop_after;
int restarts;
size_t depth_at_restart;
bool depth_grew;

u32 mode_restart() {
  size_t used = game_stack_used();
  if (depth_at_restart == 0) depth_at_restart = used;
  if (used != depth_at_restart) depth_grew = true;
  restarts++;
  // One frame every hundred restarts keeps the host loop going.
  if (restarts % 100 == 0) JSR(F_04204C, RA_IN(kModeRestart));
  return restart_game();
}

void host_frame(const u32*, int width, int height) {
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 224);
  if (++host_frames >= stop_after) game_stop_after_frame();
}

// What start-up does before the game runner: the 68000's reset state, then
// the reset vector's routine. The fixture starts each test on a machine
// reset as the other game tests have it (no doubles of an earlier test).
class Boot : public kit::GameTest {
 protected:
  void boot(const std::array<u32, 7>& modes, int frames) {
    kit::boot_cart_fill(cart, modes);
    cart.attach();
    const char* why = nullptr;
    ASSERT_TRUE(m68k_use_game_table(orbt_game_routines, &why)) << why;
    host_frames = 0;
    stop_after = frames;
    game_set_platform_frame(host_frame);
    game_run(kit::boot_power_on);
    game_set_platform_frame(nullptr);
  }
};

TEST_F(Boot, ResetVectorBootsIntoTheModeLoopAndFramesRun) {
  std::array<u32, 7> modes;
  modes.fill(0x04204C);  // VInt_Prepare: one frame a pass
  boot(modes, 30);
  EXPECT_EQ(host_frames, 30);
  EXPECT_EQ(rd32(WarmStart_Marker), 0x696E6974u);  // "init"
  EXPECT_EQ(rd16(VInt_Counter), 29) << "the vertical interrupt ran each frame but the last";
  EXPECT_EQ(m68k.IPL, 1);
  EXPECT_EQ(rd16(HInt_Jump), 0x4EF9);
}

TEST_F(Boot, TenThousandRestartsKeepTheNativeStackFlat) {
  std::array<u32, 7> modes = kit::kRealModes;
  modes[0] = kModeRestart;
  kit::ScopedTable* table = nullptr;
  restarts = 0;
  depth_at_restart = 0;
  depth_grew = false;
  kit::boot_cart_fill(cart, modes);
  cart.attach();
  const char* why = nullptr;
  ASSERT_TRUE(m68k_use_game_table(orbt_game_routines, &why)) << why;
  std::vector<M68kRoutine> t(orbt_functions, orbt_functions + orbt_function_count);
  t.push_back({kModeRestart, mode_restart, "TestModeRestart"});
  table = new kit::ScopedTable(t);
  host_frames = 0;
  stop_after = 100;
  game_set_platform_frame(host_frame);
  game_run(kit::boot_power_on);
  game_set_platform_frame(nullptr);
  delete table;
  EXPECT_EQ(restarts, 10000);
  EXPECT_FALSE(depth_grew);
  EXPECT_GT(depth_at_restart, 0u);
}

}  // namespace
