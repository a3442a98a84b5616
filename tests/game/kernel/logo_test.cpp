// The maker-logo screen frame by frame: its picture, the colour animation
// at the frames its steps fall on, Start, and the hand-over to the title.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/game/kernel/front_end_fixture.h"

namespace {

// Waits before the animation: one for the fade-out of a black palette, 16
// for the fade-in to 0x0E00 (display on, 14 steps, the pass without change).
constexpr int kLoopStart = 17;
// The wait of loop frame n (1-based).
constexpr int loop_wait(int n) { return kLoopStart + n; }
// The loop frame whose animation call takes step s: calls 6, 11, 16, ...
constexpr int step_frame(int s) { return 6 + 5 * s; }

const std::vector<u16> kFinal = {0x0000, 0x0EEE, 0x0000, 0x0400, 0x0600, 0x0800, 0x0A00, 0x0C00,
                                 0x0E00, 0x0E00, 0x0E20, 0x0E40, 0x0E60, 0x0E80, 0x0000, 0x0000};

class Logo : public fe::FrontEndTest {
 protected:
  std::map<int, std::vector<u16>> line0;  // palette line 0 at each wait
  std::map<int, u16> line1_colour0;
  std::map<int, std::vector<u16>> cram0;  // colour memory line 0 at each wait
  int waits = 0;

  // Runs the screen with Start pressed for loop frame `start_frame` (0:
  // never).
  void run_logo(int start_frame) {
    waits = run(F_04103A, [&](int n) {
      line0[n] = fe::palette_line(0);
      line1_colour0[n] = rd16(Palette_Buf + 32);
      cram0[n] = std::vector<u16>(vdp.cram, vdp.cram + 16);
      press(start_frame && n == loop_wait(start_frame) ? kPadStart : 0);
      return true;
    });
    ASSERT_TRUE(stepper.finished());
  }
};

TEST_F(Logo, ShowsTheLogoMapAndArtAndStartsItsMusic) {
  wr16(Game_Mode, 0x00);
  run_logo(0);
  EXPECT_EQ(rd16(Game_Mode), 0x04);
  EXPECT_EQ(rd8(Sound_Queue), 0xAC);
  EXPECT_EQ(vdp.reg[11], 0x00) << "whole-screen scrolling";
  // The map: 17 x 5 cells from row 11, column 12, tiles from 16.
  EXPECT_EQ(rd16(PlaneABuf + 11 * 0x80 + 12 * 2), 0x0010);
  EXPECT_EQ(rd16(PlaneABuf + 11 * 0x80 + 28 * 2), 0x0010 + 16);
  EXPECT_EQ(rd16(PlaneABuf + 15 * 0x80 + 28 * 2), 0x0010 + 84);
  EXPECT_EQ(rd16(PlaneABuf + 15 * 0x80 + 29 * 2), 0x0000);
  EXPECT_EQ(rd16(PlaneABuf + 16 * 0x80 + 12 * 2), 0x0000);
  // The art: tile t from 16 is solid colour t - 15.
  EXPECT_EQ(vdp.vram[16 * 32], 0x11);
  EXPECT_EQ(vdp.vram[19 * 32 + 31], 0x44);
  // ... and sent with the plane: VRAM 0xC000 holds the map.
  u32 cell = 0xC000 + 11 * 0x80 + 12 * 2;
  EXPECT_EQ(vdp.vram[cell] << 8 | vdp.vram[cell + 1], 0x0010);
}

TEST_F(Logo, EveryColourIsBlueUntilTheAnimationStarts) {
  run_logo(0);
  EXPECT_EQ(line0[kLoopStart], std::vector<u16>(16, 0x0E00));
  // The first five calls take no step.
  EXPECT_EQ(line0[loop_wait(step_frame(0) - 1)], std::vector<u16>(16, 0x0E00));
}

TEST_F(Logo, TheAnimationStepsOnEveryFifthFrame) {
  run_logo(0);
  auto with = [](std::initializer_list<std::pair<int, u16>> changes) {
    std::vector<u16> p(16, 0x0E00);
    for (auto [i, c] : changes) p[i] = c;
    return p;
  };
  // Steps 0-7: the backdrop (colours 0 and 1) through LogoBackdropTbl.
  EXPECT_EQ(line0[loop_wait(step_frame(1))], with({{0, 0x0C00}, {1, 0x0C00}}));
  EXPECT_EQ(line0[loop_wait(step_frame(1)) + 4], with({{0, 0x0C00}, {1, 0x0C00}}));
  EXPECT_EQ(line0[loop_wait(step_frame(7))], with({{0, 0x0000}, {1, 0x0000}}));
  // Step 8 (k = 1): the waves start, entries below 0 read entry 0.
  EXPECT_EQ(line0[loop_wait(step_frame(8))], with({{0, 0x0000},
                                                   {1, 0x0000},
                                                   {2, 0x0400},
                                                   {3, 0x0200},
                                                   {4, 0x0200},
                                                   {5, 0x0200},
                                                   {6, 0x0200},
                                                   {13, 0x0E42},
                                                   {12, 0x0E20},
                                                   {11, 0x0E20},
                                                   {10, 0x0E20},
                                                   {9, 0x0E20},
                                                   {8, 0x0E20}}));
  // Step 13 (k = 6): the last of the waves; only low bytes of 8-13 change.
  EXPECT_EQ(line0[loop_wait(step_frame(13))], with({{0, 0x0000},
                                                    {1, 0x0000},
                                                    {2, 0x0E00},
                                                    {3, 0x0C00},
                                                    {4, 0x0A00},
                                                    {5, 0x0800},
                                                    {6, 0x0600},
                                                    {13, 0x0EEC},
                                                    {12, 0x0ECA},
                                                    {11, 0x0EA8},
                                                    {10, 0x0E86},
                                                    {9, 0x0E64},
                                                    {8, 0x0E42}}));
  // Steps 14-20: colour 1 up by 0x0222 each, seven times from step 7's 0.
  EXPECT_EQ(line0[loop_wait(step_frame(14))][1], 0x0222);
  EXPECT_EQ(line0[loop_wait(step_frame(20)) - 1][1], 0x0CCC);
  EXPECT_EQ(line0[loop_wait(step_frame(20))][1], 0x0EEE);
  // Nothing after step 20, to the end of the loop; the other lines stay blue.
  EXPECT_EQ(line0[loop_wait(180)], line0[loop_wait(step_frame(20))]);
  EXPECT_EQ(line1_colour0[loop_wait(180)], 0x0E00);
  EXPECT_EQ(rd16(LogoCycle_Step), 21);
}

TEST_F(Logo, FinalColoursShowForOneFrameThenTheScreenFadesOut) {
  run_logo(0);
  EXPECT_EQ(line0[loop_wait(180) + 1], kFinal);
  // The colour memory holds them after that frame's vertical interrupt.
  EXPECT_EQ(cram0[loop_wait(180) + 2], kFinal);
  EXPECT_EQ(line0[loop_wait(180) + 2][1], 0x0DDD) << "the fade-out's first step";
  EXPECT_EQ(waits, loop_wait(180) + 1 + 14) << "14 fade-out steps from 0x0E..";
  EXPECT_EQ(fe::palette_line(0), std::vector<u16>(16, 0x0000));
  EXPECT_FALSE(rd16(VDP_Reg1_Mirror) & 0x40) << "display off";
}

// Start ends the loop on the frame it is seen; the final colours, their
// frame and the fade-out follow as without it.
TEST_F(Logo, StartEndsTheAnimationOnTheFrameItIsSeen) {
  struct Case {
    int start_frame;
    u16 step, timer;
  };
  for (Case c : {Case{1, 0, 1}, Case{6, 1, 1}, Case{100, 19, 5}, Case{180, 21, 75}}) {
    SCOPED_TRACE(c.start_frame);
    SetUp();
    line0.clear();
    run_logo(c.start_frame);
    EXPECT_EQ(waits, loop_wait(c.start_frame) + 1 + 14);
    EXPECT_EQ(line0[loop_wait(c.start_frame) + 1], kFinal);
    EXPECT_EQ(rd16(LogoCycle_Step), c.step);
    EXPECT_EQ(rd16(LogoCycle_Timer), c.timer);
    EXPECT_EQ(rd16(Game_Mode), 0x04);
  }
}

}  // namespace
