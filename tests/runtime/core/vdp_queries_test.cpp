// The VDP's read-only queries: sizes, interrupt enables, the console-colour
// conversion and the plane geometry under the scroll modes.
#include "tests/runtime/core/vdp_fixture.h"

namespace {

using VdpQueries = VdpTest;

TEST_F(VdpQueries, ModeQueries) {
  vdp.reg[12] = 0x00;
  EXPECT_EQ(vdp_width(), 256);
  vdp.reg[12] = 0x01;
  EXPECT_EQ(vdp_width(), 320);
  vdp.reg[12] = 0x80;
  EXPECT_EQ(vdp_width(), 320);
  vdp.reg[1] = 0x08;
  EXPECT_EQ(vdp_height(), 240);
  EXPECT_FALSE(vdp_vint_enabled());
  vdp.reg[1] = 0x20;
  EXPECT_EQ(vdp_height(), 224);
  EXPECT_TRUE(vdp_vint_enabled());
  EXPECT_FALSE(vdp_hint_enabled());
  vdp.reg[0] = 0x14;
  EXPECT_TRUE(vdp_hint_enabled());
}

TEST_F(VdpQueries, ConsoleColourConversion) {
  const u8 levels[8] = {0, 36, 72, 109, 145, 182, 218, 255};
  for (u32 v = 0; v < 8; v++) {
    vdp.cram[0] = (u16)(v << 1);
    vdp.cram[1] = (u16)(v << 5);
    vdp.cram[2] = (u16)(v << 9);
    EXPECT_EQ(vdp_color(0), 0xFF000000u | (u32)levels[v] << 16) << v;
    EXPECT_EQ(vdp_color(1), 0xFF000000u | (u32)levels[v] << 8) << v;
    EXPECT_EQ(vdp_color(2), 0xFF000000u | levels[v]) << v;
  }
  vdp.cram[63] = 0x0EEE;
  EXPECT_EQ(vdp_color(63), 0xFFFFFFFFu);
  EXPECT_EQ(vdp_color(127), 0xFFFFFFFFu);  // the index wraps at 64
  EXPECT_EQ(vdp_argb(0x0E02), 0xFF2400FFu);
}

TEST_F(VdpQueries, PlaneSizesAndBases) {
  struct Case {
    u8 reg16;
    int w, h;
  };
  const Case cases[] = {{0x00, 32, 32}, {0x01, 64, 32}, {0x02, 32, 32}, {0x03, 128, 32},
                        {0x10, 32, 64}, {0x11, 64, 64}, {0x30, 32, 128}, {0x21, 64, 32}};
  vdp.reg[2] = 0x38 | 0x07;  // plane A at 0xE000 (low bits ignored)
  for (const Case& c : cases) {
    vdp.reg[16] = c.reg16;
    int w = 0, h = 0;
    EXPECT_EQ(vdp_plane_cells(&w, &h), 0xE000u);
    EXPECT_EQ(w, c.w) << std::hex << (int)c.reg16;
    EXPECT_EQ(h, c.h) << std::hex << (int)c.reg16;
  }
}

TEST_F(VdpQueries, PlaneEntryFromEitherNameTable) {
  vdp.reg[2] = 0x30;  // A at 0xC000
  vdp.reg[4] = 0x07;  // B at 0xE000
  vdp.reg[16] = 0x01;  // 64 x 32 cells
  // Cell (5, 3): (3 * 64 + 5) * 2 = 0x18A.
  vdp.vram[0xC18A] = 0x81;
  vdp.vram[0xC18B] = 0x23;
  vdp.vram[0xE18A] = 0x45;
  vdp.vram[0xE18B] = 0x67;
  EXPECT_EQ(vdp_plane_entry(0, 5 * 8 + 7, 3 * 8), 0x8123);
  EXPECT_EQ(vdp_plane_entry(1, 5 * 8, 3 * 8 + 7), 0x4567);
  EXPECT_EQ(vdp_plane_entry(0, 5 * 8 - 1, 3 * 8), 0);
}

// Sets the horizontal scroll of both planes for one table row.
void set_hscroll(u32 table, int row, u16 a, u16 b) {
  u32 at = table + 4 * row;
  vdp.vram[at] = (u8)(a >> 8);
  vdp.vram[at + 1] = (u8)a;
  vdp.vram[at + 2] = (u8)(b >> 8);
  vdp.vram[at + 3] = (u8)b;
}

TEST_F(VdpQueries, PlanePixelUnderTheScrollModes) {
  vdp.reg[13] = 0x3C;  // horizontal scroll table at 0xF000
  vdp.reg[16] = 0x01;  // 64 x 32 cells: 512 x 256 pixels
  set_hscroll(0xF000, 0, 0x0010, 0xFC08);  // B: only 10 bits count -> 0x008
  set_hscroll(0xF000, 8, 0x0020, 0x0000);
  set_hscroll(0xF000, 13, 0x0030, 0x0000);
  vdp.vsram[0] = 0x0005;
  vdp.vsram[1] = 0x0100;
  int px, py;

  // Whole screen (mode 0, and mode 1 acts the same).
  for (u8 mode : {0, 1}) {
    vdp.reg[11] = mode;
    vdp_plane_xy(0, 100, 13, &px, &py);
    EXPECT_EQ(px, 84);
    EXPECT_EQ(py, 18);
    vdp_plane_xy(1, 3, 200, &px, &py);
    EXPECT_EQ(px, (3 - 8) & 511);
    EXPECT_EQ(py, (0x100 + 200) & 255);
  }
  // Per 8 lines: line 13 uses row 8.
  vdp.reg[11] = 2;
  vdp_plane_xy(0, 100, 13, &px, &py);
  EXPECT_EQ(px, 100 - 0x20);
  // Per line: line 13 uses row 13.
  vdp.reg[11] = 3;
  vdp_plane_xy(0, 100, 13, &px, &py);
  EXPECT_EQ(px, 100 - 0x30);
}

TEST_F(VdpQueries, PerColumnVerticalScrollUsesTheNearestEdgeInMargins) {
  vdp.reg[11] = 0x04;
  vdp.reg[16] = 0x11;  // 64 x 64 cells
  for (int k = 0; k < 20; k++) {
    vdp.vsram[2 * k] = (u16)(10 * k + 1);      // plane A, column k
    vdp.vsram[2 * k + 1] = (u16)(10 * k + 2);  // plane B
  }
  struct Case {
    int x;
    int column;
  };
  const Case cases[] = {{-40, 0}, {-1, 0}, {0, 0}, {15, 0}, {16, 1}, {319, 19}, {320, 19}, {447, 19}};
  for (const Case& c : cases) {
    int px, py;
    vdp_plane_xy(0, c.x, 7, &px, &py);
    EXPECT_EQ(py, 10 * c.column + 1 + 7) << c.x;
    vdp_plane_xy(1, c.x, 7, &px, &py);
    EXPECT_EQ(py, 10 * c.column + 2 + 7) << c.x;
    EXPECT_EQ(px, c.x & 511) << c.x;
  }
  // In the 256-pixel mode the last column is 15.
  vdp.reg[12] = 0;
  int px, py;
  vdp_plane_xy(0, 300, 0, &px, &py);
  EXPECT_EQ(py, 151);
}

}  // namespace
