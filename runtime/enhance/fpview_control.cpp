// The first-person view's control: when it applies, the d-pad turned
// relative to the leader, and the mapping between the picture and the map
// (a click back to a cell or a person, a map point into the picture).
#include <cmath>
#include <cstdlib>

#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/enhance/fpview.h"
#include "runtime/enhance/fpview_internal.h"
#include "runtime/ui/ui_data.h"

namespace {

constexpr u16 kFieldMode = 0x0C, kBattleMode = 0x14;
constexpr int kMaxPickCells = 96;

// The maps the view is made for (inclusive ranges of Field_MapNumber).
constexpr int kMaps[][2] = {{21, 23},   {43, 45},   {71, 74},   {129, 152}, {154, 190},
                            {192, 211}, {213, 215}, {218, 219}, {236, 237}, {241, 254},
                            {256, 264}, {344, 350}, {352, 357}, {366, 395}, {397, 398},
                            {400, 415}};

int anywhere = -1;  // ORBT_FPVIEW_ANYWHERE, read once

// Relative cell offset wrapped once into (-size/2, size/2].
float wrap_half(float r, float size) {
  if (r < -size / 2) r += size;
  if (r > size / 2) r -= size;
  return r;
}

}  // namespace

void fp_control_forget() { anywhere = -1; }

void fpview_set_enabled(int on) { fpv.enabled = on != 0; }
int fpview_enabled() { return fpv.enabled; }

bool fpview_active() {
  if (anywhere < 0) anywhere = std::getenv("ORBT_FPVIEW_ANYWHERE") ? 1 : 0;
  if (!fpv.enabled || ui_ram16(Game_Mode) != kFieldMode || ui_ram16(Vehicle_Mode) != 0)
    return false;
  int m = ui_ram16(Field_MapNumber);
  for (const auto& r : kMaps)
    if (m >= r[0] && m <= r[1]) return true;
  return anywhere == 1 && m > 2;
}

int fpview_in_battle() {
  return ui_ram16(Game_Mode) == kBattleMode && fpv.enabled && fpv.field_active && fpv.snap_w > 0;
}

u8 fpview_remap_pad(u8 pad) {
  // Turning tables by the leader's facing f (0 down, 1 up, 2 right, 3 left).
  static const u8 BACK[4] = {1, 0, 3, 2};
  static const u8 CCW[4] = {2, 3, 1, 0};
  static const u8 CW[4] = {3, 2, 0, 1};
  static const u8 ABS[4] = {0x02, 0x01, 0x08, 0x04};
  if (!fpv.drawn || fpv.overlay_shown || !(pad & 0x0F)) {
    fpv.remap_dir = 0;
    return pad;
  }
  u8 held = (pad & 0x01) ? 0x01 : (pad & 0x04) ? 0x04 : (pad & 0x08) ? 0x08 : 0x02;
  if (held != fpv.remap_dir) {
    int f = (ui_ram8(Field_ObjectTable + FieldObj_AnimOffset + 1) >> 2) & 3;
    int turned = held == 0x01   ? f
                 : held == 0x02 ? BACK[f]
                 : held == 0x04 ? CCW[f]
                                : CW[f];
    fpv.remap_dir = held;
    fpv.remap_out = ABS[turned];
  }
  return (u8)((pad & 0xF0) | fpv.remap_out);
}

int fpview_pick(int view_w, int view_h, int* cell_x, int* cell_y, int* slot, float x, float y) {
  if (view_w < 1 || view_h < 1 || !fpv.drawn || fpv.img_w == 0) return 0;
  int ix = (int)((float)fpv.img_w * x / (float)view_w);
  int iy = (int)((float)fpv.img_h * y / (float)view_h);
  if (ix < 0 || iy < 0 || ix >= fpv.img_w || iy >= fpv.img_h) return 0;
  *slot = -1;
  u8 picked = fp_opick[iy * fpv.img_w + ix];
  if (picked) {
    *slot = picked - 1;
    u32 s = Field_ObjectTable + FieldObj_Size * (u32)(picked - 1);
    *cell_x = ui_ram16(s + FieldObj_PosX) >> 4;
    *cell_y = (ui_ram16(s + FieldObj_PosY) + 16) >> 4;
    return 1;
  }
  float u = 2.0f * ((float)ix + 0.5f) / (float)fpv.img_w - 1.0f;
  float rx = fpv.dir_x + fpv.plane_x * u, ry = fpv.dir_y + fpv.plane_y * u;
  float below = (float)iy + 0.5f - fpv.horizon;
  float reach = below > 0 ? fpv.focal * FP_EYE / below : FP_FAR;
  int cx = (int)std::floor(fpv.pos_x), cy = (int)std::floor(fpv.pos_y);
  float dx = rx == 0 ? FP_FAR : std::fabs(1.0f / rx);
  float dy = ry == 0 ? FP_FAR : std::fabs(1.0f / ry);
  int sx = rx < 0 ? -1 : 1, sy = ry < 0 ? -1 : 1;
  float side_x = rx < 0 ? (fpv.pos_x - (float)cx) * dx : ((float)cx + 1.0f - fpv.pos_x) * dx;
  float side_y = ry < 0 ? (fpv.pos_y - (float)cy) * dy : ((float)cy + 1.0f - fpv.pos_y) * dy;
  for (int n = 0; n < kMaxPickCells; n++) {
    bool across_x = side_x < side_y;
    if ((across_x ? side_x : side_y) > reach) break;
    int nx = cx + (across_x ? sx : 0), ny = cy + (across_x ? 0 : sy);
    if (solid(nx, ny)) break;
    cx = nx;
    cy = ny;
    if (across_x)
      side_x += dx;
    else
      side_y += dy;
  }
  *cell_x = cx;
  *cell_y = cy;
  return 1;
}

bool fpview_project(int view_w, int view_h, float* x, float* y, float map_x, float map_y) {
  if (!fpv.drawn || fpv.img_w == 0) return false;
  const fp_layout& l = fpv.layouts[fpv.layout_index];
  float rx = wrap_half(map_x / 16.0f - fpv.pos_x, 2.0f * (float)l.cols);
  float ry = wrap_half(map_y / 16.0f - fpv.pos_y, 2.0f * (float)l.rows);
  float inv = 1.0f / (fpv.plane_x * fpv.dir_y - fpv.dir_x * fpv.plane_y);
  float depth = inv * (fpv.plane_x * ry - fpv.plane_y * rx);
  if (depth < 0.3f) return false;
  float side = inv * (fpv.dir_y * rx - fpv.dir_x * ry);
  float column = (float)fpv.img_w / 2.0f * (1.0f + side / depth);
  if (column < 0 || column >= (float)fpv.img_w) return false;
  float row = fpv.horizon + fpv.focal * FP_EYE / depth;
  if (row >= (float)fpv.img_h) return false;
  *x = column * (float)view_w / (float)fpv.img_w;
  *y = row * (float)view_h / (float)fpv.img_h;
  return true;
}
