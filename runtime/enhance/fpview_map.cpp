// The first-person view's reading of the map: tile words and pixels at map
// positions of the two layouts, colours, the wall test, and which palette
// line each layout's tiles are really shown with.
#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/vdp.h"
#include "runtime/enhance/fpview_internal.h"
#include "runtime/ui/ui_data.h"

fp_view fpv;
u32 fp_buf[FP_MAX_PIXELS];
u32 fp_snap[FP_MAX_PIXELS];
float fp_zpix[FP_MAX_PIXELS];
u8 fp_opick[FP_MAX_PIXELS];
u8 fp_chunks[8192];

int solid(int cx, int cy) {
  const fp_layout& l = fpv.layouts[fpv.layout_index];
  if (l.cols <= 0 || l.rows <= 0) return 0;
  const int pw = 32 * l.cols, ph = 32 * l.rows;
  int code = 0;
  for (int i = 0; i < 4; i++) {
    int x = fp_floor_mod(16 * cx + (i & 1) * 8, pw);
    int y = fp_floor_mod(16 * cy + (i >> 1) * 8, ph);
    u32 chunk = ui_ram8((u32)(l.base + (y / 32) * l.cols + x / 32));
    u32 at = chunk * 32 + (u32)((y % 32) / 8) * 8 + (u32)((x % 32) / 8) * 2;
    if (fp_chunks[at] & 0x40) code |= 1 << i;
  }
  return code == 8 || code == 11 || code == 12;
}

// Which palette line a layout's tiles are shown with: sampled screen cells
// whose map tile is what the plane shows there vote with the difference
// between the plane's palette line and the map tile's palette bit.
void fp_palette_update() {
  for (int layout = 0; layout < 2; layout++) {
    const fp_layout& l = fpv.layouts[layout];
    int sx = ui_ram16(layout ? PlaneB_ScrollX : PlaneA_ScrollX);
    int sy = ui_ram16(layout ? PlaneB_ScrollY : PlaneA_ScrollY);
    int votes[4] = {0, 0, 0, 0};
    for (int row = 0; row <= 24; row += 3) {
      for (int col = 0; col <= 36; col += 3) {
        int mx = fp_floor_mod(sx + 8 * col, 32 * l.cols);
        int my = fp_floor_mod(sy + 8 * row, 32 * l.rows);
        u16 word = fp_tile_word(layout, mx, my);
        if ((word & 0x7FF) == 0) continue;
        int px, py;
        vdp_plane_xy(layout, 8 * col, 8 * row, &px, &py);
        u16 shown = vdp_plane_entry(layout, px, py);
        if ((shown & 0x1FFF) != (word & 0x1FFF)) continue;
        int line = (shown >> 13 & 3) - (word >> 13 & 1);
        if (line >= 0) votes[line]++;
      }
    }
    int best = 0;
    for (int i = 1; i < 4; i++)
      if (votes[i] > votes[best]) best = i;
    fpv.layouts[layout].pal = best;
  }
}
