// Redrawing the recognised cells: runs of adjacent cells are painted with
// their background colour, cut into segments, and each segment's text is
// laid out either as a number (right-aligned) or as text (from the left,
// squeezed when it would overflow its cells).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/core/vdp.h"
#include "runtime/ui/hdtext.h"
#include "runtime/ui/hdtext_game.h"

namespace {

// What every segment of one run shares.
struct run_ctx {
  const frame_line* lines;
  int height; // frame lines, for blit's source-line check
  u32* out;
  int stride;
  int S;
  u32 ink;
  float u;        // font scale
  float baseline; // output row
  int clip_y0, clip_y1;
  int clip_x_max; // right edge of the frame in output pixels
};

bool is_blank(const text_cell& c) { return c.code_point == 0x20; }
bool is_digit(s32 cp) { return cp >= '0' && cp <= '9'; }
bool is_number_char(s32 cp) { return is_digit(cp) || cp == '/' || cp == ':' || cp == '-' || cp == 0x20; }

// Single precision throughout; a sum of scaled font units is taken as a
// fused multiply-add, as the font engine's own pen does.
float adv(s32 cp) { return (float)hdtext_advance(cp); }
float kern(s32 a, s32 b) { return (float)hdtext_kern(a, b); }

void draw_cell(const run_ctx& r, const text_cell& c, float pen, int clip_x0, int clip_x1) {
  if (is_blank(c)) return;
  const glyph_slot* g = glyph(c.code_point, r.u);
  if (!g) return;
  blit(r.lines, r.height, r.out, r.stride, r.S, g, r.ink, clip_x0, pen, r.baseline, r.clip_y0,
       clip_x1, r.clip_y1);
}

// Right-aligned to the right edge of the last non-blank cell, less half a
// frame pixel; no kerning. Clipped to the whole run.
void layout_number(const run_ctx& r, const text_cell* cells, int s, int e, int run_x0,
                   int run_x1) {
  while (s <= e && is_blank(cells[s])) ++s;
  while (e >= s && is_blank(cells[e])) --e;
  if (s > e) return;
  float w = 0.0f;
  for (int i = s; i <= e; ++i) w = std::fma(adv(cells[i].code_point), r.u, w);
  float S = (float)r.S;
  float pen = (float)((cells[e].x + 8) * r.S) - 0.5f * S - w;
  for (int i = s; i <= e; ++i) {
    draw_cell(r, cells[i], pen, run_x0, run_x1);
    pen = std::fma(adv(cells[i].code_point), r.u, pen);
  }
}

// From half a frame pixel inside the first cell, with kerning; text wider
// than its cells has its pen steps narrowed to fit, never its glyphs.
void layout_text(const run_ctx& r, const text_cell* cells, int s, int e) {
  while (e >= s && is_blank(cells[e])) --e;
  if (e < s) return;
  float advances = 0.0f, kerns = 0.0f;
  for (int i = s; i <= e; ++i) {
    advances = std::fma(adv(cells[i].code_point), r.u, advances);
    if (i < e) kerns = std::fma(kern(cells[i].code_point, cells[i + 1].code_point), r.u, kerns);
  }
  float w = advances + kerns;
  float S = (float)r.S;
  float avail = (float)((cells[e].x + 8 - cells[s].x) * r.S) - 0.5f * S;
  float k = (w > 0.0f && w > avail) ? avail / w : 1.0f;
  int clip_x0 = cells[s].x * r.S;
  int clip_x1 = std::min((cells[e].x + 9) * r.S, r.clip_x_max);
  float pen = (float)(cells[s].x * r.S) + 0.5f * S;
  for (int i = s; i <= e; ++i) {
    draw_cell(r, cells[i], pen, clip_x0, clip_x1);
    if (i < e) {
      s32 a = cells[i].code_point, b = cells[i + 1].code_point;
      pen = std::fma(k, adv(a) * r.u + kern(a, b) * r.u, pen);
    }
  }
}

void layout_segment(const run_ctx& r, const text_cell* cells, int s, int e, int run_x0,
                    int run_x1) {
  bool number = true;
  for (int i = s; i <= e && number; ++i) number = is_number_char(cells[i].code_point);
  if (number)
    layout_number(r, cells, s, e, run_x0, run_x1);
  else
    layout_text(r, cells, s, e);
}

// Paper under every cell of the run, except where a sprite pixel with
// priority lies in front of the text.
void paint_paper(const frame_line* lines, int width, int height, u32* out, int stride, int S,
                 const text_cell* cells, int g, int c, u32 paper) {
  for (int i = g; i <= c; ++i) {
    const text_cell& cell = cells[i];
    int y1 = std::min(cell.y + cell.height, height);
    int x1 = std::min(cell.x + 8, width);
    for (int y = cell.y; y < y1; ++y) {
      const u8* spr = lines[y].spr_pixel;
      for (int x = cell.x; x < x1; ++x) {
        if (spr[x] & 0x80) continue;
        u32* block = out + (ptrdiff_t)y * S * stride + (ptrdiff_t)x * S;
        for (int by = 0; by < S; ++by, block += stride)
          for (int bx = 0; bx < S; ++bx) block[bx] = paper;
      }
    }
  }
}

// One run: cells g to c on one line, of one height and palette, each 8
// frame pixels right of the one before.
void draw_run(const frame_line* lines, int width, int height, u32* out, int stride, int S,
              int g, int c) {
  const text_cell* cells = hdgame.cells;
  const text_cell& first = cells[g];
  int pal = first.palette * 16;
  if (S >= 1)
    paint_paper(lines, width, height, out, stride, S, cells, g, c, vdp_color(pal + 14));

  bool tall = first.height == 16;
  run_ctx r;
  r.lines = lines;
  r.height = height;
  r.out = out;
  r.stride = stride;
  r.S = S;
  r.ink = vdp_color(pal + 15);
  // Capital letters 10 or 6.6 frame pixels tall.
  r.u = (tall ? 10.0f : 6.6f) * (float)S / hdtext.cap_height;
  r.baseline = (float)(((tall ? 13 : 7) + first.y) * S);
  r.clip_y0 = first.y * S;
  // 8-high text may reach one frame pixel below its cells.
  r.clip_y1 = (first.y + (tall ? 16 : 9)) * S;
  // Glyphs may reach past their cells on the right; nothing is drawn past
  // the frame's right edge, which would land in the next output row.
  r.clip_x_max = width * S;
  int run_x0 = first.x * S;
  int run_x1 = std::min((cells[c].x + 8) * S, r.clip_x_max);

  if (tall) {
    layout_segment(r, cells, g, c, run_x0, run_x1);
    return;
  }
  // 8-high runs split where digits meet other characters, so that a
  // label and its value are laid out apart.
  for (int s = g; s <= c;) {
    bool digits = is_digit(cells[s].code_point);
    int e = s;
    while (e + 1 <= c && is_digit(cells[e + 1].code_point) == digits) ++e;
    layout_segment(r, cells, s, e, run_x0, run_x1);
    s = e + 1;
  }
}

bool same_run(const text_cell& a, const text_cell& b) {
  return a.y == b.y && a.height == b.height && a.palette == b.palette;
}

} // namespace

void hdtext_draw(const frame_line* lines, int width, int height, u32* out, int stride, int S) {
  if (!hdgame.text_enabled) return;
  find_cells(lines, width, height);
  hdtext_draw_cells(lines, width, height, out, stride, S);
}

void hdtext_draw_cells(const frame_line* lines, int width, int height, u32* out, int stride,
                       int S) {
  const text_cell* cells = hdgame.cells;
  int n = hdgame.cell_count;
  for (int g = 0; g < n;) {
    int c = g;
    while (c + 1 < n && same_run(cells[g], cells[c + 1]) && cells[c + 1].x == cells[c].x + 8) ++c;
    draw_run(lines, width, height, out, stride, S, g, c);
    g = c + 1;
  }
}

void hdtext_upscale(const u32* src, int src_stride, int width, int height, u32* out,
                    int out_stride, int S) {
  if (width <= 0 || height <= 0 || S <= 0) return;
  for (int y = 0; y < height; ++y) {
    u32* row = out + (ptrdiff_t)y * S * out_stride;
    const u32* s = src + (ptrdiff_t)y * src_stride;
    for (int x = 0; x < width; ++x)
      for (int i = 0; i < S; ++i) row[x * S + i] = s[x];
    for (int i = 1; i < S; ++i)
      std::memcpy(row + (ptrdiff_t)i * out_stride, row, sizeof(u32) * (size_t)width * S);
  }
}
