// The first-person view's test scenes: a field on foot on a map the view is
// made for, a VDP with recognisable tile patterns and colours, the view's
// state forgotten, and buffers for one composed picture.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/frame_line.h"
#include "runtime/core/vdp.h"
#include "runtime/enhance/fpview.h"
#include "runtime/enhance/fpview_internal.h"
#include "tests/runtime/enhance/field_fixture.h"

namespace fpx {

inline constexpr u32 kPlaneA = 0xC000, kPlaneB = 0xE000, kHScroll = 0xFC00;
inline constexpr int kMap = 140;  // a map the view is made for

// Tile patterns.
enum : u16 {
  T_FLOOR = 1,   // colours 1 and 2 in a checker
  T_WALL = 2,    // rows of colour 3 and 4
  T_FACE = 3,    // the wall's painted face: colour 5 with a frame of 6
  T_TREE = 4,    // opaque colour 7
  T_PERSON = 5,  // colour 8 with a border of 9
  T_BLANK = 6,   // transparent
  T_TEXT = 0x600,  // a window tile: colour 10
};

inline void pattern(u16 tile, int (*pixel)(int x, int y)) {
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x += 2)
      vdp.vram[tile * 32 + y * 4 + x / 2] = (u8)(pixel(x, y) << 4 | pixel(x + 1, y));
}

inline void setup_vdp() {
  std::memset(&vdp, 0, sizeof vdp);
  vdp.reg[1] = 0x44;
  vdp.reg[2] = kPlaneA >> 10;
  vdp.reg[4] = kPlaneB >> 13;
  vdp.reg[7] = 0x0F;  // backdrop: line 0 colour 15
  vdp.reg[12] = 0x81;
  vdp.reg[13] = kHScroll >> 10;
  vdp.reg[16] = 0x01;
  pattern(T_FLOOR, [](int x, int y) { return ((x >> 2) + (y >> 2)) % 2 + 1; });
  pattern(T_WALL, [](int, int y) { return 3 + y % 2; });
  pattern(T_FACE, [](int x, int y) { return x == 0 || y == 0 ? 6 : 5; });
  pattern(T_TREE, [](int, int) { return 7; });
  pattern(T_PERSON, [](int x, int y) { return x == 0 || x == 7 || y == 7 ? 9 : 8; });
  pattern(T_TEXT, [](int, int) { return 10; });
  // Distinct colours per line and index.
  for (int line = 0; line < 4; line++)
    for (int c = 0; c < 16; c++)
      vdp.cram[line * 16 + c] =
          (u16)((c & 7) << 1 | (line * 2 + (c >> 3)) << 5 | (7 - (c & 7)) << 9);
}

// A field on foot on a view map, with the view switched on and its state
// forgotten.
inline void setup_field(int map = kMap) {
  fx::field_ram(map);
  setup_vdp();
  fpv = fp_view{};
  fp_forget();
  fpview_set_enabled(1);
}

// The leader standing with its feet in the middle of cell (cx, cy) (the
// camera's position is then (cx + 0.5, cy + 0.5)), facing 0 down, 4 up,
// 8 right or 12 left.
inline void leader(int cx, int cy, u16 facing) {
  fx::place(0, 16 * cx, 16 * cy - 16, 0x0004, 0, facing);
}

// The map state the view reads, without drawing: chunks and layout table.
inline void load_map() {
  for (u32 i = 0; i < sizeof fp_chunks; i++) fp_chunks[i] = m68k_ram[(Map_ChunkDefs + i) & 0xFFFF];
  fpv.layouts[0] = {(s32)(Map_LayoutFG & 0xFFFF), m68k_ram[Map_WidthFG & 0xFFFF] + 1,
                    m68k_ram[Map_HeightFG & 0xFFFF] + 1, 0};
  fpv.layouts[1] = {(s32)(Map_LayoutBG & 0xFFFF), m68k_ram[Map_WidthBG & 0xFFFF] + 1,
                    m68k_ram[Map_HeightBG & 0xFFFF] + 1, 0};
  fpv.layout_index = 0;
}

// One composed picture of the game picture's size at a scale.
struct Picture {
  int width, height, scale;
  std::vector<frame_line> lines;
  std::vector<u32> pixels;  // the game's picture, 448 a line
  std::vector<u32> out;

  Picture(int w, int h, int s)
      : width(w), height(h), scale(s), lines((size_t)h), pixels((size_t)h * 448, 0xFF123456u),
        out((size_t)(w * s * h * s), 0) {
    std::memset(lines.data(), 0, lines.size() * sizeof(frame_line));
  }
  bool compose() {
    return fpview_compose(lines.data(), pixels.data(), width, height, out.data(), width * scale,
                          scale);
  }
  u32 at(int x, int y) const { return out[(size_t)(y * width * scale + x)]; }
};

// The colour the view gives colour RAM entry (line, c).
inline u32 rgb(int line, int c) {
  u16 w = vdp.cram[line * 16 + c];
  return 0xFF000000u | (u32)((w >> 1) & 7) * 36 << 16 | (u32)((w >> 5) & 7) * 36 << 8 |
         (u32)((w >> 9) & 7) * 36;
}

}  // namespace fpx
