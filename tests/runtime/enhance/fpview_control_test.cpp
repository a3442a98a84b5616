// The first-person view's control: the maps it applies on, the wall test,
// the turned d-pad, and the mapping between picture and map (projection of
// a map point, a click back to a cell or a person).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/runtime/enhance/fpview_fixture.h"

namespace {

using fx::put16;

class FpControl : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("ORBT_FPVIEW_ANYWHERE");
    fpx::setup_field();
  }
  void TearDown() override {
    unsetenv("ORBT_FPVIEW_ANYWHERE");
    fp_forget();
  }
  // A camera at (x, y) in cells looking along angle a, a picture of 320 x
  // 224 drawn at scale s.
  static void camera(float x, float y, float a, int s = 1) {
    fpv.drawn = 1;
    fpv.pos_x = x;
    fpv.pos_y = y;
    fpv.dir_x = std::cos(a);
    fpv.dir_y = std::sin(a);
    fpv.plane_x = -fpv.dir_y * FP_TAN_HALF_FOV;
    fpv.plane_y = fpv.dir_x * FP_TAN_HALF_FOV;
    fpv.img_w = 320 * s;
    fpv.img_h = 224 * s;
    fpv.horizon = (float)fpv.img_h / 2;
    fpv.focal = (float)fpv.img_w / 2 / FP_TAN_HALF_FOV;
  }
};

TEST_F(FpControl, TheViewAppliesOnItsMapsOnFootInTheField) {
  struct Case {
    int map;
    bool anywhere;
    bool active;
  } cases[] = {
      {21, false, true},   {23, false, true},   {20, false, false}, {24, false, false},
      {129, false, true},  {152, false, true},  {153, false, false}, {191, false, false},
      {212, false, false}, {255, false, false}, {351, false, false}, {396, false, false},
      {399, false, false}, {415, false, true},  {416, false, false}, {153, true, true},
      {3, true, true},     {2, true, false},    {0, true, false},    {1000, true, true},
  };
  for (const Case& c : cases) {
    if (c.anywhere)
      setenv("ORBT_FPVIEW_ANYWHERE", "", 1);
    else
      unsetenv("ORBT_FPVIEW_ANYWHERE");
    fp_forget();  // the variable is read once, at the first call after this
    put16(Field_MapNumber, (u32)c.map);
    EXPECT_EQ(fpview_active(), c.active) << c.map << (c.anywhere ? " anywhere" : "");
  }
}

TEST_F(FpControl, OnlyOnFootInTheFieldWithTheSwitchOn) {
  EXPECT_TRUE(fpview_active());
  put16(Vehicle_Mode, 1);
  EXPECT_FALSE(fpview_active());
  put16(Vehicle_Mode, 0);
  put16(Game_Mode, 0x08);
  EXPECT_FALSE(fpview_active());
  put16(Game_Mode, 0x0C);
  fpview_set_enabled(0);
  EXPECT_FALSE(fpview_active());
  EXPECT_EQ(fpview_enabled(), 0);
}

TEST_F(FpControl, WallsAreTheCellsOfCodes8And11And12) {
  fx::FieldMap m(16, 4);
  for (int code = 0; code < 16; code++) m.set(code, 1, code);
  fx::install(m);
  fpx::load_map();
  for (int code = 0; code < 16; code++)
    EXPECT_EQ(solid(code, 1), code == 8 || code == 11 || code == 12) << code;
  // The grid wraps at the layout's size, negative cells too.
  EXPECT_EQ(solid(8 - 16, 1 + 4), 1);
  EXPECT_EQ(solid(11 + 32, 1 - 8), 1);
  EXPECT_EQ(solid(9 - 16, 1), 0);
  // The view reads its own copy of the chunks, not the RAM (a window may
  // have overwritten it).
  std::memset(m68k_ram + (Map_ChunkDefs & 0xFFFF), 0, 0x2000);
  EXPECT_EQ(solid(8, 1), 1);
}

TEST_F(FpControl, TheDpadTurnsRelativeToTheLeader) {
  // Rows: the leader's facing; columns: up, down, left, right held.
  struct Case {
    u16 facing;
    u8 up, down, left, right;
  } cases[] = {
      {0, 0x02, 0x01, 0x08, 0x04},   // facing down
      {4, 0x01, 0x02, 0x04, 0x08},   // up
      {8, 0x08, 0x04, 0x01, 0x02},   // right
      {12, 0x04, 0x08, 0x02, 0x01},  // left
  };
  fpv.drawn = 1;
  for (const Case& c : cases) {
    fpx::leader(3, 3, c.facing);
    const u8 held[4] = {0x01, 0x02, 0x04, 0x08};
    const u8 want[4] = {c.up, c.down, c.left, c.right};
    for (int i = 0; i < 4; i++) {
      fpview_remap_pad(0);
      EXPECT_EQ(fpview_remap_pad(held[i]), want[i]) << c.facing << " " << i;
    }
  }
}

TEST_F(FpControl, AHeldDirectionKeepsItsFirstMeaning) {
  fpv.drawn = 1;
  fpx::leader(3, 3, 0);
  EXPECT_EQ(fpview_remap_pad(0x04), 0x08);  // left, facing down: walk right
  fpx::leader(3, 3, 8);                     // the leader has turned
  EXPECT_EQ(fpview_remap_pad(0x04), 0x08);
  EXPECT_EQ(fpview_remap_pad(0x44), 0x48);  // buttons pass
  EXPECT_EQ(fpview_remap_pad(0x40), 0x40);  // released
  EXPECT_EQ(fpview_remap_pad(0x04), 0x01);  // pressed again: left of facing right
  EXPECT_EQ(fpview_remap_pad(0x0A), 0x02);  // down and right count as right
}

TEST_F(FpControl, NoTurningWithoutTheViewOrWithTheGamesWindowsOverIt) {
  fpx::leader(3, 3, 8);
  fpv.drawn = 0;
  EXPECT_EQ(fpview_remap_pad(0x01), 0x01);
  fpv.drawn = 1;
  fpv.overlay_shown = 1;
  EXPECT_EQ(fpview_remap_pad(0x01), 0x01);
  fpv.overlay_shown = 0;
  EXPECT_EQ(fpview_remap_pad(0x01), 0x08);
}

TEST_F(FpControl, MapPointsProjectOntoTheFloor) {
  fx::FieldMap m(16, 16);
  fx::install(m);
  fpx::load_map();
  camera(5.5f, 5.5f, 0);
  const float focal = 160 / FP_TAN_HALF_FOV;
  struct Case {
    const char* what;
    float rx, ry;  // cells from the camera
    bool seen;
    float x, y;
  } cases[] = {
      {"ahead", 3, 0, true, 160, 112 + focal * 0.9f / 3},
      {"ahead and right", 3, 1, true, 160 * (1 + 1 / FP_TAN_HALF_FOV / 3), 112 + focal * 0.9f / 3},
      {"behind", -3, 0, false, 0, 0},
      {"nearer than 0.3", 0.25f, 0, false, 0, 0},
      {"outside the columns", 1, 3, false, 0, 0},
      {"below the picture", 0.5f, 0, false, 0, 0},
      {"across the map's edge", 3 - 16, 0, true, 160, 112 + focal * 0.9f / 3},
  };
  for (const Case& c : cases) {
    float x = -1, y = -1;
    bool seen = fpview_project(320, 224, &x, &y, 16 * (5.5f + c.rx), 16 * (5.5f + c.ry));
    EXPECT_EQ(seen, c.seen) << c.what;
    if (!seen || !c.seen) continue;
    EXPECT_NEAR(x, c.x, 1e-3) << c.what;
    EXPECT_NEAR(y, c.y, 1e-3) << c.what;
  }
  // In pixels of the picture it is shown in, whatever the image's scale.
  camera(5.5f, 5.5f, 0, 2);
  float x, y;
  ASSERT_TRUE(fpview_project(160, 112, &x, &y, 16 * 8.5f, 16 * 5.5f));
  EXPECT_NEAR(x, 80, 1e-3);
  EXPECT_NEAR(y, (224 + 2 * focal * 0.9f / 3) / 4, 1e-3);
  fpv.drawn = 0;
  EXPECT_FALSE(fpview_project(320, 224, &x, &y, 16 * 8.5f, 16 * 5.5f));
}

TEST_F(FpControl, AClickPicksTheCellOrThePersonUnderIt) {
  fx::FieldMap m = fx::FieldMap::parse({
      "################",
      "#..............#",
      "#..............#",
      "#.......#......#",
      "#..............#",
      "################",
      "################",
      "################",
  });
  fx::install(m);
  fpx::load_map();
  camera(3.5f, 3.5f, 0);  // looking right, along row 3, at the wall in cell (8, 3)
  const float focal = 160 / FP_TAN_HALF_FOV;
  auto row_at = [&](float d) { return 112 + focal * 0.9f / d; };
  struct Case {
    const char* what;
    float x, y;
    int cx, cy;
  } cases[] = {
      {"the floor 2.2 cells ahead", 160, row_at(2.2f), 5, 3},
      {"the floor ahead and to the right", 250, row_at(2.6f), 6, 4},
      {"the wall: the free cell in front of it", 160, 100, 7, 3},
      {"the sky", 160, 10, 7, 3},
      {"the floor right at the wall's foot", 160, row_at(4.45f), 7, 3},
  };
  for (const Case& c : cases) {
    int cx = -1, cy = -1, slot = 7;
    ASSERT_EQ(fpview_pick(320, 224, &cx, &cy, &slot, c.x, c.y), 1) << c.what;
    EXPECT_EQ(cx, c.cx) << c.what;
    EXPECT_EQ(cy, c.cy) << c.what;
    EXPECT_EQ(slot, -1) << c.what;
  }
  // The sky along a row with no wall: 96 cells at most, the grid unwrapped.
  fx::FieldMap open(16, 8);
  fx::install(open);
  fpx::load_map();
  camera(3.5f, 1.5f, 0);
  int cx, cy, slot;
  ASSERT_EQ(fpview_pick(320, 224, &cx, &cy, &slot, 160, 10), 1);
  EXPECT_EQ(cx, 3 + 96);
  EXPECT_EQ(cy, 1);
  // A person's billboard: the slot and the person's own cell.
  fx::place(17, 16 * 6, 16 * 2, 0x0010);
  fp_opick[100 * fpv.img_w + 200] = 18;
  ASSERT_EQ(fpview_pick(320, 224, &cx, &cy, &slot, 200.5f, 100.5f), 1);
  EXPECT_EQ(slot, 17);
  EXPECT_EQ(cx, 6);
  EXPECT_EQ(cy, 3);
  fp_opick[100 * fpv.img_w + 200] = 0;
  // Nothing outside the picture, nor before the view is drawn.
  EXPECT_EQ(fpview_pick(320, 224, &cx, &cy, &slot, 320, 100), 0);
  EXPECT_EQ(fpview_pick(320, 224, &cx, &cy, &slot, 10, -1), 0);
  EXPECT_EQ(fpview_pick(0, 224, &cx, &cy, &slot, 10, 10), 0);
  fpv.drawn = 0;
  EXPECT_EQ(fpview_pick(320, 224, &cx, &cy, &slot, 160, 200), 0);
}

TEST_F(FpControl, APickedFloorCellProjectsBackIntoItself) {
  fx::FieldMap m(32, 32);
  fx::install(m);
  fpx::load_map();
  int seen = 0;
  for (float a : {0.0f, 0.7f, 2.0f, -2.9f}) {
    camera(10.5f, 12.25f, a);
    for (int cx0 = 5; cx0 <= 16; cx0++) {
      for (int cy0 = 7; cy0 <= 17; cy0++) {
        float mx = 16 * ((float)cx0 + 0.5f), my = 16 * ((float)cy0 + 0.5f);
        float rx = mx / 16 - 10.5f, ry = my / 16 - 12.25f;
        float x, y;
        if (!fpview_project(320, 224, &x, &y, mx, my)) continue;
        seen++;
        int cx, cy, slot;
        ASSERT_EQ(fpview_pick(320, 224, &cx, &cy, &slot, x, y), 1);
        EXPECT_EQ(cx, (int)std::floor(mx / 16)) << a << " " << rx << "," << ry;
        EXPECT_EQ(cy, (int)std::floor(my / 16)) << a << " " << rx << "," << ry;
      }
    }
  }
  EXPECT_GT(seen, 80);
}

}  // namespace
