// The enemy-body plane maps: where a body is placed (wrapping starts to the
// left and above), the rectangle walks with their wrap inside the plane,
// and the erase, redraw, priority and window-copy blocks.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

constexpr u32 kOwnerSlot = 7;

class BodyMaps : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    fill_plane(PlaneABuf);
  }
  // Every cell of the plane at `base` a distinct word without priority.
  static u16 junk(u32 c, u32 r) { return (u16)(0x0100 + 64 * r + c); }
  static void fill_plane(u32 base) {
    for (u32 r = 0; r < 32; r++)
      for (u32 c = 0; c < 64; c++) wr16(plane_cell(base, c, r), junk(c, r));
  }
  static u16 cell(u32 c, u32 r) { return rd16(plane_cell(PlaneABuf, c, r)); }
  // The object at slot 40 owned by an enemy at X `x`.
  static void owner_at(u16 x) {
    Fighter(kOwnerSlot).cls(9).x(x).w(Fighter_Vram, 0x4A00).w(Fighter_Palette, 0x0040);
    Obj(40).owner(fighter_slot(kOwnerSlot));
    A4 = battle_obj_slot(40);
  }
  // Cells (column, row) of a w x h rectangle from (c0, r0), wrapping in
  // the plane.
  static std::set<std::pair<u32, u32>> rect(u32 c0, u32 r0, u32 w, u32 h) {
    std::set<std::pair<u32, u32>> out;
    for (u32 r = 0; r < h; r++)
      for (u32 c = 0; c < w; c++) out.insert({(c0 + c) % 64, (r0 + r) % 32});
    return out;
  }
  // Checks every cell: inside `in` it is want(cell's junk), outside it kept.
  template <typename F>
  static void expect_plane(const std::set<std::pair<u32, u32>>& in, F want) {
    int wrong = 0;
    for (u32 r = 0; r < 32; r++)
      for (u32 c = 0; c < 64; c++) {
        u16 expect = in.count({c, r}) ? want(junk(c, r)) : junk(c, r);
        if (cell(c, r) != expect && wrong++ < 5)
          ADD_FAILURE() << "cell (" << c << ", " << r << ") = 0x" << std::hex << cell(c, r)
                        << ", want 0x" << expect;
      }
  }
};

TEST_F(BodyMaps, PlacementCentresOnXAndStandsOnY) {
  struct Case {
    const char* what;
    u16 x, y, w, h;
    u32 column, row;
  } cases[] = {
      {"width 5 on column 20", 0x120, 0xF8, 5, 4, 18, 11},
      {"X 0x128: column 21", 0x128, 0xF8, 5, 4, 19, 11},
      {"X 0x12F is cut to the same cell", 0x12F, 0xF8, 5, 4, 19, 11},
      {"the usual floor: rows 15 - h to 14", 0x120, 0xF8, 2, 8, 19, 7},
      {"a start left of the screen wraps by 40 columns", 0x90, 0xF8, 8, 3, 38, 12},
      {"a start above the plane wraps by 32 rows", 0x120, 0x90, 2, 4, 19, 30},
      {"both wrap", 0x80, 0x80, 4, 1, 38, 31},
      {"a start past column 39 stays", 0x1C8, 0xF8, 2, 1, 40, 14},
      {"Y below the floor", 0x100, 0x138, 1, 2, 16, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 base : {PlaneABuf, 0xFF9000u}) {
      A0 = base;
      D1 = 0xAAAA0000u | c.w;
      D2 = 0xBBBB0000u | c.h;
      D3 = 0xCCCC0000u | c.x;
      D4 = 0xDDDD0000u | c.y;
      M68kState before = m68k;
      kit::call_routine(F_025518);
      EXPECT_EQ(A1, plane_cell(base, c.column, c.row));
      kit::expect_regs_kept(before, "a1");
    }
  }
}

TEST_F(BodyMaps, RectangleWalksWrapWithinTheRowAndThePlane) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 value;
    u32 c0, r0, w, h;
    u16 (*want)(u16);
  } cases[] = {
      {"OR past column 63 goes on at column 0", F_02558A, 0x8000, 60, 5, 8, 1,
       [](u16 v) { return (u16)(v | 0x8000); }},
      {"AND past row 31 goes on at row 0", F_0255C2, 0x00FF, 10, 30, 3, 4,
       [](u16 v) { return (u16)(v & 0x00FF); }},
      {"ADD over a corner", F_025552, 0x2000, 62, 31, 3, 2,
       [](u16 v) { return (u16)(v + 0x2000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill_plane(PlaneABuf);
    A1 = plane_cell(PlaneABuf, c.c0, c.r0);
    D1 = 0x11110000u | c.w;
    D2 = 0x22220000u | c.h;
    D3 = 0x33330000u | c.value;
    D0 = 0x12345678;
    A0 = 0x00ABCDEF;
    A2 = 0x00FEDCBA;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    expect_plane(rect(c.c0, c.r0, c.w, c.h), c.want);
    kit::expect_regs_kept(before, "d7");
    EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  }
  // Adding a palette line carries into the priority bit, or out of the word.
  struct Add {
    u16 cell, want;
  } adds[] = {{0x2001, 0x4001}, {0x6001, 0x8001}, {0xE001, 0x0001}};
  for (const Add& a : adds) {
    wr16(PlaneABuf, a.cell);
    A1 = PlaneABuf;
    D1 = D2 = 1;
    D3 = 0x2000;
    kit::call_routine(F_025552);
    EXPECT_EQ(rd16(PlaneABuf), a.want);
  }
}

TEST_F(BodyMaps, ErasersClearTheOwnersRectangle) {
  owner_at(0x90);  // column 2: an 8-wide body starts at column 38
  D1 = 8;
  D2 = 3;
  D4 = 0xC0;  // bottom row 7
  kit::call_routine(F_0251F4);
  expect_plane(rect(38, 5, 8, 3), [](u16) -> u16 { return 0; });
  EXPECT_EQ(A0, PlaneABuf);
  EXPECT_EQ(A1, plane_cell(PlaneABuf, 38, 5));
  EXPECT_EQ(D3, 0u);

  fill_plane(PlaneABuf);
  owner_at(0x120);
  D1 = 5;
  D2 = 2;
  D4 = 0;
  kit::call_routine(F_0255FA);
  expect_plane(rect(18, 13, 5, 2), [](u16) -> u16 { return 0; });
  EXPECT_EQ(D4 & 0xFFFF, 0xF8u);

  // Piece records: record 1 places 6 x 4 and erases its upper-left 3 x 2.
  constexpr u32 kRecords = 0x2E0000;
  cart.words(kRecords, {9, 9, 9, 9, 6, 4, 3, 2, 1, 1, 1, 1});
  fill_plane(PlaneABuf);
  owner_at(0x120);
  A3 = kRecords;
  D6 = 1;
  kit::call_routine(F_025246);
  expect_plane(rect(17, 11, 3, 2), [](u16) -> u16 { return 0; });
  EXPECT_EQ(A3, kRecords + 16u);
  EXPECT_EQ(D1 & 0xFFFF, 3u);
  EXPECT_EQ(D2 & 0xFFFF, 2u);
}

TEST_F(BodyMaps, PriorityBlocksAndTheWindowCopy) {
  auto set_bit = [](u16 v) { return (u16)(v | 0x8000); };
  owner_at(0x120);
  D1 = 10;
  D2 = 8;
  kit::call_routine(F_025632);
  expect_plane(rect(15, 7, 10, 8), set_bit);
  kit::call_routine(F_025616);
  expect_plane({}, set_bit);

  kit::call_routine(F_025232);
  expect_plane(rect(0, 15, 40, 6), set_bit);
  EXPECT_EQ(A1, plane_cell(PlaneABuf, 0, 15));
  kit::call_routine(F_02520C);
  expect_plane({}, set_bit);

  kit::call_routine(F_025220);
  expect_plane(rect(0, 4, 40, 11), [](u16) -> u16 { return 0; });

  // The window copy: rows 0-14, columns 0-39, packed 40 cells a row.
  fill_plane(PlaneABuf);
  for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 80 * 17; a++) wr8(a, 0xEE);
  kit::call_routine(F_024A08);
  for (u32 r = 0; r < 15; r++)
    for (u32 c = 0; c < 40; c++)
      ASSERT_EQ(rd16(Battle_WindowSave + 80 * r + 2 * c), junk(c, r)) << c << ", " << r;
  EXPECT_EQ(rd16(Battle_WindowSave + 80 * 15), 0xEEEE) << "row 15 is not copied";
}

TEST_F(BodyMaps, RedrawUnpacksTheMapAndCopiesItUnderTheOwner) {
  bkit::Unpack::install();
  constexpr u32 kMap = 0x2E1000;
  std::vector<u8> words;
  for (u32 i = 0; i < 6; i++) words.push_back(0x60), words.push_back((u8)(0x10 + i));
  bkit::Unpack::set(kMap, words);
  owner_at(0x90);  // a 3-wide map starts at column 1
  A0 = kMap;
  D1 = 3;
  D2 = 2;
  kit::call_routine(F_0254F4);
  ASSERT_EQ(bkit::Unpack::calls.size(), 1u);
  EXPECT_EQ(bkit::Unpack::calls[0].dest, Battle_UnpackBuf);
  EXPECT_EQ(bkit::Unpack::calls[0].d0, (0x4A00u >> 5) + (0x0040u << 8))
      << "the owner's first body tile and palette line added to every cell";
  for (u32 r = 0; r < 2; r++)
    for (u32 c = 0; c < 3; c++) EXPECT_EQ(cell(1 + c, 13 + r), 0x6010 + 3 * r + c);
  EXPECT_EQ(cell(0, 13), junk(0, 13));
  EXPECT_EQ(cell(4, 13), junk(4, 13));
  EXPECT_EQ(A3, fighter_slot(kOwnerSlot));
  EXPECT_EQ(D5 & 0xFFFF, 0x4000u);
  EXPECT_EQ(A1, plane_cell(PlaneABuf, 1, 13));
}

}  // namespace
