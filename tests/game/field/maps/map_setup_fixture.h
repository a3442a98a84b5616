// The map the set-up entries are tried on: object slots 12-42 filled (type
// word 0x8000 | 4 n with bit 15 set as after a first run, every other byte
// of slot n equal to n), layouts 64 chunks wide and 32 high filled with
// 0xEE, chunk definitions whose every word names its own address, a
// palette of 0x0EEE, and a cartridge whose data words from 0x050000 to
// 0x140000 name their own address (a colour shows where it was read).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/field/maps/map_setup.h"
#include "tests/game/field/field_fixture.h"

namespace ms {

inline constexpr u32 kDataFrom = 0x050000, kDataTo = 0x140000;
// Where the tests put a set-up list.
inline constexpr u32 kList = 0x1F0000;
inline constexpr u32 kFirstSlot = 12, kLastSlot = 42;
inline constexpr u8 kLayoutFill = 0xEE;
inline constexpr u16 kPaletteFill = 0x0EEE;

// What a cartridge read at `addr` gives in this cartridge.
inline u16 word_at(u32 addr) { return (u16)addr; }

inline u32 slot(u32 n) { return Field_ObjectTable + FieldObj_Size * n; }
inline u16 filled_type(u32 n) { return (u16)(0x8000 | 4 * n); }

inline void set_flag(u32 array, u32 n) { wr8(array + (n >> 3), rd8(array + (n >> 3)) | 0x80 >> (n & 7)); }
inline bool flag(u32 array, u32 n) { return (rd8(array + (n >> 3)) & 0x80 >> (n & 7)) != 0; }

// The slots of 12-42 whose type word is 0.
inline std::vector<u32> emptied() {
  std::vector<u32> out;
  for (u32 n = kFirstSlot; n <= kLastSlot; n++)
    if (rd16(slot(n)) == 0) out.push_back(n);
  return out;
}

// The FG (layer 0) or BG layout cell at (column, row) with the fixture's
// widths, as GetMapLayoutOffset addresses it.
inline u32 cell(u32 layer, u32 c, u32 r) {
  const u32 base = layer ? Map_LayoutBG : Map_LayoutFG;
  const u32 width = rd8(layer ? Map_WidthBG : Map_WidthFG) + 1u;
  return base + r * width + c;
}

class MapSetupTest : public ft::FieldTest {
 protected:
  void SetUp() override {
    if (!filled_) {  // tables of cases call SetUp again for each case
      for (u32 a = kDataFrom; a < kDataTo; a += 2) cart.w(a, word_at(a));
      filled_ = true;
    }
    ft::FieldTest::SetUp();
    for (u32 n = kFirstSlot; n <= kLastSlot; n++) {
      for (u32 i = 0; i < FieldObj_Size; i++) wr8(slot(n) + i, (u8)n);
      wr16(slot(n), filled_type(n));
    }
    wr8(Map_WidthFG, 63);
    wr8(Map_HeightFG, 31);
    wr8(Map_WidthBG, 63);
    wr8(Map_HeightBG, 31);
    for (u32 i = 0; i < 0x1000; i++) {
      wr8(Map_LayoutFG + i, kLayoutFill);
      wr8(Map_LayoutBG + i, kLayoutFill);
    }
    for (u32 i = 0; i < 0x2000; i += 2) wr16(Map_ChunkDefs + i, (u16)(Map_ChunkDefs + i));
    for (u32 i = 0; i < 0x80; i += 2) wr16(Palette_Buf + i, kPaletteFill);
  }

  // Entry k of MapDataManagerJmpTbl, as the routine table holds it.
  static m68k_func* entry(u32 k) {
    const M68kRoutine* r = m68k_routine_at_or_below(MapDataManagerJmpTbl + 4 * k);
    return r && r->address == MapDataManagerJmpTbl + 4 * k ? r->routine : nullptr;
  }

  // Calls entry k as the walker does (its list word at kList) and checks
  // that it goes on with the walk.
  static void run_entry(u32 k) {
    ASSERT_NE(entry(k), nullptr) << "entry " << k;
    A0 = kList;
    A1 = MapDataManagerJmpTbl;
    D0 = 4 * k;
    kit::call_routine(entry(k), kMapSetupReturn);
    EXPECT_TRUE(m68k.Z) << "entry " << k;
    EXPECT_EQ(D7, 0u) << "entry " << k;
  }

  // Makes `words` the map's set-up list and walks it.
  void walk(std::initializer_list<u16> words) {
    cart.words(kList, words);
    A0 = kList;
    D0 = 0;
    kit::call_routine(F_051B38);
  }

 private:
  bool filled_ = false;
};

}  // namespace ms
