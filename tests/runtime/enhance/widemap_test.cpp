// The wider field map on synthetic field screens: planes streamed from a
// layout as the game streams them, then the margins beyond the 320-pixel
// picture answered by the margin hook and drawn by the line renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/widemap.h"
#include "runtime/enhance/widemap_internal.h"
#include "tests/runtime/enhance/field_fixture.h"

namespace {

constexpr u32 kPlaneA = 0xC000, kPlaneB = 0xE000, kHScroll = 0xFC00;

void vram_word(u32 addr, u16 v) {
  vdp.vram[addr & 0xFFFF] = (u8)(v >> 8);
  vdp.vram[(addr + 1) & 0xFFFF] = (u8)v;
}

// A map whose every 8-pixel tile has its own tile word (numbers below the
// window tiles, both palette bits used).
fx::FieldMap numbered(int cells_w, int cells_h, int salt) {
  fx::FieldMap m(cells_w, cells_h);
  for (int y = 0; y < cells_h; y++)
    for (int x = 0; x < cells_w; x++)
      for (int q = 0; q < 4; q++) {
        int tx = 2 * x + q % 2, ty = 2 * y + q / 2;
        m.set_tile(x, y, q, (u16)((1 + (tx * 7 + ty * 13 + salt) % 1300) | (ty & 1) << 13));
      }
  return m;
}

// The entry the map holds at map pixel (x, y), as the game draws it.
u16 drawn_entry(const fx::FieldMap& m, int x, int y, u16 mask = 0xBFFF) {
  int cx = x >> 4, cy = y >> 4;
  int q = ((y >> 3) & 1) * 2 + ((x >> 3) & 1);
  return (u16)(m.tile(cx, cy, q) & mask);
}

class WideMap : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::field_ram();
    widemap = widemap_state{};
    std::memset(&vdp, 0, sizeof vdp);
    vdp.reg[2] = kPlaneA >> 10;
    vdp.reg[4] = kPlaneB >> 13;
    vdp.reg[12] = 0x81;
    vdp.reg[13] = kHScroll >> 10;
    vdp.reg[16] = 0x01;  // 64 x 32 cells
    vdp_margin_entry = nullptr;
    fg = numbered(32, 20, 0);  // 512 x 320 pixels
    bg = numbered(24, 16, 500);  // 384 x 256 pixels: its right margin runs past the edge
    fx::install(fg, &bg);
    camera(0, 100, 50);
    camera(1, 60, 30);
  }
  void TearDown() override { vdp_margin_entry = nullptr; }

  // Scrolls a plane to the map position of the picture's top-left pixel
  // and streams the map into it around there, as the game does.
  void camera(int plane, int x, int y, u16 mask = 0xBFFF) {
    const fx::FieldMap& m = plane ? bg : fg;
    fx::put16(plane ? PlaneB_ScrollX : PlaneA_ScrollX, (u32)x);
    fx::put16(plane ? PlaneB_ScrollY : PlaneA_ScrollY, (u32)y);
    vram_word(kHScroll + 2 * (u32)plane, (u16)(-x & 0x3FF));
    vdp.vsram[plane] = (u16)y;
    for (int my = y - 16; my < y + 240; my += 8) {
      for (int mx = x - 96; mx < x + 416; mx += 8) {
        int cx = mx < 0 ? 0 : mx >= 16 * m.width() ? 16 * m.width() - 1 : mx;
        int cy = my < 0 ? 0 : my >= 16 * m.height() ? 16 * m.height() - 1 : my;
        set_plane(plane, mx, my, drawn_entry(m, cx, cy, mask));
      }
    }
  }
  static void set_plane(int plane, int mx, int my, u16 entry) {
    u32 base = plane ? kPlaneB : kPlaneA;
    vram_word(base + (u32)((((my >> 3) & 31) * 64 + ((mx >> 3) & 63)) * 2), entry);
  }
  // The hook's answer at a screen column and line.
  static int margin(int plane, int column, int line) {
    int px, py;
    vdp_plane_xy(plane, column, line, &px, &py);
    return vdp_margin_entry ? vdp_margin_entry(plane, column, line, px, py) : -100;
  }
  // Checks every margin pixel of every eighth line against the map.
  void expect_margins(int plane, int cam_x, int cam_y, const fx::FieldMap& m, u16 mask = 0xBFFF) {
    int wrong = 0;
    for (int line = 0; line < 224; line += 7) {
      for (int c = -52; c < 372; c++) {
        if (c == 0) c = 320;
        int x = cam_x + c, y = cam_y + line;
        if (x >= 16 * m.width()) x = 16 * m.width() - 32 + (x & 31);
        if (wrong < 5 && margin(plane, c, line) != drawn_entry(m, x, y, mask)) {
          ADD_FAILURE() << "plane " << plane << " column " << c << " line " << line;
          wrong++;
        }
      }
    }
  }
  fx::FieldMap fg{2, 2}, bg{2, 2};
};

TEST_F(WideMap, TheMarginsShowTheMapBeyondThePicture) {
  widemap_frame(1);
  ASSERT_EQ(vdp_margin_entry, &margin_entry);
  expect_margins(0, 100, 50, fg);
  expect_margins(1, 60, 30, bg);
  EXPECT_EQ(widemap.agree[0], widemap.total[0]);
}

TEST_F(WideMap, TheLineRendererDrawsTheMarginsFromTheHook) {
  widemap_frame(1);
  vdp.reg[1] = 0x44;  // display on
  vdp_view_x0 = -52;
  vdp_view_w = 424;
  frame_line rec;
  vdp_render_line(20, &rec);
  vdp_view_x0 = 0;
  vdp_view_w = 320;
  for (int c : {-52, -33, -1, 320, 351, 371})
    EXPECT_EQ(rec.a_entry[c + 52], drawn_entry(fg, 100 + c, 50 + 20)) << c;
}

TEST_F(WideMap, BeyondTheMapsEdgeTheEdgeChunksRepeat) {
  camera(0, 512 - 320, 50);
  widemap_frame(1);
  expect_margins(0, 512 - 320, 50, fg);
  EXPECT_EQ(margin(0, 320 + 5, 0), drawn_entry(fg, 480 + 5, 50));
  EXPECT_EQ(margin(0, 320 + 37, 0), drawn_entry(fg, 480 + 5, 50));
}

TEST_F(WideMap, TheWorldMapWrapsAround) {
  fx::field_ram(0);
  // 128 x 32 chunks; the tiles repeat every 16 cells across.
  fx::FieldMap world(256, 64);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 256; x++) world.set_tiles(x, y, (u16)(1 + x % 16 + 16 * (y % 4)));
  fx::install(world);
  fg = world;
  bg = world;
  camera(0, 8, 40);
  camera(1, 8, 40);
  widemap_frame(1);
  ASSERT_EQ(vdp_margin_entry, &margin_entry);
  EXPECT_EQ(margin(0, -40, 0), drawn_entry(world, 4096 - 32, 40));
  EXPECT_EQ(margin(0, -9, 3), drawn_entry(world, 4095, 43));
}

TEST_F(WideMap, NoHookWhenItDoesNotApply) {
  struct Case {
    const char* what;
    void (*change)();
    int widened;
  } cases[] = {
      {"not widened", [] {}, 0},
      {"a battle", [] { fx::put16(Game_Mode, 0x14); }, 1},
      {"loading a map still counts as the field", [] { fx::put16(Game_Mode, 0x08); }, -1},
      {"planes 128 cells wide", [] { vdp.reg[16] = 0x03; }, 1},
      {"a layout of more than 4,096 bytes",
       [] {
         fx::FieldMap big(256, 66);  // 128 x 33 chunks
         fx::install(big);
       },
       1},
      {"a window open while no chunks were kept",
       [] { fx::put16(Window_BackupNext, 0x6100); }, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    c.change();
    widemap_frame(c.widened != 0);
    if (c.widened < 0)
      EXPECT_EQ(vdp_margin_entry, &margin_entry) << c.what;
    else
      EXPECT_EQ(vdp_margin_entry, nullptr) << c.what;
  }
}

TEST_F(WideMap, KeptChunksOutliveAWindowOverTheirRam) {
  widemap_frame(1);
  // A window opens: the chunk RAM now holds its backups.
  fx::put16(Window_BackupNext, 0x6100);
  for (u32 i = 0; i < 0x2000; i++) fx::put8(Map_ChunkDefs + i, i * 37);
  widemap_frame(1);
  ASSERT_EQ(vdp_margin_entry, &margin_entry);
  expect_margins(0, 100, 50, fg);
}

TEST_F(WideMap, AMapThatDoesNotMatchThePlanesGetsNoMargins) {
  // Plane B shows something else: its margins stay the plane's own.
  for (int i = 0; i < 64 * 32; i++) vram_word(kPlaneB + 2 * (u32)i, (u16)(i * 5 + 3));
  widemap_frame(1);
  ASSERT_EQ(vdp_margin_entry, &margin_entry);
  EXPECT_EQ(margin(1, -8, 16), -1);
  EXPECT_NE(margin(0, -8, 16), -1);
  // Nor plane A: no hook at all.
  for (int i = 0; i < 64 * 32; i++) vram_word(kPlaneA + 2 * (u32)i, (u16)(i * 3 + 1));
  widemap = widemap_state{};
  widemap_frame(1);
  EXPECT_EQ(vdp_margin_entry, nullptr);
}

TEST_F(WideMap, PlaneBUnderThePaletteSplitIsMaskedLikeTheGameDrawsIt) {
  fx::put8(Map_LayerPaletteSplit, 1);
  camera(1, 60, 30, 0x1FFF);
  widemap_frame(1);
  expect_margins(1, 60, 30, bg, 0x1FFF);
}

TEST_F(WideMap, BarsOfTheGamesOwnDrawingRunOnIntoTheMargins) {
  // Screen lines 96-103 (plane row (50 + 96) / 8 = 18) hold one entry the
  // map does not explain, all across.
  for (int mx = 0; mx < 512; mx += 8) set_plane(0, mx, 50 + 96, 0x0600);
  widemap_frame(1);
  EXPECT_EQ(widemap.filled_rows, 1);
  EXPECT_EQ(margin(0, -30, 100), 0x0600);
  EXPECT_EQ(margin(0, 340, 100), 0x0600);
  EXPECT_EQ(margin(0, -30, 104), drawn_entry(fg, 70, 154));
  // A row the map explains for more than half of it is not a bar: the map
  // here repeats one entry along a row.
  SetUp();
  for (int x = 0; x < 32; x++) fg.set_tiles(x, 9, 0x0123);
  fx::install(fg, &bg);
  camera(0, 100, 50);
  widemap_frame(1);
  EXPECT_EQ(widemap.filled_rows, 0);
}

TEST_F(WideMap, TheLogTellsObjectsAndPlanes) {
  setenv("ORBT_WIDEMAP_LOG", "", 1);
  widemap = widemap_state{};  // the variable is read at the next frame
  u32 s = fx::slot_addr(20);
  fx::put16(s + FieldObj_Type, 0x0010);
  fx::put16(s + FieldObj_SpriteX, 128 + 330);
  fx::put16(s + FieldObj_SpriteY, 128 + 40);
  testing::internal::CaptureStdout();
  widemap_frame(1);
  widemap_frame(1);  // the object is no news in the second frame
  std::string out = testing::internal::GetCapturedStdout();
  unsetenv("ORBT_WIDEMAP_LOG");
  EXPECT_EQ(out.find("widemap 1: object 20 starts (routine 0010) at 330,40 -- outside the "
                     "320 view\n"),
            0u)
      << out;
  const std::string plane_a =
      "widemap 1: plane A map 064 (16x10 chunks) camera 100,50 on  1120/1120 agree (100%); "
      "margins differ L 0 R 0 of 392; filled rows 0\n";
  EXPECT_NE(out.find(plane_a), std::string::npos) << out;
  const std::string plane_b = "widemap 2: plane B map 064 (12x8 chunks) camera 60,30 on ";
  EXPECT_NE(out.find(plane_b), std::string::npos) << out;
  EXPECT_EQ(out.find("widemap 2: object"), std::string::npos) << out;
}

}  // namespace
