// Whole pictures compared with golden images in tests/data/vdp: each scene
// puts several of the renderer's rules side by side, so a change anywhere
// in the picture shows. ORBT_UPDATE_GOLDEN=1 rewrites the images; a
// mismatch leaves <scene>_actual.bmp beside the test program to look at.
#include <array>

#include "tests/runtime/core/vdp_render_fixture.h"

namespace {

using VdpGolden = VdpRenderTest;

// Planes of both priorities with sprites of both priorities over them.
TEST_F(VdpGolden, PlanePriority) {
  for (int y = 0; y < 32; y++) {
    for (int x = 0; x < 64; x++) {
      // B: low checker, with high ramp cells in columns 10-19.
      set_cell(PLANE_B, x, y, x >= 10 && x < 20 ? cell(TILE_RAMP, 2, true) : cell(TILE_CHECKER, 2));
      // A: F cells, high priority on odd cell rows and in columns 15-24.
      bool high = (y & 1) || (x >= 15 && x < 25);
      set_cell(PLANE_A, x, y, cell(TILE_F, high ? 3 : 1, high));
    }
  }
  // Low and high sprites across the bands; a multi-cell sprite takes
  // consecutive patterns, so these show four colours each.
  for (int i = 0; i < 8; i++) {
    bool high = i & 1;
    put_sprite(i, 40 + 28 * i, 4 + 4 * i, 2, 2, i + 1 < 8 ? i + 1 : 0,
               high ? cell(TILE_SOLID + 3, 2, true) : cell(TILE_SOLID + 9, 0));
  }
  render_frame(48);
  expect_golden("plane_priority", 48);
}

// Per-line horizontal scroll in the top half, per-8-line in the bottom
// half: the scroll mode changes between lines, as a horizontal interrupt
// handler changes it.
TEST_F(VdpGolden, HorizontalScrollPerLineAndPerCell) {
  fill_plane(PLANE_A, cell(TILE_F, 1));
  fill_plane(PLANE_B, cell(TILE_RAMP, 2));
  const int wave[16] = {0, 2, 5, 9, 12, 14, 15, 14, 12, 9, 5, 2, 0, -3, -6, -3};
  for (int row = 0; row < 64; row++) set_hscroll(row, (u16)wave[row & 15], (u16)(-row));
  vdp.reg[11] = 0x03;
  for (int y = 0; y < 64; y++) {
    if (y == 32) vdp.reg[11] = 0x02;
    vdp_render_line(y, &frame_lines[y]);
    vdp_compose_line(&frame_lines[y], frame_pixels[y], vdp_view_w);
  }
  expect_golden("hscroll_line_cell", 64);
}

// Per-column vertical scroll: a staircase on plane A, the opposite on B.
TEST_F(VdpGolden, VerticalScrollPerColumn) {
  for (int y = 0; y < 32; y++) {
    for (int x = 0; x < 64; x++) {
      set_cell(PLANE_A, x, y, (x + y) % 3 ? cell(TILE_EMPTY) : cell(TILE_RING, 3, false, false, y & 1));
      set_cell(PLANE_B, x, y, cell(TILE_SOLID + 1 + (y % 15), 2));
    }
  }
  vdp.reg[11] = 0x04;
  for (int k = 0; k < 20; k++) {
    vdp.vsram[2 * k] = (u16)(3 * k);
    vdp.vsram[2 * k + 1] = (u16)(-5 * k);
  }
  set_hscroll(0, 4, 0);  // plane A's 16-pixel columns are not aligned to its cells
  render_frame(64);
  expect_golden("vscroll_column", 64);
}

// The window over the top two cell rows and, below them, right of column
// 256, with transparent holes that show plane B but never plane A.
TEST_F(VdpGolden, WindowPlane) {
  fill_plane(PLANE_A, cell(TILE_F, 1, true));
  fill_plane(PLANE_B, cell(TILE_CHECKER, 2));
  for (int y = 0; y < 32; y++) {
    for (int x = 0; x < 64; x++) set_cell(WINDOW, x, y, cell((x + y) & 1 ? TILE_RING : TILE_RAMP, 3));
  }
  vdp.reg[18] = 0x02;
  vdp.reg[17] = 0x90;
  put_sprite(0, 248, 8, 2, 4, 0, cell(TILE_SOLID + 4, 0));  // across the window's edge
  set_hscroll(0, 3, 0);
  vdp.reg[11] = 0x00;
  render_frame(48);
  expect_golden("window", 48);
}

// The limits: 21 sprites on lines 0-7 (the last one is not drawn), a dot
// budget cut on lines 16-23, and a chain of 81 sprites: the 80th, on lines
// 40-47, is drawn, the 81st, on lines 32-39, is past what the walk visits.
TEST_F(VdpGolden, SpriteLimits) {
  int n = 0;
  for (int i = 0; i < 21; i++, n++) {
    put_sprite(n, 8 + 12 * i, 0, 1, 1, n + 1, cell(TILE_SOLID + 1 + (i % 15), 1));
  }
  for (int i = 0; i < 14; i++, n++) put_sprite(n, 4 + 22 * i, 16, 3, 1, n + 1, cell(TILE_RAMP, 2));
  for (; n < 79; n++) put_sprite(n, 0, 100, 1, 1, n + 1, cell(TILE_SOLID + 2));
  put_sprite(79, 150, 40, 2, 1, 80, cell(TILE_SOLID + 12, 3));
  put_sprite(80, 150, 32, 2, 1, 0, cell(TILE_SOLID + 9, 3));
  fill_plane(PLANE_B, cell(TILE_CHECKER, 0));
  render_frame(48);
  expect_golden("sprite_limits", 48);
}

// Masking: on lines 0-7 a sprite at x 0 follows another and masks the
// rest; on lines 8-15 it comes first and masks nothing. Overlapping sprites
// show the earlier one.
TEST_F(VdpGolden, SpriteMasking) {
  fill_plane(PLANE_B, cell(TILE_CHECKER, 0));
  put_sprite(0, 20, 0, 2, 1, 1, cell(TILE_SOLID + 3, 1));
  put_sprite(1, -128, 0, 1, 2, 2, cell(TILE_SOLID + 4, 1));
  put_sprite(2, 60, 0, 4, 2, 3, cell(TILE_SOLID + 5, 2));
  put_sprite(3, 70, 4, 4, 2, 4, cell(TILE_SOLID + 7, 3));
  put_sprite(4, 150, 0, 4, 2, 0, cell(TILE_SOLID + 1, 3, true));
  render_frame(32);
  expect_golden("sprite_masking", 32);
}

int wide_margin_entry(int plane, int x, int line, int px, int py) {
  if (plane == 0) return (py >> 3) & 1 ? -2 : -1;  // A: own cells on even rows, holes on odd
  return x < 0 ? cell(TILE_RAMP, 3) : -2;          // B: ramps on the left, nothing right
}

// A picture widened by 64 columns on each side: margin entries for both
// planes, per-column vertical scroll taking the edge columns into the
// margins, sprites in the margins and the window staying inside.
TEST_F(VdpGolden, WidescreenMargins) {
  for (int y = 0; y < 32; y++) {
    for (int x = 0; x < 64; x++) {
      set_cell(PLANE_A, x, y, x % 4 ? cell(TILE_EMPTY) : cell(TILE_F, 1));
      set_cell(PLANE_B, x, y, cell(TILE_CHECKER, (x / 8) & 3));
    }
  }
  vdp.reg[11] = 0x04;
  for (int k = 0; k < 20; k++) vdp.vsram[2 * k] = (u16)(2 * k);
  vdp.reg[18] = 0x01;  // window over the top cell row
  for (int x = 0; x < 64; x++) set_cell(WINDOW, x, 0, cell(TILE_RAMP, 0));
  put_sprite(0, -60, 12, 4, 2, 1, cell(TILE_SOLID + 2, 2));
  put_sprite(1, 360, 20, 2, 2, 0, cell(TILE_SOLID + 10, 1, true));
  vdp_view_x0 = -64;
  vdp_view_w = 448;
  vdp_margin_entry = wide_margin_entry;
  render_frame(48);
  expect_golden("widescreen", 48);
}

// The enhancements' plane A tables and hidden sprites: replaced cells from
// VRAM and from the tile store, cells drawn behind plane A, own pixels
// behind a low sprite, and a hidden sprite's hole.
TEST_F(VdpGolden, PlaneAOverrideAndHiddenSprites) {
  fill_plane(PLANE_A, cell(TILE_F, 1));
  fill_plane(PLANE_B, cell(TILE_CHECKER, 0));
  std::vector<u8> store(65536, 0);
  static const char* const diamond[8] = {"000ee000", "00eeee00", "0eeddee0", "eeddddee",
                                         "eeddddee", "0eeddee0", "00eeee00", "000ee000"};
  put_pattern(store.data(), 40, diamond);
  std::array<u16, 64 * 32> replaced;
  std::array<u8, 64 * 32> flags;
  std::array<u16, 64 * 32> back;
  replaced.fill(0xFFFF);
  flags.fill(0);
  back.fill(0xFFFF);
  for (int x = 2; x < 10; x++) {
    replaced[x + 64 * 1] = cell(TILE_RAMP, 2);               // from VRAM, not own
    replaced[x + 64 * 2] = cell(40, 3, true);                // from the store, own
    flags[x + 64 * 2] = 3;
    back[x + 64 * 3] = cell(40, 2, (x & 1) != 0);            // behind VRAM's F
  }
  vdp_plane_a_override = replaced.data();
  vdp_plane_a_flags = flags.data();
  vdp_plane_a_back = back.data();
  vdp_tile_shadow = store.data();
  std::array<u8, 128> hidden{};
  hidden[1] = 1;
  vdp_sprite_hidden = hidden.data();
  put_sprite(0, 30, 14, 4, 2, 1, cell(TILE_SOLID + 6, 1));  // low, over the own diamonds
  put_sprite(1, 120, 8, 2, 4, 2, cell(TILE_SOLID + 1, 0));   // hidden
  put_sprite(2, 128, 16, 2, 2, 0, cell(TILE_SOLID + 12, 2));  // half beneath the hidden one
  render_frame(40);
  expect_golden("plane_a_override", 40);
}

}  // namespace
