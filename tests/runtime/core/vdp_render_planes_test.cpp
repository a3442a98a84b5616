// Planes A and B, the window plane, composition by priority and the
// disabled display.
#include <random>

#include "tests/runtime/core/vdp_render_fixture.h"

namespace {

using VdpRenderPlanes = VdpRenderTest;

// The plane pixel rule taken pixel by pixel: the plane pixel under the
// screen pixel, its cell's entry, the pattern nibble with the flips.
u8 reference_pixel(int plane, int x, int y, u16* entry, u8* fine) {
  int px, py;
  vdp_plane_xy(plane, x, y, &px, &py);
  u16 e = vdp_plane_entry(plane, px, py);
  *entry = e;
  *fine = (u8)((py & 7) << 3 | (px & 7));
  int fx = (px & 7) ^ ((e & 0x800) ? 7 : 0), fy = (py & 7) ^ ((e & 0x1000) ? 7 : 0);
  u8 b = vdp.vram[((e & 0x7FF) << 5) | fy << 2 | fx >> 1];
  int colour = (fx & 1) ? b & 15 : b >> 4;
  return colour ? (u8)(colour | ((e >> 9) & 0x30) | ((e >> 8) & 0x80)) : 0;
}

// Random VRAM, scroll tables, plane sizes and scroll modes, in the views
// the frame loop sets: every column of every line matches the rule. This
// covers cells cut by the scroll at both ends of a span, the 16-pixel
// columns of per-column scrolling and the margins of a widened picture.
TEST_F(VdpRenderPlanes, EveryPixelFollowsThePlanePixelRule) {
  struct View {
    u8 reg12;
    int x0, w;
  };
  const View views[] = {{0x81, 0, 320}, {0x00, 0, 256}, {0x81, -64, 448}, {0x81, -52, 424}};
  std::mt19937 rng(1234);
  for (int trial = 0; trial < 16; trial++) {
    for (u8& b : vdp.vram) b = (u8)rng();
    for (u16& v : vdp.vsram) v = (u16)rng();
    vdp.reg[2] = (u8)rng();
    vdp.reg[4] = (u8)rng();
    vdp.reg[11] = (u8)(trial & 7);
    vdp.reg[13] = (u8)rng();
    vdp.reg[16] = (u8)(rng() & 0x33);
    vdp.reg[17] = vdp.reg[18] = 0;  // no window
    const View& view = views[trial % 4];
    vdp.reg[12] = view.reg12;
    vdp_view_x0 = view.x0;
    vdp_view_w = view.w;
    for (int y = 0; y < 240; y++) {
      frame_line& rec = frame_lines[y];
      vdp_render_line(y, &rec);
      for (int c = 0; c < view.w; c++) {
        u16 entry;
        u8 fine;
        u8 b = reference_pixel(1, view.x0 + c, y, &entry, &fine);
        u8 a = reference_pixel(0, view.x0 + c, y, &entry, &fine);
        ASSERT_EQ(rec.b_pixel[c], b) << "trial " << trial << " line " << y << " column " << c;
        ASSERT_EQ(rec.a_pixel[c], a) << "trial " << trial << " line " << y << " column " << c;
        ASSERT_EQ(rec.a_entry[c], entry) << "trial " << trial << " line " << y << " column " << c;
        ASSERT_EQ(rec.a_fine[c], fine) << "trial " << trial << " line " << y << " column " << c;
        ASSERT_EQ(rec.a_shadow[c], 0) << "trial " << trial << " line " << y << " column " << c;
      }
    }
  }
}

// The renderer reads the scroll values anew on every line, so a change
// between lines (as a horizontal interrupt makes) shows from that line on.
TEST_F(VdpRenderPlanes, ScrollChangesBetweenLinesTakeEffectOnTheNextLine) {
  fill_plane(PLANE_B, cell(TILE_RAMP));
  set_hscroll(0, 0, 3);
  vdp_render_line(5, &frame_lines[5]);
  EXPECT_EQ(frame_lines[5].b_pixel[3], 0x06);  // ramp row 5, column 0
  set_hscroll(0, 0, 1);
  vdp_render_line(6, &frame_lines[6]);
  EXPECT_EQ(frame_lines[6].b_pixel[3], 0x09);  // ramp row 6, column 2
}

TEST_F(VdpRenderPlanes, FlipsAndAttributesOfTheEntry) {
  struct Case {
    u16 entry;
    int x, y;   // pixel within the cell on screen
    u8 pixel;
  };
  const Case cases[] = {
      {cell(TILE_RAMP, 0), 0, 0, 0x01},
      {cell(TILE_RAMP, 1), 7, 0, 0x18},
      {cell(TILE_RAMP, 2, true), 0, 7, 0xA8},
      {cell(TILE_RAMP, 3, false, true), 0, 0, 0x38},        // h flip: column 7
      {cell(TILE_RAMP, 0, false, false, true), 0, 0, 0x08},  // v flip: row 7
      {cell(TILE_RAMP, 0, true, true, true), 0, 0, 0x8F},
      {cell(TILE_F, 1, true), 7, 0, 0x00},  // transparent keeps no attribute bits
  };
  for (const Case& k : cases) {
    set_cell(PLANE_A, 0, 0, k.entry);
    vdp_render_line(k.y, &frame_lines[0]);
    EXPECT_EQ(frame_lines[0].a_pixel[k.x], k.pixel) << std::hex << k.entry;
    EXPECT_EQ(frame_lines[0].a_entry[k.x], k.entry);
    EXPECT_EQ(frame_lines[0].a_fine[k.x], k.y << 3 | k.x) << "fine position is before flipping";
  }
}

// Window position by registers 17 and 18, in both widths.
TEST_F(VdpRenderPlanes, WindowCoversTheRowsAndColumnsItsRegistersGive) {
  struct Case {
    u8 reg12, reg17, reg18;
    int line;
    int from, to;  // window columns
  };
  const Case cases[] = {
      {0x81, 0x00, 0x00, 0, 0, 0},        // no window
      {0x81, 0x00, 0x02, 15, 0, 320},     // top 16 lines
      {0x81, 0x00, 0x02, 16, 0, 0},
      {0x81, 0x00, 0x82, 15, 0, 0},       // from line 16 down
      {0x81, 0x00, 0x82, 16, 0, 320},
      {0x81, 0x03, 0x00, 50, 0, 48},      // left 48 columns
      {0x81, 0x83, 0x00, 50, 48, 320},    // from column 48 right
      {0x81, 0x03, 0x01, 7, 0, 320},      // a line in the top part is window all along
      {0x81, 0x1F, 0x00, 9, 0, 320},      // boundary beyond the picture
      {0x81, 0x9F, 0x00, 9, 0, 0},
      {0x00, 0x05, 0x00, 9, 0, 80},
      {0x00, 0x00, 0x9F, 9, 0, 0},
  };
  for (const Case& k : cases) {
    vdp.reg[12] = k.reg12;
    vdp.reg[17] = k.reg17;
    vdp.reg[18] = k.reg18;
    vdp_view_w = vdp_width();
    vdp_render_line(k.line, &frame_lines[0]);
    for (int x = 0; x < vdp_view_w; x++) {
      ASSERT_EQ(frame_lines[0].win_flag[x], x >= k.from && x < k.to)
          << std::hex << "reg17 " << (int)k.reg17 << " reg18 " << (int)k.reg18 << std::dec
          << " line " << k.line << " column " << x;
    }
  }
}

TEST_F(VdpRenderPlanes, WindowNameTableAndRowWidthFollowTheMode) {
  vdp.reg[3] = 0x2E;   // 0xB800 in the 256-pixel mode, 0xB000 in the 320-pixel mode
  vdp.reg[18] = 0x1F;  // whole picture
  set_cell(WINDOW, 5, 2, cell(TILE_SOLID + 3, 1), 64);
  set_cell(0xB800, 5, 2, cell(TILE_SOLID + 4, 2), 32);
  vdp.reg[12] = 0x81;
  vdp_render_line(17, &frame_lines[0]);
  EXPECT_EQ(frame_lines[0].win_pixel[40], pixel_byte(3, 1));
  vdp.reg[12] = 0x00;
  vdp_view_w = 256;
  vdp_render_line(17, &frame_lines[0]);
  EXPECT_EQ(frame_lines[0].win_pixel[40], pixel_byte(4, 2));
}

// The window is not scrolled and never reaches the margins of a widened
// picture.
TEST_F(VdpRenderPlanes, WindowIgnoresScrollAndStaysOutOfTheMargins) {
  vdp.reg[18] = 0x1F;
  vdp.reg[11] = 0x07;
  vdp.vsram[0] = 13;
  set_hscroll(9, 5, 5);
  for (int x = 0; x < 64; x++) set_cell(WINDOW, x, 1, cell(TILE_RAMP));
  vdp_view_x0 = -40;
  vdp_view_w = 400;
  vdp_render_line(9, &frame_lines[0]);
  const frame_line& rec = frame_lines[0];
  for (int c = 0; c < 400; c++) {
    int x = c - 40;
    bool inside = x >= 0 && x < 320;
    ASSERT_EQ(rec.win_flag[c], inside) << x;
    ASSERT_EQ(rec.win_pixel[c], inside ? 1 + (x & 7) + 1 : 0) << x;  // ramp row 1
  }
}

// The composition's precedence, one column per case.
TEST_F(VdpRenderPlanes, CompositionOrder) {
  const u8 B = 0x12, BH = 0x92, A = 0x23, AH = 0xA3, W = 0x34, WH = 0xB4, S = 0x05, SH = 0x85;
  struct Case {
    u8 b, a, win_flag, win, s, own;
    int index;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0x01, "backdrop"},
      {B, 0, 0, 0, 0, 0, B, "low B over backdrop"},
      {B, A, 0, 0, 0, 0, A, "low A over low B"},
      {B, A, 0, 0, S, 0, S, "low sprite over low A"},
      {BH, A, 0, 0, S, 0, BH, "high B over low A and sprite"},
      {BH, AH, 0, 0, S, 0, AH, "high A over high B"},
      {BH, AH, 0, 0, SH, 0, SH, "high sprite over everything"},
      {B, AH, 0, 0, SH, 0, SH, "high sprite over high A"},
      {0, AH, 0, 0, S, 1, S, "own high A behind a low sprite"},
      {0, AH, 0, 0, 0, 1, AH, "own high A without a sprite"},
      {BH, AH, 0, 0, S, 1, BH, "own high A gives way, high B still wins"},
      {0, AH, 0, 0, SH, 1, SH, "own high A under a high sprite"},
      {0, AH, 1, WH, S, 1, WH, "inside the window the mark does not count"},
      {B, AH, 1, 0, 0, 0, B, "transparent window shows B, not A"},
      {0, AH, 1, 0, S, 0, S, "transparent window shows the sprite"},
      {0, AH, 1, 0, 0, 0, 0x01, "transparent window shows the backdrop"},
      {BH, 0, 1, W, S, 0, BH, "low window under high B"},
  };
  frame_line& rec = frame_lines[0];
  rec = frame_line{};
  rec.backdrop = 0x01;
  rec.a_own = 1;  // as a line where plane A's tables acted
  int n = (int)(sizeof cases / sizeof cases[0]);
  for (int c = 0; c < n; c++) {
    rec.b_pixel[c] = cases[c].b;
    rec.a_pixel[c] = cases[c].a;
    rec.win_flag[c] = cases[c].win_flag;
    rec.win_pixel[c] = cases[c].win;
    rec.spr_pixel[c] = cases[c].s;
    rec.a_shadow[c] = cases[c].own;
  }
  u32 out[FRAME_WIDTH_MAX];
  vdp_compose_line(&rec, out, n);
  for (int c = 0; c < n; c++) EXPECT_EQ(out[c], vdp_color(cases[c].index & 63)) << cases[c].what;

  // On a line the tables did not act on, marks left from an older line
  // count for nothing: high A is merged as any high A.
  rec.a_own = 0;
  vdp_compose_line(&rec, out, n);
  for (int c = 0; c < n; c++) {
    u8 plain = cases[c].index;
    if (cases[c].own && !cases[c].win_flag && (cases[c].a & 0x80) && !(cases[c].s & 0x80))
      plain = cases[c].a;
    EXPECT_EQ(out[c], vdp_color(plain & 63)) << "stale mark: " << cases[c].what;
  }
}

// Only count pixels are written, whatever the count; the colours follow the
// colour RAM as it is when the line is composed.
TEST_F(VdpRenderPlanes, CompositionWritesCountPixelsInTheCurrentColours) {
  frame_line& rec = frame_lines[0];
  rec = frame_line{};
  rec.backdrop = 0x3F;
  for (int count : {1, 17, 256, 320, 424, 448}) {
    u32 out[FRAME_WIDTH_MAX + 1];
    for (u32& p : out) p = 0x12345678;
    vdp_compose_line(&rec, out, count);
    for (int c = 0; c < count; c++) ASSERT_EQ(out[c], vdp_color(0x3F)) << count;
    EXPECT_EQ(out[count], 0x12345678u) << count;
  }
  vdp.cram[0x3F] = 0x0E00;
  vdp_compose_line(&rec, frame_pixels[0], 1);
  EXPECT_EQ(frame_pixels[0][0], 0xFF0000FFu);
}

TEST_F(VdpRenderPlanes, DisabledDisplayShowsTheBackdropAndKeepsTheFlags) {
  fill_plane(PLANE_A, cell(TILE_RAMP, 1, true));
  fill_plane(PLANE_B, cell(TILE_CHECKER, 2));
  vdp.reg[18] = 0x1F;
  put_sprite(0, 10, 0, 2, 2, 1, cell(TILE_SOLID + 5));
  put_sprite(1, 12, 0, 2, 2, 0, cell(TILE_SOLID + 6));
  render_frame(1);
  ASSERT_EQ(vdp.status & VDP_STATUS_COLLISION, VDP_STATUS_COLLISION);
  vdp.status = 0;
  u16 entry = frame_lines[0].a_entry[100];
  u8 fine = frame_lines[0].a_fine[100];

  vdp.reg[1] = 0x04;  // display off
  vdp.reg[7] = 0x2A;
  render_frame(1);
  const frame_line& rec = frame_lines[0];
  EXPECT_EQ(rec.backdrop, 0x2A);
  for (int x = 0; x < 320; x++) {
    ASSERT_EQ(pixel_at(x, 0), vdp_color(0x2A)) << x;
    ASSERT_EQ(rec.b_pixel[x] | rec.a_pixel[x] | rec.a_shadow[x] | rec.win_pixel[x] |
                  rec.win_flag[x] | rec.spr_pixel[x],
              0)
        << x;
  }
  EXPECT_EQ(rec.a_entry[100], entry);
  EXPECT_EQ(rec.a_fine[100], fine);
  EXPECT_EQ(vdp.status, 0);
}

}  // namespace
