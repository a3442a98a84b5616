// The game over on the field under the real frame loop and game coroutine:
// the last member's fall and the game-over message in one call, then the
// restart from the maker logo's game mode with RAM cleared; game over after
// game over leaves the native stack where the first one left it.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/diag.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "tests/game/field/control/upkeep_kit.h"
#include "tests/kit/boot_cart.h"
#include "tests/kit/game_test.h"

namespace {

constexpr u32 kModeGameOver = 0x2F0000;  // game mode 0: a party that dies at once
constexpr int kGameOvers = 4;

struct Entry {
  size_t depth;
  u32 sp;
  u16 members;  // the first two Party_Members bytes found on entry
  size_t messages;
};
std::vector<Entry> entries;

u32 mode_game_over() {
  entries.push_back({game_stack_used(), A7, rd16(Party_Members), upkeep::messages.size()});
  if ((int)entries.size() > kGameOvers) {
    // Done: one real frame lets the host loop end the run.
    game_stop_after_frame();
    JSR(F_04204C, RA_IN(kModeGameOver));
    return RTS();
  }
  // A lone member at 1 HP, poisoned, at the end of the fourth step.
  upkeep::party({0});
  upkeep::member(0, "AVLO", 1, 20, 0x01);
  wr8(Field_PoisonActive, 1);
  wr8(Field_StepPhase, 3);
  wr8(Field_StepFlags, 2);
  JSR(F_0578CC, RA_IN(kModeGameOver));
  ADD_FAILURE() << "the game over returned";
  return RTS();
}

class FieldGameOver : public kit::GameTest {};

TEST_F(FieldGameOver, EachGameOverRestartsAtTheSameNativeDepth) {
  std::array<u32, 7> modes;
  modes.fill(0x04204C);  // VInt_Prepare: one frame a pass
  modes[0] = kModeGameOver;
  kit::boot_cart_fill(cart, modes);
  upkeep::put_cart(cart);
  cart.attach();
  const char* why = nullptr;
  ASSERT_TRUE(m68k_use_game_table(orbt_game_routines, &why)) << why;
  std::vector<M68kRoutine> t(orbt_functions, orbt_functions + orbt_function_count);
  t.push_back({kModeGameOver, mode_game_over, "TestModeGameOver"});
  kit::ScopedTable table(t);
  upkeep::install();
  entries.clear();

  kit::boot_run_headless();

  ASSERT_EQ(entries.size(), (size_t)kGameOvers + 1);
  // Each game over: AVLO's message, then the game-over message, then the
  // fade-out, all in the one call.
  ASSERT_EQ(upkeep::messages.size(), 2u * kGameOvers);
  for (int i = 0; i < kGameOvers; i++) {
    EXPECT_EQ(upkeep::messages[2 * (size_t)i].text, upkeep::dead_message("AVLO"));
    EXPECT_EQ(upkeep::messages[2 * (size_t)i + 1].text, "OVER");
    EXPECT_EQ(entries[(size_t)i + 1].messages, 2u * ((size_t)i + 1)) << "no frame between";
  }
  EXPECT_EQ(std::count(upkeep::calls.begin(), upkeep::calls.end(), 0x04223E), kGameOvers);
  for (size_t i = 1; i < entries.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].members, 0) << "RAM cleared by the restart";
    EXPECT_EQ(entries[i].depth, entries[1].depth) << "the native stack grew";
    EXPECT_EQ(entries[i].sp, entries[1].sp);
  }
  EXPECT_GT(entries[1].depth, 0u);
  // The restart's stack: the game's stack base less the mode loop's call.
  EXPECT_EQ(entries[1].sp, 0xFFFF4FF0u - 4);
}

}  // namespace
