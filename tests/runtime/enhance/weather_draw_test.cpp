// Battle weather drawing: what each depth layer may cover, drops outside
// the picture, clear weather drawing nothing, the colour grade of rain and
// of a lightning flash, and the cloud bands' rows.
#include <gtest/gtest.h>

#include <vector>

#include "tests/runtime/enhance/depth_fixture.h"

namespace {

constexpr int kW = 64, kH = 64;

// A 64 x 64 picture at scale 1 of mid grey, its columns in four bands of
// classes: background, enemy, front, party.
struct Scene {
  std::vector<u32> out = std::vector<u32>(kW * kH, 0xFF404040u);
  std::vector<u8> cls = std::vector<u8>(kW * kH);
  weather_canvas c = {};
  Scene() {
    for (int y = 0; y < kH; y++)
      for (int x = 0; x < kW; x++)
        cls[(size_t)(y * kW + x)] = (u8)(x < 16 ? CLS_BG : x < 32 ? CLS_ENEMY : x < 48 ? CLS_FRONT : CLS_PARTY);
    c.out = out.data();
    c.stride = kW;
    c.cls = cls.data();
    c.cls_stride = kW;
    c.w = kW;
    c.h = kH;
    c.e = 1;
    c.zoom = 1;
    c.dt = 0.016688919f;
  }
  // How many pixels of the column band [x0, x1) changed.
  int changed(int x0, int x1) const {
    int n = 0;
    for (int y = 0; y < kH; y++)
      for (int x = x0; x < x1; x++) n += out[(size_t)(y * kW + x)] != 0xFF404040u;
    return n;
  }
};

class WeatherDraw : public ::testing::Test {
 protected:
  void SetUp() override { dpx::reset_weather(1); }
  void TearDown() override { dpx::reset_weather(1); }
  // Rain of standing streaks, one every 2 columns, all in one layer,
  // already faded in.
  static void rain(int layer, int kind = WK_RAIN) {
    wx.chosen = 1;
    wx.kind = kind;
    wx.elapsed = 5;
    wx.countdown = 100;
    wx.drops = 0;
    for (int x = 0; x < kW; x += 2)
      drops[wx.drops++] = {(float)x + 0.5f, 60, 0, 56, 1000, (u8)layer};
  }
};

TEST_F(WeatherDraw, EachLayerCoversOnlyItsClasses) {
  struct Case {
    int layer;
    bool bg, enemy, front, party;
  };
  const Case cases[] = {
      {0, true, false, false, false},
      {1, true, true, false, false},
      {2, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    Scene s;
    rain(c.layer);
    weather_draw(&s.c);
    EXPECT_EQ(s.changed(0, 16) > 0, c.bg);
    EXPECT_EQ(s.changed(16, 32) > 0, c.enemy);
    EXPECT_EQ(s.changed(32, 48) > 0, c.front);
    EXPECT_EQ(s.changed(48, 64) > 0, c.party);
  }
}

TEST_F(WeatherDraw, NothingOutsideThePictureIsWritten) {
  Scene s;
  rain(2);
  const float far[][2] = {{-300, 30}, {400, 30}, {30, 400}, {30, -200}, {-1e6f, 1e6f}};
  wx.drops = 0;
  for (const auto& p : far) drops[wx.drops++] = {p[0], p[1], 0, 20, 1e9f, 2};
  wx.kind = WK_SNOW;
  wx.flakes = 0;
  for (const auto& p : far) flakes[wx.flakes++] = {p[0], p[1], 0, 0, 0, 0, 3, 1e9f, 2};
  weather_draw(&s.c);
  EXPECT_EQ(s.changed(0, kW), 0);
  wx.kind = WK_RAIN;
  weather_draw(&s.c);
  EXPECT_EQ(s.changed(0, kW), 0);
}

TEST_F(WeatherDraw, ClearWeatherDrawsAndGradesNothing) {
  Scene s;
  rain(2);
  wx.kind = WK_CLEAR;
  weather_draw(&s.c);
  EXPECT_EQ(s.changed(0, kW), 0);
  int m[3], a[3];
  EXPECT_EQ(weather_tint(&m[0], &m[1], &m[2], &a[0], &a[1], &a[2]), 0);
}

TEST_F(WeatherDraw, RainDarkensAndAFlashBrightensTheGrade) {
  struct Case {
    int kind, level;
    bool strike;
    int mul[3], add[3];
  };
  const Case cases[] = {
      // Settled rain tint: 0.84, 0.86, 0.94 of each channel.
      {WK_RAIN, 1, false, {215, 220, 240}, {0, 0, 0}},
      {WK_STORM, 1, false, {179, 186, 217}, {0, 0, 0}},
      // Right after a strike: half the flash's additions, 0.7 when heavy.
      {WK_STORM, 1, true, {179, 186, 217}, {52, 56, 70}},
      {WK_STORM, 2, true, {179, 186, 217}, {73, 78, 98}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.level << " " << c.strike);
    dpx::reset_weather(c.level);
    Scene s;
    rain(0, c.kind);
    wx.drops = 0;
    wx.countdown = 1000;
    for (int i = 0; i < 60 * 20; i++) weather_draw(&s.c);  // the tint settles
    if (c.strike) {
      wx.countdown = 0.001f;
      weather_draw(&s.c);
    }
    int m[3], a[3];
    ASSERT_EQ(weather_tint(&m[0], &m[1], &m[2], &a[0], &a[1], &a[2]), 1);
    for (int k = 0; k < 3; k++) {
      EXPECT_NEAR(m[k], c.mul[k], 1) << k;
      EXPECT_EQ(a[k], c.add[k]) << k;
    }
  }
  // Clouds keep the colours: no grade without a flash.
  dpx::reset_weather(1);
  rain(0, WK_CLOUDS);
  Scene s;
  weather_draw(&s.c);
  int m[3], a[3];
  EXPECT_EQ(weather_tint(&m[0], &m[1], &m[2], &a[0], &a[1], &a[2]), 0);
}

TEST_F(WeatherDraw, CloudBandsKeepToTheirRows) {
  // The back band (rows 8-108) lies within source rows 0..125, the front
  // band (92-182) within 75..199; with the camera at rest and scale 1 the
  // output rows are the source rows.
  wx_make_clouds();
  struct Case {
    int pass;
    float top, bottom;
    int first, last;
  };
  const Case cases[] = {{0, 8, 108, 0, 125}, {1, 92, 182, 75, 199}, {0, -20, 46, 0, 63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    std::vector<u32> out(320 * 240, 0xFF000000u);
    std::vector<u8> cls(320 * 240, CLS_BG);
    weather_canvas cv = {out.data(), 320, cls.data(), 320, 320, 240, 1, 0, 0, 1, 0.0167f, 0, 0, 0};
    wx.fade = 1;
    wx.elapsed = 3;
    wx_cloud_band(&cv, c.pass, 0xFFFFFF, 1, c.top, c.bottom, 0.0f, 1.0f, 10, 0.5f, 1.0f);
    int first = 240, last = -1;
    for (int y = 0; y < 240; y++) {
      for (int x = 0; x < 320; x++) {
        if (out[(size_t)(y * 320 + x)] != 0xFF000000u) {
          first = std::min(first, y);
          last = std::max(last, y);
        }
      }
    }
    EXPECT_GE(first, c.first);
    EXPECT_LE(last, c.last);
    EXPECT_LT(first, c.first + 12);
    EXPECT_GT(last, c.last - 12);
  }
}

}  // namespace
