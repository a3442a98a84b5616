// Party figure tracking for the battle menus. The game draws the party's
// figures into plane A and its windows overwrite them; the frame step
// remembers each figure's plane cells and tile patterns while a menu is
// open, and puts hidden figures back through the plane-A hooks.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/battle/memory_map.h"
#include "game/field/memory_map.h"
#include "runtime/core/vdp.h"
#include "runtime/enhance/battleui_internal.h"
#include "runtime/ui/ui_data.h"

namespace {

u16 vram16(u32 addr) {
  return (u16)(vdp.vram[addr & 0xFFFF] << 8 | vdp.vram[(addr + 1) & 0xFFFF]);
}

u16 plane_entry(int row, int col) {
  u32 nt = (u32)(vdp.reg[2] & 0x38) << 10;
  return vram16(nt + 2u * (u32)((col & 63) + 64 * (row & 31)));
}

bool window_tile(u16 entry) {
  int t = entry & 0x7FF;
  return (t >= 0x15E && t <= 0x17F) || t >= 0x680;
}

// A figure tile of the member whose tiles run from g up to (not including) e.
bool figure_tile(u16 entry, int g, int e) {
  int t = entry & 0x7FF;
  return (entry & 0x8000) && t >= 0x180 && t <= 0x27F && t >= g && t < e;
}

bool block_has_figure(int column, int g, int e) {
  for (int r = 0; r < BUI_FIG_ROWS; r++)
    for (int c = 0; c < BUI_FIG_COLS; c++)
      if (figure_tile(plane_entry(BUI_FIG_ROW0 + r, column + c), g, e)) return true;
  return false;
}

void copy_pattern(u16 entry) {
  u32 at = 32u * (entry & 0x7FFu);
  std::memcpy(bui.shadow + at, vdp.vram + at, 32);
}

// Finds a present figure that the game moved while no menu is open: the
// first figure tile in rows 4-20 that equals a remembered cell of the same
// row. Returns the new column, or -1.
int search_figure(const bui_figure& f, int g, int e) {
  for (int r = 0; r < BUI_FIG_ROWS; r++) {
    for (int col = 0; col < 64; col++) {
      u16 entry = plane_entry(BUI_FIG_ROW0 + r, col);
      if (!figure_tile(entry, g, e)) continue;
      for (int c = 0; c < BUI_FIG_COLS; c++) {
        u16 cell = f.cells[r][c];
        if (cell && (cell & 0x7FF) == (entry & 0x7FF)) return col - c >= 0 ? col - c : -1;
      }
    }
  }
  return -1;
}

// The acting party member is on screen as sprites (an attack pose) when any
// sprite in the drawn list lies in the picture below plane A's priority.
bool actor_as_sprites() {
  u32 sat = (u32)(vdp.reg[5] & 0x7E) << 9;
  int i = 0;
  for (int n = 0; n < BUI_SPRITES; n++) {
    const u8* cached = vdp.sat_cache + (i & 127) * 8;
    int y = (cached[0] << 8 | cached[1]) & 0x3FF;
    int link = cached[3] & 0x7F;
    u32 a = sat + 8u * (u32)i;
    int x = vram16(a + 6) & 0x1FF;
    u8 attr = vdp.vram[(a + 4) & 0xFFFF];
    if (x >= 97 && x <= 479 && y >= 97 && y <= 351 && !(attr & 0x80)) return true;
    if (link == 0) break;
    i = link;
  }
  return false;
}

bool log_enabled() {
  if (bui.log_on < 0) {
    const char* v = std::getenv("ORBT_BUI_LOG");
    bui.log_on = v && v[0] == '1';
  }
  return bui.log_on != 0;
}

}  // namespace

void party_frame() {
  u16 routine = ui_ram16(Battle_InputRoutine);
  int kind = menu_of(routine & 0x7FFF);

  bool tracked[BUI_PARTY] = {};
  int first[BUI_PARTY] = {};
  int standing_members = 0;
  for (int i = 0; i < BUI_PARTY; i++) {
    u32 slot = Battle_Fighters + Fighter_Size * (u32)i;
    u32 stats = ui_ram32(slot + Fighter_Stats);
    u32 low = stats & 0xFFFF;
    if (ui_ram16(slot + Fighter_Class) == 0 || (stats & 0x7F) || low < 0xF500 || low > 0xFA7F)
      continue;
    tracked[i] = true;
    first[i] = ui_ram16(slot + Fighter_Vram) >> 5;
    if (ui_ram16(0xFF0000 | (low + CharStat_HP)) != 0 &&
        !(ui_ram8(0xFF0000 | (low + CharStat_Status)) & 0x44))
      standing_members |= 1 << i;
  }

  int present = 0, moved = 0;
  for (int i = 0; i < BUI_PARTY; i++) {
    bui_figure& f = bui.party_figures[i];
    if (!tracked[i]) {
      f.present = 0;
      continue;
    }
    int g = first[i];
    int e = g + 48;
    for (int j = 0; j < BUI_PARTY; j++)
      if (j != i && tracked[j] && first[j] > g && first[j] < e) e = first[j];
    int x = ui_ram16(Battle_Fighters + Fighter_Size * (u32)i + Fighter_X);
    int n = (x - 152) >> 3;
    if (f.present && (f.first_tile != g || (kind != 0 && f.column != n))) f.present = 0;

    if (!block_has_figure(n, g, e)) {
      if (kind != 0 || !f.present) continue;
      n = search_figure(f, g, e);
      if (n < 0 || !block_has_figure(n, g, e)) continue;
    }
    present |= 1 << i;
    if (f.present && f.column != n) moved |= 1 << i;
    if (kind == 0) continue;  // mid-turn: the remembered figure stays as it was

    for (int r = 0; r < BUI_FIG_ROWS; r++) {
      for (int c = 0; c < BUI_FIG_COLS; c++) {
        u16 entry = plane_entry(BUI_FIG_ROW0 + r, n + c);
        if (figure_tile(entry, g, e)) {
          f.cells[r][c] = entry;
          copy_pattern(entry);
        } else if (!f.present || !window_tile(entry)) {
          f.cells[r][c] = 0;
        }
      }
    }
    f.present = 1;
    f.first_tile = g;
    f.column = n;
    f.x = x - 128;
    bui.figure_x[i] = x;
  }

  int excluded = 0;
  int actor = ui_ram16(Battle_Actor);
  int r = routine & 0x7FFF;
  if (kind == MENU_MAIN) {
    bui.standing_mask = present;
  } else if (kind == MENU_OTHER) {
    bui.standing_mask |= standing_members & present;
    bool busy = (r >= 30 && r <= 38) || (r >= 45 && r <= 47);
    if (!busy && actor >= 1 && actor <= 5 && actor_as_sprites()) excluded = 1 << (actor - 1);
  }
  int restore = standing_members & bui.standing_mask;
  if (kind == MENU_OTHER) restore &= ~present & ~excluded;
  bui.restore_mask = restore;
  bui.figure_mask = restore | present;

  for (int i = 0; i < BUI_PARTY; i++) {
    const bui_figure& f = bui.party_figures[i];
    if (!(restore & (1 << i)) || !f.present) continue;
    for (int row = 0; row < BUI_FIG_ROWS; row++) {
      for (int c = 0; c < BUI_FIG_COLS; c++) {
        int col = f.column + c;
        u16 cell = f.cells[row][c];
        if (!cell || col < 0 || col > 63) continue;
        int pr = BUI_FIG_ROW0 + row;
        u16 now = plane_entry(pr, col);
        int at = col + BUI_PLANE_W * pr;
        if ((now & 0x7FF) == 0 || window_tile(now)) {
          bui.override[at] = cell;
          bui.plane_flags[at] = 3;
        } else {
          bui.back_cells[at] = cell;
        }
      }
    }
  }

  if (!log_enabled()) return;
  u32 key = (u32)routine << 24 | (u32)(ui_ram16(Battle_InputMember) & 0xF) << 20 |
            (u32)moved << 15 | (u32)present << 10 | (u32)restore << 5 | (u32)(actor & 0x1F);
  if ((s32)key == bui.log_key) return;
  bui.log_key = (s32)key;
  std::printf(
      "battleui: routine %02X fighter %u actor %04X present %02X moved %02X standing %02X "
      "restore %02X\n",
      (unsigned)r, (unsigned)ui_ram16(Battle_InputMember), (unsigned)actor, (unsigned)present,
      (unsigned)moved, (unsigned)bui.standing_mask, (unsigned)restore);
}
