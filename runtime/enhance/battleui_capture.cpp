// The battle menus' eyes: once per frame, before the lines are rendered,
// decides whether the modern menus own the battle screen, reads the game's
// open windows out of plane A, and installs the VDP hooks that hide those
// windows and the game's cursor sprites. Everything is read from VRAM, the
// VDP registers and the battle's RAM; the game's code never knows.
#include <cstring>

#include "game/battle/memory_map.h"
#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/battleui_internal.h"
#include "runtime/ui/hdtext_game.h"
#include "runtime/ui/ui_data.h"
#include "runtime/ui/ui_text.h"

battleui_capture bui;

namespace {

// Menu kind by input routine 1-67 (index 0 unused).
constexpr u8 kMenuOf[68] = {
    0,                                // 0
    1, 1, 1,                          // 1-3 main options
    2, 2, 2,                          // 4-6 character command
    3, 3,                             // 7-8
    2, 2,                             // 9-10
    3,                                // 11
    6,                                // 12
    7,                                // 13
    3, 3,                             // 14-15
    4, 4,                             // 16-17
    2,                                // 18
    4, 4, 4,                          // 19-21
    5, 5,                             // 22-23
    2,                                // 24
    5, 5, 5,                          // 25-27
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,     // 28-37
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,     // 38-47
    0, 0, 0, 0, 0, 0, 0, 0, 0,        // 48-56
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,  // 57-67
};

u16 vram16(u32 addr) {
  return (u16)(vdp.vram[addr & 0xFFFF] << 8 | vdp.vram[(addr + 1) & 0xFFFF]);
}

u32 name_table() { return (u32)(vdp.reg[2] & 0x38) << 10; }

u16 plane_entry(int row, int col) {
  return vram16(name_table() + 2u * (u32)((col & 63) + 64 * (row & 31)));
}

bool window_tile(u16 entry) {
  int t = entry & 0x7FF;
  return (t >= 0x15E && t <= 0x17F) || t >= 0x680;
}

constexpr int kCorner = 0x6E9, kTopEdge1 = 0x6F4, kTopEdge2 = 0x6EA, kLeftEdge = 0x6F3;
constexpr int kMarker = 0x6E8, kNoChar = 0x6E7;
constexpr u16 kHFlip = 0x0800, kVFlip = 0x1000;

}  // namespace

int menu_of(int routine) {
  if (routine < 1 || routine > 67) return 0;
  return kMenuOf[routine];
}

int nth_fighter(int n) {
  for (int slot = 6; slot <= 11; slot++) {
    if (ui_ram16(Battle_Fighters + Fighter_Size * (u32)(slot - 1) + Fighter_Class) == 0) continue;
    if (n-- == 0) return slot - 1;
  }
  return -1;
}

int bui_current_kind() { return menu_of(ui_ram16(Battle_InputRoutine) & 0x7FFF); }

void read_windows() {
  bui.win_count = 0;
  for (int r = 0; r < 28 && bui.win_count < BUI_MAX_WINDOWS; r++) {
    for (int c = 0; c < 40 && bui.win_count < BUI_MAX_WINDOWS; c++) {
      u16 e = plane_entry(r, c);
      if ((e & 0x7FF) != kCorner || (e & (kHFlip | kVFlip))) continue;
      int rc = c + 1;
      while (rc < 64) {
        int t = plane_entry(r, rc) & 0x7FF;
        if (t != kTopEdge1 && t != kTopEdge2) break;
        rc++;
      }
      if (rc >= 64) continue;
      u16 tr = plane_entry(r, rc);
      if ((tr & 0x7FF) != kCorner || (tr & (kHFlip | kVFlip)) != kHFlip) continue;
      int br = r + 1;
      while (br < 32 && (plane_entry(br, c) & 0x7FF) == kLeftEdge) br++;
      if (br >= 32) continue;
      u16 bl = plane_entry(br, c);
      if ((bl & 0x7FF) != kCorner || (bl & (kHFlip | kVFlip)) != kVFlip) continue;
      bui_window& w = bui.wins[bui.win_count];
      w.x = c;
      w.y = r;
      w.w = rc - c + 1;
      w.h = br - r + 1;
      w.marker_row = -1;
      if (w.w < 3 || w.w > 42 || w.h < 3 || w.h > 28) continue;
      std::memset(w.text, 0, sizeof w.text);
      std::memset(w.highlight, 0, sizeof w.highlight);
      for (int ir = 0; ir < w.h - 2; ir++) {
        for (int ic = 0; ic < w.w - 2; ic++) {
          u16 cell = plane_entry(w.y + 1 + ir, w.x + 1 + ic);
          int t = cell & 0x7FF;
          s32 ch = 0;
          if (t == kMarker) {
            w.marker_row = ir;
          } else if (t >= 0x680 && t <= 0x6FF && t != kNoChar) {
            ch = hdtext_win_char(t - 0x680);
          } else if (t >= 0x7BF && t <= 0x7FE) {
            ch = hdtext_win_char(t - 0x7BF);
          }
          w.text[ir][ic] = ch == 32 ? 0 : ch;
          w.highlight[ir][ic] = ((cell >> 13) & 3) == 2;
        }
      }
      bui.win_count++;
    }
  }
}

void bui_clear_tracking() {
  std::memset(bui.party_figures, 0, sizeof bui.party_figures);
  std::memset(bui.figure_x, 0, sizeof bui.figure_x);
  bui.standing_mask = bui.restore_mask = bui.figure_mask = 0;
  for (float& a : bui_glow.aura_level) a = 0;
  bui_glow.sparkle_count = 0;
  bui_glow.spawn_acc = 0;
}

void battleui_set_enabled(int on) { bui.enabled = on; }
int battleui_enabled() { return bui.enabled; }
bool battleui_active() { return bui.active != 0; }

int battleui_frame() {
  bui.active = 0;
  vdp_plane_a_override = nullptr;
  vdp_sprite_hidden = nullptr;
  vdp_plane_a_flags = nullptr;
  vdp_tile_shadow = nullptr;
  vdp_plane_a_back = nullptr;

  if (!bui.enabled || !ui_ready() || (ui_ram16(Game_Mode) & 0xFFFC) != 0x14 ||
      ui_ram16(Vehicle_Mode) != 0) {
    bui_clear_tracking();
    return 0;
  }
  if (!(vdp.reg[1] & 0x40) || (vdp.reg[16] & 3) != 1) return 0;

  bui.active = 1;
  bui.view_origin = vdp_view_x0;
  read_windows();

  // Window cells are hidden: those over the party's rows show what the
  // game saved under its windows, the rest go blank.
  for (int r = 0; r < BUI_PLANE_H; r++) {
    for (int c = 0; c < BUI_PLANE_W; c++) {
      u16 e = plane_entry(r, c);
      u16 v = 0xFFFF;
      if (window_tile(e)) {
        v = 0;
        if (r >= 4 && r <= 20 && c < 40) {
          u16 saved = ui_ram16(Battle_WindowSave + Battle_WindowSaveRow * (u32)r + 2u * (u32)c);
          int t = saved & 0x7FF;
          if (t < 0x680 && !(t >= 0x15E && t <= 0x17F)) v = saved;
        }
      }
      bui.override[c + BUI_PLANE_W * r] = v;
    }
  }
  std::memset(bui.plane_flags, 0, sizeof bui.plane_flags);
  vdp_plane_a_override = bui.override;
  vdp_plane_a_flags = bui.plane_flags;
  vdp_tile_shadow = bui.shadow;
  vdp_plane_a_back = bui.back_cells;
  for (u16& b : bui.back_cells) b = 0xFFFF;

  // The game's cursor sprites (priority, palette line 3, tiles 0x17C-0x183).
  std::memset(bui.sprite_hide, 0, BUI_SPRITES);
  bui.cursor_count = 0;
  u32 sat = (u32)(vdp.reg[5] & 0x7E) << 9;
  for (int i = 0; i < BUI_SPRITES; i++) {
    u32 a = sat + 8u * (u32)i;
    u16 pattern = vram16(a + 4);
    int tile = pattern & 0x7FF;
    if ((pattern >> 8 & 0xE0) != 0xE0 || ((tile & 0x7FC) != 0x17C && (tile & 0x7FC) != 0x180))
      continue;
    bui.sprite_hide[i] = 1;
    int x = vram16(a + 6) & 0x1FF;
    int y = vram16(a) & 0x3FF;
    if (bui.cursor_count < BUI_MAX_CURSORS && x >= 113 && x <= 463 && y >= 113 && y <= 367)
      bui.cursor_sprites[bui.cursor_count++] = {x - 128, y - 128, (pattern >> 12) & 1};
  }
  vdp_sprite_hidden = bui.sprite_hide;
  party_frame();
  return 0;
}
