// The wall-face template: the look of a wall seen from the front, for wall
// cells whose painted face cannot be found below them. It is the face the
// top-down map paints most often: among the cells that are a wall's lowest
// painted row, the one whose tiles' fingerprint occurs most.
#include <algorithm>

#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/enhance/fpview_internal.h"
#include "runtime/ui/ui_data.h"

int fp_template_x, fp_template_y = 1;

namespace {

constexpr int kMaxCandidates = 16384;
constexpr u32 kFnvBasis = 0x811C9DC5u, kFnvPrime = 0x01000193u;

u32 hashes[kMaxCandidates];
u32 cells[kMaxCandidates];  // x | y << 16
u32 sorted[kMaxCandidates];
u64 last_key = ~0ull;

// The fingerprint of a cell's face: the tile words (number and flips) of
// the cell and the cell below it.
u32 face_hash(int layout, int x, int y) {
  u32 h = kFnvBasis;
  for (int py = 16 * y; py <= 16 * y + 28; py += 2)
    for (int px = 16 * x; px <= 16 * x + 14; px += 2)
      h = (h ^ (fp_tile_word(layout, px, py) & 0x1FFFu)) * kFnvPrime;
  return h;
}

int count_of(u32 h, int n) {
  return (int)(std::upper_bound(sorted, sorted + n, h) - std::lower_bound(sorted, sorted + n, h));
}

}  // namespace

void fp_template_forget() { last_key = ~0ull; }

void fp_map_update() {
  const int layout = fpv.layout_index;
  const fp_layout& l = fpv.layouts[layout];
  u64 key = (u64)(u32)l.cols << 40 | (u64)(u32)l.rows << 24 | (u64)ui_ram8(Field_ObjPlane) << 16 |
            ui_ram16(Field_MapNumber);
  if (key == last_key) return;
  last_key = key;
  fp_template_x = 0;
  fp_template_y = 1;
  if (l.rows < 2 || l.cols < 1) return;

  int n = 0;
  const int cells_w = 2 * l.cols, cells_h = 2 * l.rows;
  for (int y = 1; y <= cells_h - 2 && n < kMaxCandidates; y++) {
    for (int x = 0; x < cells_w && n < kMaxCandidates; x++) {
      if (!solid(x, y) || solid(x, y + 1) || !solid(x, y - 1)) continue;
      hashes[n] = face_hash(layout, x, y);
      cells[n] = (u32)(x | y << 16);
      n++;
    }
  }
  if (n == 0) return;
  std::copy(hashes, hashes + n, sorted);
  std::sort(sorted, sorted + n);
  int best = 0, best_count = 0;
  for (int i = 0; i < n; i++) {
    int c = count_of(hashes[i], n);
    if (c > best_count) {
      best_count = c;
      best = i;
    }
    if (2 * c > n) break;
  }
  fp_template_x = (int)(cells[best] & 0xFFFF);
  fp_template_y = (int)(cells[best] >> 16);
}
