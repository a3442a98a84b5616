// The frame-wait double of the test kit: its frame budget stops a routine
// that never finishes, and its pad script gives the game the pad of each
// frame.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <vector>

#include "game/kernel/memory_map.h"
#include "runtime/core/frame.h"
#include "runtime/core/m68k.h"
#include "tests/kit/machine.h"

namespace {

// Waits for frames for ever.
u32 endless() {
  for (;;) orbt_wait_vblank();
}

// Notes what the pad bytes held after each of its four waits, then returns.
std::vector<kit::PadFrame> seen;
u32 four_frames() {
  for (int i = 0; i < 4; i++) {
    orbt_wait_vblank();
    seen.push_back({rd8(Joypad_Held), rd8(Joypad_Pressed)});
  }
  return RTS();
}

TEST(FrameStepper, ARoutineThatNeverEndsFailsAtTheBudget) {
  static kit::FrameStepper stepper;
  static int waits;
  kit::reset_machine();
  EXPECT_NONFATAL_FAILURE(waits = stepper.budget(30).run(endless), "budget of 30 frames");
  EXPECT_EQ(waits, 31);
  EXPECT_FALSE(stepper.finished());
  EXPECT_TRUE(stepper.over_budget());
}

TEST(FrameStepper, ARoutineWithinItsBudgetEndsNormally) {
  kit::reset_machine();
  kit::FrameStepper stepper;
  EXPECT_EQ(stepper.budget(4).run(four_frames), 4);
  EXPECT_TRUE(stepper.finished());
  EXPECT_FALSE(stepper.over_budget());
}

TEST(FrameStepper, ThePadScriptSetsEachFramesPadAfterTheCallback) {
  kit::reset_machine();
  seen.clear();
  kit::FrameStepper stepper;
  stepper.pad_script({{0x01, 0x01}, {0x01, 0x00}, {0x00, 0x80}});
  stepper.run(four_frames, [](int) {
    // What a vertical interrupt would have read from the pad ports: the
    // script overrides it.
    wr8(Joypad_Held, 0xFF);
    wr8(Joypad_Pressed, 0xFF);
    return true;
  });
  const std::vector<std::pair<u8, u8>> want = {{0x01, 0x01}, {0x01, 0x00}, {0x00, 0x80}, {0, 0}};
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    EXPECT_EQ(seen[i].held, want[i].first) << "frame " << i + 1;
    EXPECT_EQ(seen[i].pressed, want[i].second) << "frame " << i + 1;
  }
}

TEST(FrameStepper, WithoutAScriptThePadBytesAreLeftToTheCallback) {
  kit::reset_machine();
  seen.clear();
  kit::FrameStepper stepper;
  stepper.run(four_frames, [](int n) {
    wr8(Joypad_Pressed, (u8)n);
    return true;
  });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3].pressed, 4);
}

}  // namespace
