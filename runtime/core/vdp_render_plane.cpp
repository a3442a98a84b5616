// Planes A and B of one line: scrolling, the margin hook of a widened
// picture, and plane A's override, flag and back tables.
//
// Columns are taken in spans that share one vertical scroll: the whole
// picture, a margin, or, in per-column mode, sixteen columns. A span is
// drawn in two steps: its cells are decoded whole, in plane order, into a
// buffer aligned to the cells (one name-table read and one pattern-row
// decode give eight pixels), and then the span's columns are copied out of
// it. In per-column mode the picture goes instead in groups of sixteen
// columns put together from the two or three cells each overlaps, which
// saves the copying for so short a span. Only margin columns under the
// margin hook go pixel by pixel, since the hook may answer differently for
// every pixel.
//
// Columns are written left to right in words of eight: a word may spill a
// few columns past the end of its span or group, which the next one
// overwrites. Only a word that would pass the last column is stored
// exactly, so nothing outside the view is touched.
#include <algorithm>
#include <cstring>

#include "runtime/core/vdp.h"
#include "runtime/core/vdp_internal.h"
#include "runtime/core/vdp_render.h"
#include "runtime/core/vdp_render_internal.h"

namespace {

constexpr u64 ENTRY_LANES = 0x0001000100010001ull;
// A span's cells (its first one cut) and one more, which the last word of
// eight copied out may read into.
constexpr int SPAN_CELLS = FRAME_WIDTH_MAX / 8 + 2;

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
  // Outputs, indexed by column - first, count columns; all but pixel may
  // be null.
  u8* pixel;
  u16* entry;
  u8* fine;
  u8* shadow;
  int first;
  int count;
};

u16 name_entry(const PlaneLine& p, int px, int py) {
  return vdp_vram_word(p.base + (u32)(((py >> 3) * p.cells_w + (px >> 3)) * 2));
}

// ---- copying columns out ---------------------------------------------------

// Copies n bytes from src to out + c, in words of eight while they stay
// within count columns, then byte by byte.
inline void copy_bytes(u8* out, int c, const u8* src, int n, int count) {
  int j = 0;
  for (int whole = std::min(n, count - c - 7); j < whole; j += 8) std::memcpy(out + c + j, src + j, 8);
  for (; j < n; j++) out[c + j] = src[j];
}

inline void copy_entries(u16* out, int c, const u16* src, int n, int count) {
  int j = 0;
  for (int whole = std::min(n, count - c - 7); j < whole; j += 8) {
    std::memcpy(out + c + j, src + j, 16);
  }
  for (; j < n; j++) out[c + j] = src[j];
}

// Fills n bytes at out + c with a pattern that repeats every eight bytes:
// sixteen at a time, then eight, while they stay within count columns.
inline void fill_bytes(u8* out, int c, u64 pattern, int n, int count) {
  using twice = u64 __attribute__((vector_size(16)));
  const twice patterns = twice{} + pattern;
  int j = 0;
  for (int whole = std::min(n, count - c - 15); j < whole; j += 16) std::memcpy(out + c + j, &patterns, 16);
  for (int whole = std::min(n, count - c - 7); j < whole; j += 8) std::memcpy(out + c + j, &pattern, 8);
  for (; j < n; j++) out[c + j] = (u8)(pattern >> 8 * (j & 7));
}

// One entry over eight columns from c, or over exactly n when the eight
// would pass count columns.
inline void put_entry(u16* out, int c, int n, u16 e, int count) {
  if (c + 8 <= count) {
    u64 lanes = e * ENTRY_LANES;
    std::memcpy(out + c, &lanes, 8);
    std::memcpy(out + c + 4, &lanes, 8);
  } else {
    std::fill_n(out + c, n, e);
  }
}

// The eight fine positions of row fy starting from fine x fx (and going
// round to 0).
inline u64 fine_from(int fy, int fx) {
  u64 fine = vdp_row_fine(fy);
  return fx ? fine >> 8 * fx | fine << (64 - 8 * fx) : fine;
}

// ---- one cell ---------------------------------------------------------------

// A cell of plane A where the enhancements' tables act, on plane cell
// column cx of plane row py: the override replaces the entry (and may take
// the pattern from the tile store), the back entry shows through or over
// it. Gives the pixel row and the marks row; writes the eight entries.
u64 table_cell(const PlaneLine& p, u16 e, int cx, int py, u16* entries, u64* marks) {
  const u8* source = vdp.vram;
  u8 own = 0;
  int i = cx + 64 * (py >> 3);
  u16 o = p.override[i];
  if (o != 0xFFFF) {
    e = o;
    if (p.flags) {
      own = p.flags[i] & 1;
      if ((p.flags[i] & 2) && vdp_tile_shadow) source = vdp_tile_shadow;
    }
  }
  u16 back = p.back ? p.back[i] : 0xFFFF;

  int fy = py & 7;
  u64 pixels = vdp_cell_pixels(source, e, fy);
  std::fill_n(entries, 8, e);
  *marks = own * VDP_ROW_LOW_BITS;
  if (back == 0xFFFF) return pixels;

  // The back entry shows where it is opaque and the front is transparent,
  // or where it has priority and the front has not; its pixels are the
  // enhancements' own.
  u64 back_pixels = vdp_cell_pixels(vdp_tile_shadow, back, fy);
  u64 take = vdp_row_opaque(back_pixels);
  if (!((back & 0x8000) && !(e & 0x8000))) take &= ~vdp_row_opaque(pixels);
  *marks = (*marks & ~take) | (VDP_ROW_LOW_BITS & take);
  for (int j = 0; j < 8; j++) {
    if ((take >> 8 * j) & 1) entries[j] = back;
  }
  return (pixels & ~take) | (back_pixels & take);
}

// ---- spans ------------------------------------------------------------------

using entry_lanes = u16 __attribute__((vector_size(16)));

// Cells cx, cx + 1, ... (going round the plane's width) of the plane row at
// `row`, on row fy of their patterns: pixels[k] is the k-th cell's row and,
// with ENTRIES, entries[8k..8k+7] its entry. The entries are read in runs
// that go round neither the plane's width nor the end of VRAM, so within a
// run they follow each other in memory.
template <bool ENTRIES>
void decode_cells(u64* pixels, u16* entries, u32 row, int cx, int cells_w, int cells, int fy) {
  for (int k = 0; k < cells;) {
    u32 addr = (row + 2 * (u32)cx) & 0xFFFE;
    int run = std::min({cells - k, cells_w - cx, (int)(0x10000 - addr) / 2});
    const u8* name = vdp.vram + addr;
    for (int end = k + run; k < end; k++, name += 2) {
      u16 e = (u16)(name[0] << 8 | name[1]);
      pixels[k] = vdp_cell_pixels(vdp.vram, e, fy);
      if constexpr (ENTRIES) {
        entry_lanes lanes = entry_lanes{} + e;
        std::memcpy(entries + 8 * k, &lanes, sizeof lanes);
      }
    }
    cx = (cx + run) & (cells_w - 1);
  }
}

// Screen columns from..to-1 on plane row py.
template <bool ALL_OUTPUTS>
void draw_span(const PlaneLine& p, int from, int to, int py) {
  u64 pixels[SPAN_CELLS];
  u16 entries[SPAN_CELLS * 8];
  u64 marks[SPAN_CELLS];
  bool entries_wanted = ALL_OUTPUTS || p.entry;
  bool tables = p.override && py < 256;

  // Decode the cells the span touches, whole and in plane order.
  int n = to - from;
  int px = (from - p.hs) & p.wmask;
  int fx = px & 7;
  int cells = (fx + n + 7) >> 3;
  int cx = px >> 3, cmask = p.cells_w - 1;
  u32 row = p.base + (u32)((py >> 3) * p.cells_w * 2);
  int fy = py & 7;
  if (tables) {
    for (int k = 0; k < cells; k++, cx = (cx + 1) & cmask) {
      u16 e = vdp_vram_word(row + 2 * (u32)cx);
      pixels[k] = table_cell(p, e, cx, py, entries + 8 * k, marks + k);
    }
  } else if (entries_wanted) {
    decode_cells<true>(pixels, entries, row, cx, p.cells_w, cells, fy);
  } else {
    decode_cells<false>(pixels, entries, row, cx, p.cells_w, cells, fy);
  }

  // Copy the span's columns out, from fine x fx of its first cell.
  int c = from - p.first;
  copy_bytes(p.pixel, c, reinterpret_cast<const u8*>(pixels) + fx, n, p.count);
  if (entries_wanted) copy_entries(p.entry, c, entries + fx, n, p.count);
  if (ALL_OUTPUTS || p.fine) fill_bytes(p.fine, c, fine_from(fy, fx), n, p.count);
  if (ALL_OUTPUTS || p.shadow) {
    if (tables) {
      copy_bytes(p.shadow, c, reinterpret_cast<const u8*>(marks) + fx, n, p.count);
    } else {
      fill_bytes(p.shadow, c, 0, n, p.count);
    }
  }
}

// ---- per-column groups -------------------------------------------------------

// Sixteen columns from screen column x (a multiple of 16 inside the
// console's picture). `cached` carries the last decoded cell to the next
// group: under one vertical scroll the group's last cell is the next one's
// first.
struct Cell {
  int cx, py;
  u16 e;
  u64 pixels;
};

template <bool ALL_OUTPUTS>
void draw_group(const PlaneLine& p, int x, Cell& cached) {
  int py = (vdp_plane_vscroll(p.plane, x) + p.line) & p.hmask;
  int px = (x - p.hs) & p.wmask;
  int fx = px & 7, fy = py & 7;
  int cmask = p.cells_w - 1;
  u32 row = p.base + (u32)((py >> 3) * p.cells_w * 2);
  auto decode = [&](int cx) {
    u16 e = vdp_vram_word(row + 2 * (u32)cx);
    return Cell{cx, py, e, vdp_cell_pixels(vdp.vram, e, fy)};
  };
  int cx = px >> 3;
  Cell a = cached.cx == cx && cached.py == py ? cached : decode(cx);
  Cell b = decode((cx + 1) & cmask);
  u64 left = a.pixels, right = b.pixels;
  Cell last = b;
  if (fx) {
    last = decode((cx + 2) & cmask);
    left = left >> 8 * fx | right << (64 - 8 * fx);
    right = right >> 8 * fx | last.pixels << (64 - 8 * fx);
  }
  cached = last;

  int c = x - p.first;
  std::memcpy(p.pixel + c, &left, 8);
  std::memcpy(p.pixel + c + 8, &right, 8);
  if (ALL_OUTPUTS || p.entry) {
    // Each cell's entry over its columns; a cell's eight may spill into
    // the next cell's or group's columns.
    put_entry(p.entry, c, 8, a.e, p.count);
    put_entry(p.entry, c + 8 - fx, 8, b.e, p.count);
    if (fx) put_entry(p.entry, c + 16 - fx, fx, last.e, p.count);
  }
  if (ALL_OUTPUTS || p.fine) {
    u64 fine = fine_from(fy, fx);  // column x is fine x fx
    std::memcpy(p.fine + c, &fine, 8);
    std::memcpy(p.fine + c + 8, &fine, 8);
  }
  if (ALL_OUTPUTS || p.shadow) std::memset(p.shadow + c, 0, 16);
}

// Columns from..to-1 of the console's picture in per-column mode without
// plane A's tables: whole groups of sixteen, and spans for a cut group at
// either end.
template <bool ALL_OUTPUTS>
void draw_columns(const PlaneLine& p, int from, int to) {
  Cell cached{-1, -1, 0, 0};
  int x = from;
  if (x & 15) {
    int head = std::min(to, (x | 15) + 1);
    draw_span<ALL_OUTPUTS>(p, x, head, (vdp_plane_vscroll(p.plane, x) + p.line) & p.hmask);
    x = head;
  }
  for (; x + 16 <= to; x += 16) draw_group<ALL_OUTPUTS>(p, x, cached);
  if (x < to) draw_span<ALL_OUTPUTS>(p, x, to, (vdp_plane_vscroll(p.plane, x) + p.line) & p.hmask);
}

// Margin columns from..to-1 under the margin hook, pixel by pixel.
template <bool ALL_OUTPUTS>
void draw_hooked(const PlaneLine& p, int from, int to, int py) {
  bool tables = p.override && py < 256;
  for (int x = from; x < to; x++) {
    int c = x - p.first;
    int px = (x - p.hs) & p.wmask;
    int fx = px & 7;
    u8 fine = (u8)((py & 7) << 3 | fx);
    int r = vdp_margin_entry(p.plane, x, p.line, px, py);
    u8 pixel = 0, mark = 0;
    u16 entry = 0;
    if (r != -2) {
      entry = r >= 0 ? (u16)r : name_entry(p, px, py);
      if (tables) {
        u16 entries[8];
        u64 marks;
        u64 pixels = table_cell(p, entry, px >> 3, py, entries, &marks);
        pixel = (u8)(pixels >> 8 * fx);
        mark = (u8)(marks >> 8 * fx);
        entry = entries[fx];
      } else {
        pixel = (u8)(vdp_cell_pixels(vdp.vram, entry, py & 7) >> 8 * fx);
      }
    }
    p.pixel[c] = pixel;
    if (ALL_OUTPUTS || p.entry) p.entry[c] = entry;
    if (ALL_OUTPUTS || p.fine) p.fine[c] = fine;
    if (ALL_OUTPUTS || p.shadow) p.shadow[c] = mark;
  }
}

template <bool ALL_OUTPUTS>
void draw_plane(const PlaneLine& p, int active) {
  bool per_column = (vdp.reg[11] & 4) != 0;
  int end = p.first + p.count;
  for (int x = p.first; x < end;) {
    if (per_column && x >= 0 && x < active && !p.override) {
      int to = std::min(end, active);
      draw_columns<ALL_OUTPUTS>(p, x, to);
      x = to;
      continue;
    }
    // A span of columns sharing one vertical scroll and one margin rule.
    int to;
    if (x < 0) {
      to = std::min(end, 0);
    } else if (x >= active) {
      to = end;
    } else {
      to = std::min(end, per_column ? std::min(active, (x | 15) + 1) : active);
    }
    int py = (vdp_plane_vscroll(p.plane, x) + p.line) & p.hmask;
    if ((x < 0 || x >= active) && vdp_margin_entry) {
      draw_hooked<ALL_OUTPUTS>(p, x, to, py);
    } else {
      draw_span<ALL_OUTPUTS>(p, x, to, py);
    }
    x = to;
  }
}

}  // namespace

bool render_plane(int line, int plane, u8* pixel, u16* entry, u8* fine, u8* shadow, int first,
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
  p.count = count;

  if (entry && fine && shadow) {
    draw_plane<true>(p, active);
  } else {
    draw_plane<false>(p, active);
  }
  return p.override != nullptr;
}
