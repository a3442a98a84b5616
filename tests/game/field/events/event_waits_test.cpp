// The event engine's wait loops, stepped frame by frame: how many frames
// each runs, what runs in every frame, what the objects see of the pad and
// which registers come back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/events/event_frames.h"

namespace {

using ef::EventFramesTest;

struct CountedLoop {
  const char* name;
  m68k_func* fn;
  std::vector<std::string> frame;  // the calls of one pass, in order
  bool keeps_registers;
};

const std::vector<CountedLoop>& counted_loops() {
  static const std::vector<CountedLoop> loops = {
      {"DoMapUpdateLoop", F_05A71E, {"MapUpdates", "VInt"}, true},
      {"DoMainUpdatesLoop", F_05A73C, {"UpdateObjects", "MapUpdates", "VInt"}, true},
      {"DoMapUpdate_DMAPlane_A_Loop", F_05A760, {"MapUpdates", "PlaneA+VInt"}, true},
      {"DoMapUpdate_DMAPlanes_Loop", F_05A77E, {"MapUpdates", "Planes+VInt"}, true},
      {"DoDMAPlanesLoop", F_05A79C, {"Planes+VInt"}, false},
      {"VInt_PrepareLoop", F_05A7AC, {"VInt"}, false},
  };
  return loops;
}

class Waits : public EventFramesTest {};

// D0 = 0x00120003 runs four passes of the loop's body; every call of every
// pass finds the pad word cleared although the pad reads A every frame;
// D0.w ends 0xFFFF under an upper word left alone.
TEST_F(Waits, CountedLoopsRunDPlusOnePassesWithThePadHidden) {
  for (const CountedLoop& loop : counted_loops()) {
    SCOPED_TRACE(loop.name);
    ef::trace.clear();
    ef::place_walker(0, 100, 100);
    wr16(Joypad_Held, 0x4040);
    stepper.pad_script(std::vector<kit::PadFrame>(8, {0x40, 0x40}));
    for (int i = 1; i < 8; i++) m68k.D[i] = 0x11110000u * (u32)i + (u32)i;
    for (int i = 0; i < 5; i++) m68k.A[i] = 0x00FF1000u + (u32)i;
    D0 = 0x00120003;
    const M68kState before = m68k;
    EXPECT_EQ(run(loop.fn), 4);
    std::vector<std::string> expected;
    for (int i = 0; i < 4; i++) expected.insert(expected.end(), loop.frame.begin(), loop.frame.end());
    EXPECT_EQ(ef::names(), expected);
    for (const ef::Call& c : ef::trace) EXPECT_EQ(c.pad, 0) << c.what << " saw the pad";
    EXPECT_EQ(D0, 0x0012FFFFu);
    if (loop.keeps_registers) kit::expect_regs_kept(before, "d0");
    EXPECT_EQ(rd16(Joypad_Held), 0x4040) << "the caller sees the pad read after the last frame";
  }
}

TEST_F(Waits, ACountOfZeroIsOnePassAndFFFFIsSixtyFiveThousandFiveHundredThirtySix) {
  D0 = 0;
  EXPECT_EQ(run(F_05A7AC), 1);
  EXPECT_EQ(D0 & 0xFFFF, 0xFFFFu);
  D0 = 0xFFFF;
  EXPECT_EQ(run(F_05A7AC, 70000), 65536);
  EXPECT_EQ(D0 & 0xFFFF, 0xFFFFu);
}

struct JoypadCase {
  const char* what;
  u8 pressed_at_call;
  int press_frame;  // the pad after this frame carries `press` (0: none)
  u8 press_held, press;
  int frames;
  bool stopped;  // Z clear
  u16 d0;
};

// The hunters' guild wait: up to 60 frames, cut short by B, C, A or Start
// newly pressed, tested before each pass's frame. Directions and buttons
// only held do not count.
TEST_F(Waits, JoypadLoopEndsOnANewButtonOrAfterItsFrames) {
  const JoypadCase cases[] = {
      {"no button", 0, 0, 0, 0, 60, false, 0xFFFF},
      {"A in the 10th frame", 0, 10, 0x40, 0x40, 10, true, 49},
      {"Start in the last frame", 0, 60, 0x80, 0x80, 60, false, 0xFFFF},
      {"B in the 59th frame", 0, 59, 0x10, 0x10, 59, true, 0},
      {"C at the call", 0x20, 0, 0, 0, 0, true, 59},
      {"a direction only", 0, 3, 0x0F, 0x0F, 60, false, 0xFFFF},
      {"buttons held only", 0, 3, 0xF0, 0x00, 60, false, 0xFFFF},
  };
  for (const JoypadCase& c : cases) {
    SCOPED_TRACE(c.what);
    ef::trace.clear();
    std::vector<kit::PadFrame> script(70);
    if (c.press_frame) script[(size_t)c.press_frame - 1] = {c.press_held, c.press};
    stepper.pad_script(script);
    wr8(Joypad_Held, c.pressed_at_call);
    wr8(Joypad_Pressed, c.pressed_at_call);
    D0 = 0xABCD0000u + 59;
    D5 = 0x55555555;
    A2 = 0x00FF2222;
    EXPECT_EQ(run(F_05A7E2), c.frames);
    EXPECT_EQ(m68k.Z, !c.stopped);
    if (c.stopped) {
      EXPECT_FALSE(m68k.N || m68k.V || m68k.C);
    }
    EXPECT_EQ(D0, 0xABCD0000u | c.d0);
    EXPECT_EQ(D5, 0x55555555u);
    EXPECT_EQ(A2, 0x00FF2222u);
    EXPECT_EQ(ef::count("MapUpdates"), c.frames);
  }
}

// The endless wait: the pad is not cleared (the map updates see it), a
// press at the call returns before any frame, and without a press it runs
// on as long as it is let.
TEST_F(Waits, WaitJoypadLoopWaitsForANewButtonOnly) {
  wr8(Joypad_Pressed, 0x80);
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x1000u + (u32)i;
  M68kState before = m68k;
  EXPECT_EQ(run(F_05A7BC), 0);
  EXPECT_FALSE(m68k.Z);
  kit::expect_regs_kept(before, "");

  std::vector<kit::PadFrame> script(10, {0x40, 0x00});  // A held, not new
  script.push_back({0x40, 0x04});                        // a direction
  script.push_back({0x40, 0x40});                        // A new in frame 12
  stepper.pad_script(script);
  wr16(Joypad_Held, 0);
  ef::trace.clear();
  before = m68k;
  EXPECT_EQ(run(F_05A7BC), 12);
  kit::expect_regs_kept(before, "");
  ASSERT_EQ(ef::count("MapUpdates"), 12);
  EXPECT_EQ(ef::trace[2].pad, 0x4000) << "the second pass's updates see the held A";

  stepper.pad_script({});
  wr16(Joypad_Held, 0);
  int frames = stepper.budget(5000).run(F_05A7BC, [](int n) { return n < 3000; });
  EXPECT_FALSE(stepper.finished());
  EXPECT_EQ(frames, 3000);
}

}  // namespace
