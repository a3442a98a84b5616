// The first-person view's frame: decides what to show, sets up the map and
// the camera behind the leader's eyes (the first field object), gathers the
// people (billboards) and the things fixed in walls (decals), renders,
// scales the image into the presentation buffer and lays the game's windows
// and text over it.
#include <cmath>

#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/enhance/fpview.h"
#include "runtime/enhance/fpview_internal.h"
#include "runtime/ui/ui_data.h"

namespace {

constexpr u16 kFieldMode = 0x0C, kBattleMode = 0x14;
constexpr u32 kNoWindow = Window_Backups & 0xFFFF;
constexpr int kFirstObjectSlot = 5;
constexpr int kDecalLimit = 96;
constexpr float kPi = 3.14159265f;
constexpr float kTurnEase = 0.22f;
constexpr float kNearest = 0.3f, kFarthest = 48.0f;

float angle;
int remembered_map = -1;
fp_piece pieces[FP_MAX_PIECES];

void map_setup() {
  if (ui_ram16(Window_BackupNext) <= kNoWindow)
    for (u32 i = 0; i < sizeof fp_chunks; i++) fp_chunks[i] = ui_ram8(Map_ChunkDefs + i);
  fpv.layouts[0].base = (s32)(Map_LayoutFG & 0xFFFF);
  fpv.layouts[0].cols = ui_ram8(Map_WidthFG) + 1;
  fpv.layouts[0].rows = ui_ram8(Map_HeightFG) + 1;
  fpv.layouts[1].base = (s32)(Map_LayoutBG & 0xFFFF);
  fpv.layouts[1].cols = ui_ram8(Map_WidthBG) + 1;
  fpv.layouts[1].rows = ui_ram8(Map_HeightBG) + 1;
  fpv.layout_index = ui_ram8(Field_ObjPlane) != 0;
  fp_palette_update();
  fp_map_update();
  fp_props_update();
}

void camera(int width, int height, int scale) {
  fpv.pos_x = (float)(ui_ram16(Field_ObjectTable + FieldObj_PosX) + 8) / 16.0f;
  fpv.pos_y = (float)(ui_ram16(Field_ObjectTable + FieldObj_PosY) + 24) / 16.0f;
  float target;
  switch (ui_ram16(Field_ObjectTable + FieldObj_AnimOffset)) {
    case 0:
      target = kPi / 2;
      break;
    case 4:
      target = -kPi / 2;
      break;
    case 8:
      target = 0;
      break;
    default:
      target = kPi;
      break;
  }
  int map = ui_ram16(Field_MapNumber);
  if (map != remembered_map) {
    remembered_map = map;
    angle = target;
  } else {
    float diff = target - angle;
    while (diff > kPi) diff -= 2 * kPi;
    while (diff < -kPi) diff += 2 * kPi;
    angle += kTurnEase * diff;
  }
  fpv.dir_x = std::cos(angle);
  fpv.dir_y = std::sin(angle);
  fpv.plane_x = -fpv.dir_y * FP_TAN_HALF_FOV;
  fpv.plane_y = fpv.dir_x * FP_TAN_HALF_FOV;
  int s = scale < 2 ? 1 : 2;
  fpv.img_w = s * width;
  fpv.img_h = s * height;
  fpv.horizon = (float)fpv.img_h / 2.0f;
  fpv.focal = (float)fpv.img_w / 2.0f / FP_TAN_HALF_FOV;
}

float wrap_half(float r, float size) {
  if (r < -size / 2) r += size;
  if (r > size / 2) r -= size;
  return r;
}

// Where an object's sprite stands on screen when it is drawn where it is
// on the map (objects fixed to the screen fail this).
bool drawn_at_map_position(u32 slot) {
  const bool bg = fpv.layout_index != 0;
  const u32 scroll[2] = {ui_ram32(bg ? PlaneB_ScrollX : PlaneA_ScrollX),
                         ui_ram32(bg ? PlaneB_ScrollY : PlaneA_ScrollY)};
  const u32 step[2] = {ui_ram32(bg ? Field_CameraDeltaBGX : Field_CameraDeltaFGX),
                       ui_ram32(bg ? Field_CameraDeltaBGY : Field_CameraDeltaFGY)};
  const u32 pos[2] = {ui_ram32(slot + FieldObj_PosX), ui_ram32(slot + FieldObj_PosY)};
  const u16 sprite[2] = {ui_ram16(slot + FieldObj_SpriteX), ui_ram16(slot + FieldObj_SpriteY)};
  for (int a = 0; a < 2; a++) {
    u16 expected = (u16)(((pos[a] - scroll[a] - step[a]) >> 16) + 128);
    int diff = (s16)(u16)(sprite[a] - expected);
    if (diff < -4 || diff > 4) return false;
  }
  return true;
}

void add_decal(u32 slot) {
  int n = obj_pieces(slot, ui_ram32(slot + FieldObj_Mapping), pieces);
  fp_decal& d = fp_decals[fp_decal_count];
  int ox, oy;
  if (!obj_image(pieces, n, d.px, kDecalLimit, &ox, &oy, &d.w, &d.h)) return;
  d.x = ox + ui_ram16(slot + FieldObj_PosX);
  d.y = oy + ui_ram16(slot + FieldObj_PosY);
  fp_decal_count++;
}

void gather_objects() {
  fp_billboard_count = 0;
  fp_decal_count = 0;
  const fp_layout& l = fpv.layouts[fpv.layout_index];
  const float inv = 1.0f / (fpv.plane_x * fpv.dir_y - fpv.dir_x * fpv.plane_y);
  for (int n = kFirstObjectSlot; n < (int)FieldObj_Count; n++) {
    u32 slot = Field_ObjectTable + FieldObj_Size * (u32)n;
    if (ui_ram16(slot + FieldObj_Type) == 0 || (ui_ram8(slot + FieldObj_Flags) & 3)) continue;
    if (!drawn_at_map_position(slot)) continue;
    int fx = ui_ram16(slot + FieldObj_PosX) + 8, fy = ui_ram16(slot + FieldObj_PosY) + 24;
    if (solid(fx >> 4, fy >> 4)) {
      if (fp_decal_count < FP_MAX_DECALS) add_decal(slot);
      continue;
    }
    float rx = wrap_half((float)fx / 16.0f - fpv.pos_x, 2.0f * (float)l.cols);
    float ry = wrap_half((float)fy / 16.0f - fpv.pos_y, 2.0f * (float)l.rows);
    float depth = inv * (fpv.plane_x * ry - fpv.plane_y * rx);
    if (depth < kNearest || depth > kFarthest) continue;
    float side = inv * (fpv.dir_y * rx - fpv.dir_x * ry);
    fp_billboards[fp_billboard_count++] = {slot, side, depth, rx, ry};
  }
  // Farthest first; equal depths keep their slot order.
  for (int i = 1; i < fp_billboard_count; i++) {
    fp_billboard b = fp_billboards[i];
    int j = i;
    for (; j > 0 && fp_billboards[j - 1].depth < b.depth; j--)
      fp_billboards[j] = fp_billboards[j - 1];
    fp_billboards[j] = b;
  }
}

void output(u32* out, int stride, int width, int height, int scale) {
  const int s = fpv.img_w / width;
  for (int i = 0; i < fpv.img_w * fpv.img_h; i++) fp_snap[i] = fp_buf[i];
  fpv.snap_w = fpv.img_w;
  fpv.snap_h = fpv.img_h;
  for (int y = 0; y < height * scale; y++) {
    const u32* src = fp_buf + (y * s / scale) * fpv.img_w;
    u32* dst = out + (long)y * stride;
    for (int x = 0; x < width * scale; x++) dst[x] = src[x * s / scale];
  }
}

}  // namespace

void fp_forget() {
  remembered_map = -1;
  angle = 0;
  fp_template_forget();
  fp_props_forget();
  fp_control_forget();
}

bool fpview_compose(const frame_line* lines, const u32* pixels, int width, int height, u32* out,
                    int stride, int scale) {
  const u16 mode = ui_ram16(Game_Mode);
  if (mode == kFieldMode) fpv.field_active = fpview_active();
  if (scale < 1) scale = 1;
  // The layer records and the image buffers hold the widest and tallest
  // picture (the image at twice its size).
  const bool fits = width >= 1 && height >= 1 && 2 * width <= FP_MAX_W && 2 * height <= FP_MAX_H;
  if (mode == kBattleMode && fpv.enabled && fpv.field_active && fpv.snap_w > 0 && fits) {
    fp_battle_over_snapshot(lines, pixels, width, height, out, stride, scale);
    return true;
  }
  fpv.drawn = fpview_active() && fits;
  if (!fpv.drawn) {
    fpv.overlay_shown = 0;
    return false;
  }
  map_setup();
  camera(width, height, scale);
  gather_objects();
  fp_draw_columns();
  fp_draw_billboards();
  output(out, stride, width, height, scale);
  fp_overlay_windows(lines, pixels, width, height, out, stride, scale);
  return true;
}
