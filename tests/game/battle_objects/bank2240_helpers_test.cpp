// The helpers at the head of the 2240 range: the exact fields, registers
// and flags that the object placement and the list-stepper reset leave
// (every attack object of the range goes on with them), and the empty
// routine.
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
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
    for (int i = 0; i < 7; i++) m68k.A[i] = 0x00F00000u + 0x10u * (u32)i;
    A4 = battle_obj_slot(45);
    m68k.X = c.x_before;
    m68k.N = m68k.V = m68k.C = 1;
    m68k.Z = 0;
    M68kState before = m68k;
    kit::RamSnapshot snap;
    kit::call_routine(c.fn);
    std::vector<u32> changed;
    for (u32 a : bkit::changed_outside_stack(snap)) changed.push_back(a - battle_obj_slot(45));
    EXPECT_EQ(changed, c.changed);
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

}  // namespace
