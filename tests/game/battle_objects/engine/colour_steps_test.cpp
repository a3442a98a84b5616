// The colour steps (one colour or sixteen, each component towards white or
// towards the saved colour) and the stores of one colour into a line.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using okit::Obj;

class ColourSteps : public okit::ObjectTest {};

TEST_F(ColourSteps, OneColourStepsEachComponentByItsRule) {
  struct Case {
    const char* what;
    m68k_func* fn;
    std::vector<u16> from;  // the colour after 0, 1, 2 ... calls
    u16 goal;
  } cases[] = {
      {"towards white, all three", F_0259B8, {0x0ECA, 0x0EEC, 0x0EEE, 0x0EEE}, 0},
      {"towards white, red", F_0259BC, {0x0246, 0x0248, 0x024A}, 0},
      {"towards white, green", F_0259C0, {0x0246, 0x0266, 0x0286}, 0},
      {"towards white, blue", F_0259C4, {0x0E46, 0x0E46}, 0},
      {"up to the goal, all three", F_0259E4, {0x0000, 0x0222, 0x0244, 0x0244}, 0x0244},
      {"up to the goal, green", F_0259EC, {0x0000, 0x0020, 0x0040, 0x0040}, 0x0E4E},
      {"up to the goal, blue", F_0259F0, {0x0088, 0x0288, 0x0488}, 0x0888},
      {"down to the goal, all three",
       F_025A48,
       {0x0EEE, 0x0CCC, 0x0AAA, 0x0888, 0x0668, 0x0448, 0x0248, 0x0248},
       0x0248},
      {"down to the goal, red", F_025A4C, {0x0EEE, 0x0EEC}, 0x0000},
      {"down to the goal, green", F_025A50, {0x0EEE, 0x0ECE, 0x0EAE}, 0x0000},
      {"down to the goal, blue", F_025A54, {0x0EEE, 0x0CEE}, 0x0000},
      {"a raise past the goal carries into the next component", F_0259F0, {0x0E00, 0x1000},
       0x0200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    u32 offset = 0x40 + 2 * 7;  // colour 7 of line 2
    wr16(Palette_Buf + offset, c.from[0]);
    wr16(Palette_Target + offset, c.goal);
    wr16(Palette_Buf + offset + 2, 0x0123);
    for (u32 n = 1; n < c.from.size(); n++) {
      D0 = 0xAAAA0000u | offset;
      M68kState before = m68k;
      kit::call_routine(c.fn);
      EXPECT_EQ(rd16(Palette_Buf + offset), c.from[n]) << "call " << n;
      kit::expect_regs_kept(before, "d1 d2 d3 d4 d5 a0 a1");
    }
    EXPECT_EQ(rd16(Palette_Buf + offset + 2), 0x0123) << "one colour only";
    EXPECT_EQ(rd16(Palette_Target + offset), c.goal) << "the goal is read only";
  }
}

TEST_F(ColourSteps, SixteenColoursFromTheOffset) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 from, goal, want;
  } cases[] = {
      {"towards white, all three", F_025A80, 0x0E68, 0, 0x0E8A},
      {"towards white, green", F_025A88, 0x0E68, 0, 0x0E88},
      {"towards white, blue", F_025A8C, 0x0E68, 0, 0x0E68},
      {"up to the goal, all three", F_025AB2, 0x0246, 0x0468, 0x0468},
      {"up to the goal, green", F_025ABA, 0x0246, 0x0468, 0x0266},
      {"up to the goal, blue", F_025ABE, 0x0246, 0x0468, 0x0446},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 i = 0; i < 64; i++) {
      wr16(Palette_Buf + 2 * i, c.from);
      wr16(Palette_Target + 2 * i, c.goal);
    }
    D0 = 0x20;  // line 1
    M68kState before = m68k;
    kit::call_routine(c.fn);
    kit::expect_regs_kept(before, "d1 d2 d3 d4 d5 d7 a0 a1");
    EXPECT_EQ(A0, 0xFFFFFB40u) << "past the sixteenth colour";
    for (u32 i = 0; i < 64; i++)
      ASSERT_EQ(rd16(Palette_Buf + 2 * i), i >= 16 && i < 32 ? c.want : c.from) << i;
  }
}

TEST_F(ColourSteps, StoresOneColourIntoTheObjectsLineOrLine3) {
  struct Case {
    m68k_func* fn;
    u8 line, index;
    u32 offset;
  } cases[] = {
      {F_0258F0, 0x40, 3, 0x46},
      {F_0258F0, 0x00, 0, 0x00},
      {F_0258F0, 0xF0, 0x10, 0x10},  // the offset wraps within the 256 bytes
      {F_025848, 0x40, 3, 0x66},
      {F_025848, 0x00, 0x50, 0x00},
  };
  okit::clear_slots();
  for (const Case& c : cases) {
    for (u32 i = 0; i < 128; i++) wr16(Palette_Buf + 2 * i, 0);
    Obj(6).tile_high(c.line);
    A4 = battle_obj_slot(6);
    D0 = 0x55558ACE;
    D2 = 0x66666600u | c.index;
    D3 = 0xFFFFFFFF;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    EXPECT_EQ(rd16(Palette_Buf + c.offset), 0x8ACE);
    EXPECT_EQ(D2, 0x66666600u | (u8)(2 * c.index));
    EXPECT_EQ(D3, c.offset);
    EXPECT_EQ(A3 & 0xFFFFFF, Palette_Buf + c.offset);
    EXPECT_EQ(kit::flags_str().substr(1), "Nzvc");
    kit::expect_regs_kept(before, "d2 d3 a3");
  }
}

}  // namespace
