// The window plane of one line: a fixed, unscrolled plane over the top or
// bottom rows or the left or right columns of the console's picture.
#include <algorithm>
#include <cstring>

#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/core/vdp_render_internal.h"

void vdp_render_window(int line, frame_line* rec, int first, int count, int active) {
  std::memset(rec->win_pixel, 0, (size_t)count);
  std::memset(rec->win_flag, 0, (size_t)count);

  bool wide = active == 320;
  u32 base = (u32)(vdp.reg[3] & (wide ? 0x3C : 0x3E)) << 10;
  int row_cells = wide ? 64 : 32;

  // Registers 17 and 18 place the boundary: bit 7 set puts the window from
  // the boundary to the right or bottom edge, clear from the left or top.
  // A line inside the vertical part is window all along; otherwise only the
  // horizontal part counts.
  int from = 0, to = active;
  u8 v = vdp.reg[18], h = vdp.reg[17];
  bool whole = (line < 8 * (v & 0x1F)) != ((v & 0x80) != 0);
  if (!whole) {
    int edge = std::min(16 * (h & 0x1F), active);
    if (h & 0x80) {
      from = edge;
    } else {
      to = edge;
    }
  }
  // Margins are never window.
  from = std::max(from, first);
  to = std::min(to, first + count);

  int fy = line & 7;
  u32 row = base + (u32)((line >> 3) * row_cells * 2);
  for (int x = from; x < to;) {
    int fx = x & 7, n = std::min(8 - fx, to - x);
    u16 e = vdp_vram_word(row + (u32)((x >> 3) * 2));
    u64 pixels = vdp_cell_pixels(vdp.vram, e, fy);
    int c = x - first;
    pixels >>= 8 * fx;
    for (int j = 0; j < n; j++) rec->win_pixel[c + j] = (u8)(pixels >> 8 * j);
    std::memset(rec->win_flag + c, 1, (size_t)n);
    x += n;
  }
}
