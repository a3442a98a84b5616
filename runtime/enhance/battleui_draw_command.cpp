// The command bar under the current member's figure with its help or
// prompt line, and the main options (Command, Macro, Run).
#include <algorithm>
#include <cstdio>

#include "game/battle/memory_map.h"
#include "runtime/enhance/battleui_draw_internal.h"
#include "runtime/enhance/panels_internal.h"
#include "runtime/ui/ui_data.h"
#include "runtime/ui/ui_text.h"

namespace {

const char* const kCommands[5] = {"Attack", "Technique", "Skill", "Item", "Defend"};
const char* const kCommandHelp[5] = {
    "Strike one enemy with your weapon.", "Use a technique. Costs TP.",
    "Use a special skill. Uses recover when you rest.",
    "Use something from the bag or your equipment.",
    "Brace yourself and take less damage this turn."};
const char* const kMainLabels[3] = {"Command", "Macro", "Run"};
const char* const kMainHelp[3] = {"Choose what each member does", "Repeat a saved plan",
                                  "Try to escape"};

// The command byte this member has chosen (1-5), else 0.
int chosen_command(int member) {
  const int c = ui_ram8(Battle_Commands + 4 * (u32)member);
  return c >= 1 && c <= 5 ? c : 0;
}

// Help text of the bar: the prompt of the kind, or the selected command's.
const char* help_text(int kind, int selected, char* buf, size_t size, u32* rgb) {
  *rgb = TITLE;
  switch (kind) {
  case MENU_COMMAND: *rgb = DESCRIPTION; return kCommandHelp[selected];
  case MENU_TECHNIQUE: return "Choose a technique";
  case MENU_SKILL: return "Choose a skill";
  case MENU_ITEM: return "Choose an item";
  case MENU_ENEMY: return "Choose a target";
  case MENU_ALLY:
    if (bui_glow.target_character >= 0 && bui_glow.target_character <= 10) {
      char name[24];
      panels_char_name(bui_glow.target_character, name, sizeof name);
      std::snprintf(buf, size, "Target: %s", name);
      return buf;
    }
    return "Choose a target";
  default: return nullptr;
  }
}

}  // namespace

void draw_command_bar(const bui_view& v) {
  const int kind = v.p.kind, member = v.p.member;
  const float a = bui_draw.command_bar_ease * bui_glow.bar_fade * v.p.fade;
  float widths[5], W = 8;
  for (int i = 0; i < 5; i++) W += widths[i] = view_text_width(v, kCommands[i], 4.4f) + 10;
  const float lo = v.origin + 6, hi = v.origin + (float)v.p.width - 6 - W;
  const float x = std::max(lo, std::min((float)member_x(member) - 128 - W / 2, hi));
  ui_round_rect_v(v.p.canvas, 0x26346A, 0x18214A, (int)(235 * a), v.dev_x(x - 2), v.dev_y(167),
                  v.dev_x(x + W + 2), v.dev_y(179), v.dev(6));
  ui_round_frame(v.p.canvas, PANEL_LINE, (int)(110 * a), v.dev_x(x - 2), v.dev_y(167),
                 v.dev_x(x + W + 2), v.dev_y(179), v.dev(6 + 1 / v.E),
                 std::max(0.4f, 1 / v.E) * v.E);

  int selected;
  if (kind == MENU_COMMAND)
    selected = ui_ram16(Battle_CommandCursors + 2 * (u32)member) % 5;
  else if (kind >= MENU_TECHNIQUE && kind <= MENU_ITEM)
    selected = kind - MENU_TECHNIQUE + 1;
  else
    selected = chosen_command(member) ? chosen_command(member) - 1 : 0;
  float bx = x;
  float sel_x = x;
  for (int i = 0; i < selected; i++) sel_x += widths[i] + 2;
  sel_bar_move(bui_draw.command_bar, sel_x, 168, widths[selected], 0.45f);
  draw_sel_bar(v, bui_draw.command_bar.x, bui_draw.command_bar.y, bui_draw.command_bar.w, 10, 5,
               (int)(255 * a));
  for (int i = 0; i < 5; i++) {
    const u32 rgb = i == selected ? BAR_TEXT : kind == MENU_COMMAND ? 0xFFFFFF : DIM;
    view_text_center(v, kCommands[i], rgb, (int)(255 * a), bx + widths[i] / 2, 175.1f, 4.4f);
    if (kind == MENU_COMMAND) view_box(v, bx, 167.5f, bx + widths[i], 178.5f, MENU_COMMAND, i, 1);
    bx += widths[i] + 2;
  }

  char buf[48];
  u32 rgb;
  const char* help = help_text(kind, selected, buf, sizeof buf, &rgb);
  if (!help) return;
  const float bar_l = x - 2, bar_r = x + W + 2;
  const float room_r = v.origin + (float)v.p.width - 4 - (bar_r + 6);
  const float room_l = (bar_l - 6) - (v.origin + 4);
  const bool right = room_r >= room_l;
  const float room = right ? room_r : room_l;
  const int alpha = (int)(255 * a);
  const float tw = view_text_width(v, help, 3.8f);
  if (tw <= room) {
    if (right)
      view_text(v, help, rgb, alpha, bar_r + 6, 174.9f, 3.8f);
    else
      view_text_right(v, help, rgb, alpha, bar_l - 6, 174.9f, 3.8f);
    return;
  }
  if (room < 36) return;
  const float wrap = std::min(room, 0.62f * view_text_width(v, help, 3.4f) + 8);
  const float tx = right ? bar_r + 6 : bar_l - 6 - wrap;
  ui_text_wrap(v.p.canvas, 2, help, rgb, alpha, v.dev_x(tx), v.dev_y(172.1f), v.dev(wrap),
               v.dev(4.6f), v.dev(3.4f));
}

void draw_main(const bui_view& v) {
  const float vis = bui_draw.menu_fade;
  draw_panel(v, 10, 34, 124, 91, 4, vis);
  const int selected = ui_ram16(Battle_MainCursor);
  const int alpha = (int)(255 * vis * v.p.fade);
  for (int j = 0; j < 3; j++) {
    const float y = 37.0f + 17.0f * (float)j;
    view_box(v, 13, y, 121, y + 17, MENU_MAIN, j, 1);
    const bool sel = j == selected;
    if (sel) {
      sel_bar_move(bui_draw.shared_bar, 13, y, 108, 0.45f);
      draw_sel_bar(v, bui_draw.shared_bar.x, bui_draw.shared_bar.y, bui_draw.shared_bar.w, 17,
                   8.5f, alpha);
    }
  }
  for (int j = 0; j < 3; j++) {
    const float y = 37.0f + 17.0f * (float)j;
    const bool sel = j == selected;
    view_text(v, kMainLabels[j], sel ? BAR_TEXT : 0xFFFFFF, alpha, 19, y + 8, 5);
    view_text(v, kMainHelp[j], sel ? 0x3A2A08 : SECONDARY, alpha, 19, y + 14, 3.4f);
  }
}
