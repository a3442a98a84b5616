// The helpers at the head of the 2240 range: the exact fields, registers
// and flags that the object placement and the list-stepper reset leave
// (every attack object of the range goes on with them), and the empty
// routine; and the body helpers of its attacks: which cells of plane A they
// erase or draw and the registers they leave, which their callers go on
// with.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

class Bank2240Helpers : public okit::ObjectTest {};

TEST_F(Bank2240Helpers, HelperContracts) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u8 flags_before;           // the object's byte + 2
    u8 x_before;               // the X flag before
    std::vector<u32> changed;  // object offsets written (other than to their old value)
    const char* regs;          // registers changed
    const char* flags;         // flags after: x n z v c
  } cases[] = {
      {"placement, X clear", F_0334D0, 0x04, 0,
       {0x04, 0x13, 0x14, 0x15, 0x1E, 0x1F, 0x2C, 0x2D, 0x2E, 0x2F}, "a1", "xnZvc"},
      {"placement, X set", F_0334D0, 0x00, 1,
       {0x04, 0x13, 0x14, 0x15, 0x1E, 0x1F, 0x2C, 0x2D, 0x2E, 0x2F}, "a1", "XnZvc"},
      {"reset with the end flag set", F_0334F6, 0x86, 1, {0x02, 0x10, 0x11}, "", "Xnzvc"},
      {"reset with the end flag clear", F_0334F6, 0x82, 0, {0x10, 0x11}, "", "xnZvc"},
      {"the empty routine", F_0334CE, 0x86, 1, {}, "", "XNzVC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    Fighter(7).x(0x0150).w(Fighter_KindVram, 0x9A00).b(Fighter_PaletteByte, 0x60);
    Obj(45).type(0x08C4).flags(c.flags_before).owner(fighter_slot(7));
    M68kState before;
    EXPECT_EQ(okit::call_on_object(c.fn, 45, c.x_before, before), c.changed);
    kit::expect_regs_kept(before, c.regs);
    EXPECT_EQ(kit::flags_str(), c.flags);
    u32 o = battle_obj_slot(45);
    if (c.fn == F_0334D0) {
      EXPECT_EQ(A1, fighter_slot(7));
      EXPECT_EQ(rd16(o + BattleObj_Y), 0xD8) << "always on the floor line";
      EXPECT_EQ(rd16(o + BattleObj_X), 0x150);
      EXPECT_EQ(rd16(o + BattleObj_Vram), 0x9A00);
      EXPECT_EQ(rd8(o + BattleObj_TileHigh), 0x60);
      EXPECT_EQ(rd8(o + 0x04), 0);
      EXPECT_EQ(rd16(o + BattleObj_State), 0) << "this range's copy starts the object at state 0";
    }
    if (c.fn == F_0334F6) {
      EXPECT_EQ(Obj(45).flags(), c.flags_before & ~0x04);
      EXPECT_EQ(rd8(o + BattleObj_ListFrame), 0);
      EXPECT_EQ(rd8(o + BattleObj_FrameTimer), 0);
    }
    if (c.fn == F_0334CE) {
      EXPECT_EQ(rd16(o + BattleObj_Type), 0x08C4) << "never initialised";
    }
  }
}

// The owner stands at X 0x120: a body of 12 cells wide spans columns
// 14-25; standing on Y 0xF8 its bottom row is row 14.
TEST_F(Bank2240Helpers, BodyHelperContracts) {
  struct Rect {
    u32 col, row, w, h;
  };
  struct Case {
    const char* what;
    m68k_func* fn;
    Rect changed;          // the cells written (all others kept)
    u16 cell;              // what they hold after
    u16 d1, d2, d3, d4;    // low words at return
    u32 a1;                // the corner cell at return
    bool d6_a3;            // D6.w = 0xFFFF and A3 past the piece record
  } cases[] = {
      {"lower body erased", F_0340FC, {14, 8, 12, 7}, 0x0000, 12, 7, 0, 0xF8, plane_cell(PlaneABuf, 14, 8), false},
      {"one piece erased", F_033B14, {14, 0, 4, 2}, 0x0000, 4, 2, 0, 0xF8, plane_cell(PlaneABuf, 14, 0), true},
      {"body drawn back", F_033FA6, {14, 0, 12, 15}, 0x0101, 12, 7, 0x2000, 0xF8, plane_cell(PlaneABuf, 14, 8),
       false},
  };
  bkit::Unpack::install();
  bkit::Unpack::set(Zuv_FullBodyMap, std::vector<u8>(12 * 15 * 2, 0x01));
  // The piece: the corner of a 12 x 15 box, 4 x 2 cells erased from it.
  cart.w(Body2240_PieceRect, 12).w(Body2240_PieceRect + 2, 15).w(Body2240_PieceRect + 4, 4)
      .w(Body2240_PieceRect + 6, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x5555);
    Fighter(7).x(0x0120).w(Fighter_Vram, 0).w(Fighter_Palette, 0);
    Obj(45).type(0x88C4).owner(fighter_slot(7)).x(0x0120);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
    A4 = battle_obj_slot(45);
    kit::call_routine(c.fn);
    for (u32 row = 0; row < 32; row++)
      for (u32 col = 0; col < 64; col++) {
        bool in = col >= c.changed.col && col < c.changed.col + c.changed.w && row >= c.changed.row &&
                  row < c.changed.row + c.changed.h;
        u16 want = in ? c.cell : 0x5555;
        if (in && c.fn == F_033FA6 && row >= 8) want = 0x2101;  // the lower block one line up
        ASSERT_EQ(rd16(plane_cell(PlaneABuf, col, row)), want) << "column " << col << " row " << row;
      }
    EXPECT_EQ(D1 & 0xFFFF, c.d1);
    EXPECT_EQ(D2 & 0xFFFF, c.d2);
    EXPECT_EQ(D3 & 0xFFFF, c.d3);
    EXPECT_EQ(D4 & 0xFFFF, c.d4);
    EXPECT_EQ(A0 & 0xFFFFFF, PlaneABuf);
    EXPECT_EQ(A1 & 0xFFFFFF, c.a1);
    if (c.d6_a3) {
      EXPECT_EQ(D6 & 0xFFFF, 0xFFFFu);
      EXPECT_EQ(A3 & 0xFFFFFF, Body2240_PieceRect + 8);
    }
    EXPECT_EQ(A4, battle_obj_slot(45));
  }
}

}  // namespace
