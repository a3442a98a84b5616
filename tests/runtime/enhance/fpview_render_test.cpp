// The first-person view rendering a synthetic room: compared with the
// expected picture, and checked for its geometry (horizon, wall spans, what
// hides what), the chunk copy kept under a window, the game's windows laid
// over the view and the battle over the last view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/core/bus.h"
#include "tests/kit/cart.h"
#include "tests/runtime/enhance/fpview_fixture.h"

namespace {

using fx::put16;
using fx::put32;
using fx::put8;

constexpr int kW = 96, kH = 64;  // the game picture the tests compose

// ---- the expected picture, as a binary PPM ------------------------------------

bool ppm_write(const std::string& path, const std::vector<u32>& px, int w, int h) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  for (u32 c : px) {
    const u8 rgb[3] = {(u8)(c >> 16), (u8)(c >> 8), (u8)c};
    std::fwrite(rgb, 1, 3, f);
  }
  return std::fclose(f) == 0;
}

bool ppm_read(const std::string& path, std::vector<u32>* px, int* w, int* h) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  int max = 0;
  bool ok = std::fscanf(f, "P6 %d %d %d", w, h, &max) == 3 && max == 255 && std::fgetc(f) == '\n';
  px->assign((size_t)(ok ? *w * *h : 0), 0);
  for (u32& c : *px) {
    u8 rgb[3];
    if (std::fread(rgb, 1, 3, f) != 3) ok = false;
    c = 0xFF000000u | (u32)rgb[0] << 16 | (u32)rgb[1] << 8 | rgb[2];
  }
  std::fclose(f);
  return ok;
}

// Compares a picture with tests/data/enhance/<name>.ppm (written instead
// with ORBT_UPDATE_GOLDEN=1); a mismatch leaves <name>_actual.ppm.
void expect_picture(const std::string& name, const std::vector<u32>& px, int w, int h) {
  std::string golden = std::string(ORBT_TEST_DATA) + "/enhance/" + name + ".ppm";
  const char* update = std::getenv("ORBT_UPDATE_GOLDEN");
  if (update && update[0] == '1') {
    ASSERT_TRUE(ppm_write(golden, px, w, h)) << golden;
    return;
  }
  std::vector<u32> want;
  int gw = 0, gh = 0;
  bool read = ppm_read(golden, &want, &gw, &gh);
  int diffs = 0, first = -1;
  if (read && gw == w && gh == h)
    for (int i = 0; i < w * h; i++)
      if ((want[(size_t)i] & 0xFFFFFF) != (px[(size_t)i] & 0xFFFFFF) && !diffs++) first = i;
  if (read && gw == w && gh == h && diffs == 0) return;
  ppm_write(name + "_actual.ppm", px, w, h);
  ASSERT_TRUE(read) << "no picture " << golden << "; the one drawn is in " << name << "_actual.ppm";
  ADD_FAILURE() << diffs << " pixels differ from " << golden << ", the first at (" << first % w
                << ", " << first / w << ")";
}

// ---- the room ------------------------------------------------------------------

constexpr u16 kPersonTiles = 0x40, kSignTile = 0x48;
const u32 kPerson = fx::slot_addr(12), kSign = fx::slot_addr(13);

// A person (slot 12) whose animation shows palette line 0 from the front,
// 1 from the back and 2 from the sides; a sign fixed on the pillar
// (slot 13).
void put_people(kit::FakeCart& cart) {
  cart.longs(0x1000, {0x1100, 0x1110, 0x1120, 0x1120});
  cart.b(0x1100, {0x01, 0x08}).longs(0x1102, {0x2000});
  cart.b(0x1110, {0x01, 0x08}).longs(0x1112, {0x2100});
  cart.b(0x1120, {0x01, 0x08}).longs(0x1122, {0x2200});
  for (u16 pal = 0; pal < 3; pal++)
    cart.b(0x2000 + 0x100 * pal,
           {0x00, 0x00, 0x00, 0x07, (u8)(pal << 5), kPersonTiles, 0x00, 0x00});
  cart.b(0x2300, {0x00, 0x00, 0x14, 0x00, 0x00, kSignTile, 0x00, 0x00});
  for (u16 t = 0; t < 8; t++)
    fpx::pattern(kPersonTiles + t, [](int x, int y) { return x == 0 || x == 7 || y == 7 ? 9 : 8; });
  fpx::pattern(kSignTile, [](int x, int y) { return (x + y) % 3 ? 11 : 12; });

  fx::place(12, 16 * 8, 16 * 4 - 16, 0x0010, 0, 12);  // feet in cell (8, 4), facing the camera
  put32(kPerson + FieldObj_AnimTable, 0x1000);
  put32(kPerson + FieldObj_Mapping, 0x2200);
  put16(kPerson + FieldObj_SpriteX, 16 * 8 + 128);
  put16(kPerson + FieldObj_SpriteY, 16 * 4 - 16 + 128);

  fx::place(13, 192, 64, 0x0080);  // feet in the pillar's cell (12, 5)
  put32(kSign + FieldObj_Mapping, 0x2300);
  put16(kSign + FieldObj_SpriteX, 192 + 128);
  put16(kSign + FieldObj_SpriteY, 64 + 128);
}

fx::FieldMap room() {
  fx::FieldMap m = fx::FieldMap::parse({
      "################",
      "################",
      "##....####....##",
      "#..............#",
      "#..............#",
      "#...........#..#",
      "#..............#",
      "#..............#",
      "#..............#",
      "################",
      "################",
      "################",
  });
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 16; x++) m.set_tiles(x, y, m.code(x, y) ? fpx::T_WALL : fpx::T_FLOOR);
  for (int x = 0; x < 16; x++) m.set_tiles(x, 8 + 1, fpx::T_FACE);  // the south wall's face
  m.set_tiles(12, 5, fpx::T_FACE);                                    // the pillar
  for (int y = 6; y <= 7; y++) m.set_tiles(9, y, 0x8000 | fpx::T_TREE);  // a tree
  return m;
}

class FpRender : public ::testing::Test {
 protected:
  void SetUp() override {
    cart.attach();
    fpx::setup_field();
    fx::install(room());
    fpx::leader(2, 5, 8);  // looking east along row 5
    put_people(cart);
  }
  void TearDown() override {
    fp_forget();
    bus_init(nullptr, 0);
  }
  kit::FakeCart cart{0x10000};
};

TEST_F(FpRender, TheRoomAsExpected) {
  fpx::Picture p(kW, kH, 1);
  ASSERT_TRUE(p.compose());
  expect_picture("fpview_room", p.out, kW, kH);
  // The person stands between the camera and the pillar, its front shown.
  EXPECT_EQ(fp_billboard_count, 1);
  EXPECT_EQ(fp_decal_count, 1);
}

TEST_F(FpRender, TheHorizonAndTheWallsSpans) {
  fpx::Picture p(kW, kH, 1);
  ASSERT_TRUE(p.compose());
  const float horizon = kH / 2.0f, focal = kW / 2.0f / FP_TAN_HALF_FOV;
  // Above the horizon the dark background brightens downwards; the horizon
  // row itself is the darkest floor colour.
  const int x = kW / 2;
  for (int y = 0; y <= 22; y++) {
    u32 v = 10 + (u32)(10.0f * (float)y / horizon);
    EXPECT_EQ(p.at(x, y), 0xFF000000u | v << 16 | (v - 2) << 8 | (v + 4)) << y;
  }
  // Straight ahead the pillar's face is 9.5 cells away.
  const float d = 9.5f;
  const float top = horizon - focal * 1.1f / d, foot = horizon + focal * 0.9f / d;
  const int first = (int)std::ceil(top - 0.5f), last = (int)std::ceil(foot - 0.5f) - 1;
  EXPECT_EQ(fp_zpix[(first - 1) * kW + x], FP_FAR);
  for (int y = first; y <= last; y++) EXPECT_FLOAT_EQ(fp_zpix[y * kW + x], d) << y;
  EXPECT_EQ(fp_zpix[(last + 1) * kW + x], FP_FAR);
}

TEST_F(FpRender, APersonIsHiddenByANearerWallButNotByTheFloor) {
  // The camera at (6.5, 5.5), 5.5 cells before the pillar; the person
  // moves behind the pillar, to cell (13, 5). (The room is 16 cells wide
  // and wraps: everything is seen where it is nearest.)
  fpx::leader(6, 5, 8);
  fx::place(12, 16 * 13, 16 * 5 - 16, 0x0010, 0, 12);
  put32(kPerson + FieldObj_AnimTable, 0x1000);
  put32(kPerson + FieldObj_Mapping, 0x2200);
  put16(kPerson + FieldObj_SpriteX, 16 * 13 + 128);
  put16(kPerson + FieldObj_SpriteY, 16 * 5 - 16 + 128);
  fpx::Picture p(kW, kH, 1);
  ASSERT_TRUE(p.compose());
  ASSERT_EQ(fp_billboard_count, 1);
  int picked = 0;
  for (int i = 0; i < kW * kH; i++) picked += fp_opick[i] == 13;
  EXPECT_EQ(picked, 0);
  // Moved beside the pillar, it shows.
  put16(kPerson + FieldObj_PosY, 16 * 6 - 16);
  put16(kPerson + FieldObj_SpriteY, 16 * 6 - 16 + 128);
  ASSERT_TRUE(p.compose());
  for (int i = 0; i < kW * kH; i++) picked += fp_opick[i] == 13;
  EXPECT_GT(picked, 0);
}

TEST_F(FpRender, OffItsMapsTheViewDrawsNothing) {
  put16(Field_MapNumber, 153);
  fpx::Picture p(kW, kH, 1);
  fpv.overlay_shown = 1;
  EXPECT_FALSE(p.compose());
  EXPECT_EQ(fpv.drawn, 0);
  EXPECT_EQ(fpv.overlay_shown, 0);
  int x, y, slot;
  EXPECT_EQ(fpview_pick(kW, kH, &x, &y, &slot, 10, 50), 0);
}

TEST_F(FpRender, UnderAWindowTheViewKeepsItsChunkCopy) {
  fpx::Picture before(kW, kH, 1), after(kW, kH, 1);
  ASSERT_TRUE(before.compose());
  put16(Window_BackupNext, 0x6200);
  for (u32 i = 0; i < 0x2000; i++) put8(Map_ChunkDefs + i, i * 7);
  ASSERT_TRUE(after.compose());
  EXPECT_EQ(before.out, after.out);
}

TEST_F(FpRender, TheImageIsScaledUpToTheOutput) {
  fpx::Picture one(kW, kH, 1), two(kW, kH, 2), three(kW, kH, 3);
  ASSERT_TRUE(one.compose());
  fp_forget();
  ASSERT_TRUE(two.compose());
  EXPECT_EQ(fpv.img_w, 2 * kW);
  fp_forget();
  ASSERT_TRUE(three.compose());
  EXPECT_EQ(fpv.img_w, 2 * kW);  // at most twice the picture
  // Scale 3 shows the scale-2 image: output pixel x is image pixel 2x / 3.
  for (int y = 0; y < 3 * kH; y += 5)
    for (int x = 0; x < 3 * kW; x += 7)
      ASSERT_EQ(three.at(x, y), two.at(x * 2 / 3, y * 2 / 3)) << x << "," << y;
}

TEST_F(FpRender, TheCameraTurnsSmoothlyButSnapsOnANewMap) {
  fpx::Picture p(kW, kH, 1);
  ASSERT_TRUE(p.compose());
  EXPECT_FLOAT_EQ(fpv.dir_x, 1.0f);
  put16(fx::slot_addr(0) + FieldObj_AnimOffset, 0);  // the leader turns to face down
  ASSERT_TRUE(p.compose());
  EXPECT_NEAR(std::atan2(fpv.dir_y, fpv.dir_x), 0.22f * 3.14159265f / 2, 1e-5);
  ASSERT_TRUE(p.compose());
  EXPECT_NEAR(std::atan2(fpv.dir_y, fpv.dir_x), (0.22f + 0.78f * 0.22f) * 3.14159265f / 2, 1e-5);
  put16(Field_MapNumber, fpx::kMap + 1);
  ASSERT_TRUE(p.compose());
  EXPECT_NEAR(std::atan2(fpv.dir_y, fpv.dir_x), 3.14159265f / 2, 1e-6);
}

// ---- the game's own pixels over the view ------------------------------------------

// Plane A showing the map as the game draws it: the room is as big as the
// plane, so the plane shows all of it.
void plane_shows_map(const fx::FieldMap& m) {
  for (int r = 0; r < 32; r++)
    for (int c = 0; c < 64; c++) {
      int q = (r % 2) * 2 + c % 2;
      u16 word = (u16)(m.tile((c / 2) % m.width(), (r / 2) % m.height(), q) & 0xBFFF);
      vdp.vram[fpx::kPlaneA + (r * 64 + c) * 2] = (u8)(word >> 8);
      vdp.vram[fpx::kPlaneA + (r * 64 + c) * 2 + 1] = (u8)word;
    }
}

void plane_cell(int c, int r, u16 entry) {
  vdp.vram[fpx::kPlaneA + (r * 64 + c) * 2] = (u8)(entry >> 8);
  vdp.vram[fpx::kPlaneA + (r * 64 + c) * 2 + 1] = (u8)entry;
}

TEST_F(FpRender, TheGamesWindowsAndTextShowOverTheView) {
  fx::FieldMap big(32, 16);  // 512 x 256 pixels, the plane's size
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 32; x++) big.set_tiles(x, y, fpx::T_FLOOR);
  fx::install(big);
  plane_shows_map(big);
  // A window: cells (2-5, 1-2) of other tiles, one of them a text tile; a
  // lone changed cell at (8, 5) the map does not explain, without text.
  for (int r = 1; r <= 2; r++)
    for (int c = 2; c <= 5; c++) plane_cell(c, r, 0x0100);
  plane_cell(3, 2, fpx::T_TEXT);
  plane_cell(8, 5, 0x0101);
  fpx::Picture p(kW, kH, 2);
  p.lines[40].win_flag[70] = 1;  // a pixel of the window plane
  p.pixels[40 * 448 + 70] = 0xFF00FF00u;
  ASSERT_TRUE(p.compose());
  EXPECT_EQ(fpv.overlay_shown, 1);
  auto shown = [&](int x, int y) {
    return p.at(2 * x, 2 * y) == p.pixels[(size_t)(y * 448 + x)] &&
           p.at(2 * x + 1, 2 * y + 1) == p.pixels[(size_t)(y * 448 + x)];
  };
  EXPECT_TRUE(shown(16, 8));   // the window's cell (2, 1)
  EXPECT_TRUE(shown(47, 23));  // its cell (5, 2)
  EXPECT_FALSE(shown(48, 23));
  EXPECT_FALSE(shown(64, 40));  // the lone cell
  EXPECT_TRUE(shown(70, 40));   // the window plane
  // While the game's pixels are over the view the d-pad is not turned.
  fpx::leader(2, 5, 8);
  EXPECT_EQ(fpview_remap_pad(0x01), 0x01);
  // Gone again: the d-pad turns.
  for (int r = 1; r <= 2; r++)
    for (int c = 2; c <= 5; c++) plane_cell(c, r, fpx::T_FLOOR);
  p.lines[40].win_flag[70] = 0;
  ASSERT_TRUE(p.compose());
  EXPECT_EQ(fpv.overlay_shown, 0);
  EXPECT_EQ(fpview_remap_pad(0x01), 0x08);
}

TEST_F(FpRender, ABattleShowsOverTheLastView) {
  fpx::Picture field(kW, kH, 1);
  ASSERT_TRUE(field.compose());
  put16(Game_Mode, 0x14);
  EXPECT_EQ(fpview_in_battle(), 1);
  fpx::Picture battle(kW, kH, 2);
  // Which game pixels belong to the battle (0x80 is a pixel's priority bit;
  // tiles 0x180-0x27F on plane A are the enemies' backdrop art).
  struct Case {
    u8 spr, a, b;
    u16 a_entry;
    bool battle;
  } cases[] = {
      {0x81, 0, 0x85, 0, true},        // a sprite with priority
      {0, 0x83, 0x85, 0x0100, true},   // plane A with priority
      {0, 0x83, 0, 0x0200, false},     // ... of the enemies' art
      {0, 0x03, 0, 0x0100, true},      // plane A over a low plane B
      {0, 0x03, 0x85, 0x0100, false},  // ... under a high plane B
      {0, 0, 0x05, 0, false},          // plane B alone
      {0x01, 0, 0x05, 0, true},        // a sprite over a low plane B
      {0x01, 0x03, 0x85, 0x0100, false},
      {0, 0x03, 0, 0x0280, true},  // tile 0x280, past the art
  };
  for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++) {
    frame_line& l = battle.lines[10];
    l.spr_pixel[i] = cases[i].spr;
    l.a_pixel[i] = cases[i].a;
    l.b_pixel[i] = cases[i].b;
    l.a_entry[i] = cases[i].a_entry;
    battle.pixels[10 * 448 + i] = 0xFF0000FFu + (u32)i;
  }
  ASSERT_TRUE(battle.compose());
  EXPECT_EQ(fpv.drawn, 0);
  EXPECT_EQ(fpv.overlay_shown, 1);
  for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++) {
    u32 want = cases[i].battle ? 0xFF0000FFu + (u32)i : field.at(i, 10);
    EXPECT_EQ(battle.at(2 * i, 20), want) << i;
    EXPECT_EQ(battle.at(2 * i + 1, 21), want) << i;
  }
  // The last view stretched over the whole output.
  EXPECT_EQ(battle.at(2 * 50 + 1, 2 * 40 + 1), field.at(50, 40));
  int x, y, slot;
  EXPECT_EQ(fpview_pick(kW, kH, &x, &y, &slot, 50, 50), 0);
  float fx_, fy_;
  EXPECT_FALSE(fpview_project(kW, kH, &fx_, &fy_, 100, 100));
  // Back in the field the view is drawn again.
  put16(Game_Mode, 0x0C);
  EXPECT_EQ(fpview_in_battle(), 0);
  ASSERT_TRUE(field.compose());
  EXPECT_EQ(fpv.drawn, 1);
}

}  // namespace
