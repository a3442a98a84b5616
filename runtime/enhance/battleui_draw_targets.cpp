// Choosing a target: the marker over the enemy the game's cursor points at
// with its name, and the click boxes over the party cards, the party's
// figures and the enemies.
#include <algorithm>
#include <cmath>

#include "game/battle/memory_map.h"
#include "runtime/enhance/battleui_draw_internal.h"
#include "runtime/enhance/depth.h"
#include "runtime/ui/ui_data.h"
#include "runtime/ui/ui_text.h"

namespace {

constexpr int kEnemyNameBytes = 14;

// Console x of a point mapped through the depth camera (frame pixels in
// and out).
float mapped_x(const bui_view& v, int layer, float x, float y) {
  float ox = 0, oy = 0;
  depth_to_screen(layer, &ox, &oy, x - v.origin, y);
  return ox + v.origin;
}

// Boxes from y0 to y1 around sorted centres, split at the midpoints and
// bounded by the visible frame at the ends.
void column_boxes(const bui_view& v, const float* xs, const int* targets, int n, float y0,
                  float y1, int kind) {
  const float lo = v.origin, hi = v.origin + (float)v.p.width;
  for (int i = 0; i < n; i++) {
    const float l = i == 0 ? lo : (xs[i - 1] + xs[i]) / 2;
    const float r = i == n - 1 ? hi : (xs[i] + xs[i + 1]) / 2;
    view_box(v, l, y0, r, y1, kind, targets[i], 1);
  }
}

}  // namespace

void draw_enemy_marker(const bui_view& v) {
  const bui_cursor* cur = nullptr;
  for (int i = 0; i < bui.cursor_count && i < BUI_MAX_CURSORS; i++)
    if (bui.cursor_sprites[i].vflip) {
      cur = &bui.cursor_sprites[i];
      break;
    }
  if (!cur) return;
  char name[24] = "";
  const int f = nth_fighter(ui_ram16(Battle_EnemyTargetCursor));
  if (f >= 0) {
    const u32 stats = ui_ram32(Battle_Fighters + Fighter_Size * (u32)f + Fighter_Stats);
    const u32 low = stats & 0xFFFF;
    if (low >= 0x4200 && low <= 0x43FF) {
      u8 src[kEnemyNameBytes];
      for (int i = 0; i < kEnemyNameBytes; i++) src[i] = ui_ram8(low + (u32)i);
      ui_decode_name(src, kEnemyNameBytes, name, sizeof name);
    }
  }
  float mx = 0, my = 0;
  depth_to_screen(0, &mx, &my, (float)cur->x + 8 - v.origin, (float)cur->y + 10);
  mx += v.origin;
  my += 1.5f * std::sin(0.2f * (float)v.p.frame);
  const float a = bui_draw.menu_fade * v.p.fade;
  ui_triangle(v.p.canvas, 0, 0x101830, (int)(200 * a), v.dev_x(mx), v.dev_y(my), v.dev(9));
  ui_triangle(v.p.canvas, 0, TITLE, (int)(255 * a), v.dev_x(mx), v.dev_y(my - 0.6f), v.dev(7));
  if (!name[0]) return;
  const float w = view_text_width(v, name, 4.4f) + 10;
  const float top = std::max(2.0f, my - 18);
  draw_panel(v, mx - w / 2, top, mx + w / 2, top + 10, 4, a);
  view_text_center(v, name, 0xFFFFFF, (int)(255 * a), mx, top + 7.3f, 4.4f);
}

void target_boxes(const bui_view& v) {
  if (v.p.kind == MENU_ALLY) {
    const int n = std::min(bui_glow.slot_count, BUI_PARTY);
    const float e = bui_draw.command_bar_ease;
    for (int i = 0; i < n; i++)
      view_box(v, bui_glow.slots[i].x0, 171 + 9 * e, bui_glow.slots[i].x1, 219 + 3 * e, MENU_ALLY,
               i, 1);
    float xs[BUI_PARTY];
    int targets[BUI_PARTY];
    for (int i = 0; i < n; i++) {
      xs[i] = mapped_x(v, 1, bui_glow.slots[i].figure_x, 120);
      targets[i] = i;
    }
    column_boxes(v, xs, targets, n, 32, 165, MENU_ALLY);
  } else if (v.p.kind == MENU_ENEMY) {
    float xs[6];
    int targets[6];
    int n = 0;
    for (int k = 0; k < 6; k++) {
      const int f = nth_fighter(k);
      if (f < 0) break;
      const float x = (float)ui_ram16(Battle_Fighters + Fighter_Size * (u32)f + Fighter_X) - 120;
      xs[n] = mapped_x(v, 0, x, 60);
      targets[n++] = k;
    }
    column_boxes(v, xs, targets, n, 0, 165, MENU_ENEMY);
  }
}
