// Planes A and B of one line: scrolling, the margin hook of a widened
// picture, and plane A's override, flag and back tables.
//
// Columns are taken in spans that share one vertical scroll (the whole line,
// or one 16-pixel column in per-column mode, or a margin), and each span
// cell by cell: one name-table read and one pattern-row decode give up to
// eight pixels. Only margin columns under the margin hook go pixel by pixel,
// since the hook may answer differently for every pixel.
#include <algorithm>
#include <cstring>

#include "runtime/core/vdp.h"
#include "runtime/core/vdp_internal.h"
#include "runtime/core/vdp_render.h"
#include "runtime/core/vdp_render_internal.h"

namespace {

struct PlaneLine {
  int plane;
  int line;
  u32 base;     // name table
  int cells_w;  // plane width in cells
  int wmask;    // plane width and height in pixels, minus one
  int hmask;
  int hs;  // horizontal scroll of the line
  // Plane A's tables, set only where they act on this plane.
  const u16* override;
  const u8* flags;
  const u16* back;
  // Outputs, indexed by column - first; all but pixel may be null.
  u8* pixel;
  u16* entry;
  u8* fine;
  u8* shadow;
  int first;
};

u16 name_entry(const PlaneLine& p, int px, int py) {
  u32 a = (p.base + (u32)(((py >> 3) * p.cells_w + (px >> 3)) * 2)) & 0xFFFE;
  return (u16)(vdp.vram[a] << 8 | vdp.vram[a + 1]);
}

// Draws n pixels (n <= 8 - (px & 7)) of the cell holding plane pixel
// (px, py), entry e, into the outputs from column index c.
void draw_cell(const PlaneLine& p, u16 e, int px, int py, int c, int n) {
  const u8* source = vdp.vram;
  u8 own = 0;
  u16 back = 0xFFFF;
  if (p.override && py < 256) {
    int i = (px >> 3) + 64 * (py >> 3);
    u16 o = p.override[i];
    if (o != 0xFFFF) {
      e = o;
      if (p.flags) {
        own = p.flags[i] & 1;
        if ((p.flags[i] & 2) && vdp_tile_shadow) source = vdp_tile_shadow;
      }
    }
    if (p.back) back = p.back[i];
  }

  int fx = px & 7, fy = py & 7;
  u64 colours = vdp_cell_colours(source, e, fy);
  u64 pixels = vdp_row_pixels(colours, vdp_pixel_attr(e));

  if (back == 0xFFFF) {
    vdp_row_store(p.pixel + c, pixels, fx, n);
    if (p.entry) std::fill_n(p.entry + c, n, e);
    if (p.fine) vdp_row_store(p.fine + c, vdp_row_fine(fy), fx, n);
    if (p.shadow) std::memset(p.shadow + c, own, (size_t)n);
    return;
  }

  // The back entry shows where it is opaque and the front is transparent,
  // or where it has priority and the front has not; its pixels are the
  // enhancements' own.
  u64 back_colours = vdp_cell_colours(vdp_tile_shadow, back, fy);
  u64 take = vdp_row_opaque(back_colours);
  if (!((back & 0x8000) && !(e & 0x8000))) take &= ~vdp_row_opaque(colours);
  pixels = (pixels & ~take) | (vdp_row_pixels(back_colours, vdp_pixel_attr(back)) & take);
  u64 marks = (own * VDP_ROW_LOW_BITS & ~take) | (VDP_ROW_LOW_BITS & take);
  vdp_row_store(p.pixel + c, pixels, fx, n);
  if (p.fine) vdp_row_store(p.fine + c, vdp_row_fine(fy), fx, n);
  if (p.shadow) vdp_row_store(p.shadow + c, marks, fx, n);
  if (p.entry) {
    for (int j = 0; j < n; j++) p.entry[c + j] = ((take >> 8 * (fx + j)) & 1) ? back : e;
  }
}

// Screen columns from..to-1 on plane row py, cell by cell.
void draw_span(const PlaneLine& p, int from, int to, int py) {
  int c = from - p.first;
  for (int x = from; x < to;) {
    int px = (x - p.hs) & p.wmask;
    int n = std::min(8 - (px & 7), to - x);
    draw_cell(p, name_entry(p, px, py), px, py, c, n);
    x += n;
    c += n;
  }
}

// Margin columns from..to-1 under the margin hook, pixel by pixel.
void draw_hooked(const PlaneLine& p, int from, int to, int py) {
  for (int x = from; x < to; x++) {
    int c = x - p.first;
    int px = (x - p.hs) & p.wmask;
    int r = vdp_margin_entry(p.plane, x, p.line, px, py);
    if (r == -2) {
      p.pixel[c] = 0;
      if (p.entry) p.entry[c] = 0;
      if (p.fine) p.fine[c] = (u8)((py & 7) << 3 | (px & 7));
      if (p.shadow) p.shadow[c] = 0;
      continue;
    }
    u16 e = r >= 0 ? (u16)r : name_entry(p, px, py);
    draw_cell(p, e, px, py, c, 1);
  }
}

}  // namespace

void render_plane(int line, int plane, u8* pixel, u16* entry, u8* fine, u8* shadow, int first,
                  int count, int active) {
  int w, h;
  u32 base_a = vdp_plane_cells(&w, &h);
  PlaneLine p{};
  p.plane = plane;
  p.line = line;
  p.base = plane ? (u32)(vdp.reg[4] & 7) << 13 : base_a;
  p.cells_w = w;
  p.wmask = 8 * w - 1;
  p.hmask = 8 * h - 1;
  p.hs = vdp_plane_hscroll(plane, line);
  if (plane == 0 && w == 64 && vdp_plane_a_override) {
    p.override = vdp_plane_a_override;
    p.flags = vdp_plane_a_flags;
    if (vdp_tile_shadow) p.back = vdp_plane_a_back;
  }
  p.pixel = pixel;
  p.entry = entry;
  p.fine = fine;
  p.shadow = shadow;
  p.first = first;

  bool per_column = (vdp.reg[11] & 4) != 0;
  int end = first + count;
  for (int x = first; x < end;) {
    // The span of columns sharing one vertical scroll and one margin rule.
    int to;
    if (x < 0) {
      to = std::min(end, 0);
    } else if (x >= active) {
      to = end;
    } else {
      to = std::min(end, per_column ? std::min(active, (x | 15) + 1) : active);
    }
    int py = (vdp_plane_vscroll(plane, x) + line) & p.hmask;
    if ((x < 0 || x >= active) && vdp_margin_entry) {
      draw_hooked(p, x, to, py);
    } else {
      draw_span(p, x, to, py);
    }
    x = to;
  }
}
