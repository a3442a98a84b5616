// Props: tall things the top-down map paints above the sprites (priority
// tiles: tree crowns, lamp posts, pillars) stand up in the first-person view
// as upright planes on the floor line they stand on. This part finds them,
// and gives the texels of props, wall faces and the floor.
#include "game/field/memory_map.h"
#include "runtime/core/vdp.h"
#include "runtime/enhance/fpview_internal.h"
#include "runtime/ui/ui_data.h"

int fp_props_enabled;
float fp_tall = 2.0f;
fp_prop_tables fp_props;
fp_decal fp_decals[FP_MAX_DECALS];
int fp_decal_count;

namespace {

constexpr int kMaxProps = 64;           // chunks a side for props
constexpr int kTiles = 4 * kMaxProps;   // tiles a side
constexpr int kMaxComponents = 16385;
constexpr int kMaxRun = 8;     // a prop stands on at most 8 tiles of floor
constexpr int kMaxCrown = 15;  // and reaches at most 15 tiles above them
constexpr u32 kFnvBasis = 0x811C9DC5u, kFnvPrime = 0x01000193u;

static_assert(sizeof fp_props.comp_of / sizeof fp_props.comp_of[0] == kTiles * kTiles);
static_assert(sizeof fp_props.comp_line / sizeof fp_props.comp_line[0] == kMaxComponents + 1);
u8 mark[kTiles * kTiles];
u16 face_px[2 * kMaxProps * kTiles];  // by cell row and tile column
s32 stack[kTiles * kTiles];
s32 members[kTiles * kTiles];
u32 content_hash;
int built;  // the tables were built once
int frame_counter;

u32 hash_bytes(u32 h, u32 base, int n) {
  for (int i = 0; i < n; i++) h = (h ^ ui_ram8(base + (u32)i)) * kFnvPrime;
  return h;
}

bool prop_tile(int tx, int ty) {
  for (int layout = 0; layout < 2; layout++) {
    u16 w = fp_tile_word(layout, 8 * tx, 8 * ty);
    if ((w & 0x8000) && fp_props.tile_opaque[w & 0x7FF]) return true;
  }
  return false;
}

bool free_cell(int tile_x, int tile_y) { return !solid(tile_x >> 1, tile_y >> 1); }

// Marks the props of one tile column: runs of at most 8 prop tiles on
// free cells, and the prop tiles stacked right above them.
void mark_column(int tx) {
  int ty = 0;
  while (ty < fp_props.tiles_h) {
    if (!prop_tile(tx, ty) || !free_cell(tx, ty)) {
      ty++;
      continue;
    }
    int end = ty;
    while (end < fp_props.tiles_h && prop_tile(tx, end) && free_cell(tx, end)) end++;
    if (end - ty <= kMaxRun) {
      for (int t = ty; t < end; t++) mark[t * fp_props.tiles_w + tx] = 1;
      for (int t = ty - 1, k = 0; t >= 0 && k < kMaxCrown && prop_tile(tx, t); t--, k++)
        mark[t * fp_props.tiles_w + tx] = 1;
    }
    ty = end;
  }
}

// The floor line a member tile stands on, or -1 when five solid rows lie
// under it.
int member_line(int tx, int ty) {
  int cx = tx >> 1, cy = ty >> 1;
  int start = cy;
  if (!solid(cx, cy)) {
    if (!solid(cx, cy + 1)) return cy + 1;
    start = cy + 1;
  }
  for (int r = start; r < start + 5; r++)
    if (!solid(cx, r)) return r;
  return -1;
}

// Flood-fills the component at tile `first`, then sets its floor line and
// heights, or drops it.
void build_component(int first, int number) {
  u16* comp_of = fp_props.comp_of;
  const int tw = fp_props.tiles_w, th = fp_props.tiles_h;
  int count = 0, top = 0;
  stack[top++] = first;
  comp_of[first] = (u16)number;
  while (top > 0) {
    int at = stack[--top];
    members[count++] = at;
    int x = at % tw, y = at / tw;
    const int nx[4] = {x, x, x - 1, x + 1}, ny[4] = {y - 1, y + 1, y, y};
    for (int d = 0; d < 4; d++) {
      if (nx[d] < 0 || ny[d] < 0 || nx[d] >= tw || ny[d] >= th) continue;
      int next = ny[d] * tw + nx[d];
      if (!mark[next] || comp_of[next]) continue;
      comp_of[next] = (u16)number;
      stack[top++] = next;
    }
  }
  int line = -1;
  for (int i = 0; i < count; i++) {
    int x = members[i] % tw, y = members[i] / tw;
    if (y + 1 < th && comp_of[(y + 1) * tw + x] == number) continue;
    int l = member_line(x, y);
    if (l < 0) {
      for (int k = 0; k < count; k++) mark[members[k]] = 0, comp_of[members[k]] = 0;
      return;
    }
    if (l > line) line = l;
  }
  int row = fp_floor_mod(line, fp_props.cells_h);
  fp_props.comp_line[number] = (u16)row;
  for (int i = 0; i < count; i++) {
    int x = members[i] % tw, y = members[i] / tw;
    int h = 16 * line - 8 * y;
    if (h > 255) h = 255;
    u16& px = face_px[row * tw + x];
    if (h > (int)px) px = (u16)h;
    float m = (float)h / 16.0f + 2.0f;
    if (m > fp_tall) fp_tall = m;
  }
}

void rebuild() {
  const fp_layout& l = fpv.layouts[fpv.layout_index];
  fp_props_enabled = l.cols <= kMaxProps && l.rows <= kMaxProps && l.cols > 0 && l.rows > 0;
  fp_tall = 2.0f;
  if (!fp_props_enabled) return;
  fp_props.tiles_w = 4 * l.cols;
  fp_props.tiles_h = 4 * l.rows;
  fp_props.cells_h = 2 * l.rows;
  for (int t = 0; t < 2048; t++) {
    u8 any = 0;
    for (int b = 0; b < 32; b++) any |= vdp.vram[t * 32 + b];
    fp_props.tile_opaque[t] = any != 0;
  }
  const int tiles = fp_props.tiles_w * fp_props.tiles_h;
  for (int i = 0; i < tiles; i++) mark[i] = 0, fp_props.comp_of[i] = 0;
  for (int i = 0; i < fp_props.cells_h * fp_props.tiles_w; i++) face_px[i] = 0;
  for (int tx = 0; tx < fp_props.tiles_w; tx++) mark_column(tx);
  int number = 0;
  for (int i = 0; i < tiles && number < kMaxComponents; i++)
    if (mark[i] && !fp_props.comp_of[i]) build_component(i, ++number);
}

}  // namespace

void fp_props_update() {
  u32 h = kFnvBasis ^ (u32)fpv.layout_index;
  for (int layout = 0; layout < 2; layout++) {
    const fp_layout& l = fpv.layouts[layout];
    h = hash_bytes(h, (u32)l.base, l.cols * l.rows);
  }
  for (u8 b : fp_chunks) h = (h ^ b) * kFnvPrime;
  bool due = frame_counter++ > 28;
  if (due) frame_counter = 0;
  if (built && h == content_hash && !due) return;
  built = 1;
  content_hash = h;
  rebuild();
}

void fp_props_forget() {
  built = 0;
  frame_counter = 0;
}

int fp_face_px(int row, int tile_col) {
  if (!fp_props_enabled) return 0;
  int r = fp_floor_mod(row, fp_props.cells_h), c = fp_floor_mod(tile_col, fp_props.tiles_w);
  return face_px[r * fp_props.tiles_w + c];
}

u32 prop_rgb(int x, int y, int line) {
  int comp = fp_prop_comp(x, y);
  if (comp == 0 || fp_props.comp_line[comp] != fp_floor_mod(line, fp_props.cells_h)) return 0;
  for (int layout = 0; layout < 2; layout++) {
    u16 w = fp_tile_word(layout, x, y);
    if (!(w & 0x8000) || !fp_props.tile_opaque[w & 0x7FF]) continue;
    int p = fp_tile_pixel(w, x, y);
    if (p) return fp_map_rgb(layout, w, p);
  }
  return 0;
}

u32 face_rgb(int x, int y, int line) {
  const fp_layout& l = fpv.layouts[fpv.layout_index];
  for (int i = 0; i < fp_decal_count; i++) {
    const fp_decal& d = fp_decals[i];
    int dx = fp_floor_mod(x - d.x, 32 * l.cols), dy = fp_floor_mod(y - d.y, 32 * l.rows);
    if (dx < d.w && dy < d.h && d.px[dy * d.w + dx]) return d.px[dy * d.w + dx];
  }
  return fp_ground_rgb(x, y, fp_props_enabled ? fp_floor_mod(line, fp_props.cells_h) : line);
}
