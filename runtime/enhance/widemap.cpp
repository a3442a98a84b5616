// The wider field map's frame step: builds a model of each plane from the
// map's layout, scores the prediction against the VDP's planes, keeps the
// chunk definitions that matched, and answers the line renderer's margin
// hook from them.
#include "runtime/enhance/widemap.h"

#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"
#include "runtime/enhance/widemap_internal.h"
#include "runtime/ui/ui_data.h"

widemap_state widemap;

namespace {

constexpr u32 kNoWindow = Window_Backups & 0xFFFF;
constexpr int kMaxLayoutBytes = 4096;
constexpr int kFirstWindowTile = 0x55C;  // the game's window and text tiles start here
constexpr int kWorldWidth = 128, kWorldHeight = 32;

const u8* live_chunks() { return m68k_ram + (Map_ChunkDefs & 0xFFFF); }

bool field_mode() { return (ui_ram16(Game_Mode) & 0xFFF8) == 0x08; }

int sext9(int v) { return ((v & 0x1FF) ^ 0x100) - 0x100; }
int sext8(int v) { return ((v & 0xFF) ^ 0x80) - 0x80; }

int floor_mod(int v, int m) {
  int r = v % m;
  return r < 0 ? r + m : r;
}

void build_model(plane_model& m, int plane) {
  bool world = ui_ram16(Field_MapNumber) < 2;
  u32 width_cell = plane ? Map_WidthBG : Map_WidthFG;
  u32 height_cell = plane ? Map_HeightBG : Map_HeightFG;
  m.active = 0;
  m.layout = (plane ? Map_LayoutBG : Map_LayoutFG) & 0xFFFF;
  m.stride = (u32)ui_ram8(width_cell) + 1;
  m.width = world ? kWorldWidth : ui_ram8(width_cell) + 1;
  m.height = world ? kWorldHeight : ui_ram8(height_cell) + 1;
  m.wraps = world ? 1 : 0;
  m.mask = plane && ui_ram8(Map_LayerPaletteSplit) != 0 ? kChunkCellSplitMask : kChunkCellMask;
  m.camera_x = ui_ram16(plane ? PlaneB_ScrollX : PlaneA_ScrollX);
  m.camera_y = ui_ram16(plane ? PlaneB_ScrollY : PlaneA_ScrollY);
}

// Scores a plane's prediction from `chunks` over the sample grid.
void compare(int plane, const plane_model& m, const u8* chunks, int* agree, int* total) {
  *agree = *total = 0;
  const int w = vdp_width(), h = vdp_height();
  for (int l = 4; l < h; l += 8) {
    for (int c = 4; c < w; c += 8) {
      int px, py, mx, my;
      vdp_plane_xy(plane, c, l, &px, &py);
      int real = vdp_plane_entry(plane, px, py);
      if (plane == 0 && (real & 0x7FF) >= kFirstWindowTile) continue;
      widemap_screen_to_map(m, c, l, px, py, &mx, &my);
      ++*total;
      if (map_entry(m, mx, my, chunks) == real) ++*agree;
    }
  }
}

bool good(int agree, int total) { return total >= 200 && 5 * agree >= 4 * total; }

// Rows of plane A that hold one non-blank entry across the whole picture
// which the map does not explain (a bar of the game's own drawing) are
// carried on into the margins.
void fill_rows() {
  for (int& r : widemap.row_fill) r = -1;
  widemap.filled_rows = 0;
  const plane_model& m = widemap.models[0];
  const int w = vdp_width(), h = vdp_height();
  for (int l = 4; l < h; l += 8) {
    int px0, py0;
    vdp_plane_xy(0, 4, l, &px0, &py0);
    int e = vdp_plane_entry(0, px0, py0);
    if ((e & 0x7FF) == 0) continue;
    int n = 0, matched = 0;
    bool same = true;
    for (int c = 4; c < w; c += 8) {
      int px, py;
      vdp_plane_xy(0, c, l, &px, &py);
      int real = vdp_plane_entry(0, px, py);
      n++;
      if (real != e) {
        same = false;
        break;
      }
      if (widemap.cache_valid) {
        int mx, my;
        widemap_screen_to_map(m, c, l, px, py, &mx, &my);
        if (map_entry(m, mx, my, widemap.chunks) == real) matched++;
      }
    }
    if (same && 2 * matched <= n) {
      widemap.row_fill[(py0 >> 3) & 31] = e;
      widemap.filled_rows++;
    }
  }
}

}  // namespace

int map_entry(const plane_model& m, int x, int y, const u8* chunks) {
  const int pw = 32 * m.width, ph = 32 * m.height;
  if (m.wraps) {
    x = floor_mod(x, pw);
    y = floor_mod(y, ph);
  } else {
    if (x < 0) x &= 31;
    else if (x >= pw) x = pw - 32 + (x & 31);
    if (y < 0) y &= 31;
    else if (y >= ph) y = ph - 32 + (y & 31);
  }
  u32 chunk = ui_ram8(m.layout + (u32)(x >> 5) + m.stride * (u32)(y >> 5));
  u32 at = chunk * ChunkDef_Size + (u32)((y >> 3) & 3) * 8 + (u32)((x >> 3) & 3) * 2;
  return m.mask & (chunks[at] << 8 | chunks[at + 1]);
}

void widemap_screen_to_map(const plane_model& m, int c, int l, int px, int py, int* mx, int* my) {
  *mx = c + m.camera_x + sext9(px - c - m.camera_x);
  *my = l + m.camera_y + sext8(py - l - m.camera_y);
}

int margin_entry(int plane, int column, int line, int px, int py) {
  if (plane == 0) {
    int fill = widemap.row_fill[(py >> 3) & 31];
    if (fill >= 0) return fill;
  }
  const plane_model& m = widemap.models[plane ? 1 : 0];
  if (!m.active) return -1;
  int mx, my;
  widemap_screen_to_map(m, column, line, px, py, &mx, &my);
  return map_entry(m, mx, my, widemap.chunks);
}

void widemap_frame(int widened) {
  widemap.frames++;
  if (widemap_log_on() && field_mode()) widemap_log_objects();
  widemap.models[0].active = widemap.models[1].active = 0;
  vdp_margin_entry = nullptr;
  int cells_w, cells_h;
  vdp_plane_cells(&cells_w, &cells_h);
  if (!widened || !field_mode() || cells_w != 64 || cells_h != 32) return;

  for (int p = 0; p < 2; p++) {
    plane_model& m = widemap.models[p];
    build_model(m, p);
    if ((int)m.stride * m.height > kMaxLayoutBytes) return;
  }
  for (int p = 0; p < 2; p++) {
    if (widemap.cache_valid)
      compare(p, widemap.models[p], widemap.chunks, &widemap.agree[p], &widemap.total[p]);
    else
      widemap.agree[p] = widemap.total[p] = 0;
  }
  if (ui_ram16(Window_BackupNext) <= kNoWindow) {
    int agree[2], total[2];
    for (int p = 0; p < 2; p++) compare(p, widemap.models[p], live_chunks(), &agree[p], &total[p]);
    bool live_good = good(agree[0], total[0]) || good(agree[1], total[1]);
    if (live_good && (!widemap.cache_valid ||
                      agree[0] + agree[1] >= widemap.agree[0] + widemap.agree[1])) {
      for (int i = 0; i < (int)sizeof widemap.chunks; i++) widemap.chunks[i] = live_chunks()[i];
      widemap.cache_valid = 1;
      for (int p = 0; p < 2; p++) {
        widemap.agree[p] = agree[p];
        widemap.total[p] = total[p];
      }
    }
  }
  fill_rows();
  for (int p = 0; p < 2; p++) {
    plane_model& m = widemap.models[p];
    m.active = widemap.cache_valid && good(widemap.agree[p], widemap.total[p]);
  }
  if (widemap_log_on()) {
    widemap_log_plane(0);
    widemap_log_plane(1);
  }
  if (widemap.models[0].active || widemap.models[1].active || widemap.filled_rows > 0)
    vdp_margin_entry = margin_entry;
}
