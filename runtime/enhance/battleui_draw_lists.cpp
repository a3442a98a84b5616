// The technique, skill and item lists: columns of four rows, scroll arrows,
// counts, and the description of the entry under the cursor.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/battle/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/enhance/battledesc.h"
#include "runtime/enhance/battleui_draw_internal.h"
#include "runtime/ui/ui_data.h"
#include "runtime/ui/ui_text.h"

namespace {

constexpr int kMaxRows = 44;
constexpr u32 kTechCosts = 0x2A9BE1;  // TechData byte +1 of technique id, 8 bytes each

struct list_entry {
  int exists;
  char name[24];
  char count[12];
  int usable;
  const char* description;
};

list_entry entries[kMaxRows];

struct list_info {
  const char* title;
  char info[24];
  int n;
  int cursor;
};

u32 stats_of(int character) { return CharStats + 0x80 * (u32)character; }

void fill(int kind, int member, int character, list_info& L) {
  std::memset(entries, 0, sizeof entries);
  L.n = 0;
  if (kind == MENU_TECHNIQUE) {
    L.title = "Techniques";
    for (int i = 0; i < 16; i++) {
      const int raw = ui_ram8(Battle_TechList + (u32)i), id = raw & 0x7F;
      if (id < 1 || id > 40) continue;
      list_entry& e = entries[i];
      e.exists = 1;
      std::snprintf(e.name, sizeof e.name, "%s", ui_tech_name(id));
      std::snprintf(e.count, sizeof e.count, "%u", (unsigned)ui_rom8(kTechCosts + 8 * (u32)id));
      e.usable = !(raw & 0x80);
      e.description = battledesc_tech(id);
      L.n = i + 1;
    }
    const u32 s = character >= 0 ? stats_of(character) : 0;
    std::snprintf(L.info, sizeof L.info, "TP %u/%u", s ? (unsigned)ui_ram16(s + 0x12) : 0u,
                  s ? (unsigned)ui_ram16(s + 0x14) : 0u);
    L.cursor = ui_ram16(Battle_TechCursors + 2 * (u32)member) & 0xF;
  } else if (kind == MENU_SKILL) {
    L.title = "Skills";
    for (int i = 0; i < 8; i++) {
      const int raw = ui_ram8(Battle_SkillList + 2 * (u32)i), id = raw & 0x7F;
      if (id < 1 || id > 54) continue;
      list_entry& e = entries[i];
      e.exists = 1;
      std::snprintf(e.name, sizeof e.name, "%s", ui_skill_name(id));
      std::snprintf(e.count, sizeof e.count, "\xC3\x97%u",
                    (unsigned)ui_ram8(Battle_SkillList + 2 * (u32)i + 1));
      e.usable = !(raw & 0x80);
      e.description = battledesc_skill(id);
      L.n = i + 1;
    }
    std::snprintf(L.info, sizeof L.info, "uses left");
    L.cursor = ui_ram16(Battle_SkillCursors + 2 * (u32)member) & 7;
  } else {
    L.title = "Items";
    int equipped = 0;
    if (character >= 0)
      for (u32 k = 0x4C; k <= 0x4F; k++) equipped += ui_ram8(stats_of(character) + k) != 0;
    for (int i = 0; i < kMaxRows; i++) {
      const int id = ui_ram8(Battle_ItemList + (u32)i);
      if (!id) continue;
      list_entry& e = entries[i];
      e.exists = 1;
      std::snprintf(e.name, sizeof e.name, "%s", ui_item_name(id));
      e.usable = 1;
      e.description = battledesc_item(id);
      if (!e.description && i < equipped) e.description = "Equipped.";
      L.n = i + 1;
    }
    L.cursor = ui_ram16(Battle_ItemCursors + 2 * (u32)member);
    std::snprintf(L.info, sizeof L.info, "page %d/%d", L.cursor / 4 + 1,
                  std::max(1, (L.n + 3) / 4));
  }
}

}  // namespace

void draw_lists(const bui_view& v) {
  list_info L{};
  fill(v.p.kind, v.p.member, bui_draw.character, L);
  const float vis = bui_draw.menu_fade;
  const int columns = std::max(1, (L.n + 3) / 4);
  const int shown = std::min(columns, 3);
  const int first = std::clamp(L.cursor / 4 - shown / 2, 0, columns - shown);
  const float D = 66.0f * (float)shown + 10;
  int lines = 2;
  for (int i = 0; i < L.n; i++)
    if (entries[i].exists && entries[i].description)
      lines = std::max(lines, ui_text_lines(entries[i].description, v.dev(D - 12), v.dev(3.7f)));
  lines = std::min(lines, 4);
  const float height = 74 + 5.2f * (float)(lines - 2);

  // Beside the party figures when there is room, else above them.
  const float vl = v.origin + 4, vr = v.origin + (float)v.p.width - 4;
  const float fig = (float)member_x(v.p.member) - 128;
  float sx0, sx1, stop, left, bottom;
  const int figures = party_span(&sx0, &sx1, &stop);
  const bool fits_l = figures && sx0 - 2 - D >= vl;
  const bool fits_r = figures && sx1 + 2 + D <= vr;
  const float centre = (sx0 + sx1) / 2;
  const float room_l = sx0 - 2 - vl, room_r = vr - (sx1 + 2);
  if (fits_l && (!fits_r || fig < centre - 4 || (fig <= centre + 4 && room_l >= room_r))) {
    left = sx0 - 2 - D, bottom = 162;
  } else if (fits_r) {
    left = sx1 + 2, bottom = 162;
  } else {
    left = std::max(vl, std::min(fig - D / 2, vr - D));
    bottom = figures ? stop - 1 : 116;
  }
  const float right = left + D, top = bottom - height;
  draw_panel(v, left, top, right, bottom, 4, vis);
  const int alpha = (int)(255 * vis * v.p.fade);
  view_text(v, L.title, TITLE, alpha, left + 6, top + 9, 4.2f);
  view_text_right(v, L.info, SECONDARY, alpha, right - 6, top + 9, 3.8f);
  if (first > 0) {
    ui_triangle(v.p.canvas, 3, TITLE, (int)(220 * vis * v.p.fade), v.dev_x(left + 3),
                v.dev_y(top + 35), v.dev(4));
    view_box(v, left, top + 12, left + 5, top + 55, v.p.kind, 4 * (first - 1), 0);
  }
  if (first + shown < columns) {
    ui_triangle(v.p.canvas, 2, TITLE, (int)(220 * vis * v.p.fade), v.dev_x(right - 3),
                v.dev_y(top + 35), v.dev(4));
    view_box(v, right - 5, top + 12, right, top + 55, v.p.kind, 4 * (first + shown), 0);
  }
  for (int i = 0; i < shown; i++) {
    const float x = left + 5 + 66.0f * (float)i;
    for (int j = 0; j < 4; j++) {
      const int index = 4 * (first + i) + j;
      if (index >= L.n || !entries[index].exists) continue;
      const list_entry& e = entries[index];
      const float y = top + 13 + 10.5f * (float)j;
      const bool cur = index == L.cursor;
      if (cur) {
        sel_bar_move(bui_draw.shared_bar, x, y, 64, 0.45f);
        draw_sel_bar(v, bui_draw.shared_bar.x, bui_draw.shared_bar.y, bui_draw.shared_bar.w, 9.5f,
                     4.75f, alpha);
      }
      view_box(v, x, y, x + 64, y + 9.5f, v.p.kind, index, 1);
      view_text(v, e.name, cur ? BAR_TEXT : e.usable ? 0xFFFFFF : DIM, alpha, x + 4, y + 7, 4.6f);
      if (e.count[0])
        view_text_right(v, e.count, cur ? 0x3A2A08 : SECONDARY, alpha, x + 60, y + 7, 3.8f);
    }
  }
  if (L.cursor >= 0 && L.cursor < L.n && entries[L.cursor].exists &&
      entries[L.cursor].description)
    ui_text_wrap(v.p.canvas, lines, entries[L.cursor].description, DESCRIPTION, alpha,
                 v.dev_x(left + 6), v.dev_y(bottom - 10 - 5.2f * (float)(lines - 2)), v.dev(D - 12),
                 v.dev(5.2f), v.dev(3.7f));
}
