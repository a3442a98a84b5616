// The modern battle menus over the presented picture: the frame's fades and
// menu key, then the glow, the party bar, the game's windows, the command
// bar, the open menu and the target markers, recording the click boxes.
#include <algorithm>
#include <cmath>

#include "game/battle/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/vdp.h"
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/battleui_draw_internal.h"
#include "runtime/enhance/fpview.h"
#include "runtime/ui/ui_data.h"
#include "runtime/ui/ui_text.h"

battleui_draw_state bui_draw = {0, 1.0f, -1, -1, 0.0f, -1, 0.0f, {0, 0, 0, 1}, {0, 0, 0, 1}};

namespace {

int component_max(u16 c) { return std::max({c >> 1 & 7, c >> 5 & 7, c >> 9 & 7}); }
int component_min(u16 c) { return std::min({c >> 1 & 7, c >> 5 & 7, c >> 9 & 7}); }

}  // namespace

float screen_fade_of(const u16* cram) {
  return (float)component_max(cram[63]) / 7.0f * (1.0f - (float)component_min(cram[62]) / 7.0f);
}

void sel_bar_move(bui_sel_bar& b, float x, float y, float w, float by) {
  if (b.snap) {
    b = {x, y, w, 0};
    return;
  }
  b.x += (x - b.x) * by;
  b.y += (y - b.y) * by;
  b.w += (w - b.w) * by;
}

void draw_panel(const bui_view& v, float x0, float y0, float x1, float y1, float radius,
                float visibility) {
  const float f = visibility * v.p.fade;
  ui_round_rect_v(v.p.canvas, PANEL_TOP, PANEL_BOTTOM, (int)(228 * f), v.dev_x(x0), v.dev_y(y0),
                  v.dev_x(x1), v.dev_y(y1), v.dev(radius));
  ui_round_frame(v.p.canvas, PANEL_LINE, (int)(120 * f), v.dev_x(x0), v.dev_y(y0), v.dev_x(x1),
                 v.dev_y(y1), v.dev(radius + 1 / v.E), std::max(0.4f, 1 / v.E) * v.E);
}

void draw_sel_bar(const bui_view& v, float x, float y, float w, float h, float radius, int alpha) {
  ui_round_rect_v(v.p.canvas, BAR_TOP, BAR_BOTTOM, alpha, v.dev_x(x), v.dev_y(y), v.dev_x(x + w),
                  v.dev_y(y + h), v.dev(radius));
}

float view_text(const bui_view& v, const char* s, u32 rgb, int alpha, float x, float y, float size) {
  return ui_text(v.p.canvas, s, rgb, alpha, v.dev_x(x), v.dev_y(y), v.dev(size)) / v.E;
}
float view_text_right(const bui_view& v, const char* s, u32 rgb, int alpha, float x, float y,
                      float size) {
  return ui_text_right(v.p.canvas, s, rgb, alpha, v.dev_x(x), v.dev_y(y), v.dev(size)) / v.E;
}
float view_text_center(const bui_view& v, const char* s, u32 rgb, int alpha, float x, float y,
                       float size) {
  return ui_text_center(v.p.canvas, s, rgb, alpha, v.dev_x(x), v.dev_y(y), v.dev(size)) / v.E;
}
float view_text_width(const bui_view& v, const char* s, float size) {
  return ui_text_width(s, v.dev(size)) / v.E;
}

void view_box(const bui_view& v, float x0, float y0, float x1, float y1, int kind, int target,
              int confirm) {
  hit_box_add(x0 - v.origin, y0, x1 - v.origin, y1, kind, target, confirm);
}

int party_span(float* x0, float* x1, float* top) {
  float lo = 1e9f, hi = -1e9f, t = 1e9f;
  int any = 0;
  for (int i = 0; i < BUI_PARTY; i++) {
    const bui_figure& f = bui.party_figures[i];
    if (!f.present || !(bui.figure_mask >> i & 1)) continue;
    for (int r = 0; r < BUI_FIG_ROWS; r++)
      for (int c = 0; c < BUI_FIG_COLS; c++) {
        if (!f.cells[r][c]) continue;
        any = 1;
        lo = std::min(lo, (float)((f.column + c) * 8 - 3));
        hi = std::max(hi, (float)((f.column + c) * 8 + 11));
        t = std::min(t, (float)((BUI_FIG_ROW0 + r) * 8 - 3));
      }
  }
  *x0 = lo, *x1 = hi, *top = t;
  return any;
}

int member_character(int member) {
  if (member < 0 || member >= BUI_PARTY) return -1;
  const u32 stats = ui_ram32(Battle_Fighters + Fighter_Size * (u32)member + Fighter_Stats);
  const u32 low = stats & 0xFFFF;
  if ((stats & 0x7F) != 0 || low < (CharStats & 0xFFFF) || low >= 0xFA80) return -1;
  const int id = (int)((low - (CharStats & 0xFFFF)) >> 7);
  return id <= 10 ? id : -1;
}

int member_x(int member) {
  return ui_ram16(Battle_Fighters + Fighter_Size * (u32)member + Fighter_X);
}

void battleui_draw(u32* out, int stride, int scale, int width, int height) {
  hit_boxes_clear();
  if (!battleui_active() || !out || scale < 1) return;
  bui_draw.frame++;
  bui_view v{};
  v.E = (float)scale;
  v.origin = (float)bui.view_origin;
  v.p.canvas = ui_canvas{out, stride, 0, 0, width * scale, height * scale};
  v.p.scale = scale;
  v.p.width = width;
  v.p.height = height;
  bui_draw.screen_fade = screen_fade_of(vdp.cram);
  v.p.fade = bui_draw.screen_fade;
  v.p.frame = bui_draw.frame;

  // A new menu (or another member) fades in and its selection bars start
  // at their places.
  const int kind = menu_of(ui_ram16(Battle_InputRoutine) & 0x7FFF);
  const int member = (s16)ui_ram16(Battle_InputMember);
  const s32 key = member + 8 * kind;
  if (key == bui_draw.menu_key) {
    bui_draw.menu_fade = std::min(bui_draw.menu_fade + 0.25f, 1.0f);
  } else {
    bui_draw.menu_fade = 0.25f;
    bui_draw.shared_bar.snap = 1;
    if (member != bui_draw.last_member) bui_draw.command_bar.snap = 1;
  }
  bui_draw.menu_key = key;
  bui_draw.last_member = member;
  v.p.kind = kind;
  v.p.member = member;
  bui_draw.character = kind != MENU_OTHER ? member_character(member) : -1;

  party_slots_update(width, kind);
  const float goal = bui_draw.character >= 0 && kind >= MENU_COMMAND ? 1.0f : 0.0f;
  bui_draw.command_bar_ease += (goal - bui_draw.command_bar_ease) * 0.22f;
  v.p.command_bar_ease = bui_draw.command_bar_ease;

  if (!fpview_in_battle()) draw_glow(v.p);
  draw_party_bar(v.p);
  draw_game_windows(v);
  if (bui_draw.character >= 0 && kind >= MENU_COMMAND && bui_draw.command_bar_ease > 0.01f)
    draw_command_bar(v);
  switch (kind) {
  case MENU_MAIN: draw_main(v); break;
  case MENU_TECHNIQUE:
  case MENU_SKILL:
  case MENU_ITEM: draw_lists(v); break;
  case MENU_ENEMY: draw_enemy_marker(v); break;
  default: break;
  }
  target_boxes(v);
}
