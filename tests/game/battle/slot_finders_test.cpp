// The free-record searches (with full tables, where they must stay inside
// their table) and the pixel transforms of tile art.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

u32 object(u32 n) { return Battle_ObjectSlots + BattleObj_Size * n; }
u32 sprite_record(u32 n) { return Battle_EnemySpriteSlot + AnimSlot_Size * n; }

class SlotFinders : public bkit::BattleTest {};

TEST_F(SlotFinders, BattleObjectFromTheStartSlotOn) {
  struct Case {
    u32 start;
    std::vector<u32> used;
    u32 found;
  } cases[] = {
      {40, {40, 41}, 42},
      {40, {39, 41}, 40},  // a free start slot is itself the result
      {7, {7, 8, 9, 11}, 10},
      {56, {56, 57, 58, 59, 60, 61, 62, 63}, 63},  // nothing free: the last slot
      {63, {63}, 63},
  };
  for (const Case& c : cases) {
    for (u32 n = 0; n < BattleObj_Count; n++) {
      wr16(object(n) + BattleObj_Type, 0);
      wr16(object(n) + BattleObj_Word2, 0xAAAA);
      wr16(object(n) + 4, 0xBBBB);
    }
    for (u32 n : c.used) wr16(object(n) + BattleObj_Type, 0x0100);
    wr32(Battle_ObjectSlots + BattleObj_Count * BattleObj_Size, 0xC0FFEE00);  // after the table
    kit::RamSnapshot snap;
    A1 = 0xFFFF0000u | object(c.start);
    D0 = 0x12345678;
    M68kState before = m68k;
    kit::call_routine(F_27DD28);
    EXPECT_EQ(A1 & 0xFFFFFF, object(c.found)) << c.start;
    EXPECT_TRUE(m68k.Z);
    std::vector<u32> cleared = {object(c.found) + 2, object(c.found) + 3};
    EXPECT_EQ(bkit::changed_outside_stack(snap), cleared) << "only the handed-out slot's word +2";
    EXPECT_EQ(rd16(object(c.found) + 4), 0xBBBB);
    kit::expect_regs_kept(before, "a1");
  }
}

TEST_F(SlotFinders, EnemySpriteRecordFromTheTablesStart) {
  struct Case {
    std::vector<u32> used;
    u32 found;
    bool z;
  } cases[] = {
      {{}, 0, true},
      {{0, 1, 2, 4}, 3, true},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 15, false},  // full: the last
  };
  for (const Case& c : cases) {
    for (u32 n = 0; n < AnimSlot_Count; n++) wr16(sprite_record(n), 0);
    for (u32 n : c.used) wr16(sprite_record(n), 0x8004);
    wr32(Battle_EnemySpriteSlot + AnimSlot_Count * AnimSlot_Size, 0xC0FFEE00);
    kit::RamSnapshot snap;
    A1 = 0x00ABCDEF;
    kit::call_routine(F_27DD18);
    EXPECT_EQ(A1, sprite_record(c.found));
    EXPECT_EQ(m68k.Z, c.z);
    EXPECT_TRUE(bkit::changed_outside_stack(snap).empty()) << "the search writes nothing";
  }
}

TEST_F(SlotFinders, PixelTransforms) {
  struct Case {
    m68k_func* fn;
    std::vector<u8> in, out;
  } cases[] = {
      {F_27DD38, {0x01, 0x80, 0x00, 0xF0, 0x2E, 0x0F}, {0x0F, 0xF0, 0x00, 0xF0, 0xFF, 0x0F}},
      {F_27DD42, {0x23, 0x2F, 0x00, 0x22, 0x02, 0x91}, {0x21, 0x21, 0x00, 0x22, 0x02, 0x11}},
  };
  constexpr u32 kSrc = 0xFF6000, kDst = 0xFF6100;
  for (const Case& c : cases) {
    for (u32 i = 0; i < c.in.size(); i++) wr8(kSrc + i, c.in[i]);
    wr8(kDst + (u32)c.in.size(), 0x5A);
    A0 = kSrc;
    A1 = kDst;
    D7 = 0xAAAA0000u | (u32)(c.in.size() - 1);
    D0 = 0x12345600;
    D1 = 1, D2 = 2, D3 = 3, D4 = 4, D5 = 5;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    EXPECT_EQ(kit::ram_read(kDst, (u32)c.out.size() + 1), [&] {
      std::vector<u8> v = c.out;
      v.push_back(0x5A);
      return v;
    }());
    EXPECT_EQ(D7, 0xAAAAFFFFu);
    EXPECT_EQ(D0, 0x12345600u | c.out.back());
    kit::expect_regs_kept(before, "d0 d7");

    // In place.
    for (u32 i = 0; i < c.in.size(); i++) wr8(kSrc + i, c.in[i]);
    A0 = A1 = kSrc;
    D7 = (u32)c.in.size() - 1;
    kit::call_routine(c.fn);
    EXPECT_EQ(kit::ram_read(kSrc, (u32)c.out.size()), c.out);
  }
}

}  // namespace
