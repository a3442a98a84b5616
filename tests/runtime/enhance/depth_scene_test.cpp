// A headless battle: a synthetic cartridge whose fixed battle is fought on
// the beach, a running battle in RAM, and a VDP holding the background, an
// enemy, the party, a popup, a battle window and effect sprites, rendered
// line by line as the frame loop does and presented as the host does, with
// battle depth on (a heavy storm included) and off; both pictures are
// compared with their expected digests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/battle/memory_map.h"
#include "tests/kit/cart.h"
#include "tests/runtime/enhance/depth_fixture.h"

namespace {

using dpx::Picture;

constexpr u32 kPlaneA = 0xC000, kPlaneB = 0xE000, kSprites = 0xF800, kHScroll = 0xFC00;
constexpr int kFormation = 9;

void pattern(u16 tile, int (*pixel)(int x, int y)) {
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x += 2)
      vdp.vram[tile * 32 + y * 4 + x / 2] = (u8)(pixel(x, y) << 4 | pixel(x + 1, y));
}

void name(u32 table, int x, int y, u16 entry) {
  u32 a = table + (u32)(y * 64 + x) * 2;
  vdp.vram[a] = (u8)(entry >> 8);
  vdp.vram[a + 1] = (u8)entry;
}

// A sprite as the game leaves it in the table (and the VDP in its cache).
void sprite(int n, int x, int y, int w_cells, int h_cells, int link, u16 attr) {
  const u8 b[8] = {(u8)((y + 128) >> 8),
                   (u8)(y + 128),
                   (u8)((w_cells - 1) << 2 | (h_cells - 1)),
                   (u8)link,
                   (u8)(attr >> 8),
                   (u8)attr,
                   (u8)((x + 128) >> 8),
                   (u8)(x + 128)};
  for (int i = 0; i < 8; i++) {
    vdp.vram[kSprites + 8 * (u32)n + (u32)i] = b[i];
    vdp.sat_cache[8 * n + i] = b[i];
  }
}

enum : u16 {
  T_SKY = 1, T_GROUND = 2, T_ROCK = 3,
  T_SPARK = 0x40,  // 16 patterns of a bright diamond
  T_ENEMY = 0x100, T_PARTY = 0x190, T_DIGIT = 0x300, T_TEXT = 0x680, T_FRAME = 0x6E9,
};

void build_vdp() {
  vdp.reg[1] = 0x44;
  vdp.reg[2] = kPlaneA >> 10;
  vdp.reg[4] = kPlaneB >> 13;
  vdp.reg[5] = kSprites >> 9;
  vdp.reg[7] = 0x00;
  vdp.reg[12] = 0x81;
  vdp.reg[13] = kHScroll >> 10;
  vdp.reg[16] = 0x01;
  dpx::palette();
  pattern(T_SKY, [](int x, int y) { return 1 + (x + y) / 4; });
  pattern(T_GROUND, [](int x, int y) { return ((x / 2 + y / 2) & 1) ? 5 : 6; });
  pattern(T_ROCK, [](int x, int y) { return x == 0 || y == 7 ? 8 : 7; });
  pattern(T_ENEMY, [](int x, int y) { return x == 0 || y == 0 ? 9 : 10; });
  pattern(T_PARTY, [](int x, int y) { return (x + y) % 7 == 0 ? 12 : 11; });
  pattern(T_DIGIT, [](int x, int y) { return x < 6 && (y == 0 || y == 3 || x < 2) ? 13 : 0; });
  pattern(T_TEXT, [](int x, int y) { return x > 1 && x < 6 && y > 1 && y < 6 ? 14 : 1; });
  pattern(T_FRAME, [](int, int) { return 1; });
  for (u16 t = 0; t < 16; t++) {
    pattern((u16)(T_SPARK + t), [](int x, int y) {
      int d = std::abs(2 * x - 7) + std::abs(2 * y - 7);
      return d < 6 ? 15 : d < 9 ? 14 : 0;
    });
  }
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 64; x++)
      name(kPlaneB, x, y, y < 6 ? T_SKY : (x * 7 + y * 3) % 11 == 0 ? T_ROCK : T_GROUND);
  for (int y = 5; y < 13; y++)
    for (int x = 15; x < 25; x++) name(kPlaneA, x, y, 1 << 13 | T_ENEMY);
  name(kPlaneA, 19, 9, 0x8000 | 2 << 13 | T_DIGIT);
  name(kPlaneA, 20, 9, 0x8000 | 2 << 13 | T_DIGIT);
  name(kPlaneA, 21, 9, 0x8000 | 2 << 13 | T_DIGIT);
  for (int y = 19; y < 25; y++)
    for (int x = 6; x < 34; x++) name(kPlaneA, x, y, 0x8000 | 3 << 13 | T_PARTY);
  for (int y = 25; y < 28; y++)
    for (int x = 0; x < 40; x++)
      name(kPlaneA, x, y, 0x8000 | 3 << 13 | (y == 26 && x > 1 && x < 38 ? T_TEXT : T_FRAME));
  sprite(0, 150, 60, 4, 4, 1, 2 << 13 | T_SPARK);
  sprite(1, 186, 70, 2, 2, 2, 2 << 13 | T_SPARK);
  sprite(2, 40, 30, 1, 1, 3, 0x8000 | 2 << 13 | T_SPARK);
  sprite(3, 260, 140, 2, 2, 0, 2 << 13 | T_SPARK);  // an effect over the party
}

void render() {
  vdp_view_x0 = 0;
  vdp_view_w = 320;
  for (int y = 0; y < 224; y++) {
    vdp_render_line(y, &frame_lines[y]);
    vdp_compose_line(&frame_lines[y], frame_pixels[y], 320);
  }
}

class DepthScene : public ::testing::Test {
 protected:
  kit::FakeCart cart{0x8000};
  void SetUp() override {
    cart.b(Battle_BgByBattleTbl + kFormation, {1});  // the beach
    cart.attach();
    dpx::put16(Game_Mode, 0x14);
    dpx::put8(Field_BattleRequest, kFormation);
    build_vdp();
  }
  void TearDown() override {
    dpx::reset_weather(1);
    dpx::reset_depth(0, 1, 1);
  }
};

TEST_F(DepthScene, ABattleWithDepthOnAndOff) {
  // Off: nothing composed, the console's own picture is shown.
  dpx::reset_depth(0, 0, 0);
  dpx::reset_weather(0);
  dpx::put16(Game_Mode, 0x14);
  render();
  Picture pic;
  pic.w = 640, pic.h = 448, pic.stride = 640;
  pic.px.assign((size_t)DP_OUT_W * DP_OUT_H, 0x12345678);
  EXPECT_EQ(depth_compose(frame_lines, 320, 224, pic.px.data(), 640, 2), 0);
  for (u32 c : pic.px) ASSERT_EQ(c, 0x12345678u);
  Picture console;
  console.w = console.stride = 320;
  console.h = 224;
  for (int y = 0; y < 224; y++) console.px.insert(console.px.end(), frame_pixels[y], frame_pixels[y] + 320);
  dpx::expect_picture("scene_depth_off", console);

  // On, everything strong, in a heavy storm whose lightning struck 12
  // frames before the picture is taken.
  dpx::reset_depth(2, 2, 2);
  dpx::reset_weather(2);
  dpx::put16(Game_Mode, 0x14);
  wx_rng = dpx::wx_state_for_draw(0.7);
  ASSERT_EQ(weather_active(), 1);
  ASSERT_EQ(wx_background, 1);
  ASSERT_EQ(wx.kind, WK_STORM);
  wx.countdown = 78 * DP_DT - 0.001f;
  for (int frame = 0; frame < 90; frame++) {
    render();
    ASSERT_EQ(dpx::compose(frame_lines, 320, 224, 2, &pic), 1) << frame;
  }
  EXPECT_NEAR(wx_since_flash, 12 * DP_DT, 1e-4);
  EXPECT_EQ(wx.fade, 1.0f);
  dpx::expect_picture("scene_depth_on", pic);
}

}  // namespace
