// Battle weather state: the background as the game chooses it, the weather
// chosen by background, level, vehicle and draw, the same weather for the
// same battles, the particles each weather starts with and the limits
// they keep, and the storms' strikes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/battle/memory_map.h"
#include "tests/kit/cart.h"
#include "tests/runtime/enhance/depth_fixture.h"

namespace {

const u32 startup_rng = wx_rng;
const int startup_level = weather_get_level();
const int startup_sound = weather_get_sound();

constexpr float kDt = 0.016688919f;

weather_canvas canvas(int w = 424, int h = 224) {
  weather_canvas c = {};
  c.w = w;
  c.h = h;
  c.e = 1;
  c.zoom = 1;
  c.dt = kDt;
  return c;
}

// The generator state after n steps of x ^= x << 13, x >> 17, x << 5.
u32 xorshift_steps(u32 x, int n) {
  for (int i = 0; i < n; i++) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
  }
  return x;
}

// The coming battle is fought on terrain b (no fixed battle, map 0).
void terrain(int b) {
  dpx::put8(Field_BattleRequest, 0xFF);
  dpx::put16(Field_MapNumber, 0);
  dpx::put8(Field_BattleTerrain, (u32)b);
  dpx::put16(Vehicle_Mode, 0);
  dpx::put8(EventFlags + 0x13, 0);
}

class WeatherState : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(m68k_ram, 0, sizeof m68k_ram);
    dpx::reset_weather(1);
    wx_log = 0;
    terrain(0);
  }
  void TearDown() override { dpx::reset_weather(1); }
};

TEST_F(WeatherState, StartValues) {
  EXPECT_EQ(startup_rng, 0x2545F491u);
  EXPECT_EQ(startup_level, 1);
  EXPECT_EQ(startup_sound, 1);
  weather_set_level(-3);
  EXPECT_EQ(weather_get_level(), 0);
  weather_set_level(7);  // (the sound is off: nothing is rendered)
  EXPECT_EQ(weather_get_level(), 2);
}

TEST_F(WeatherState, TheBackgroundIsTheOneTheGameWillShow) {
  kit::FakeCart cart(0x8000);
  cart.b(Battle_BgByBattleTbl + 5, {2});
  cart.b(Battle_BgByMapTbl + 7, {21});
  cart.b(Battle_BgByBattleTbl + 6, {4});
  cart.attach();
  struct Case {
    const char* what;
    int formation, map, terrain_byte;
    bool flag;
    int background;
  };
  const Case cases[] = {
      {"a fixed battle", 5, 7, 3, false, 2},
      {"a map's own background", 0xFF, 7, 3, false, 21},
      {"any negative formation", 0x80, 7, 3, false, 21},
      {"the terrain on map 0", 0xFF, 0, 3, false, 3},
      {"Ilvanor", 0xFF, 0, 4, false, 4},
      {"Ilvanor after the flag", 0xFF, 0, 4, true, 5},
      {"a fixed battle in Ilvanor after the flag", 6, 0, 0, true, 5},
      {"a map beyond the image", 0xFF, 0x7000, 3, false, 0},
  };
  for (const Case& c : cases) {
    dpx::put8(Field_BattleRequest, (u32)c.formation);
    dpx::put16(Field_MapNumber, (u32)c.map);
    dpx::put8(Field_BattleTerrain, (u32)c.terrain_byte);
    dpx::put8(EventFlags + 0x13, c.flag ? 0x02 : 0xFD);
    EXPECT_EQ(weather_background(), c.background) << c.what;
  }
}

TEST_F(WeatherState, TheWeatherFollowsBackgroundLevelVehicleAndDraw) {
  struct Case {
    int background, level;
    bool vehicle;
    double r;
    int kind;
  };
  const Case cases[] = {
      {1, 1, false, 0.44, WK_CLEAR},  {1, 1, false, 0.45, WK_RAIN},
      {2, 1, false, 0.77, WK_RAIN},   {2, 1, false, 0.78, WK_STORM},
      {1, 2, false, 0.24, WK_CLEAR},  {2, 2, false, 0.25, WK_RAIN},
      {1, 2, false, 0.59, WK_RAIN},   {1, 2, false, 0.6, WK_STORM},
      {3, 1, false, 0.34, WK_CLEAR},  {3, 1, false, 0.35, WK_RAIN},
      {3, 1, false, 0.62, WK_STORM},  {3, 2, false, 0.19, WK_CLEAR},
      {3, 2, false, 0.2, WK_RAIN},    {3, 2, false, 0.5, WK_STORM},
      {1, 1, true, 0.9, WK_CLEAR},    {21, 1, false, 0.0, WK_CLOUDS},
      {24, 2, false, 0.5, WK_CLOUDS}, {25, 1, false, 0.5, WK_CLOUDS},
      {26, 1, false, 0.5, WK_CLOUDS}, {30, 1, false, 0.5, WK_CLOUDS},
      {4, 1, false, 0.5, WK_SNOW},    {5, 2, false, 0.5, WK_SNOW},
      {18, 1, false, 0.5, WK_DEBRIS}, {27, 2, false, 0.5, WK_DEBRIS},
      {27, 1, true, 0.5, WK_CLEAR},   {0, 1, false, 0.9, WK_CLEAR},
      {6, 1, false, 0.9, WK_CLEAR},   {31, 1, false, 0.9, WK_CLEAR},
      {200, 2, false, 0.9, WK_CLEAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "background " << c.background << " level " << c.level
                                    << " vehicle " << c.vehicle << " r " << c.r);
    dpx::reset_weather(c.level);
    terrain(c.background);
    dpx::put16(Vehicle_Mode, c.vehicle ? 2 : 0);
    u32 start = dpx::wx_state_for_draw(c.r);
    wx_rng = start;
    EXPECT_EQ(weather_active(), c.kind != WK_CLEAR);
    EXPECT_EQ(wx.kind, c.kind);
    EXPECT_EQ(wx_background, c.background);
    // Weather without particles draws the kind (not from a vehicle) and the
    // lightning countdown, nothing more, so later battles are not shifted.
    if (c.kind == WK_CLEAR || c.kind == WK_CLOUDS) {
      EXPECT_EQ(wx_rng, xorshift_steps(start, c.vehicle ? 1 : 2));
    }
    // Chosen once: the next calls answer the same without drawing.
    u32 rng = wx_rng;
    EXPECT_EQ(weather_active(), c.kind != WK_CLEAR);
    EXPECT_EQ(wx_rng, rng);
  }
}

TEST_F(WeatherState, LevelZeroIsClearForTheRestOfTheBattle) {
  terrain(21);
  ASSERT_EQ(weather_active(), 1);
  weather_set_level(0);
  EXPECT_EQ(weather_active(), 0);
  EXPECT_EQ(wx.kind, WK_CLEAR);
  weather_set_level(1);
  EXPECT_EQ(weather_active(), 0);  // still this battle's choice
  weather_battle_end();
  EXPECT_EQ(weather_active(), 1);  // the next battle chooses again
}

// A run of battles: the kinds, the last generator state and a fingerprint
// of where the first drops and flakes fell.
std::vector<float> run_battles() {
  std::vector<float> seen;
  const int backgrounds[] = {1, 3, 4, 2, 27, 1, 3, 18, 21, 2};
  weather_canvas c = canvas();
  for (int b : backgrounds) {
    terrain(b);
    seen.push_back((float)weather_active());
    seen.push_back((float)wx.kind);
    for (int i = 0; i < 30; i++) weather_step(&c);
    seen.push_back(wx.drops ? drops[0].x : wx.flakes ? flakes[0].x : wx.rocks ? rocks[0].y : 0);
    weather_battle_end();
  }
  seen.push_back((float)wx_rng);
  return seen;
}

TEST_F(WeatherState, TheSameBattlesGiveTheSameWeather) {
  wx_rng = 0x2545F491u;
  std::vector<float> first = run_battles();
  wx_rng = 0x2545F491u;
  EXPECT_EQ(run_battles(), first);
  // The generator runs on across battles: they do not all look alike.
  std::vector<float> kinds;
  for (size_t i = 1; i + 1 < first.size(); i += 3) kinds.push_back(first[i]);
  EXPECT_GT(std::count(kinds.begin(), kinds.end(), (float)WK_CLEAR), 0);
  EXPECT_GT(std::count(kinds.begin(), kinds.end(), (float)WK_RAIN) +
                std::count(kinds.begin(), kinds.end(), (float)WK_STORM),
            0);
}

TEST_F(WeatherState, EachWeatherStartsWithItsParticles) {
  struct Case {
    const char* what;
    int background, level;
    double r;
    int per_layer[3];  // drops, flakes or rocks
    int motes;
  };
  const Case cases[] = {
      {"light rain", 1, 1, 0.5, {110, 70, 22}, 0},
      {"heavy rain", 1, 2, 0.4, {176, 112, 35}, 0},
      {"light storm", 1, 1, 0.9, {187, 119, 37}, 0},
      {"heavy storm", 3, 2, 0.9, {299, 190, 59}, 0},
      {"light snow", 4, 1, 0, {160, 105, 28}, 0},
      {"heavy snow", 5, 2, 0, {256, 164, 0}, 0},
      {"light debris", 18, 1, 0, {18, 8, 2}, 40},
      {"heavy debris at the Edge", 27, 2, 0, {28, 12, 3}, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dpx::reset_weather(c.level);
    terrain(c.background);
    wx_rng = dpx::wx_state_for_draw(c.r);
    ASSERT_EQ(weather_active(), 1);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < wx.drops; i++) counts[drops[i].layer]++;
    for (int i = 0; i < wx.flakes; i++) counts[flakes[i].layer]++;
    for (int i = 0; i < wx.rocks; i++) counts[rocks[i].layer]++;
    for (int l = 0; l < 3; l++) EXPECT_EQ(counts[l], c.per_layer[l]) << l;
    EXPECT_EQ(wx.motes, c.motes);
    EXPECT_EQ(wx.splashes, 0);
    // Drops start spread over the whole height, flakes too.
    for (int i = 0; i < wx.drops; i++) {
      ASSERT_GE(drops[i].y, -drops[i].length);
      ASSERT_LT(drops[i].y, drops[i].ground);
    }
    for (int i = 0; i < wx.motes; i++)
      ASSERT_LT(motes[i].y, c.background == 27 ? 150 : 120);
  }
}

TEST_F(WeatherState, TheLimitsHoldWhileTheWeatherRuns) {
  dpx::reset_weather(2);
  terrain(3);
  wx_rng = dpx::wx_state_for_draw(0.9);
  ASSERT_EQ(weather_active(), 1);
  ASSERT_EQ(wx.kind, WK_STORM);
  weather_canvas c = canvas(448, 240);
  int most_splashes = 0;
  for (int i = 0; i < 1800; i++) {
    weather_step(&c);
    ASSERT_EQ(wx.drops, 548);
    ASSERT_LE(wx.splashes, WX_MAX_SPLASHES);
    most_splashes = std::max(most_splashes, wx.splashes);
    for (int k = 0; k < wx.splashes; k++) ASSERT_NE(splashes[k].layer, 2) << "near drops never splash";
    ASSERT_LE(wx.path_count, WX_MAX_PATH);
    ASSERT_LE(wx.branch_count, WX_MAX_BRANCH);
    if (wx.path_count < 7) {
      ASSERT_EQ(wx.branch_count, 0);
    }
  }
  EXPECT_GT(most_splashes, 100);
  // Every far and middle drop lands at once: the splashes stop at 200.
  wx.splashes = 0;
  for (int k = 0; k < wx.drops; k++) drops[k].y = drops[k].ground;
  weather_step(&c);
  EXPECT_EQ(wx.splashes, WX_MAX_SPLASHES);
  EXPECT_EQ(wx.drops, 548);
}

TEST_F(WeatherState, StormsStrikeAtTheirIntervals) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    dpx::reset_weather(level);
    terrain(3);
    wx_rng = dpx::wx_state_for_draw(0.95);
    ASSERT_EQ(weather_active(), 1);
    ASSERT_EQ(wx.kind, WK_STORM);
    weather_canvas c = canvas();
    std::vector<float> strikes;
    float t = 0;
    for (int i = 0; i < 60 * 60; i++) {
      weather_step(&c);
      t += kDt;
      if (wx_since_flash == 0) strikes.push_back(t);
    }
    ASSERT_GE(strikes.size(), 8u);
    EXPECT_GE(strikes[0], 1.5f);
    EXPECT_LE(strikes[0], 4.0f + kDt);
    float lo = level == 2 ? 2.2f : 3.5f, hi = level == 2 ? 5.5f : 8.0f;
    for (size_t k = 1; k < strikes.size(); k++) {
      EXPECT_GE(strikes[k] - strikes[k - 1], lo - kDt);
      EXPECT_LE(strikes[k] - strikes[k - 1], hi + kDt);
    }
  }
}

TEST_F(WeatherState, AStrikeMakesAPathAClapAndAFlash) {
  terrain(3);
  wx_rng = dpx::wx_state_for_draw(0.95);
  ASSERT_EQ(weather_active(), 1);
  weather_canvas c = canvas();
  wx.countdown = 0.001f;
  weather_step(&c);
  EXPECT_EQ(wx_since_flash, 0.0f);
  EXPECT_EQ(wx.flash, 1.0f);
  ASSERT_GE(wx.path_count, 2);
  EXPECT_EQ(wx.path_y[0], -8.0f);
  for (int i = 1; i < wx.path_count; i++) {
    float dy = wx.path_y[i] - wx.path_y[i - 1];
    EXPECT_GE(dy, 5.0f);
    EXPECT_LT(dy, 11.0f);
    EXPECT_LT(wx.path_y[i], 94.0f);
  }
  EXPECT_EQ(wx.branch_count > 0, wx.path_count >= 7);
  ASSERT_GE(wx_pending, 0);
  bool near = wx.thunder_delay < 0.8f;
  EXPECT_EQ(wx_pending < 2, near);
  EXPECT_EQ(wx.thunder_volume, near ? 1.15f : 0.75f);
  // The flash curve over the following frames.
  const float flashes[] = {1, 1, 1, 0.25f, 0.25f, 0.25f, 0.85f, 0.85f, 0.85f, 0.85f};
  for (int i = 1; i < 10; i++) {
    weather_step(&c);
    EXPECT_NEAR(wx.flash, flashes[i], 1e-6) << i;
  }
  weather_step(&c);  // t = 0.167: decaying
  EXPECT_NEAR(wx.flash, 0.85f * std::exp(-(10 * kDt - 0.16f) / 0.18f), 1e-4);
}

TEST_F(WeatherState, TheChoiceIsLogged) {
  wx_log = 1;
  struct Case {
    int background;
    const char* line;
  };
  const Case cases[] = {
      {21, "weather: background 21 (Sothen): clouds\n"},
      {31, "weather: background 31 (Dara Zuraz): clear\n"},
      {32, "weather: background 32 (?): clear\n"},
  };
  for (const Case& c : cases) {
    weather_battle_end();
    terrain(c.background);
    testing::internal::CaptureStdout();
    weather_active();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
  }
  // Ilvanor after the flag is logged as its later self.
  weather_battle_end();
  terrain(4);
  dpx::put8(EventFlags + 0x13, 0x02);
  testing::internal::CaptureStdout();
  weather_active();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "weather: background 5 (Ilvanor (later)): snow\n");
  wx_log = 0;
}

}  // namespace
