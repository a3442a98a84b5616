// The later scene props run by run with the real workers: the one-shot
// prop that ends on frame 3, the drifting prop, and the prop whose
// animation and dialogue number switch every 256 runs.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/field/types/scene_types_kit.h"

namespace {

class LateSceneProps : public st::SceneTypes {};

TEST_F(LateSceneProps, TheOneShotPropEndsOnTheRunThatFindsFrame3WithItsTimerRunOut) {
  struct Case {
    const char* what;
    u8 frame, timer;  // as its creator leaves them
    int last_run;
  } cases[] = {
      // Each frame of the script lasts two runs: frame 3 with timer 0 after
      // run 6 from frame 0, timer 0.
      {"from frame 0", 0, 0, 7},
      {"from frame 2, timer 3", 2, 3, 6},
      {"created on frame 3 with timer 0: freed at once", 3, 0, 1},
      {"from frame 4: once round the 16 frames", 4, 0, 32 - 2 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = fresh(40, 0x0338);
    wr8(s + FieldObj_Frame, c.frame);
    wr8(s + FieldObj_FrameTimer, c.timer);
    wr32(s + FieldObj_VelX, wk::px(1));
    EXPECT_EQ(runs_until_free(s, 100), c.last_run);
    EXPECT_EQ(x_of(s), 96 + c.last_run - 1) << "no worker on its last run";
    if (c.last_run == 1) {
      EXPECT_EQ(rd16(s + FieldObj_SpriteX), 0);
    }
  }
}

TEST_F(LateSceneProps, TheDriftingPropMovesUpAndLeftForeverKeepingFractions) {
  struct Case {
    u16 frac_x, frac_y;  // the fraction words as placed
    s16 x_after, y_after;  // 8 runs
  } cases[] = {{0x0000, 0x0000, 96 - 16, 64 - 8}, {0x8000, 0x0000, 96 - 12, 64 - 8},
               {0x0000, 0xC000, 96 - 16, 64 - 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frac_x + 2 * c.frac_y);
    const u32 s = fresh(40, 0x0348);
    wr16(s + FieldObj_VelX + 2, c.frac_x);
    wr16(s + FieldObj_VelY + 2, c.frac_y);
    for (int r = 0; r < 8; r++) run(s);
    EXPECT_EQ(x_of(s), c.x_after);
    EXPECT_EQ(y_of(s), c.y_after);
  }
  const u32 s = fresh(41, 0x0348, 0, 0);
  for (int r = 0; r < 2000; r++) run(s);
  EXPECT_EQ(rd16(s + FieldObj_Type), 0x8348) << "it never ends itself";
}

TEST_F(LateSceneProps, TheSwitchingPropTakesItsAnimationAndDialogueByTheTime) {
  const u32 s = fresh(40, 0x034C);
  wr16(s + FieldObj_AnimOffset, 0x0008);  // overwritten by its init
  std::vector<std::pair<int, std::pair<u16, u8>>> seen;
  for (int r = 1; r <= 770; r++) {
    run(s);
    if (r == 1 || r == 256 || r == 257 || r == 512 || r == 513 || r == 769)
      seen.push_back({r, {rd16(s + FieldObj_AnimOffset), rd8(s + FieldObj_Dialogue)}});
  }
  const std::vector<std::pair<int, std::pair<u16, u8>>> want = {
      {1, {4, 0x39}},   {256, {4, 0x39}}, {257, {0, 0x38}},
      {512, {0, 0x38}}, {513, {4, 0x39}}, {769, {0, 0x38}}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(rd16(s + FieldObj_Work), 770);
}

}  // namespace
