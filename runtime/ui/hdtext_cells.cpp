// Finding the game's characters in the rendered frame: the two character
// tables, tile signatures, and the cell search over the frame lines.
#include <cstring>

#include "runtime/core/bus.h"
#include "runtime/core/vdp.h"
#include "runtime/ui/hdtext.h"
#include "runtime/ui/hdtext_game.h"

hdtext_game hdgame;

// Fills n entries from first with consecutive code points from cp.
static void fill(s32* map, int first, int n, s32 cp) {
  for (int i = 0; i < n; ++i) map[first + i] = cp + i;
}

void build_tables() {
  s32* w = hdgame.win_font_map;
  std::memset(w, 0, sizeof hdgame.win_font_map);
  w[0] = 0x20;
  fill(w, 1, 26, 'A');
  fill(w, 27, 10, '0');
  fill(w, 37, 10, '0'); // a second set of digits
  w[49] = '-';
  w[50] = '!';
  w[51] = '?';
  w[52] = ':';
  fill(w, 57, 26, 'a');
  w[83] = '.';
  w[84] = 0x2019; // right single quotation mark
  w[85] = ',';
  w[86] = 0x00B7; // middle dot
  w[119] = '/';
  // H, P and T once more, at codes of their own.
  w[120] = 'H';
  w[121] = 'P';
  w[122] = 'T';

  s32* r = hdgame.rom_font_map;
  std::memset(r, 0, sizeof hdgame.rom_font_map);
  r[0] = 0x20;
  fill(r, 1, 26, 'A');
  fill(r, 27, 26, 'a');
  r[53] = '.';
  r[54] = 0x2019;
  r[55] = ',';
  r[56] = 0x00B7;
  r[57] = ':';
  r[58] = '!';
  r[59] = '?';
  r[60] = '-';
  r[61] = 0x201C; // left double quotation mark
  r[62] = 0x201D; // right double quotation mark
  r[63] = '%';
  fill(r, 64, 10, '0');
}

s32 hdtext_win_char(int code) {
  // The blank's entry is the only one that is never 0 once built.
  if (hdgame.win_font_map[0] == 0) build_tables();
  if (code < 0 || code > 127) return 0;
  return hdgame.win_font_map[code];
}

int font_rows(int tile, u8 out[8]) {
  const u8* p = vdp.vram + (size_t)(tile & 0x7FF) * 32;
  u8 sig[8];
  for (int r = 0; r < 8; ++r) {
    u8 s = 0;
    for (int i = 0; i < 4; ++i) {
      u8 b = p[r * 4 + i];
      u8 hi = b >> 4, lo = b & 0xF;
      if ((hi & 0xE) != 0xE || (lo & 0xE) != 0xE) return 0;
      s = (u8)(s << 2 | (hi & 1) << 1 | (lo & 1));
    }
    sig[r] = s;
  }
  std::memcpy(out, sig, 8);
  return 1;
}

// The 8 x 16 character whose top tile is t, or 0: the pair's 16 row
// signatures must equal one glyph of the cartridge's font; the first such
// glyph counts.
static s32 tall_char(int t) {
  u8 rows[16];
  if (!font_rows(t, rows) || !font_rows(t + 1, rows + 8)) return 0;
  for (int g = 0; g < 128; ++g)
    if (std::memcmp(hdgame.rom_font_bits + g * 16, rows, 16) == 0) return hdgame.rom_font_map[g];
  return 0;
}

// The 8 x 8 character of tile t, or 0.
static s32 small_char(int t) {
  int code;
  if (t >= 0x680 && t <= 0x6FF)
    code = t - 0x680;
  else if (t >= 0x7C0 && t <= 0x7FF)
    code = t - 0x7BF;
  else
    return 0;
  s32 cp = hdgame.win_font_map[code];
  u8 rows[8];
  if (cp == 0 || !font_rows(t, rows)) return 0;
  return cp;
}

void find_cells(const frame_line* lines, int width, int height) {
  hdgame.cell_count = 0;
  if (!hdgame.rom_font_ready && m68k_rom && m68k_rom_size >= FONT16_GLYPHS_END) {
    std::memcpy(hdgame.rom_font_bits, m68k_rom + Text_Font, sizeof hdgame.rom_font_bits);
    hdgame.rom_font_ready = 1;
  }
  if (width <= 0 || height <= 0) return;
  for (int y = 0; y < height; ++y) {
    const frame_line& ln = lines[y];
    for (int x = 0; x < width; ++x) {
      // Only a tile's top-left pixel, and not where the window plane shows.
      if (ln.a_fine[x] != 0 || ln.win_flag[x] != 0) continue;
      u16 e = ln.a_entry[x];
      // Text is drawn with priority and never flipped.
      if (!(e & 0x8000) || (e & 0x1800)) continue;
      int t = e & 0x7FF;
      s32 cp;
      int h;
      if (t >= 0x580 && t <= 0x5FF) {
        if (!hdgame.rom_font_ready || (t & 1) || y + 16 > height) continue;
        cp = tall_char(t);
        h = 16;
      } else {
        cp = small_char(t);
        h = 8;
      }
      if (cp == 0) continue;
      hdgame.cells[hdgame.cell_count++] = text_cell{x, y, h, cp, (u8)((e >> 13) & 3)};
      if (hdgame.cell_count == hdtext_max_cells) return;
    }
  }
}

void hdtext_set_enabled(int on) { hdgame.text_enabled = on && hdtext.font_loaded ? 1 : 0; }

int hdtext_enabled() { return hdgame.text_enabled; }

int hdtext_has_text(const frame_line* lines, int width, int height) {
  if (!hdgame.text_enabled) return 0;
  find_cells(lines, width, height);
  for (int i = 0; i < hdgame.cell_count; ++i)
    if (hdgame.cells[i].code_point != 0x20) return 1;
  return 0;
}
