// The helpers at the head of bank 2072: a boss's palettes (the owner's line
// of Palette_Target, line 0 from the boss table winning over it, colours
// 14 and 15 of the shown palette), the two colours of lines 1 and 2, and
// the object placement and list-stepper reset with the fields, registers
// and flags they leave.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

class Bank2072Helpers : public okit::ObjectTest {};

constexpr u32 kBossLine0 = 0x0C0000;

TEST_F(Bank2072Helpers, BossPalettes) {
  struct Case {
    u16 line;  // the owner's palette offset
  } cases[] = {{0x20}, {0x40}, {0x00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    for (u32 i = 0; i < 64; i++) {
      wr16(Palette_Buf + 2 * i, 0x0111);
      wr16(Palette_Target + 2 * i, 0x0222);
    }
    for (u32 i = 0; i < 11; i++) cart.w(Enemy_PaletteTbl + 22 * 131 + 2 * i, (u16)(0x0A00 + i));
    cart.l(Boss_Line0PaletteTbl + 4, kBossLine0);
    for (u32 i = 0; i < 16; i++) cart.w(kBossLine0 + 2 * i, (u16)(0x0B00 + i));
    Fighter(7).id(131).w(Fighter_Palette, c.line);
    Obj(50).owner(fighter_slot(7));
    A4 = battle_obj_slot(50);
    M68kState before = m68k;
    kit::call_routine(F_02D9A0);
    kit::expect_regs_kept(before, "d0 d1 d2 d7 a0 a1 a2");
    for (u32 i = 0; i < 64; i++) {
      u32 line = i / 16, colour = i % 16;
      u16 target = 0x0222;
      if (line == c.line / 0x20 && colour >= 1 && colour <= 13)
        target = colour == 1 ? 0x0EEE : colour == 2 ? 0 : (u16)(0x0A00 + colour - 3);
      if (line == 0) target = (u16)(0x0B00 + colour);
      EXPECT_EQ(rd16(Palette_Target + 2 * i), target) << "target colour " << i;
      u16 shown = 0x0111;
      const u16 c14[3] = {0x0600, 0x0600, 0x0600}, c15[3] = {0x02CE, 0x0CC4, 0x062E};
      if (line < 3 && colour == 14) shown = c14[line];
      if (line < 3 && colour == 15) shown = c15[line];
      EXPECT_EQ(rd16(Palette_Buf + 2 * i), shown) << "shown colour " << i;
    }
  }
}

TEST_F(Bank2072Helpers, WhiteAndBlackOfLines1And2) {
  for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0111);
  m68k.X = 1;
  kit::call_routine(F_02DA1E);
  for (u32 i = 0; i < 64; i++) {
    u16 want = (i == 17 || i == 33) ? 0x0EEE : (i == 18 || i == 34) ? 0 : 0x0111;
    EXPECT_EQ(rd16(Palette_Buf + 2 * i), want) << i;
  }
  EXPECT_EQ(A2, 0xFFFFFB42u);
  EXPECT_EQ(kit::flags_str(), "XnZvc");
}

TEST_F(Bank2072Helpers, PlacementAndReset) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u8 flags_before;
    u16 state_before;
    std::vector<u32> changed;  // object offsets written (to a new value)
    const char* regs;
    const char* flags;
  } cases[] = {
      {"placement", F_02DA3C, 0x04, 0x0303,
       {0x04, 0x13, 0x14, 0x15, 0x1E, 0x1F, 0x2C, 0x2D, 0x2E, 0x2F}, "a1", "XnZvc"},
      {"placement, state already 0", F_02DA3C, 0x04, 0x0000,
       {0x04, 0x13, 0x1E, 0x1F, 0x2C, 0x2D, 0x2E, 0x2F}, "a1", "XnZvc"},
      {"reset with the end flag set", F_02DA62, 0x86, 0x0003, {0x02, 0x10, 0x11}, "", "Xnzvc"},
      {"reset with the end flag clear", F_02DA62, 0x82, 0x0003, {0x10, 0x11}, "", "XnZvc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    Fighter(8).x(0x0150).w(Fighter_KindVram, 0x9A00).b(Fighter_PaletteByte, 0x60);
    Obj(45).type(0x8100).flags(c.flags_before).owner(fighter_slot(8)).w(BattleObj_State,
                                                                          c.state_before);
    M68kState before;
    EXPECT_EQ(okit::call_on_object(c.fn, 45, 1, before), c.changed);
    kit::expect_regs_kept(before, c.regs);
    EXPECT_EQ(kit::flags_str(), c.flags);
    if (c.fn == F_02DA3C) {
      u32 o = battle_obj_slot(45);
      EXPECT_EQ(A1, fighter_slot(8));
      EXPECT_EQ(rd16(o + BattleObj_Y), 0xD8);
      EXPECT_EQ(rd16(o + BattleObj_X), 0x150);
      EXPECT_EQ(rd16(o + BattleObj_Vram), 0x9A00);
      EXPECT_EQ(rd8(o + BattleObj_TileHigh), 0x60);
      EXPECT_EQ(rd8(o + 0x04), 0);
      EXPECT_EQ(rd16(o + BattleObj_State), 0);
    }
  }
}

}  // namespace
