// What of the game's own picture stays visible over the first-person view:
// in battle, the battle's sprites, windows and enemies over the stretched
// last view; in the field, the game's windows and text, found as the cells
// of plane A that the map does not explain.
#include "game/kernel/memory_map.h"
#include "runtime/core/vdp.h"
#include "runtime/enhance/fpview_internal.h"
#include "runtime/ui/ui_data.h"

namespace {

constexpr int kRows = 32, kCols = 64;
constexpr int kCells = kRows * kCols;
constexpr int kFrameStride = 448;
constexpr int kHighTile = 0x55B;  // window and text tiles lie above it

u8 differs[kCells];
u8 high[kCells];
u8 seen[kCells];
u32 stack[kCells];  // two 16-bit coordinates: row << 16 | column
u16 members[kCells];

// n / d rounded to the nearest integer, halves away from zero (d > 0).
int round_div(int n, int d) { return n >= 0 ? (2 * n + d) / (2 * d) : -((2 * -n + d) / (2 * d)); }

void block(u32* out, int stride, int scale, int x, int y, u32 c) {
  for (int j = 0; j < scale; j++) {
    u32* row = out + (long)(y * scale + j) * stride + x * scale;
    for (int i = 0; i < scale; i++) row[i] = c;
  }
}

// A plane A tile of the battle's own drawing, not of the enemy art the
// battle keeps in tiles 0x180-0x27F.
bool battle_tile(u16 entry) {
  int bank = (entry & 0x7FF) >> 7 & 15;
  return bank != 3 && bank != 4;
}

bool battle_pixel(const frame_line& l, int x) {
  u8 s = l.spr_pixel[x], a = l.a_pixel[x], b = l.b_pixel[x];
  bool tile = battle_tile(l.a_entry[x]);
  if (s & 0x80) return true;
  if ((a & 0x80) && tile) return true;
  if (s == 0) return !(b & 0x80) && a != 0 && tile;
  return !(b & 0x80);
}

// Marks the plane A cells whose tile is not the map's, then keeps only the
// regions of them that hold a window or text tile.
void find_window_cells() {
  const u32 base = (u32)(vdp.reg[2] & 0x38) << 10;
  const int sx = ui_ram16(PlaneA_ScrollX), sy = ui_ram16(PlaneA_ScrollY);
  for (int r = 0; r < kRows; r++) {
    int my = 8 * r + 256 * round_div(sy + 112 - 8 * r, 256);
    for (int c = 0; c < kCols; c++) {
      int mx = 8 * c + 512 * round_div(sx + 160 - 8 * c, 512);
      u16 entry = vdp_vram_word(base + (u32)(r * kCols + c) * 2);
      u16 map = fp_tile_word(0, mx, my);
      differs[r * kCols + c] = (entry & 0x7FF) != (map & 0x7FF);
      high[r * kCols + c] = (entry & 0x7FC) > kHighTile;
      seen[r * kCols + c] = 0;
    }
  }
  for (int first = 0; first < kCells; first++) {
    if (!differs[first] || seen[first]) continue;
    int top = 0, count = 0;
    bool any_high = false;
    seen[first] = 1;
    stack[top++] = (u32)(first / kCols) << 16 | (u32)(first % kCols);
    while (top > 0) {
      u32 at = stack[--top];
      int r = (int)(at >> 16), c = (int)(at & 0xFFFF);
      members[count++] = (u16)(r * kCols + c);
      any_high |= high[r * kCols + c] != 0;
      const int nr[4] = {(r + kRows - 1) % kRows, (r + 1) % kRows, r, r};
      const int nc[4] = {c, c, (c + kCols - 1) % kCols, (c + 1) % kCols};
      for (int d = 0; d < 4; d++) {
        int next = nr[d] * kCols + nc[d];
        if (!differs[next] || seen[next]) continue;
        seen[next] = 1;
        stack[top++] = (u32)nr[d] << 16 | (u32)nc[d];
      }
    }
    if (!any_high)
      for (int i = 0; i < count; i++) differs[members[i]] = 0;
  }
}

}  // namespace

void fp_battle_over_snapshot(const frame_line* lines, const u32* pixels, int width, int height,
                             u32* out, int stride, int scale) {
  fpv.drawn = 0;
  fpv.overlay_shown = 1;
  const int ow = width * scale, oh = height * scale;
  for (int y = 0; y < oh; y++) {
    const u32* src = fp_snap + (long)(y * fpv.snap_h / oh) * fpv.snap_w;
    u32* dst = out + (long)y * stride;
    for (int x = 0; x < ow; x++) dst[x] = src[(long)x * fpv.snap_w / ow];
  }
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      if (battle_pixel(lines[y], x)) block(out, stride, scale, x, y, pixels[y * kFrameStride + x]);
}

void fp_overlay_windows(const frame_line* lines, const u32* pixels, int width, int height, u32* out,
                        int stride, int scale) {
  find_window_cells();
  const int hs = vdp_vram_word((u32)vdp.reg[13] << 10) & 0x3FF;
  const int vs = vdp.vsram[0] & 0x3FF;
  int shown = 0;
  for (int y = 0; y < height; y++) {
    const frame_line& l = lines[y];
    const int row = ((y + vs) & 255) >> 3;
    for (int x = 0; x < width; x++) {
      int col = ((x - hs) & 511) >> 3;
      if (!l.win_flag[x] && !differs[row * kCols + col]) continue;
      block(out, stride, scale, x, y, pixels[y * kFrameStride + x]);
      shown = 1;
    }
  }
  fpv.overlay_shown = shown;
}
