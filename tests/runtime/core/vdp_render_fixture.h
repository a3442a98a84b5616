// Scenes for the line renderer's tests: a VDP in the 320-pixel mode with
// known table addresses, a few recognisable patterns, four palettes, and
// helpers to place cells, sprites and scroll values, render frames and
// compare them with golden images.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "tests/runtime/core/vdp_fixture.h"
#include "tests/runtime/core/vdp_render_bmp.h"

// Table addresses the scenes use.
inline constexpr u32 PLANE_A = 0xC000;
inline constexpr u32 PLANE_B = 0xE000;
inline constexpr u32 WINDOW = 0xB000;
inline constexpr u32 SPRITES = 0xF800;
inline constexpr u32 HSCROLL = 0xFC00;

// Patterns the scenes draw with.
enum : u16 {
  TILE_EMPTY = 0,
  TILE_F = 1,        // an F in colour 6 on transparent: shows both flips
  TILE_RAMP = 2,     // every pixel opaque, colours rising to the right and down
  TILE_RING = 3,     // a frame of colour 9, transparent inside
  TILE_CHECKER = 4,  // colours 1 and 2 alternating, no transparency
  TILE_DOT = 5,      // one pixel of colour 12 at (3, 3), rest transparent
  TILE_SOLID = 16,   // TILE_SOLID + c: every pixel colour c (1-15)
};

// A pattern from eight rows of eight hex digits (0 = transparent) into a
// store laid out like VRAM.
inline void put_pattern(u8* store, u16 tile, const char* const rows[8]) {
  auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (int y = 0; y < 8; y++) {
    for (int x = 0; x < 8; x += 2) {
      store[tile * 32 + y * 4 + x / 2] = (u8)(nibble(rows[y][x]) << 4 | nibble(rows[y][x + 1]));
    }
  }
}

inline void put_scene_patterns(u8* store) {
  static const char* const f[8] = {"66666600", "66000000", "66000000", "66666000",
                                   "66000000", "66000000", "66000000", "00000000"};
  static const char* const ramp[8] = {"12345678", "23456789", "3456789a", "456789ab",
                                      "56789abc", "6789abcd", "789abcde", "89abcdef"};
  static const char* const ring[8] = {"99999999", "90000009", "90000009", "90000009",
                                      "90000009", "90000009", "90000009", "99999999"};
  static const char* const checker[8] = {"12121212", "21212121", "12121212", "21212121",
                                         "12121212", "21212121", "12121212", "21212121"};
  static const char* const dot[8] = {"00000000", "00000000", "00000000", "000c0000",
                                     "00000000", "00000000", "00000000", "00000000"};
  put_pattern(store, TILE_F, f);
  put_pattern(store, TILE_RAMP, ramp);
  put_pattern(store, TILE_RING, ring);
  put_pattern(store, TILE_CHECKER, checker);
  put_pattern(store, TILE_DOT, dot);
  for (int c = 1; c < 16; c++) {
    for (int b = 0; b < 32; b++) store[(TILE_SOLID + c) * 32 + b] = (u8)(c << 4 | c);
  }
}

// A name-table entry: pattern, palette, priority and flips.
inline u16 cell(u16 tile, int palette = 0, bool priority = false, bool hflip = false,
                bool vflip = false) {
  return (u16)((priority ? 0x8000 : 0) | (palette & 3) << 13 | (vflip ? 0x1000 : 0) |
               (hflip ? 0x800 : 0) | (tile & 0x7FF));
}

// The pixel byte an opaque colour of such an entry gives.
inline u8 pixel_byte(int colour, int palette = 0, bool priority = false) {
  return (u8)((priority ? 0x80 : 0) | (palette & 3) << 4 | colour);
}

class VdpRenderTest : public VdpTest {
 protected:
  void SetUp() override {
    VdpTest::SetUp();
    clear_hooks();
    vdp_view_x0 = 0;
    vdp_view_w = 320;
    vdp.reg[1] = 0x44;  // display on
    vdp.reg[2] = PLANE_A >> 10;
    vdp.reg[3] = WINDOW >> 10;
    vdp.reg[4] = PLANE_B >> 13;
    vdp.reg[5] = SPRITES >> 9;
    vdp.reg[7] = 0x01;  // backdrop: palette 0, colour 1
    vdp.reg[12] = 0x81;
    vdp.reg[13] = HSCROLL >> 10;
    vdp.reg[16] = 0x01;  // 64 x 32 cells
    put_scene_patterns(vdp.vram);
    // 64 distinct colours: red rises with the colour number, green with
    // the palette, blue falls with the colour number.
    for (int p = 0; p < 4; p++) {
      for (int c = 0; c < 16; c++) {
        int r = c & 7, g = 2 * p + (c >> 3), b = 7 - (c & 7);
        vdp.cram[p * 16 + c] = (u16)(b << 9 | g << 5 | r << 1);
      }
    }
  }
  void TearDown() override {
    clear_hooks();
    vdp_view_x0 = 0;
    vdp_view_w = 320;
    VdpTest::TearDown();
  }
  static void clear_hooks() {
    vdp_margin_entry = nullptr;
    vdp_plane_a_override = nullptr;
    vdp_plane_a_flags = nullptr;
    vdp_plane_a_back = nullptr;
    vdp_tile_shadow = nullptr;
    vdp_sprite_hidden = nullptr;
  }

  // Cell (x, y) of a name table whose rows are `row_cells` wide.
  static void set_cell(u32 table, int x, int y, u16 entry, int row_cells = 64) {
    vram_put_word(table + (u32)(y * row_cells + x) * 2, entry);
  }
  static void fill_plane(u32 table, u16 entry, int cells = 64 * 32) {
    for (int i = 0; i < cells; i++) vram_put_word(table + (u32)i * 2, entry);
  }
  // Horizontal scroll of both planes for one table row.
  static void set_hscroll(int row, u16 a, u16 b) {
    vram_put_word(HSCROLL + 4 * (u32)row, a);
    vram_put_word(HSCROLL + 4 * (u32)row + 2, b);
  }
  // A sprite through the data port, as the game writes its table: screen
  // position (x, y), size in cells, link and attribute word.
  static void put_sprite(int n, int x, int y, int w_cells, int h_cells, int link, u16 attr) {
    u32 table = (u32)(vdp.reg[5] & (vdp_width() == 320 ? 0x7E : 0x7F)) << 9;
    vdp_cmd(CMD_VRAM_WRITE, (u16)(table + 8 * n));
    vdp_data((u16)((y + 128) & 0x3FF));
    vdp_data((u16)(((w_cells - 1) & 3) << 10 | ((h_cells - 1) & 3) << 8 | (link & 0x7F)));
    vdp_data(attr);
    vdp_data((u16)((x + 128) & 0x1FF));
  }

  // Renders and composes lines 0 to lines - 1 as the frame loop does.
  static void render_frame(int lines) {
    for (int y = 0; y < lines; y++) {
      vdp_render_line(y, &frame_lines[y]);
      vdp_compose_line(&frame_lines[y], frame_pixels[y], vdp_view_w);
    }
  }
  static u32 pixel_at(int column, int line) { return frame_pixels[line][column]; }

  // Compares the composed frame (the view's width, `lines` lines) with the
  // golden image tests/data/vdp/<name>.bmp. With ORBT_UPDATE_GOLDEN=1 the
  // golden image is written instead. A mismatch leaves the picture as
  // <name>_actual.bmp in the working directory.
  static void expect_golden(const std::string& name, int lines) {
    std::string golden = std::string(ORBT_TEST_DATA) + "/vdp/" + name + ".bmp";
    const char* update = std::getenv("ORBT_UPDATE_GOLDEN");
    if (update && update[0] == '1') {
      ASSERT_TRUE(bmp_write(golden, &frame_pixels[0][0], FRAME_WIDTH_MAX, vdp_view_w, lines)) << golden;
      return;
    }
    std::vector<u32> expected;
    int w = 0, h = 0;
    bool read = bmp_read(golden, &expected, &w, &h);
    std::string actual = name + "_actual.bmp";
    int diffs = 0, first_x = -1, first_y = -1;
    if (read && w == vdp_view_w && h == lines) {
      for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
          if (expected[(size_t)(y * w + x)] != pixel_at(x, y)) {
            if (!diffs++) first_x = x, first_y = y;
          }
        }
      }
      if (!diffs) return;
    }
    bmp_write(actual, &frame_pixels[0][0], FRAME_WIDTH_MAX, vdp_view_w, lines);
    ASSERT_TRUE(read) << "no golden image " << golden << "; the picture is in " << actual;
    ASSERT_EQ(w, vdp_view_w) << golden;
    ASSERT_EQ(h, lines) << golden;
    ADD_FAILURE() << diffs << " pixels differ from " << golden << ", the first at (" << first_x
                  << ", " << first_y << "); the picture is in " << actual;
  }
};
