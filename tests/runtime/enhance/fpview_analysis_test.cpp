// The first-person view's map analysis on synthetic maps: the wall-face
// template, props standing on the floor, and the palette line each layout
// is really shown with.
#include <gtest/gtest.h>

#include "tests/runtime/enhance/fpview_fixture.h"

namespace {

class FpAnalysis : public ::testing::Test {
 protected:
  void SetUp() override { fpx::setup_field(); }
  void TearDown() override { fp_forget(); }
  static void analyse() {
    fpx::load_map();
    fp_map_update();
    fp_props_update();
  }
};

TEST_F(FpAnalysis, AMapWithoutWallFacesTakesCell0_1) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
  } cases[] = {
      {"one chunk row", {"########", "........"}},
      {"walls without a wall above", {"........", "..##....", "........", "........"}},
  };
  for (const Case& c : cases) {
    fp_forget();
    fx::install(fx::FieldMap::parse(c.rows));
    fp_template_x = fp_template_y = 99;
    analyse();
    EXPECT_EQ(fp_template_x, 0) << c.what;
    EXPECT_EQ(fp_template_y, 1) << c.what;
  }
}

TEST_F(FpAnalysis, TheTemplateIsTheFirstCellOfTheMostCommonFace) {
  fx::FieldMap m = fx::FieldMap::parse({
      "################",
      "################",
      "################",
      "#..............#",
      "#..............#",
      "################",
  });
  // The walls' lowest rows: three cells painted one way, eleven another.
  for (int x = 1; x <= 14; x++) m.set_tiles(x, 2, x <= 3 ? fpx::T_WALL : fpx::T_FACE);
  fx::install(m);
  analyse();
  EXPECT_EQ(fp_template_x, 4);
  EXPECT_EQ(fp_template_y, 2);
}

// An open room of 8 x 4 chunks with a tree: its trunk stands on the floor
// in cells (5, 4) and (5, 5), its crown reaches over the wall in cell
// (5, 3).
fx::FieldMap tree_room() {
  fx::FieldMap m = fx::FieldMap::parse({
      "################",
      "################",
      "################",
      "################",
      "#..............#",
      "#..............#",
      "#..............#",
      "################",
  });
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 16; x++) m.set_tiles(x, y, fpx::T_FLOOR);
  for (int y = 3; y <= 5; y++) m.set_tiles(5, y, 0x8000 | fpx::T_TREE);
  return m;
}

TEST_F(FpAnalysis, ATreeOverAWallStandsAsOneProp) {
  fx::install(tree_room());
  analyse();
  ASSERT_EQ(fp_props_enabled, 1);
  // All its tiles, crown and trunk, are one prop standing on row 6.
  int comp = fp_prop_comp(80, 48);
  EXPECT_NE(comp, 0);
  for (int ty = 6; ty <= 11; ty++)
    for (int tx = 10; tx <= 11; tx++)
      EXPECT_EQ(fp_prop_comp(8 * tx, 8 * ty), comp) << tx << "," << ty;
  EXPECT_EQ(fp_prop_comp(8 * 12, 8 * 8), 0);
  EXPECT_EQ(fp_face_px(6, 10), 16 * 6 - 8 * 6);
  EXPECT_EQ(fp_face_px(6, 12), 0);
  EXPECT_FLOAT_EQ(fp_tall, 48 / 16.0f + 2);
  EXPECT_EQ(prop_rgb(84, 50, 6), fpx::rgb(0, 7));
  EXPECT_EQ(prop_rgb(84, 50, 6 + 16), fpx::rgb(0, 7));  // the line is taken modulo the map
  EXPECT_EQ(prop_rgb(84, 50, 5), 0u);
  EXPECT_EQ(prop_rgb(100, 50, 6), 0u);
  // The floor under the trunk shows the background there, not the tree.
  u32 floor = fp_ground_rgb(84, 82, FP_ANY_PROP);
  EXPECT_NE(floor, fpx::rgb(0, 7));
  // A wall face on another line passes over the prop's tiles; on the
  // prop's own line it shows them.
  EXPECT_NE(face_rgb(84, 50, 4), fpx::rgb(0, 7));
  EXPECT_EQ(face_rgb(84, 50, 6), fpx::rgb(0, 7));
}

TEST_F(FpAnalysis, WhatIsNoProp) {
  struct Case {
    const char* what;
    void (*change)(fx::FieldMap& m);
  } cases[] = {
      {"a run of more than 8 tiles on the floor",
       [](fx::FieldMap& m) {
         m.set(5, 3, 0);
         m.set(5, 2, 0);
         for (int y = 1; y <= 6; y++) m.set(5, y, 0), m.set_tiles(5, y, 0x8000 | fpx::T_TREE);
       }},
      {"five solid rows under it",
       [](fx::FieldMap& m) {
         for (int y = 3; y <= 7; y++) m.set(5, y, 8);
         m.set(5, 2, 0);
         m.set_tiles(5, 2, 0x8000 | fpx::T_TREE);
         for (int y = 3; y <= 5; y++) m.set_tiles(5, y, fpx::T_FLOOR);
       }},
      {"no priority",
       [](fx::FieldMap& m) {
         for (int y = 3; y <= 5; y++) m.set_tiles(5, y, fpx::T_TREE);
       }},
      {"a transparent tile",
       [](fx::FieldMap& m) {
         for (int y = 3; y <= 5; y++) m.set_tiles(5, y, 0x8000 | fpx::T_BLANK);
       }},
  };
  for (const Case& c : cases) {
    fp_forget();
    fx::FieldMap m = tree_room();
    c.change(m);
    fx::install(m);
    analyse();
    for (int ty = 2; ty <= 13; ty++) EXPECT_EQ(fp_prop_comp(80, 8 * ty), 0) << c.what << " " << ty;
  }
}

TEST_F(FpAnalysis, LayoutsWiderThan64ChunksHaveNoProps) {
  fx::FieldMap m(130, 8);
  m.set_tiles(5, 4, 0x8000 | fpx::T_TREE);
  fx::install(m);
  analyse();
  EXPECT_EQ(fp_props_enabled, 0);
  EXPECT_EQ(fp_prop_comp(80, 64), 0);
  EXPECT_FLOAT_EQ(fp_tall, 2.0f);
}

TEST_F(FpAnalysis, ThePaletteLineIsTheOneThePlaneShowsTheMapWith) {
  struct Case {
    const char* what;
    u16 map_bit;       // bit 13 of the map's tile words
    int plane_line[2];  // lines the plane shows in its top and bottom half
    int correction;
  } cases[] = {
      {"the map's tiles shown in line 2", 0, {2, 2}, 2},
      {"line 3 for tiles with the palette bit", 0x2000, {3, 3}, 2},
      {"a tie: the lower line", 0, {3, 1}, 1},
      {"a line below the tile's bit does not vote", 0x2000, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    fx::field_ram(fpx::kMap);
    fx::FieldMap m(32, 16);  // as big as the plane: the plane shows it whole
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 32; x++) m.set_tiles(x, y, (u16)(c.map_bit | (1 + (x + y) % 5)));
    // Sampled rows 24-26 show tile 0, which does not vote: 52 votes a half.
    for (int x = 0; x < 32; x++) m.set_tiles(x, 12, 0);
    fx::install(m);
    for (int r = 0; r < 32; r++) {
      for (int col = 0; col < 64; col++) {
        u16 word = m.tile(col / 2, r / 2, (r % 2) * 2 + col % 2);
        int line = c.plane_line[r < 12 ? 0 : 1];
        u16 entry = (u16)((word & 0x1FFF) | line << 13);
        u32 at = fpx::kPlaneA + (u32)(r * 64 + col) * 2;
        vdp.vram[at] = (u8)(entry >> 8);
        vdp.vram[at + 1] = (u8)entry;
      }
    }
    fpx::load_map();
    fp_palette_update();
    EXPECT_EQ(fpv.layouts[0].pal, c.correction) << c.what;
  }
}

}  // namespace
