// Battle depth composition: the levels and their names, when a frame is
// composed at all, what each layer covers with the camera at rest, the
// mirrored margins of a widened view, and whole frames at every scale
// compared with their expected digests.
#include <gtest/gtest.h>

#include "tests/runtime/enhance/depth_fixture.h"

namespace {

using dpx::Frame;
using dpx::Picture;
using dpx::px;

// Before anything sets them (static initialisation of this file).
const int startup_levels[3] = {depth_get_level(), depth_get_fog(), depth_get_fx()};

TEST(DepthLevels, ClampsNamesAndStartValues) {
  EXPECT_EQ(startup_levels[0], 0);
  EXPECT_EQ(startup_levels[1], 1);
  EXPECT_EQ(startup_levels[2], 1);

  struct Case {
    void (*set)(int);
    int (*get)();
    int value, stored;
  };
  const Case cases[] = {
      {depth_set_level, depth_get_level, -1, 0}, {depth_set_level, depth_get_level, 2, 2},
      {depth_set_level, depth_get_level, 3, 2},  {depth_set_fog, depth_get_fog, 7, 2},
      {depth_set_fog, depth_get_fog, -5, 0},     {depth_set_fog, depth_get_fog, 1, 1},
      {depth_set_fx, depth_get_fx, 9, 2},        {depth_set_fx, depth_get_fx, -1, 0},
  };
  for (const Case& c : cases) {
    c.set(c.value);
    EXPECT_EQ(c.get(), c.stored) << c.value;
  }

  const char* depth_names[] = {"off", "subtle", "strong", "off", "off"};
  const char* fog_names[] = {"off", "light", "heavy", "off", "off"};
  const int indices[] = {0, 1, 2, 3, -1};
  for (int i = 0; i < 5; i++) {
    EXPECT_STREQ(depth_level_name(indices[i]), depth_names[i]) << indices[i];
    EXPECT_STREQ(depth_fog_name(indices[i]), fog_names[i]) << indices[i];
  }
}

TEST(DepthLevels, AmountsGlideToANewLevel) {
  dpx::reset_depth(0, 0, 0);
  depth_set_level(2);
  depth_set_fog(1);
  // Half-way after 13 calls, within 1 % after 83.
  for (int i = 0; i < 13; i++) depth_ease_levels();
  EXPECT_NEAR(depth_lv.eased[EASE_SWAY_X], 4.5f, 0.2f);
  EXPECT_NEAR(depth_lv.eased[EASE_MIST], 0.21f, 0.01f);
  for (int i = 13; i < 83; i++) depth_ease_levels();
  EXPECT_NEAR(depth_lv.eased[EASE_SWAY_X], 9.0f, 0.09f);
  EXPECT_NEAR(depth_lv.eased[EASE_SHAKE], 3.5f, 0.035f);
  EXPECT_LT(depth_lv.eased[EASE_SHAKE], 3.5f);
  EXPECT_EQ(depth_lv.eased[EASE_FX], 0.0f);
}

class DepthCompose : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&vdp, 0, sizeof vdp);
    dpx::palette();
    dpx::reset_weather(0);
    dpx::reset_depth(0, 0, 0);
  }
  void TearDown() override {
    vdp_view_x0 = 0;
    dpx::reset_depth(0, 1, 1);
  }
};

TEST_F(DepthCompose, OutsideBattleNothingIsWrittenButTheLevelsStillGlide) {
  dpx::reset_depth(2, 2, 2);
  for (float& v : depth_lv.eased) v = 0;
  dpx::put16(Game_Mode, 0x0C);
  wx.chosen = 1;
  wx.kind = WK_RAIN;
  wx.drops = 10;
  Frame f(320, 224);
  Picture pic;
  EXPECT_EQ(dpx::compose(f, 2, &pic), 0);
  for (u32 c : pic.px) ASSERT_EQ(c, 0x12345678u);
  EXPECT_NEAR(depth_lv.eased[EASE_SWAY_X], 9.0f * 0.054110706f, 1e-5f);
  EXPECT_NEAR(depth_lv.eased[EASE_MIST], 0.68f * 0.054110706f, 1e-6f);
  // The weather ends with the battle.
  EXPECT_EQ(wx.chosen, 0);
  EXPECT_EQ(wx.kind, WK_CLEAR);
  EXPECT_EQ(wx.drops, 0);
}

TEST_F(DepthCompose, AQuietBattleIsLeftToTheHostUnlessTheViewIsWidened) {
  Frame f(320, 224);
  f.plane_b(0, 0, 320, 224, px(0, 3));
  Picture pic;
  EXPECT_EQ(dpx::compose(f, 1, &pic), 0);
  for (u32 c : pic.px) ASSERT_EQ(c, 0x12345678u);

  // Mist still fading out: composed until it falls below the threshold.
  depth_lv.eased[EASE_MIST] = 0.006f;
  EXPECT_EQ(dpx::compose(f, 1, &pic), 1);
  int calls = 1;
  while (dpx::compose(f, 1, &pic) == 1) calls++;
  EXPECT_EQ(calls, 3);  // 0.006 x 0.9459^n falls below 0.005 at n = 4

  // A widened battle view alone is enough.
  Frame wide(400, 224);
  wide.plane_b(0, 0, 400, 224, px(0, 3));
  vdp_view_x0 = -40;
  EXPECT_EQ(dpx::compose(wide, 1, &pic), 1);
  EXPECT_EQ(pic.at(0, 0), dpx::rgb_of(3));
}

TEST_F(DepthCompose, EveryPixelOfTheScaledFrameIsWrittenAtAClampedScale) {
  Frame f(64, 224);
  f.plane_b(0, 0, 64, 224, px(0, 5));
  vdp_view_x0 = -8;
  struct Case {
    int scale, e;
  };
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{4, 4}, Case{9, 4}}) {
    SCOPED_TRACE(c.scale);
    std::vector<u32> out((size_t)DP_OUT_W * DP_OUT_H + 64, 0x12345678);
    int stride = 64 * c.e + 3;  // a wider row than the picture: the rest stays
    ASSERT_EQ(depth_compose(f.lines.data(), 64, 224, out.data(), stride, c.scale), 1);
    for (int y = 0; y < 224 * c.e + 2; y++) {
      for (int x = 0; x < stride; x++) {
        u32 v = out[(size_t)y * (size_t)stride + (size_t)x];
        bool inside = y < 224 * c.e && x < 64 * c.e;
        ASSERT_EQ(v == 0x12345678u, !inside) << x << "," << y;
        if (inside) {
          ASSERT_EQ(v, 0xFF000000u | dpx::rgb_of(5)) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(DepthCompose, UnusableFramesAreRefused) {
  Frame f(320, 224);
  vdp_view_x0 = -8;
  std::vector<u32> out((size_t)DP_OUT_W * DP_OUT_H, 7);
  EXPECT_EQ(depth_compose(f.lines.data(), 449, 224, out.data(), 449, 1), 0);
  EXPECT_EQ(depth_compose(f.lines.data(), 320, 241, out.data(), 320, 1), 0);
  EXPECT_EQ(depth_compose(f.lines.data(), 320, 224, out.data(), 319, 1), 0);
  EXPECT_EQ(depth_compose(nullptr, 320, 224, out.data(), 320, 1), 0);
  for (u32 c : out) ASSERT_EQ(c, 7u);
}

// With every amount at rest the camera is the identity, so each output
// pixel shows the layer that wins at its own source pixel.
TEST_F(DepthCompose, WhatEachLayerCoversWithTheCameraAtRest) {
  vdp_view_x0 = -8;  // composed although everything is at rest
  Frame f(336, 224);
  f.plane_b(0, 0, 336, 224, px(0, 1));
  f.plane_b(40, 10, 50, 20, 0);  // transparent: the backdrop (line 0 colour 15)
  struct Cell {
    const char* what;
    int x, y;
    u32 colour;
    int cls;
  };
  // Enemy body (low priority), a popup digit and the party's figure (tiles
  // 0x180-0x27F, priority) and a window.
  f.plane_a(60, 10, 70, 20, px(1, 2), 0x100);
  f.plane_a(80, 10, 90, 20, px(1, 3, true), 0x300);
  f.plane_a(100, 10, 110, 20, px(1, 4, true), 0x190);
  f.plane_a(120, 10, 130, 20, px(1, 5, true), 0x100);  // another priority tile: front
  f.window(140, 10, 150, 20, px(3, 6));
  // An effect sprite over the party, one over a party pixel the menus
  // restored, a floating priority sprite, and one beside the window.
  f.plane_a(160, 10, 170, 20, px(1, 4, true), 0x190);
  f.sprite(160, 10, 170, 20, px(2, 7), 1);
  f.plane_a(180, 10, 190, 20, px(1, 4, true), 0x190, true);
  f.sprite(180, 10, 190, 20, px(2, 8), 10);
  f.sprite(270, 10, 280, 20, px(2, 9, true), 20);
  f.window(240, 10, 250, 20, px(3, 6));
  f.sprite(253, 10, 260, 20, px(2, 10, true), 30);
  const Cell cells[] = {
      {"plane B", 5, 5, dpx::rgb_of(1), CLS_BG},
      {"backdrop", 45, 15, dpx::rgb_of(15), CLS_BG},
      {"enemy body", 65, 15, dpx::rgb_of(16 + 2), CLS_ENEMY},
      {"popup", 85, 15, dpx::rgb_of(16 + 3), CLS_ENEMY},
      {"party", 105, 15, dpx::rgb_of(16 + 4), CLS_PARTY},
      {"priority tile", 125, 15, dpx::rgb_of(16 + 5), CLS_FRONT},
      {"window", 145, 15, dpx::rgb_of(48 + 6), CLS_FRONT},
      {"party over an effect", 165, 15, dpx::rgb_of(16 + 4), CLS_PARTY},
      // (moved with the party: its group touches the party's pixels)
      {"effect over a restored party pixel", 185, 15, dpx::rgb_of(32 + 8), CLS_PARTY},
      {"floating priority sprite", 275, 15, dpx::rgb_of(32 + 9), CLS_FRONT},
      {"priority sprite by a window", 255, 15, dpx::rgb_of(32 + 10), CLS_FRONT},
  };
  Picture pic;
  ASSERT_EQ(dpx::compose(f, 2, &pic), 1);
  for (const Cell& c : cells) {
    EXPECT_EQ(pic.at(2 * c.x, 2 * c.y), c.colour) << c.what;
    EXPECT_EQ(front[2 * c.y][2 * c.x], c.cls) << c.what;
  }
  // The party pixel restored by the menus shows, with its own class,
  // where no effect covers it.
  f.plane_a(220, 10, 230, 20, px(1, 4, true), 0x190, true);
  ASSERT_EQ(dpx::compose(f, 2, &pic), 1);
  EXPECT_EQ(pic.at(450, 30), dpx::rgb_of(16 + 4));
  EXPECT_EQ(front[30][450], CLS_PARTY_HOOK);
  EXPECT_EQ(df.popup_pixels, 100);
  EXPECT_EQ(df.act_count, 200);  // the two low-priority sprites
}

TEST_F(DepthCompose, AWidenedViewMirrorsTheBackgroundIntoEmptyMargins) {
  vdp_view_x0 = -40;
  Frame f(400, 224);
  // Columns 40-359 are the console's picture: a column ramp of colours.
  for (int x = 40; x < 360; x++) f.plane_b(x, 0, x + 1, 224, px(0, 1 + x % 14));
  // Line 10: margins 90 % empty (8 of 80 pixels drawn); line 20: 9 drawn.
  f.plane_b(0, 10, 4, 11, px(1, 1));
  f.plane_b(396, 10, 400, 11, px(1, 1));
  f.plane_b(0, 20, 5, 21, px(1, 1));
  f.plane_b(396, 20, 400, 21, px(1, 1));
  Picture pic;
  ASSERT_EQ(dpx::compose(f, 1, &pic), 1);
  // Column i < 40 shows column 79 - i; column c >= 360 shows 719 - c.
  for (int i : {0, 5, 39}) {
    EXPECT_EQ(pic.at(i, 10), dpx::rgb_of(1 + (79 - i) % 14)) << i;
    EXPECT_EQ(pic.at(i, 0), dpx::rgb_of(1 + (79 - i) % 14)) << i;
    EXPECT_EQ(pic.at(399 - i, 10), dpx::rgb_of(1 + (320 + i) % 14)) << i;
  }
  // Line 20 keeps its own margins (the backdrop where plane B is empty).
  EXPECT_EQ(pic.at(2, 20), dpx::rgb_of(16 + 1));
  EXPECT_EQ(pic.at(20, 20), dpx::rgb_of(15));
  EXPECT_EQ(pic.at(380, 20), dpx::rgb_of(15));
}

// A battle scene of every layer, composed after some frames of camera,
// mist, light, popups and a storm, at each scale.
Frame busy_scene() {
  Frame f(400, 224);
  for (int y = 0; y < 224; y++)
    for (int x = 0; x < 400; x++)
      f.lines[(size_t)y].b_pixel[x] = y < 30 ? 0 : px(0, 1 + (x / 16 + y / 8) % 13);
  f.plane_a(140, 40, 260, 120, px(1, 2), 0x100);     // enemy body
  f.plane_a(180, 60, 200, 70, px(1, 3, true), 0x300);  // popup digits
  f.plane_a(100, 150, 300, 200, px(1, 4, true), 0x190);  // party
  f.plane_a(150, 160, 170, 180, px(1, 5, true), 0x190, true);
  f.window(40, 200, 360, 224, px(3, 6));
  f.sprite(170, 50, 220, 100, px(2, 15), 3);        // a bright effect
  f.sprite(224, 60, 232, 70, px(2, 14), 5);         // joined to it
  f.sprite(60, 20, 70, 30, px(2, 9, true), 7);      // floating
  f.sprite(200, 194, 210, 199, px(2, 10, true), 9); // by the window
  f.sprite(290, 140, 305, 155, px(2, 15), 11);      // reaching the party
  return f;
}

TEST_F(DepthCompose, WholeFramesAtEveryScale) {
  Frame f = busy_scene();
  for (int scale = 1; scale <= 4; scale++) {
    SCOPED_TRACE(scale);
    dpx::reset_depth(2, 2, 2);
    dpx::reset_weather(2);
    vdp_view_x0 = -40;
    // A storm on the sea, its first strike due in the fourth frame.
    dpx::put8(Field_BattleRequest, 0xFF);
    dpx::put16(Field_MapNumber, 0);
    dpx::put8(Field_BattleTerrain, 3);
    wx_rng = dpx::wx_state_for_draw(0.9);
    ASSERT_EQ(weather_active(), 1);
    ASSERT_EQ(wx.kind, WK_STORM);
    wx.countdown = 0.06f;
    Picture pic;
    for (int i = 0; i < 12; i++) ASSERT_EQ(dpx::compose(f, scale, &pic), 1);
    EXPECT_GT(depth_state.part_count, 0);
    EXPECT_GT(depth_state.energy, 40.0f);
    dpx::expect_picture("battle_frame_e" + std::to_string(scale), pic);
  }
  dpx::reset_weather(0);
}

}  // namespace
