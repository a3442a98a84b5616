// Battle menu test scenes: a running battle in RAM with the modern menus
// switched on, a VDP with plane A and the sprite table at known places,
// window frames and party figures drawn cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "game/battle/memory_map.h"
#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/battleui_internal.h"
#include "runtime/enhance/fpview.h"
#include "runtime/ui/hdtext.h"
#include "tests/runtime/ui/forget_names.h"

namespace bux {

inline constexpr u32 kPlaneA = 0xC000;  // register 2 = 0x30
inline constexpr u32 kSat = 0xF000;     // register 5 = 0x78

inline void put8(u32 addr, u32 v) { m68k_ram[addr & 0xFFFF] = (u8)v; }
inline void put16(u32 addr, u32 v) {
  put8(addr, v >> 8);
  put8(addr + 1, v);
}
inline void put32(u32 addr, u32 v) {
  put16(addr, v >> 16);
  put16(addr + 2, v);
}

inline void vram16(u32 addr, u16 v) {
  vdp.vram[addr & 0xFFFF] = (u8)(v >> 8);
  vdp.vram[(addr + 1) & 0xFFFF] = (u8)v;
}
inline void cell(int row, int col, u16 entry) { vram16(kPlaneA + 2u * (u32)(col + 64 * row), entry); }
inline u16 cell_at(int row, int col) {
  u32 a = kPlaneA + 2u * (u32)(col + 64 * row);
  return (u16)(vdp.vram[a] << 8 | vdp.vram[a + 1]);
}

inline constexpr u16 HF = 0x0800, VF = 0x1000;

// A window frame as the game draws it: corners 0x6E9 flipped, top and
// bottom edges 0x6F4, sides 0x6F3, interior blank (0x680, the game font's
// space).
inline void window(int x, int y, int w, int h) {
  cell(y, x, 0x6E9);
  cell(y, x + w - 1, 0x6E9 | HF);
  cell(y + h - 1, x, 0x6E9 | VF);
  cell(y + h - 1, x + w - 1, 0x6E9 | HF | VF);
  for (int c = x + 1; c < x + w - 1; c++) {
    cell(y, c, 0x6F4);
    cell(y + h - 1, c, 0x6F4 | VF);
  }
  for (int r = y + 1; r < y + h - 1; r++) {
    cell(r, x, 0x6F3);
    cell(r, x + w - 1, 0x6F3 | HF);
    for (int c = x + 1; c < x + w - 1; c++) cell(r, c, 0x680);
  }
}

// One sprite table entry.
inline void sprite(int index, int x, int y, u16 pattern, int link) {
  u32 a = kSat + 8u * (u32)index;
  vram16(a, (u16)y);
  vram16(a + 2, (u16)(0x0500 | link));  // 2 x 2 cells
  vram16(a + 4, pattern);
  vram16(a + 6, (u16)x);
  vdp.sat_cache[index * 8 + 0] = (u8)(y >> 8);
  vdp.sat_cache[index * 8 + 1] = (u8)y;
  vdp.sat_cache[index * 8 + 2] = 0x05;
  vdp.sat_cache[index * 8 + 3] = (u8)link;
}

// A party member in fighter slot (1-5) as character id, its tiles from
// first_tile, standing at sprite X x; hp 0 makes it down.
inline void member(int slot, int id, int first_tile, int x, int hp = 50) {
  u32 f = Battle_Fighters + Fighter_Size * (u32)(slot - 1);
  put16(f + Fighter_Class, (u32)slot);
  put32(f + Fighter_Stats, CharStats + CharStats_Size * (u32)id);
  put16(f + Fighter_Vram, (u32)first_tile * 32);
  put16(f + Fighter_X, (u32)x);
  u32 s = CharStats + CharStats_Size * (u32)id;
  put16(s + CharStat_HP, (u32)hp);
  put16(s + CharStat_MaxHP, 99);
}

// A figure 6 cells wide and rows_high high at plane column col, from plane
// row 6: tiles first_tile + k with priority, each tile's pattern filled
// with its own number.
inline void figure(int col, int first_tile, int rows_high = 4) {
  for (int r = 0; r < rows_high; r++) {
    for (int c = 0; c < 6; c++) {
      int t = first_tile + r * 6 + c;
      cell(6 + r, col + c, (u16)(0x8000 | t));
      std::memset(vdp.vram + 32 * t, t & 0xFF, 32);
    }
  }
}

inline void set_routine(int routine, int member = 0) {
  put16(Battle_InputRoutine, (u32)routine);
  put16(Battle_InputMember, (u32)member);
}

// A battle screen with the menus switched on and nothing on it.
inline void reset() {
  std::memset(&vdp, 0, sizeof vdp);
  std::memset(m68k_ram, 0, sizeof m68k_ram);
  vdp.reg[1] = 0x44;   // display on
  vdp.reg[2] = 0x30;   // plane A at 0xC000
  vdp.reg[5] = 0x78;   // sprite table at 0xF000
  vdp.reg[12] = 0x81;  // 40 cells
  vdp.reg[16] = 0x01;  // 64 x 32 plane
  vdp_view_x0 = 0;
  vdp_view_w = 320;
  hdtext.font_loaded = 1;
  forget_game_names();
  bui_clear_tracking();
  bui.log_on = 0;
  bui.log_key = -1;
  bui_in = battleui_input{};
  bui_glow.aura_tint[0] = bui_glow.aura_tint[1] = bui_glow.aura_tint[2] = 0;
  bui_glow.aura_tint[3] = bui_glow.aura_tint[4] = 0;
  bui_glow.bar_fade = 0;
  battleui_set_enabled(1);
  put16(Game_Mode, 0x14);
  // A first-person view left on by an earlier field would take the battle
  // over and leave no figures to glow round.
  fpview_set_enabled(0);
}

// Every battle menu test runs in one: afterwards the menus are off, the
// VDP hooks cleared and the font switch as it was, so that later tests of
// the same program render without them.
class Scene : public testing::Test {
 protected:
  void SetUp() override {
    font_was_ = hdtext.font_loaded;
    view_was_ = fpview_enabled();
  }
  void TearDown() override {
    battleui_set_enabled(0);
    battleui_frame();
    bui_in = battleui_input{};
    hdtext.font_loaded = font_was_;
    fpview_set_enabled(view_was_);
  }

 private:
  u8 font_was_ = 0;
  int view_was_ = 0;
};

}  // namespace bux
