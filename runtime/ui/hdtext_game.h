// The modern text: the game's own text found in the rendered picture and
// redrawn at the output resolution with the TrueType font.
//
// The game is not changed for this. After the VDP model has rendered a
// frame, the per-line layer records it leaves behind (frame_lines) tell for
// every pixel which plane A name-table entry drew it. Plane A cells that
// show a character of one of the game's two fonts are recognised:
//
//   - the 8 x 8 font by its tile number, which encodes the game's text
//     code: tile 0x680 + code (codes 0-127) or 0x7BF + code (codes 1-64);
//   - the 8 x 16 font, an even/odd pair of tiles in 0x580-0x5FF (top half
//     even), by comparing the pair's pixels with the cartridge's 1-bit font.
//
// The game draws both fonts in two colours, colour 15 of the cell's palette
// line for the ink and 14 for the background; a tile using any other colour
// is not a font cell. Each run of adjacent character cells is painted with
// its background colour in the upscaled output and its text drawn over it.
#pragma once

#include "game/kernel/memory_map.h"
#include "runtime/core/frame_line.h"
#include "runtime/core/types.h"

// The cartridge's 8 x 16 font is the game's Text_Font: 128 glyphs of 16
// bytes, one byte per pixel row from the top, bit 7 the leftmost pixel,
// 1 = ink.
inline constexpr u32 FONT16_GLYPHS_END = Text_Font + 128 * 16;

// One recognised character cell.
struct text_cell {
  s32 x;          // column in the frame lines, 0 = first visible column
  s32 y;          // line
  s32 height;     // 8 or 16
  s32 code_point; // what the cell shows
  u8 palette;     // palette line 0-3
};

inline constexpr int hdtext_max_cells = 2048;

// The redraw's module state.
struct hdtext_game {
  s32 win_font_map[128];  // code point by game text code, 0 = none
  s32 rom_font_map[128];  // code point by glyph of the 8 x 16 font, 0 = none
  u8 rom_font_bits[2048]; // the 8 x 16 font, copied once from the cartridge
  u8 rom_font_ready;      // set once the copy was made
  text_cell cells[hdtext_max_cells]; // this frame's cells in scan order
  s32 cell_count;
  u8 text_enabled;        // only ever set while a font is loaded
};

extern hdtext_game hdgame;

// Fills the two character tables.
void build_tables();

// The code point of a game text code as the 8 x 8 font shows it, 0 when
// the code has no character or lies outside 0-127. Also read by the modern
// battle menus for the text of the game's windows.
s32 hdtext_win_char(int code);

// 1 when every pixel of the VRAM tile (number & 0x7FF) has colour 14 or
// 15; out[r] then holds row r's signature (bit 7 the leftmost pixel, 1
// where the pixel is colour 15). 0 otherwise.
int font_rows(int tile, u8 out[8]);

// Finds this frame's character cells: fills hdgame.cells and cell_count.
void find_cells(const frame_line* lines, int width, int height);

// Switches the redraw on (only while a font is loaded) or off.
void hdtext_set_enabled(int on);
int hdtext_enabled();

// 1 when the redraw is on and the frame shows at least one character that
// is not a blank. Leaves this frame's cells in hdgame.cells.
int hdtext_has_text(const frame_line* lines, int width, int height);

// Paints every run of character cells with its background and draws its
// text, into the output holding the frame scaled S times (column 0 of the
// output is column 0 of the frame lines; stride in pixels). Nothing unless
// the redraw is on; searches the frame for its cells first.
void hdtext_draw(const frame_line* lines, int width, int height, u32* out, int stride, int S);

// hdtext_draw of the cells the last search found, without searching again:
// for presentation, which has just asked hdtext_has_text about this frame.
void hdtext_draw_cells(const frame_line* lines, int width, int height, u32* out, int stride,
                       int S);

// Nearest-neighbour integer upscale: each source pixel of the width x
// height area becomes an S x S block of the output.
void hdtext_upscale(const u32* src, int src_stride, int width, int height, u32* out,
                    int out_stride, int S);
