// The machine as the map update entries find it: a cartridge whose colour
// tables hold words that name their own address (so a colour shows where it
// was read), the update list at a fixed cartridge address, and a sine double
// that notes the angles it is asked for.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace mu {

// Where the tests put a map's update list.
inline constexpr u32 kList = 0x120000;
// The cartridge's tables of the entries, from the end of the jump table to
// past the last one.
inline constexpr u32 kTablesFrom = 0x054A72, kTablesTo = 0x056000;

// What a table read at `addr` gives in this cartridge.
inline u16 word_at(u32 addr) { return (u16)addr; }

// Flag n of a bit array (EventFlags, ChestFlags, TempEveFlags).
inline void set_flag(u32 array, u32 n) { wr8(array + (n >> 3), rd8(array + (n >> 3)) | 0x80 >> (n & 7)); }
inline bool flag(u32 array, u32 n) { return (rd8(array + (n >> 3)) & 0x80 >> (n & 7)) != 0; }

inline u16 colour(u32 at) { return rd16(Palette_Buf + at); }

// The sine double: the angles asked for, and the sine byte it answers for
// each angle (D0.w = byte << 8, as the cartridge's routine answers).
inline std::vector<u8> sine_angles;
inline std::array<u8, 256> sine_bytes;
inline u32 sine_double() {
  sine_angles.push_back((u8)D0);
  setw(D0, (u32)sine_bytes[D0 & 0xFF] << 8);
  return RTS();
}

class MapUpdateTest : public ft::FieldTest {
 protected:
  void SetUp() override {
    for (u32 a = kTablesFrom; a < kTablesTo; a += 2) cart.w(a, word_at(a));
    ft::FieldTest::SetUp();
    sine_angles.clear();
    sine_bytes.fill(0);
  }

  // Entry k of MapUpdateJmpTbl, as the routine table holds it.
  static m68k_func* entry(u32 k) {
    const M68kRoutine* r = m68k_routine_at_or_below(MapUpdateJmpTbl + 4 * k);
    return r && r->address == MapUpdateJmpTbl + 4 * k ? r->routine : nullptr;
  }

  // Calls entry k as the walker does.
  static void run_entry(u32 k) {
    D0 = k;
    kit::call_routine(entry(k));
  }

  // Makes `bytes` the map's update list.
  void list(std::initializer_list<u8> bytes) {
    cart.b(kList, bytes);
    wr32(MapSection_UpdateList, kList);
  }

  // One frame's walk with VInt_Counter at `frame`.
  static void walk(u16 frame) {
    wr16(VInt_Counter, frame);
    kit::call_routine(F_054938);
  }
};

}  // namespace mu
