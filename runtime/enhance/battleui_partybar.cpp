// The party bar of the modern battle menus: a strip along the bottom of
// the picture with one card per party member (portrait, name, state or
// chosen command, HP and TP gauges), ordered as the figures stand.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/battle/memory_map.h"
#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/enhance/battleui_internal.h"
#include "runtime/enhance/panels_internal.h"
#include "runtime/ui/ui_data.h"
#include "runtime/ui/ui_text.h"

namespace {

constexpr const char* kCommands[6] = {"", "Attack", "Technique", "Skill", "Item", "Defend"};
constexpr u32 kCommandColour[6] = {0, 0xFFA77A, 0x8FD3FF, 0xFFD27A, 0x9BE89B, 0xC8C8FF};

// The statistics record of character id 0-10.
u32 stats_of(int id) { return CharStats + CharStats_Size * (u32)id; }

// The character id of a party fighter slot's statistics pointer, or -1
// when the pointer names no character record.
int character_of(u32 slot) {
  u32 stats = ui_ram32(slot + Fighter_Stats);
  u32 low = stats & 0xFFFF;
  if (ui_ram16(slot + Fighter_Class) == 0 || (stats & 0x7F) || low < 0xF500 || low > 0xFA7F)
    return -1;
  return (int)((low - 0xF500) >> 7);
}

bool down(u8 status) { return (status & 0x44) != 0; }

u32 gauge_colour(float f) { return f > 0.5f ? 0x4CD07D : f > 0.25f ? 0xF2C84B : 0xF0524F; }

// The text and colour of a card's state line; false when it shows nothing.
bool state_line(int fighter, u8 status, char* buf, int size, u32* colour) {
  struct named {
    u8 bits;
    const char* text;
    u32 colour;
  };
  static constexpr named kStates[] = {{0x44, "Down", 0xFF6B6B},
                                      {0x01, "Poisoned", 0xC98CFF},
                                      {0x02, "Paralyzed", 0xFFD65C},
                                      {0x28, "Asleep", 0x8CD3FF}};
  for (const named& s : kStates) {
    if (status & s.bits) {
      std::snprintf(buf, (size_t)size, "%s", s.text);
      *colour = s.colour;
      return true;
    }
  }
  int routine = ui_ram16(Battle_InputRoutine) & 0x7FFF;
  if ((routine >= 30 && routine <= 38) || routine == 45 || routine == 47) return false;
  u32 entry = Battle_Commands + 4u * (u32)(fighter - 1);
  int command = ui_ram8(entry), id = ui_ram8(entry + 1);
  if (command < 1 || command > 5) return false;
  const char* name = command == 4   ? ui_item_name(id)
                     : command == 3 ? ui_skill_name(id & 0x7F)
                     : command == 2 ? ui_tech_name(id & 0x7F)
                                    : "";
  std::snprintf(buf, (size_t)size, "%s", name[0] ? name : kCommands[command]);
  *colour = kCommandColour[command];
  return true;
}

}  // namespace

void party_slots_update(int frame_width, int kind) {
  bui_party_slot* slots = bui_glow.slots;
  float xs[BUI_PARTY];
  int n = 0;
  for (int i = 0; i < BUI_PARTY; i++) {
    u32 slot = Battle_Fighters + Fighter_Size * (u32)i;
    int id = character_of(slot);
    if (id < 0) continue;
    float x = (float)(bui.figure_x[i] ? bui.figure_x[i] : ui_ram16(slot + Fighter_X));
    // Insertion by x; an equal x goes after the earlier slot.
    int at = n;
    while (at > 0 && xs[at - 1] > x) {
      xs[at] = xs[at - 1];
      slots[at] = slots[at - 1];
      at--;
    }
    xs[at] = x;
    slots[at] = {0, 0, id, i + 1, x - 120};
    n++;
  }
  bui_glow.slot_count = n;
  bui_glow.bar_fade = n > 0 ? std::min(bui_glow.bar_fade + 0.1f, 1.0f) : 0.0f;
  if (n > 0) {
    float left = (float)bui.view_origin + 6, right = (float)(bui.view_origin + frame_width) - 6;
    float u = std::min(118.0f, (right - left - 4.0f * (float)(n - 1)) / (float)n);
    float total = u * (float)n + 4.0f * (float)(n - 1);
    float x = left + (right - left - total) / 2;
    for (int j = 0; j < n; j++, x += u + 4) {
      slots[j].x0 = x;
      slots[j].x1 = x + u;
    }
  }
  bui_glow.target_character = -1;
  int t = ui_ram16(Battle_AllyTargetCursor);
  if (kind == MENU_ALLY && t < n) bui_glow.target_character = slots[t].character;
}

void draw_party_bar(const bui_paint& p) {
  int n = bui_glow.slot_count;
  if (n <= 0) return;
  const ui_canvas& c = p.canvas;
  float E = (float)p.scale;
  float a = bui_glow.bar_fade * p.fade;
  auto X = [&](float x) { return (x - (float)bui.view_origin) * E; };
  auto alpha = [&](float v) { return (int)std::lround(v * a); };
  float bar_x0 = X((float)bui.view_origin), bar_x1 = X((float)(bui.view_origin + p.width));

  // Shadow above the bar, one device line at a time, then the bar.
  int lines = (int)std::lround(9 * E);
  for (int i = 1; i <= lines; i++) {
    float y = 156 * E + (float)(i - 1);
    float f = (float)i / (float)lines;
    ui_round_rect(c, 0x04060E, alpha(150 * f * f), bar_x0, y, bar_x1, y + 1, 0);
  }
  ui_round_rect_v(c, 0x131C3C, 0x070A18, alpha(244), bar_x0, 165 * E, bar_x1, (float)p.height * E, 0);
  ui_round_rect(c, 0x6F8FE0, alpha(140), bar_x0, 165 * E, bar_x1,
                165 * E + std::max(0.5f, 1 / E) * E, 0);

  int current = -1;
  if (p.kind != MENU_OTHER && p.member >= 0 && p.member < BUI_PARTY)
    current = character_of(Battle_Fighters + Fighter_Size * (u32)p.member);
  float e = p.command_bar_ease;
  float pulse = 0.8f + 0.2f * std::sin(0.25f * (float)p.frame);

  for (int j = 0; j < n; j++) {
    const bui_party_slot& s = bui_glow.slots[j];
    float u = s.x1 - s.x0;
    bool is_current = s.character == current;
    float lift = is_current ? 2 * (1 - e) : 0;
    float top = 171 + 9 * e - lift, bottom = 219 + 3 * e - lift;
    u32 stats = stats_of(s.character);
    u8 status = ui_ram8(stats + CharStat_Status);

    if (s.character == bui_glow.target_character && p.kind == MENU_ALLY)
      ui_round_frame(c, 0x7FE0FF, alpha(200 * pulse), X(s.x0 - 1.25f), (top - 1.25f) * E,
                     X(s.x1 + 1.25f), (bottom + 1.25f) * E, 5.25f * E, 1.6f * E);
    if (is_current)
      ui_round_frame(c, 0xF2C84B, alpha(200), X(s.x0 - 1.25f), (top - 1.25f) * E,
                     X(s.x1 + 1.25f), (bottom + 1.25f) * E, 5.25f * E, 1.6f * E);
    ui_round_rect_v(c, 0x1B2756, 0x0C1230, alpha(228), X(s.x0), top * E, X(s.x1), bottom * E, 4 * E);
    ui_round_frame(c, 0x6F8FE0, alpha(120), X(s.x0), top * E, X(s.x1), bottom * E, 4 * E + 1,
                   std::max(0.4f, 1 / E) * E);

    float side = (bottom - top - 6) * E;
    if (u < 70) side = std::min(side, 0.42f * u * E);
    if (side >= 48) side = std::floor(side / 48) * 48;
    float px = X(s.x0 + 3), py = (top + 3) * E;
    ui_round_rect(c, 0x101830, alpha(255), px, py, px + side, py + side, 0.16f * side);
    if (const ui_bitmap* portrait = ui_portrait(s.character))
      ui_image(c, *portrait, down(status), alpha(255), px, py, side);

    float tx = s.x0 + 7 + side / E;
    if (s.x1 - 4 - tx < 20) tx = s.x0 + 4;
    char text[48];
    ui_text(c, panels_char_name(s.character, text, sizeof text), down(status) ? 0x8890A8 : 0xFFFFFF,
            alpha(255), X(tx), (top + 9.5f) * E, (u >= 90 ? 5.4f : 4.6f) * E);
    u32 colour = 0;
    if (state_line(s.fighter, status, text, sizeof text, &colour))
      ui_text(c, text, colour, alpha(255), X(tx), (top + 16.5f) * E, 3.7f * E);

    struct gauge {
      const char* label;
      u32 value, max;
      float text_y, bar_y;
    };
    const gauge gauges[2] = {
        {"HP", ui_ram16(stats + CharStat_HP), ui_ram16(stats + CharStat_MaxHP), 26, 27.6f},
        {"TP", ui_ram16(stats + 0x12), ui_ram16(stats + 0x14), 36.5f, 38.1f}};
    for (int g = 0; g < 2; g++) {
      const gauge& v = gauges[g];
      if (g == 1 && v.max == 0) continue;
      float end = s.x1 - 4;
      if (end - tx > 34)
        ui_text(c, v.label, 0x9FB4E8, alpha(255), X(tx), (top + v.text_y) * E, 3.6f * E);
      std::snprintf(text, sizeof text, "%u/%u", (unsigned)v.value, (unsigned)v.max);
      ui_text_right(c, text, 0xFFFFFF, alpha(255), X(end), (top + v.text_y) * E, 3.6f * E);
      float f = v.max ? (float)v.value / (float)v.max : 0.0f;
      ui_bar(c, g == 0 ? gauge_colour(f) : 0x47A6F2, alpha(255), X(tx), (top + v.bar_y) * E, X(end),
             2.2f * E, f);
    }
  }
}
