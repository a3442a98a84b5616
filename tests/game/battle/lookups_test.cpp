// The battle's lookups: fighter slots and statistics blocks, item records
// and fields, names in name tables, the plane rectangle clear and the bag
// packing, with the registers each one leaves.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

class Lookups : public bkit::BattleTest {};

TEST_F(Lookups, FighterSlotAndItsStatisticsBlock) {
  struct Case {
    u32 d0;
    u32 slot;    // A0 of Battle_GetFighterAddr
    u32 d0_out;  // D0 afterwards (high word kept)
  } cases[] = {
      {0x00000001, 0xFF4400, 0x00000000},
      {0x00000007, 0xFF4580, 0x00000180},
      {0x1234000C, 0xFF46C0, 0x123402C0},
      {0x00000000, 0xFF43C0, 0x0000FFC0},  // slot 0: the 64 bytes before the table
  };
  for (const Case& c : cases) {
    wr32(c.slot + Fighter_Stats, 0x00FF4280);
    D0 = c.d0;
    M68kState before = m68k;
    kit::call_routine(F_27DDC6);
    EXPECT_EQ(A0, c.slot) << std::hex << c.d0;
    EXPECT_EQ(D0, c.d0_out);
    kit::expect_regs_kept(before, "d0 a0");

    D0 = c.d0;
    kit::call_routine(F_27DDB6);
    EXPECT_EQ(A0, 0x00FF4280u);
    EXPECT_EQ(D0, c.d0_out);
    kit::expect_regs_kept(before, "d0 a0");
  }
}

TEST_F(Lookups, ItemRecordsAndTheirFields) {
  // Item n's record at ItemData + 22 (n - 1): type at + 0x0A, element at
  // + 0x12, added effect at + 0x13.
  auto item = [&](u32 id, u8 type, u8 element, u8 effect) {
    u32 r = ItemData + ItemData_Size * (id - 1);
    cart.b(r + Item_Type, {type}).b(r + Item_Element, {element, effect});
  };
  item(1, 0x01, 0x20, 0x30);
  item(7, 0x84, 0x27, 0x37);
  item(255, 0x00, 0x2F, 0x3F);

  struct Case {
    u8 id;
    u32 record;
  } records[] = {{1, ItemData}, {7, ItemData + 6 * 22}, {0, ItemData + 255 * 22}};
  for (const Case& c : records) {
    D0 = 0xABCD0100u | c.id;  // only D0.b is the id
    D1 = 0x11111111, D2 = 0x22222222;
    M68kState before = m68k;
    kit::call_routine(F_27DD90);
    EXPECT_EQ(A0, c.record) << +c.id;
    kit::expect_regs_kept(before, "a0");
  }

  // The equipment type: D0.b only, N and Z from it; id 0 returns at once.
  struct TypeCase {
    u32 d0;
    u32 d0_out;
    u32 a0_out;
    bool n, z;
  } types[] = {
      {0x55555507, 0x55555584, ItemData + 6 * 22, true, false},
      {0x55555501, 0x55555501, ItemData, false, false},
      {0x55555500, 0x55555500, 0x00ABCDEF, false, true},
  };
  for (const TypeCase& c : types) {
    D0 = c.d0;
    A0 = 0x00ABCDEF;
    kit::call_routine(F_27DD84);
    EXPECT_EQ(D0, c.d0_out) << std::hex << c.d0;
    EXPECT_EQ(A0, c.a0_out);
    EXPECT_EQ(m68k.N, c.n);
    EXPECT_EQ(m68k.Z, c.z);
  }

  // Fields through a pointer into item 1's record: D0.l zero-extended, A0
  // kept by the element and added-effect lookups.
  D0 = 0xFFFFFF07;
  A0 = ItemData + Item_Type;
  kit::call_routine(F_27DE14);
  EXPECT_EQ(D0, 0x84u);
  EXPECT_FALSE(m68k.N);
  EXPECT_EQ(A0, ItemData + Item_Type);

  D0 = 0xFFFFFF07;
  A0 = 0x00ABCDEF;
  D1 = 0x11111111;
  M68kState before = m68k;
  kit::call_routine(F_27DDD4);
  EXPECT_EQ(D0, 0x27u);
  kit::expect_regs_kept(before, "d0");
  D0 = 0x000000FF;
  kit::call_routine(F_27DE38);
  EXPECT_EQ(D0, 0x3Fu);
  D0 = 0x00000001;
  kit::call_routine(F_27DE38);
  EXPECT_EQ(D0, 0x30u);
  EXPECT_EQ(A0, 0x00ABCDEFu);
}

TEST_F(Lookups, StringsEndedByFEOrFF) {
  // "AB" FE "C" FF "" FE "DEF" FE
  constexpr u32 kTable = 0x1F0000;
  cart.b(kTable, {'A', 'B', 0xFE, 'C', 0xFF, 0xFE, 'D', 'E', 'F', 0xFE});
  struct Case {
    u32 d0;
    u32 a0;
  } cases[] = {
      {0x0000, kTable},     {0x0001, kTable + 3}, {0x0102, kTable + 5},  // low byte only
      {0x0003, kTable + 6}, {0x8000, kTable},
  };
  for (const Case& c : cases) {
    A0 = kTable;
    D0 = 0x77770000 | c.d0;
    kit::call_routine(F_27DDE2);
    EXPECT_EQ(A0, c.a0) << std::hex << c.d0;
    EXPECT_EQ(D0, 0x77770000 | c.d0);
    EXPECT_EQ(m68k.N, (c.d0 & 0x8000) != 0);
    EXPECT_EQ(m68k.Z, c.d0 == 0);
  }
}

TEST_F(Lookups, NameTablesCountFromOne) {
  struct Table {
    m68k_func* fn;
    u32 at;
  } tables[] = {{F_27DE46, VehicleSkill_Names},
                {F_27DE4E, AbilityName_Names},
                {F_27DE56, Item_Names},
                {F_27DE5E, Skill_Names},
                {F_27DE66, Technique_Names}};
  for (const Table& t : tables) cart.b(t.at, {'a', 0xFE, 'b', 'b', 0xFE, 'c', 0xFE});
  struct Case {
    u16 d0;
    u32 offset;
    u16 d0_out;
  } cases[] = {{0, 0, 0xFFFE}, {1, 0, 0xFFFF}, {2, 2, 0xFFFF}, {3, 5, 0xFFFF}};
  for (const Table& t : tables) {
    for (const Case& c : cases) {
      D0 = 0x12340000 | c.d0;
      kit::call_routine(t.fn);
      EXPECT_EQ(A0, t.at + c.offset) << std::hex << t.at << " " << c.d0;
      EXPECT_EQ(D0, 0x12340000u | c.d0_out);
    }
  }
}

TEST_F(Lookups, PlaneRectangleClear) {
  for (u32 i = 0; i < 0x400; i++) wr8(PlaneABuf + i, 0xAA);
  A0 = PlaneABuf + 0x102;
  D1 = 0xABCD0003;
  D2 = 0x00000002;
  kit::RamSnapshot snap;
  kit::call_routine(F_27DDFA);
  std::vector<u32> expect;
  for (u32 row : {0u, 128u})
    for (u32 col : {0u, 2u, 4u})
      for (u32 b : {0u, 1u}) expect.push_back(PlaneABuf + 0x102 + row + col + b);
  EXPECT_EQ(bkit::changed_outside_stack(snap), expect);
  EXPECT_EQ(D0, 0u);
  EXPECT_EQ(D1, 0xABCD0002u);
  EXPECT_EQ(D2 & 0xFFFF, 0xFFFFu);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  EXPECT_EQ(A2, PlaneABuf + 0x182);
  EXPECT_EQ(A0, PlaneABuf + 0x202);
}

TEST_F(Lookups, BagPacking) {
  struct Case {
    std::vector<u8> bag, packed;
    u8 last;
  } cases[] = {
      {{0, 5, 0, 7}, {5, 7}, 0},
      {std::vector<u8>(40, 9), std::vector<u8>(40, 9), 9},
      {{}, {}, 0},
      {{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4},
       {3, 4},
       4},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < c.bag.size() ? c.bag[i] : 0);
    wr8(Party_Money, 0x5A);  // right after the bag
    D0 = 0xEEEEEEEE;
    kit::call_routine(F_27E178);
    std::vector<u8> want = c.packed;
    want.resize(Inventory_Size, 0);
    EXPECT_EQ(kit::ram_read(Inventory, Inventory_Size), want);
    EXPECT_EQ(rd8(Party_Money), 0x5A);
    EXPECT_EQ(A0, Party_Money);
    EXPECT_EQ(A1, Party_Money);
    EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(D0, 0xEEEEEE00u | c.last);
  }
}

}  // namespace
