// A stage for bank 800's objects that sink and raise an enemy's body row by
// row (the formation change, the earthquake): the enemy in fighter slot 6
// at X 0x120 with its sprite record (where its 10 x 8 body stands is asked
// of the placing helper once, at set-up), the object in slot 40, and the body map's
// decompression and whole redraw as doubles that give every cell of the
// 10 x 8 map its own word (the real placing, copying and blanking run on
// them), so a test reads which map row stands on which plane row.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace rkit {

inline constexpr u32 kOwner = 6;
inline constexpr u16 kOwnerX = 0x120;
inline constexpr u16 kOwnerArt = 0x6000;
inline constexpr u8 kOwnerTileHigh = 0x20;
inline constexpr u32 kSprite = Battle_EnemySpriteSlot + 3 * AnimSlot_Size;
inline constexpr u32 kObj = 40;
// The body's top-left cell as the placing helper finds it for the whole
// 10 x 8 map standing on line 0xF8.
inline u32 first_column = 0, top_row = 0;

// The word of map row r, column c.
inline u16 map_cell(u32 r, u32 c) { return (u16)(0x1000 | r << 4 | c); }

struct Seen {
  int unpacked = 0, whole = 0;  // calls of the decompression and of the whole redraw
  u32 unpacked_map = 0, whole_map = 0;
  u16 whole_w = 0, whole_h = 0;
};
inline Seen seen;

// F_0254D6: the map into Scratch_RAM.
inline u32 unpack() {
  seen.unpacked++;
  seen.unpacked_map = A0;
  for (u32 r = 0; r < 8; r++)
    for (u32 c = 0; c < 10; c++) wr16(Scratch_RAM + 2 * (10 * r + c), map_cell(r, c));
  return RTS();
}
// The whole map on the body's eight rows (or those rows blank).
inline void paint_body(bool whole) {
  for (u32 r = 0; r < 8; r++)
    for (u32 c = 0; c < 10; c++)
      wr16(plane_cell(PlaneABuf, first_column + c, top_row + r), whole ? map_cell(r, c) : 0);
}
// F_0254F4: the whole map drawn.
inline u32 draw_whole() {
  seen.whole++;
  seen.whole_map = A0;
  seen.whole_w = (u16)D1;
  seen.whole_h = (u16)D2;
  paint_body(true);
  return RTS();
}

// The body as it stands on its eight plane rows: for each row, the map row it
// shows ('0'-'7'), '.' for a blank row, '?' for anything else.
inline std::string body() {
  std::string s;
  for (u32 row = top_row; row < top_row + 8; row++) {
    char ch = '?';
    bool blank = true;
    for (u32 c = 0; c < 10; c++) blank &= rd16(plane_cell(PlaneABuf, first_column + c, row)) == 0;
    if (blank) ch = '.';
    for (u32 r = 0; r < 8 && !blank; r++) {
      bool all = true;
      for (u32 c = 0; c < 10; c++) all &= rd16(plane_cell(PlaneABuf, first_column + c, row)) == map_cell(r, c);
      if (all) ch = (char)('0' + r);
    }
    s += ch;
  }
  return s;
}
// The body with n rows grown above its last row.
inline std::string grown(u32 n) {
  std::string s(7 - n, '.');
  for (u32 r = 0; r < n; r++) s += (char)('0' + r);
  return s + "7";
}

// A list of F_0256AE's form: `delay` calls a frame, one frame per mapping.
inline void shared_list(kit::FakeCart& cart, u32 at, u8 delay, std::initializer_list<u32> mappings) {
  cart.b(at, {delay, (u8)mappings.size()});
  cart.longs(at + 2, mappings);
}

class RisingBodyTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    seen = Seen{};
    okit::clear_slots(0);
    for (u32 s = 1; s <= 12; s++) bkit::Fighter(s).cls(0).routine(0).timer(0);
    for (u32 s = 1; s <= 5; s++) bkit::party_fighter(s, s - 1).routine(1);
    bkit::enemy_fighter(kOwner)
        .routine(1)
        .x(kOwnerX)
        .w(Fighter_KindVram, kOwnerArt)
        .b(Fighter_PaletteByte, kOwnerTileHigh)
        .l(Fighter_FirstSprite, kSprite);
    for (u32 a = kSprite; a < kSprite + AnimSlot_Size; a++) wr8(a, 0);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x0101);
    for (u32 c : {Battle_DamageFlags, Battle_AttackPhase, Earthquake_Rumble}) wr8(c, 0);
    wr16(Battle_Routine, 0x0010);
    A0 = PlaneABuf;
    setw(D1, 10);
    setw(D2, 8);
    setw(D3, kOwnerX);
    setw(D4, 0xF8);
    kit::call_routine(F_025518);
    first_column = (A1 - PlaneABuf) % 128 / 2;
    top_row = (A1 - PlaneABuf) / 128;
    m68k_set_double(0x0254D6, &unpack);
    m68k_set_double(0x0254F4, &draw_whole);
  }
  void TearDown() override {
    m68k_clear_doubles();
    ObjectTest::TearDown();
  }
  static void sprite_frame(u8 f) { wr8(kSprite + AnimSlot_Frame, f); }
  static u32 obj() { return battle_obj_slot(kObj); }
  static u16 step() { return rd16(obj() + BattleObj_Step); }
  // Runs `fn` on the object once; A4 must come back.
  static void run(m68k_func* fn) {
    A4 = obj();
    kit::call_routine(fn);
    ASSERT_EQ(A4, obj());
  }
  // The sand children (type 820) in slot order: (X, Y) each.
  static std::vector<std::pair<u16, u16>> sand() {
    std::vector<std::pair<u16, u16>> out;
    for (u32 n = 0; n < BattleObj_Count; n++) {
      u32 s = battle_obj_slot(n);
      if (rd16(s) == ObjType_EarthquakeSand) out.push_back({rd16(s + BattleObj_X), rd16(s + BattleObj_Y)});
    }
    return out;
  }
};

}  // namespace rkit
