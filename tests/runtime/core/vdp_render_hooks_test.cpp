// The enhancements' presentation hooks: margin entries of a widened
// picture, plane A's override, flag and back tables with the tile store,
// and hidden sprites.
#include <array>

#include "tests/runtime/core/vdp_render_fixture.h"

namespace {

using VdpRenderHooks = VdpRenderTest;

struct MarginCall {
  int plane, x, line, px, py;
};
std::vector<MarginCall> margin_calls;
int margin_answer_a = -1, margin_answer_b = -1;

int recording_margin(int plane, int x, int line, int px, int py) {
  margin_calls.push_back({plane, x, line, px, py});
  return plane ? margin_answer_b : margin_answer_a;
}

void widen(int margin) {
  vdp_view_x0 = -margin;
  vdp_view_w = 320 + 2 * margin;
}

// The hook is asked for every plane pixel outside the console's picture,
// with the plane pixel the scroll gives; an answer that is neither -2 nor
// an entry keeps the plane's own content.
TEST_F(VdpRenderHooks, MarginHookIsAskedForEveryMarginPixelOfBothPlanes) {
  for (int i = 0; i < 64 * 32; i++) {
    vram_put_word(PLANE_A + 2 * (u32)i, cell(TILE_RAMP, i & 3));
    vram_put_word(PLANE_B + 2 * (u32)i, cell(TILE_CHECKER, i & 3, (i & 4) != 0));
  }
  vdp.reg[11] = 0x07;  // per-line and per-column scrolling
  set_hscroll(33, 5, 300);
  for (int k = 0; k < 40; k++) vdp.vsram[k] = (u16)(3 * k);
  widen(40);
  render_frame(34);
  frame_line plain = frame_lines[33];

  margin_calls.clear();
  margin_answer_a = margin_answer_b = -1;
  vdp_margin_entry = recording_margin;
  vdp_render_line(33, &frame_lines[33]);
  ASSERT_EQ(margin_calls.size(), 2u * 80);
  for (const MarginCall& call : margin_calls) {
    EXPECT_TRUE(call.x < 0 || call.x >= 320) << call.x;
    EXPECT_EQ(call.line, 33);
    int px, py;
    vdp_plane_xy(call.plane, call.x, 33, &px, &py);
    EXPECT_EQ(call.px, px) << call.plane << " " << call.x;
    EXPECT_EQ(call.py, py) << call.plane << " " << call.x;
  }
  const frame_line& rec = frame_lines[33];
  for (int c = 0; c < 400; c++) {
    ASSERT_EQ(rec.b_pixel[c], plain.b_pixel[c]) << c;
    ASSERT_EQ(rec.a_pixel[c], plain.a_pixel[c]) << c;
    ASSERT_EQ(rec.a_entry[c], plain.a_entry[c]) << c;
  }
}

// -2 leaves a margin pixel empty (the backdrop and sprites show there); an
// entry of 0 or more is drawn in place of the plane's own.
TEST_F(VdpRenderHooks, MarginHookEntriesAndHoles) {
  fill_plane(PLANE_A, cell(TILE_CHECKER, 1));
  fill_plane(PLANE_B, cell(TILE_RAMP, 2));
  put_sprite(0, -20, 0, 1, 1, 0, cell(TILE_SOLID + 9, 3));
  widen(32);
  margin_answer_a = -2;
  margin_answer_b = cell(TILE_SOLID + 7, 0, true);
  vdp_margin_entry = recording_margin;
  render_frame(4);
  const frame_line& rec = frame_lines[3];
  for (int c = 0; c < 384; c++) {
    int x = c - 32;
    bool margin = x < 0 || x >= 320;
    ASSERT_EQ(rec.a_pixel[c], margin ? 0 : pixel_byte((x & 1) ? 1 : 2, 1)) << x;  // checker row 3
    ASSERT_EQ(rec.a_entry[c], margin ? 0 : cell(TILE_CHECKER, 1)) << x;
    ASSERT_EQ(rec.a_fine[c], 3 << 3 | (x & 7)) << x;
    ASSERT_EQ(rec.b_pixel[c], margin ? pixel_byte(7, 0, true) : pixel_byte(4 + (x & 7), 2)) << x;
  }
  // In the margin the high-priority hook pixel of plane B lies over the
  // low-priority sprite.
  EXPECT_EQ(pixel_at(32 - 20, 3), vdp_color(7));

  margin_answer_b = -2;
  render_frame(4);
  EXPECT_EQ(pixel_at(32 - 20, 3), vdp_color(0x39));  // the sprite
  EXPECT_EQ(pixel_at(0, 3), vdp_color(0x01));        // the backdrop
  EXPECT_EQ(pixel_at(32, 3), vdp_color(pixel_byte(2, 1)));
}

class VdpRenderOverride : public VdpRenderTest {
 protected:
  std::array<u16, 64 * 32> override_cells;
  std::array<u8, 64 * 32> flags;
  std::array<u16, 64 * 32> back;
  std::vector<u8> store = std::vector<u8>(65536, 0);

  void SetUp() override {
    VdpRenderTest::SetUp();
    override_cells.fill(0xFFFF);
    flags.fill(0);
    back.fill(0xFFFF);
    // The tile store holds its own versions of the patterns: the ramp
    // reversed, so which store a pixel came from shows.
    static const char* const ramp_reversed[8] = {"87654321", "98765432", "a9876543", "ba987654",
                                                 "cba98765", "dcba9876", "edcba987", "fedcba98"};
    put_pattern(store.data(), TILE_RAMP, ramp_reversed);
    static const char* const dot[8] = {"00000000", "00000000", "00000000", "00000000",
                                       "00000000", "00000000", "0000000b", "00000000"};
    put_pattern(store.data(), TILE_DOT, dot);
    fill_plane(PLANE_A, cell(TILE_F, 1));
  }
  // Renders line y and returns the plane A pixel, entry and mark at x.
  struct Pixel {
    u8 pixel;
    u16 entry;
    u8 own;
  };
  static Pixel plane_a_at(int x, int y) {
    vdp_render_line(y, &frame_lines[0]);
    return {frame_lines[0].a_pixel[x], frame_lines[0].a_entry[x], frame_lines[0].a_shadow[x]};
  }
};

TEST_F(VdpRenderOverride, ReplacedCellsAndWhereTheirPatternsComeFrom) {
  // Cell (3, 2) replaced by a ramp; the pixel looked at is (26, 21): ramp
  // row 5, column 2 -> colour 8 from VRAM, colour 11 from the store.
  override_cells[3 + 64 * 2] = cell(TILE_RAMP, 2);
  struct Case {
    bool with_flags, with_store;
    u8 flag;
    u8 pixel, own;
    const char* what;
  };
  const Case cases[] = {
      {false, true, 0, pixel_byte(8, 2), 0, "no flag table: VRAM, not own"},
      {true, true, 0, pixel_byte(8, 2), 0, "flag 0: VRAM"},
      {true, true, 1, pixel_byte(8, 2), 1, "bit 0 marks the pixels"},
      {true, true, 2, pixel_byte(11, 2), 0, "bit 1 takes the store's pattern"},
      {true, true, 3, pixel_byte(11, 2), 1, "both"},
      {true, false, 3, pixel_byte(8, 2), 1, "bit 1 without a store: VRAM"},
  };
  for (const Case& k : cases) {
    flags[3 + 64 * 2] = k.flag;
    vdp_plane_a_override = override_cells.data();
    vdp_plane_a_flags = k.with_flags ? flags.data() : nullptr;
    vdp_tile_shadow = k.with_store ? store.data() : nullptr;
    Pixel p = plane_a_at(26, 21);
    EXPECT_EQ(p.pixel, k.pixel) << k.what;
    EXPECT_EQ(p.entry, cell(TILE_RAMP, 2)) << k.what;
    EXPECT_EQ(p.own, k.own) << k.what;
    // The neighbouring cell keeps VRAM's F (row 5 of it: "66000000").
    Pixel q = plane_a_at(33, 21);
    EXPECT_EQ(q.pixel, pixel_byte(6, 1)) << k.what;
    EXPECT_EQ(q.own, 0) << k.what;
  }
}

// The tables index plane cells, so they scroll with the plane, and act only
// on a 64-cell-wide plane's rows 0-31.
TEST_F(VdpRenderOverride, TablesFollowThePlaneAndItsSize) {
  // Cell (3, 2) replaced; pixel (24, 21) of the plane is its column 0, row
  // 5, where VRAM's F is opaque too.
  override_cells[3 + 64 * 2] = cell(TILE_SOLID + 5, 3);
  flags[3 + 64 * 2] = 1;
  vdp_plane_a_override = override_cells.data();
  vdp_plane_a_flags = flags.data();
  const u8 replaced = pixel_byte(5, 3), vram_f = pixel_byte(6, 1);
  set_hscroll(0, 16, 0);  // plane A moved right by two cells
  vdp.vsram[0] = 8;       // and up by one
  EXPECT_EQ(plane_a_at(24 + 16, 21 - 8).pixel, replaced);
  EXPECT_EQ(plane_a_at(24 + 16, 21 - 8).own, 1);

  // In a 64 x 64 plane, row 2 lies in the tables; row 34 (plane y 277)
  // does not.
  vdp.reg[16] = 0x11;
  fill_plane(PLANE_A, cell(TILE_F, 1), 64 * 64);
  vdp.vsram[0] = 256;
  EXPECT_EQ(plane_a_at(24 + 16, 21).pixel, vram_f);
  EXPECT_EQ(plane_a_at(24 + 16, 21).own, 0);
  vdp.vsram[0] = 0;
  EXPECT_EQ(plane_a_at(24 + 16, 21).pixel, replaced);

  // A 128-cell-wide plane ignores the tables, and plane B never uses them.
  vdp.reg[16] = 0x03;
  fill_plane(PLANE_A, cell(TILE_F, 1), 128 * 32);
  EXPECT_EQ(plane_a_at(24 + 16, 21).pixel, vram_f);
  vdp.reg[16] = 0x01;
  fill_plane(PLANE_B, cell(TILE_F, 1));
  vdp_render_line(21, &frame_lines[0]);
  EXPECT_EQ(frame_lines[0].b_pixel[24], vram_f);
}

// The back table draws the store's pattern behind plane A: where the front
// is transparent, or where the back has priority and the front has not.
TEST_F(VdpRenderOverride, BackEntriesBehindPlaneA) {
  // Cell (3, 2) covers columns 24-31, lines 16-23. VRAM's F (palette 1)
  // is in front of the store's dot at (7, 6), colour 11: pixel (31, 22) is
  // transparent in the F, pixel (24, 22) the F's stem. The store's ramp is
  // opaque everywhere.
  vdp_plane_a_override = override_cells.data();
  vdp_tile_shadow = store.data();
  vdp_plane_a_back = back.data();
  struct Case {
    u16 front;  // 0xFFFF: no replacement, VRAM's F
    u16 behind;
    int x, y;
    u8 pixel, own;
    bool from_back;
    const char* what;
  };
  const u16 F = cell(TILE_F, 1);
  const Case cases[] = {
      {0xFFFF, cell(TILE_DOT, 2), 31, 22, pixel_byte(11, 2), 1, true, "hole in the front"},
      {0xFFFF, cell(TILE_DOT, 2), 30, 22, 0, 0, false, "both transparent"},
      {0xFFFF, cell(TILE_RAMP, 2), 24, 22, pixel_byte(6, 1), 0, false, "opaque front stays"},
      {0xFFFF, cell(TILE_RAMP, 2, true), 24, 22, pixel_byte(14, 2, true), 1, true,
       "priority back over a low front"},
      {cell(TILE_F, 1, true), cell(TILE_RAMP, 2, true), 24, 22, pixel_byte(6, 1, true), 0, false,
       "both with priority: the front stays"},
      {0xFFFF, cell(TILE_DOT, 2, false, true), 31, 22, 0, 0, false,
       "the back's own h flip moves the dot to column 0"},
      {0xFFFF, cell(TILE_DOT, 2, false, false, true), 31, 17, pixel_byte(11, 2), 1, true,
       "the back's own v flip moves the dot to row 1"},
  };
  for (const Case& k : cases) {
    override_cells[3 + 64 * 2] = k.front;
    back[3 + 64 * 2] = k.behind;
    Pixel p = plane_a_at(k.x, k.y);
    EXPECT_EQ(p.pixel, k.pixel) << k.what;
    EXPECT_EQ(p.own, k.own) << k.what;
    EXPECT_EQ(p.entry, k.from_back ? k.behind : k.front == 0xFFFF ? F : k.front) << k.what;
  }
  // Without the tile store there is no back.
  vdp_tile_shadow = nullptr;
  back[3 + 64 * 2] = cell(TILE_DOT, 2);
  EXPECT_EQ(plane_a_at(31, 22).pixel, 0);
  EXPECT_EQ(plane_a_at(31, 22).own, 0);
}

// A hidden sprite leaves a hole showing the planes, even where a later
// sprite lies beneath it; it still collides.
TEST_F(VdpRenderHooks, HiddenSpritesLeaveHoles) {
  fill_plane(PLANE_B, cell(TILE_CHECKER, 2));
  put_sprite(0, 40, 0, 2, 1, 1, cell(TILE_SOLID + 5, 1));
  put_sprite(1, 48, 0, 2, 1, 2, cell(TILE_SOLID + 9, 3));
  put_sprite(2, 100, 0, 1, 1, 0, cell(TILE_SOLID + 3, 0));
  std::array<u8, 128> hidden{};
  hidden[0] = 1;
  vdp_sprite_hidden = hidden.data();
  vdp.status = 0;
  render_frame(1);
  const frame_line& rec = frame_lines[0];
  for (int x = 40; x < 56; x++) {
    EXPECT_EQ(rec.spr_pixel[x], 0) << x;
    EXPECT_EQ(pixel_at(x, 0), vdp_color(pixel_byte(1 + (x & 1), 2))) << x;
  }
  EXPECT_EQ(pixel_at(56, 0), vdp_color(pixel_byte(10, 3)));  // sprite 1 beyond sprite 0
  EXPECT_EQ(pixel_at(100, 0), vdp_color(3));
  EXPECT_EQ(vdp.status, VDP_STATUS_COLLISION);
  // The table is indexed by sprite number: hiding 2 leaves 0 and 1.
  hidden.fill(0);
  hidden[2] = 1;
  render_frame(1);
  EXPECT_EQ(pixel_at(40, 0), vdp_color(pixel_byte(5, 1)));
  EXPECT_EQ(pixel_at(100, 0), vdp_color(pixel_byte(1, 2)));
}

// The enhancements' own high-priority plane A pixel lies behind a
// low-priority sprite outside the window; a high-priority window pixel
// stays in front of it.
TEST_F(VdpRenderHooks, OwnPlaneAPixelsGiveWayToLowSprites) {
  std::array<u16, 64 * 32> override_cells;
  std::array<u8, 64 * 32> flags;
  override_cells.fill(cell(TILE_SOLID + 2, 1, true));
  flags.fill(1);
  vdp_plane_a_override = override_cells.data();
  vdp_plane_a_flags = flags.data();
  for (int x = 0; x < 64; x++) set_cell(WINDOW, x, 0, cell(TILE_SOLID + 4, 2, true));
  vdp.reg[17] = 0x05;  // window over columns 0-79
  put_sprite(0, 60, 0, 4, 1, 0, cell(TILE_SOLID + 9, 3));
  render_frame(1);
  EXPECT_EQ(pixel_at(70, 0), vdp_color(pixel_byte(4, 2)));   // window
  EXPECT_EQ(pixel_at(85, 0), vdp_color(pixel_byte(12, 3)));  // sprite's last cell
  EXPECT_EQ(pixel_at(95, 0), vdp_color(pixel_byte(2, 1)));   // plane A
  flags.fill(0);
  render_frame(1);
  EXPECT_EQ(pixel_at(85, 0), vdp_color(pixel_byte(2, 1)));
}

// A line says whether plane A's tables acted on it: only then may its marks
// hold anything, and only then does composition read them.
TEST_F(VdpRenderOverride, LinesSayWhetherPlaneATablesActed) {
  flags.fill(1);
  struct Case {
    bool override_on;
    u8 reg16;  // plane size
    u8 reg1;   // display
    u8 own;
  };
  const Case cases[] = {
      {false, 0x01, 0x44, 0},  // no tables
      {true, 0x01, 0x44, 1},   // 64 x 32: they act
      {true, 0x03, 0x44, 0},   // 128 cells wide: they do not
      {true, 0x01, 0x04, 0},   // display off
  };
  for (const Case& c : cases) {
    vdp_plane_a_override = c.override_on ? override_cells.data() : nullptr;
    vdp_plane_a_flags = c.override_on ? flags.data() : nullptr;
    vdp.reg[16] = c.reg16;
    vdp.reg[1] = c.reg1;
    frame_lines[0].a_own = 0xAB;
    vdp_render_line(0, &frame_lines[0]);
    EXPECT_EQ(frame_lines[0].a_own, c.own) << c.override_on << " " << (int)c.reg16 << " " << (int)c.reg1;
  }
}

}  // namespace
