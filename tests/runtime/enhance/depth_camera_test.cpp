// The battle camera and its projections: where a point shows on each side,
// the fade-in of the motion, the busy threshold, the hit shake, the
// mirrored background edges, the party's row that never moves vertically;
// and the sprite groups that decide which camera an effect follows.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/runtime/enhance/depth_fixture.h"

namespace {

using dpx::Frame;
using dpx::Picture;
using dpx::px;

class DepthCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&vdp, 0, sizeof vdp);
    dpx::palette();
    dpx::reset_weather(0);
    dpx::reset_depth(2, 0, 0);
  }
  void TearDown() override {
    vdp_view_x0 = 0;
    dpx::reset_depth(0, 1, 1);
  }
};

TEST_F(DepthCamera, PointsShowWhereTheSidesAreSeen) {
  depth_cam = {0, 1.1f, 320, 224, 5, -3};
  float x, y;
  depth_to_screen(0, &x, &y, 100, 50);  // not active: unchanged
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);

  depth_cam.active = 1;
  struct Case {
    int layer;
    float x, y, sx, sy;
  };
  const Case cases[] = {
      // Enemy side: six tenths of the camera and of the zoom, about the centre.
      {0, 100, 50, 93.22f, 48.188f},
      {0, 160, 112, 156.82f, 113.908f},
      // Party side: all of it, its rows zoomed about line 168 only.
      {1, 100, 50, 88.5f, 38.2f},
      {2, 100, 50, 88.5f, 38.2f},
      {1, 300, 168, 308.5f, 168},
  };
  for (const Case& c : cases) {
    depth_to_screen(c.layer, &x, &y, c.x, c.y);
    EXPECT_NEAR(x, c.sx, 1e-3) << c.layer << " " << c.x;
    EXPECT_NEAR(y, c.sy, 1e-3) << c.layer << " " << c.y;
  }
}

TEST_F(DepthCamera, TheMotionFadesInOverTheFirstFramesOfABattle) {
  Frame f(320, 224);
  f.plane_b(0, 0, 320, 224, px(0, 2));
  Picture pic;
  ASSERT_EQ(dpx::compose(f, 1, &pic), 1);
  EXPECT_LT(std::fabs(depth_cam.cam_x), 0.01f);  // ease 0.0023 of a sway of 0.1
  for (int i = 1; i < 35; i++) dpx::compose(f, 1, &pic);
  EXPECT_LT(depth_state.fade, 1.0f);
  dpx::compose(f, 1, &pic);
  EXPECT_EQ(depth_state.fade, 1.0f);  // 36 frames
  float t = depth_state.t;
  EXPECT_NEAR(depth_cam.cam_x, 9 * std::sin(2 * 3.14159265f * t / 9), 1e-4);
  EXPECT_NEAR(depth_cam.cam_y, 2.5f * std::sin(2 * 3.14159265f * t / 6.3f + 1), 1e-4);
  EXPECT_EQ(depth_cam.zoom, 1.0f);

  // Outside battle the camera comes back to rest for the next battle.
  dpx::put16(Game_Mode, 0x0C);
  EXPECT_EQ(dpx::compose(f, 1, &pic), 0);
  EXPECT_EQ(depth_state.fade, 0.0f);
  EXPECT_EQ(depth_state.t, 0.0f);
  float x, y;
  depth_to_screen(1, &x, &y, 10, 20);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}

TEST_F(DepthCamera, MoreThanFortyEffectPixelsLeanAndZoomTowardsThem) {
  for (int pixels : {40, 41}) {
    SCOPED_TRACE(pixels);
    dpx::reset_depth(2, 0, 0);
    depth_state.fade = 1;
    Frame f(320, 224);
    f.plane_b(0, 0, 320, 224, px(0, 2));
    f.sprite(100, 10, 100 + pixels, 11, px(2, 3), 4);
    Picture pic;
    dpx::compose(f, 1, &pic);
    EXPECT_EQ(df.busy, pixels > 40);
    // The pan eases towards 0.3 x (mean column 120 - 160) = -12.
    EXPECT_NEAR(depth_state.pan_x, pixels > 40 ? -12 * 0.046563685f : 0, 1e-5);
    EXPECT_NEAR(depth_state.zoom_ease, pixels > 40 ? 0.08f * 0.046563685f : 0, 1e-6);
  }
}

TEST_F(DepthCamera, APopupShakesTheCameraOnceUntilItIsGone) {
  Frame hit(320, 224), calm(320, 224);
  hit.plane_b(0, 0, 320, 224, px(0, 2));
  calm.plane_b(0, 0, 320, 224, px(0, 2));
  hit.plane_a(100, 50, 110, 60, px(1, 3, true), 0x300);
  Picture pic;
  struct Step {
    const Frame* frame;
    float shake_time;  // in frames
  };
  const Step steps[] = {{&calm, 1}, {&hit, 1}, {&hit, 2}, {&hit, 3}, {&calm, 4}, {&hit, 1}};
  depth_state.shake_time = 0;
  for (const Step& s : steps) {
    dpx::compose(*s.frame, 1, &pic);
    EXPECT_NEAR(depth_state.shake_time, s.shake_time * DP_DT, 1e-6);
  }
  EXPECT_NEAR(depth_state.shake_base, 3.5f, 1e-5);
}

TEST_F(DepthCamera, SourceTablesMirrorTheBackgroundAndKeepThePartyRow) {
  df.w = 448;
  df.h = 240;
  df.e = 1;
  df.ow = 448;
  df.oh = 240;
  struct Case {
    float cam_x, cam_y;
    int col0_bg, col447_bg, col0_en, row0_en, row200_pa;
  };
  const Case cases[] = {
      // A quarter of -12 puts column 0 three columns left of the edge:
      // column 2; six tenths puts the enemy side's column 0 outside.
      {-12, 0, 2, 444, -1, 0, 200},
      // A quarter of 4 puts column 447 on 448: column 447.
      {4, 0, 1, 447, 2, 0, 200},
      // Vertical camera: the enemy side moves, the party's rows do not.
      {0, 10, 0, 447, 0, 6, 200},
      {0, -10, 0, 447, 0, -1, 200},
  };
  for (const Case& c : cases) {
    depth_cam = {1, 1.0f, 448, 240, c.cam_x, c.cam_y};
    depth_projection_tables();
    EXPECT_EQ(col_bg[0], c.col0_bg) << c.cam_x;
    EXPECT_EQ(col_bg[447], c.col447_bg) << c.cam_x;
    EXPECT_EQ(col_en[0], c.col0_en) << c.cam_x;
    EXPECT_EQ(row_en[0], c.row0_en) << c.cam_y;
    EXPECT_EQ(row_pa[200], c.row200_pa) << c.cam_y;
  }
  // Zoomed in, the party's rows spread about line 168 and keep it.
  depth_cam = {1, 1.2f, 448, 240, 0, 30};
  depth_projection_tables();
  EXPECT_EQ(row_pa[168], 168);
  EXPECT_EQ(row_pa[228], 218);  // 168 + 60.5 / 1.2
  EXPECT_EQ(row_pa[0], 28);     // 168 - 167.5 / 1.2
}

// ---- sprite groups ---------------------------------------------------------

class DepthGroups : public DepthCamera {};

TEST_F(DepthGroups, PrioritySpritesJoinTheWindowsThroughTheirGroup) {
  struct Case {
    const char* what;
    int gap;       // columns between the sprite by the window and the next
    bool linker;   // a third sprite in the gap
    bool fixed;    // the second sprite stays with the windows
  };
  const Case cases[] = {
      {"5 columns apart", 5, false, true},
      {"6 columns apart", 6, false, false},
      {"6 apart with a third between", 6, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame f(320, 224);
    f.plane_b(0, 0, 320, 224, px(0, 2));
    f.window(0, 200, 320, 224, px(3, 1));
    f.sprite(100, 192, 110, 197, px(2, 4, true), 1);  // within 4 lines of the window
    int x = 109 + c.gap;                              // the next box's left column
    f.sprite(x, 185, x + 10, 195, px(2, 5, true), 2);
    if (c.linker) f.sprite(110, 185, 112, 190, px(2, 6, true), 3);
    Picture pic;
    dpx::compose(f, 1, &pic);
    EXPECT_EQ(layer[LY_FRONT][190][x + 2] != 0, c.fixed);
    EXPECT_EQ(layer[LY_PRIO][190][x + 2] != 0, !c.fixed);
    EXPECT_NE(layer[LY_FRONT][194][105], 0);  // by the window: always fixed
    EXPECT_EQ(depth_group_of(2) == depth_group_of(1), c.fixed);
  }
}

TEST_F(DepthGroups, GroupsReachingThePartyAreMovedTowardsItsCamera) {
  struct Case {
    const char* what;
    int bottom;  // the group's last line; the party's top line is 150
    bool by_window;
    float overlap;
  };
  const Case cases[] = {
      {"17 lines above the party", 133, false, 0},
      {"16 lines above", 134, false, 1 / 16.0f},
      {"8 lines above", 142, false, 9 / 16.0f},
      {"the line above", 149, false, 1},
      {"down into the party", 160, false, 1},
      {"touching a window", 149, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dpx::reset_depth(2, 0, 0);
    depth_state.fade = 1;
    depth_state.t = 2;  // the camera swayed to one side
    Frame f(320, 224);
    f.plane_b(0, 0, 320, 224, px(0, 2));
    f.plane_a(100, 150, 200, 190, px(1, 4, true), 0x190);
    if (c.by_window) f.window(0, 0, 320, 8, px(3, 1));
    int top = c.by_window ? 10 : c.bottom - 9;
    f.sprite(120, top, 130, c.bottom + 1, px(2, 5, c.by_window), 6);
    Picture pic;
    ASSERT_EQ(dpx::compose(f, 2, &pic), 1);
    int g = depth_group_of(6);
    EXPECT_NEAR(sprite_group[g].party_overlap, c.overlap, 1e-6);
    EXPECT_EQ(df.moved, c.overlap > 0);
    if (c.overlap == 1 && c.bottom < 150) {
      // Moved fully: shifted by the two sides' difference at the group's
      // centre, and drawn where the party side's camera shows it.
      float cx = 125, cy = (float)(top + c.bottom + 1) / 2;
      EXPECT_EQ(group_shift_x[g], (int)std::lround((depth_party_x(cx) - depth_enemy_x(cx)) * 2));
      EXPECT_LT(group_shift_x[g], -2);  // the camera swayed right: the party side lags
      int sx = (int)(2 * depth_party_x(cx)), sy = (int)(2 * depth_party_y(cy));
      EXPECT_EQ(pic.at(sx, sy), dpx::rgb_of(32 + 5));
      EXPECT_EQ(front[sy][sx], CLS_PARTY);
      // Where the enemy side alone would have drawn its right edge, the
      // background shows.
      int ex = (int)(2 * depth_enemy_x(130)) - 2;
      EXPECT_NE(pic.at(ex, sy), dpx::rgb_of(32 + 5));
    }
  }
}

}  // namespace
