// The battle's mist, action light and particles: the mist's band and blend
// and what it never touches, the light's brightness threshold, the glow's
// start and its respect for the windows, the popup bursts, the particle
// limit, the sparks' fall and the effects log.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/battle/memory_map.h"
#include "runtime/core/frame.h"
#include "tests/runtime/enhance/depth_fixture.h"

namespace {

using dpx::Frame;
using dpx::Picture;
using dpx::px;

class DepthEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&vdp, 0, sizeof vdp);
    dpx::palette();
    dpx::reset_weather(0);
    dpx::reset_depth(0, 0, 0);
    if (!depth_state.noise_built) depth_mist_build_noise();
  }
  void TearDown() override {
    vdp_view_x0 = 0;
    dpx::reset_depth(0, 1, 1);
  }
  // A frame of the given source size at scale 1, for calling the parts.
  static void frame(int w, int h, float mist, float fx) {
    df.w = df.ow = w;
    df.h = df.oh = h;
    df.e = 1;
    df.mist = mist;
    df.fx = fx;
    std::memset(layer, 0, sizeof layer);
    std::memset(pop_count, 0, sizeof pop_count);
    std::memset(pop_ysum, 0, sizeof pop_ysum);
  }
};

// ---- mist ------------------------------------------------------------------------

TEST_F(DepthEffects, TheMistBandLiesBetweenTheHorizonAndTheParty) {
  frame(320, 224, 0.68f, 0);
  depth_cam = {1, 1, 320, 224, 0, 0};
  depth_mist_tables();
  struct Row {
    int row, weight;
  };
  const Row rows[] = {{0, 0},     {19, 0},    {21, 0},    {70, 88},  {119, 174}, {120, 174},
                      {174, 174}, {175, 173}, {185, 80}, {195, 0}, {223, 0}};
  for (Row r : rows) EXPECT_EQ(mist_weight[r.row], r.weight) << r.row;
}

TEST_F(DepthEffects, TheMistBlendStartsAtANoiseSumOf162AndIsFullFrom415) {
  df.mist_rgb[0] = 200, df.mist_rgb[1] = 100, df.mist_rgb[2] = 0;
  struct Case {
    int n1, n2;
    int r, g, b;  // a pixel of (0, 100, 200) after the blend
  };
  const Case cases[] = {
      {80, 80, 0, 100, 200},     // e = 160
      {80, 82, 0, 100, 200},     // 161, rounded down to 160
      {81, 81, 1, 100, 198},     // 162: m = 2
      {207, 207, 198, 100, 1},   // 414: m = 254
      {208, 208, 199, 100, 0},   // 416: m = 255
      {255, 255, 199, 100, 0},   // 510: capped at 415
  };
  for (const Case& c : cases) {
    int r = 0, g = 100, b = 200;
    depth_mist_mix(r, g, b, c.n1, c.n2, 256);
    EXPECT_EQ(r, c.r) << c.n1 << "," << c.n2;
    EXPECT_EQ(g, c.g) << c.n1 << "," << c.n2;
    EXPECT_EQ(b, c.b) << c.n1 << "," << c.n2;
  }
}

TEST_F(DepthEffects, TheNoiseTextureHasNoSeamWhereItRepeats) {
  int inner = 0, across = 0;
  for (int y = 0; y < 256; y++) {
    for (int x = 0; x < 255; x++) {
      inner = std::max(inner, std::abs(noise[y][x + 1] - noise[y][x]));
      inner = std::max(inner, std::abs(noise[x + 1][y] - noise[x][y]));
    }
    across = std::max(across, std::abs(noise[y][0] - noise[y][255]));
    across = std::max(across, std::abs(noise[0][y] - noise[255][y]));
  }
  EXPECT_GT(inner, 0);
  EXPECT_LE(across, inner);
}

TEST_F(DepthEffects, MistCoversOnlyTheBackgroundAndTheEnemySide) {
  dpx::reset_depth(0, 2, 0);
  Frame f(320, 224);
  f.plane_b(0, 0, 320, 224, px(0, 2));
  f.plane_a(0, 100, 100, 180, px(1, 2), 0x100);          // enemy
  f.plane_a(100, 100, 200, 180, px(1, 4, true), 0x190);  // party
  f.window(200, 100, 320, 180, px(3, 6));
  vdp_view_x0 = -1;  // composed with the camera at rest
  Picture pic;
  ASSERT_EQ(dpx::compose(f, 1, &pic), 1);
  int misted_bg = 0, misted_enemy = 0;
  for (int y = 120; y < 176; y++) {
    for (int x = 0; x < 320; x++) {
      u32 c = pic.at(x, y);
      if (x < 100) misted_enemy += c != dpx::rgb_of(16 + 2);
      if (x >= 100 && x < 200) {
        ASSERT_EQ(c, dpx::rgb_of(16 + 4)) << x << "," << y;
      }
      if (x >= 200) {
        ASSERT_EQ(c, dpx::rgb_of(48 + 6)) << x << "," << y;
      }
    }
    for (int x = 0; x < 320; x++) misted_bg += pic.at(x, y - 60) != dpx::rgb_of(2);
  }
  EXPECT_GT(misted_enemy, 100);
  EXPECT_GT(misted_bg, 100);
  // Above line 20 there is none.
  for (int x = 0; x < 320; x++) ASSERT_EQ(pic.at(x, 10), dpx::rgb_of(2));
}

// ---- light -----------------------------------------------------------------------

TEST_F(DepthEffects, OnlyBrightSpritePixelsGiveLight) {
  struct Case {
    int brightest;
    float weight;
  };
  const Case cases[] = {{169, 0}, {170, (20 / 105.0f) * (20 / 105.0f)}, {255, 1}};
  for (const Case& c : cases) {
    frame(64, 64, 0, 1);
    depth_state.energy = 0;
    depth_palette[5] = 0xFF000000u | (u32)c.brightest << 8 | 40;
    layer[LY_SPRITE][20][30] = px(0, 5);
    depth_light_gather();
    EXPECT_NEAR(depth_state.energy, 0.3f * c.weight, 1e-6) << c.brightest;
  }
}

TEST_F(DepthEffects, TheGlowStartsAboveEnergy40AndSparesTheFront) {
  frame(320, 224, 0, 1);
  df.out = nullptr;
  depth_cam = {1, 1, 320, 224, 0, 0};
  depth_state.light_x = 160;
  depth_state.light_y = 100;
  depth_state.light_rgb[0] = depth_state.light_rgb[1] = depth_state.light_rgb[2] = 0;
  layer[LY_FRONT][100][170] = px(3, 1);
  std::vector<u32> out(320 * 224);
  df.out = out.data();
  df.stride = 320;
  auto glow_at = [&](float energy, int x, int y) {
    std::fill(out.begin(), out.end(), 0xFF000000u);
    depth_state.energy = energy;
    depth_light_glow();
    return out[(size_t)y * 320 + (size_t)x] & 0xFFFFFF;
  };
  EXPECT_EQ(glow_at(40, 160, 100), 0u);
  u32 weak = glow_at(60, 160, 100);
  EXPECT_NE(weak, 0u);
  u32 full = glow_at(200, 160, 100);
  EXPECT_EQ(glow_at(500, 160, 100), full);
  // A dark light colour glows white: equal channels.
  EXPECT_EQ(full >> 16, (full >> 8) & 0xFF);
  EXPECT_EQ(full >> 16, full & 0xFF);
  EXPECT_GT(full >> 16, weak >> 16);
  EXPECT_EQ(glow_at(500, 170, 100), 0u);  // the front pixel
}

// ---- popups and particles ----------------------------------------------------------

void popup(int x0, int x1, int y, int per_column) {
  for (int x = x0; x < x1; x++) {
    pop_count[x] = per_column;
    pop_ysum[x] = (u64)(y * per_column);
  }
}

int flashes() {
  int n = 0;
  for (int i = 0; i < depth_state.part_count; i++) n += parts[i].kind == PK_FLASH;
  return n;
}

TEST_F(DepthEffects, PopupRunsBecomeBursts) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 3>> runs;  // first column, end column, pixels per column
    int bursts;
  };
  const Case cases[] = {
      {"one popup", {{100, 110, 3}}, 1},
      {"two 8 columns apart", {{100, 110, 3}, {118, 128, 3}}, 1},
      {"two 9 columns apart", {{100, 110, 3}, {119, 129, 3}}, 2},
      {"23 pixels", {{100, 123, 1}}, 0},
      {"24 pixels", {{100, 124, 1}}, 1},
      {"nine popups", {{0, 10, 3}, {30, 40, 3}, {60, 70, 3}, {90, 100, 3}, {120, 130, 3},
                       {150, 160, 3}, {180, 190, 3}, {210, 220, 3}, {240, 250, 3}}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame(320, 224, 0, 1);
    depth_state.part_count = depth_state.known_count = 0;
    for (const auto& r : c.runs) popup(r[0], r[1], 60, r[2]);
    depth_particles_update();
    EXPECT_EQ(flashes(), c.bursts);
    EXPECT_EQ(depth_state.part_count, c.bursts * 23);  // a flash and 22 sparks each at full fx
  }
}

TEST_F(DepthEffects, APopupBurstsOnceUnlessItMoves14Pixels) {
  frame(320, 224, 0, 1);
  depth_state.part_count = depth_state.known_count = 0;
  struct Step {
    int x, y;
    int new_bursts;
  };
  const Step steps[] = {{100, 60, 1}, {100, 60, 0}, {113, 73, 0}, {127, 73, 1}, {127, 87, 1}};
  for (const Step& s : steps) {
    std::memset(pop_count, 0, sizeof pop_count);
    popup(s.x, s.x + 10, s.y, 3);  // centre column x + 4.5
    int before = flashes();
    depth_particles_update();
    EXPECT_EQ(flashes() - before, s.new_bursts) << s.x << "," << s.y;
  }
  // A frame without popups forgets them: the same place bursts again.
  std::memset(pop_count, 0, sizeof pop_count);
  depth_particles_update();
  popup(127, 137, 87, 3);
  int before = flashes();
  depth_particles_update();
  EXPECT_EQ(flashes() - before, 1);
}

TEST_F(DepthEffects, AFullParticleStoreTakesNoMoreButDrawsTheSameRandomNumbers) {
  frame(320, 224, 0, 1);
  depth_state.known_count = 0;
  depth_state.part_count = DP_MAX_PARTS;
  for (int i = 0; i < DP_MAX_PARTS; i++) parts[i] = {0, 0, 0, 0, 10, 10, 1, 0, 0, 0, PK_GLINT};
  popup(100, 110, 60, 3);
  u32 rng = depth_state.rng;
  depth_particles_update();
  EXPECT_EQ(depth_state.part_count, DP_MAX_PARTS);
  EXPECT_EQ(flashes(), 0);
  depth_state.rng = rng;
  for (int i = 0; i < 4 * 22; i++) depth_rand();
  u32 after_sparks = depth_state.rng;
  depth_state.rng = rng;
  depth_state.known_count = 0;
  depth_state.part_count = 0;
  depth_particles_update();
  EXPECT_EQ(depth_state.rng, after_sparks);
}

TEST_F(DepthEffects, SparksFallAndSlowDownEmbersDrift) {
  frame(320, 224, 0, 1);
  depth_state.known_count = 0;
  depth_state.part_count = 3;
  parts[0] = {50, 50, 10, 100, 0.3f, 0.3f, 1, 255, 245, 190, PK_SPARK};
  parts[1] = {60, 60, 0, 0, 0.01f, 0.18f, 30, 255, 236, 200, PK_FLASH};  // its last frame
  parts[2] = {70, 70, 0, 0, 0.2f, 0.2f, 1, 200, 200, 200, PK_GLINT};
  depth_particles_update();
  ASSERT_EQ(depth_state.part_count, 2);  // the flash is gone, the others keep their order
  EXPECT_EQ(parts[0].kind, PK_SPARK);
  EXPECT_NEAR(parts[0].y, 50 + 100 * DP_DT, 1e-4);
  EXPECT_NEAR(parts[0].x, 50 + 10 * DP_DT, 1e-4);
  EXPECT_NEAR(parts[0].vy, 105.3404541f, 1e-4);
  EXPECT_NEAR(parts[0].vx, 9.6f, 1e-5);
  EXPECT_NEAR(parts[0].life, 0.3f - DP_DT, 1e-6);
  EXPECT_EQ(parts[1].kind, PK_GLINT);
  EXPECT_EQ(parts[1].x, 70);
}

TEST_F(DepthEffects, EffectsOffNeitherMovesNorShowsParticles) {
  frame(320, 224, 0, 0.005f);
  depth_state.known_count = 0;
  depth_state.part_count = 1;
  parts[0] = {50, 50, 10, 100, 0.3f, 0.3f, 1, 255, 245, 190, PK_SPARK};
  popup(100, 110, 60, 3);
  depth_particles_update();
  EXPECT_EQ(depth_state.part_count, 1);
  EXPECT_EQ(parts[0].y, 50);
}

TEST_F(DepthEffects, TheLogFollowsActionAndHitChanges) {
  frame(320, 224, 0, 1);
  depth_state.fx_log = 1;
  depth_state.t = 3.25f;
  frame_logical = 1234;
  dpx::put16(Battle_Actor, 6);
  dpx::put16(Battle_Target, 2);
  dpx::put16(Battle_ActionCommand, 0x0211);
  dpx::put16(Battle_Routine, 0x0E);
  df.act_count = 4;
  df.act_sx = 400;
  df.act_sy = 200;
  struct Case {
    int busy, prev_busy, popups, prev_popups;
    const char* line;
  };
  const Case cases[] = {
      {0, 0, 0, 0, ""},
      {1, 1, 30, 12, ""},
      {1, 0, 0, 0,
       "fx t=3.25 L1234 ACT+  actor 0006 target 0002 command 0211 routine 000E act 4 at (100,50) "
       "popups 0\n"},
      {1, 1, 30, 0,
       "fx t=3.25 L1234 HIT+  actor 0006 target 0002 command 0211 routine 000E act 4 at (100,50) "
       "popups 30\n"},
      {0, 1, 0, 5,
       "fx t=3.25 L1234 ACT- HIT-  actor 0006 target 0002 command 0211 routine 000E act 4 at "
       "(100,50) popups 0\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    depth_fx_log(c.busy, c.prev_busy, c.popups, c.prev_popups);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
  }
  depth_state.fx_log = 0;
}

}  // namespace
