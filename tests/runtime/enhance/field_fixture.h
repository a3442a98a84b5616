// Synthetic field screens for the enhancement tests: a RAM image of the
// field on foot with no window open, maps drawn from rows of characters
// (one character a 16-pixel cell) and written as the game keeps them
// (layouts of chunk bytes, chunk definitions with the collision bits), and
// field objects placed in their slots.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"

namespace fx {

inline void put8(u32 addr, u32 v) { m68k_ram[addr & 0xFFFF] = (u8)v; }
inline void put16(u32 addr, u32 v) {
  put8(addr, v >> 8);
  put8(addr + 1, v);
}
inline void put32(u32 addr, u32 v) {
  put16(addr, v >> 16);
  put16(addr + 2, v);
}
inline u16 get16(u32 addr) {
  return (u16)(m68k_ram[addr & 0xFFFF] << 8 | m68k_ram[(addr + 1) & 0xFFFF]);
}

// The four corners of a cell as collision code bits.
inline constexpr int TL = 1, TR = 2, BL = 4, BR = 8;

// A map of cells: each has a collision code (0-15) and the tile word its
// four 8-pixel tiles show (the collision bit is added when written).
class FieldMap {
 public:
  FieldMap(int cells_w, int cells_h)
      : w_(cells_w), h_(cells_h), code_(cells_w * cells_h, 0), tile_(cells_w * cells_h * 4, 0) {}

  // From rows of characters, one per cell: '#' a wall (code 8), '.' floor
  // (code 0), a hex digit that collision code. The widths must be even.
  static FieldMap parse(const std::vector<std::string>& rows) {
    FieldMap m((int)rows[0].size(), (int)rows.size());
    for (int y = 0; y < m.h_; y++) {
      for (int x = 0; x < m.w_; x++) {
        char c = rows[(size_t)y][(size_t)x];
        int code = c == '#' ? 8 : c == '.' ? 0 : (c <= '9' ? c - '0' : c - 'a' + 10);
        m.set(x, y, code);
      }
    }
    return m;
  }

  int width() const { return w_; }
  int height() const { return h_; }
  void set(int x, int y, int code) { code_[(size_t)(y * w_ + x)] = (u8)code; }
  int code(int x, int y) const { return code_[(size_t)(y * w_ + x)]; }
  // The tile word of 8-pixel tile q (0 top-left, 1 top-right, 2 bottom-left,
  // 3 bottom-right) of a cell; set_tiles sets all four.
  void set_tile(int x, int y, int q, u16 word) { tile_[(size_t)((y * w_ + x) * 4 + q)] = word; }
  void set_tiles(int x, int y, u16 word) {
    for (int q = 0; q < 4; q++) set_tile(x, y, q, word);
  }
  u16 tile(int x, int y, int q) const { return tile_[(size_t)((y * w_ + x) * 4 + q)]; }

  // The 16 words of the chunk at chunk column cx, row cy.
  std::array<u16, 16> chunk(int cx, int cy) const {
    std::array<u16, 16> words{};
    for (int j = 0; j < 2; j++) {
      for (int i = 0; i < 2; i++) {
        int x = 2 * cx + i, y = 2 * cy + j;
        for (int q = 0; q < 4; q++) {
          int bit = 1 << q;
          u16 word = (u16)((tile(x, y, q) & ~0x4000) | ((code(x, y) & bit) ? 0x4000 : 0));
          int row = 2 * j + q / 2, col = 2 * i + q % 2;
          words[(size_t)(row * 4 + col)] = word;
        }
      }
    }
    return words;
  }

 private:
  int w_, h_;
  std::vector<u8> code_;
  std::vector<u16> tile_;
};

// Writes the foreground layout (and the background one, when given) with
// their sizes, and the chunk definitions they share (identical chunks
// share a number).
inline void install(const FieldMap& fg, const FieldMap* bg = nullptr) {
  std::map<std::array<u16, 16>, int> numbers;
  auto layer = [&](const FieldMap& m, u32 layout, u32 size_at) {
    int cw = m.width() / 2, ch = m.height() / 2;
    put8(size_at, (u32)(cw - 1));
    put8(size_at + 1, (u32)(ch - 1));
    for (int cy = 0; cy < ch; cy++) {
      for (int cx = 0; cx < cw; cx++) {
        auto words = m.chunk(cx, cy);
        auto it = numbers.find(words);
        int n = it != numbers.end() ? it->second : (int)numbers.size();
        if (it == numbers.end()) {
          EXPECT_LT(n, 256) << "too many different chunks";
          numbers[words] = n;
          for (int k = 0; k < 16; k++)
            put16(Map_ChunkDefs + 32 * (u32)n + 2 * (u32)k, words[(size_t)k]);
        }
        put8(layout + (u32)(cy * cw + cx), (u32)n);
      }
    }
  };
  layer(fg, Map_LayoutFG, Map_WidthFG);
  layer(bg ? *bg : fg, Map_LayoutBG, Map_WidthBG);
}

// A field on foot: RAM cleared, field mode, the map number, no window open,
// no event, objects on the foreground.
inline void field_ram(int map_number = 100) {
  std::memset(m68k_ram, 0, sizeof m68k_ram);
  put16(Game_Mode, 0x0C);
  put16(Field_MapNumber, (u32)map_number);
  put16(Window_BackupNext, Window_Backups & 0xFFFF);
}

// A field object in a slot, its position in pixels (the position words of
// its 16.16 position), standing still.
inline void place(int slot, int x, int y, u16 type = 0x0004, u8 flags = 0, u16 facing = 0) {
  u32 s = Field_ObjectTable + FieldObj_Size * (u32)slot;
  put16(s + FieldObj_Type, type);
  put8(s + FieldObj_Flags, flags);
  put16(s + FieldObj_AnimOffset, facing);
  put32(s + FieldObj_PosX, (u32)x << 16);
  put32(s + FieldObj_PosY, (u32)y << 16);
  put16(s + FieldObj_StepX, 0);
  put16(s + FieldObj_StepY, 0);
}

inline u32 slot_addr(int slot) { return Field_ObjectTable + FieldObj_Size * (u32)slot; }

}  // namespace fx
