// The battle window writers: frames, strings with their marks (and the
// vehicle's mark tiles), the number writers' cells and registers, and the
// packing of a plane rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

constexpr u32 kImage = 0xFF3500;

std::vector<u16> words(u32 at, u32 n) {
  std::vector<u16> out;
  for (u32 i = 0; i < n; i++) out.push_back(rd16(at + 2 * i));
  return out;
}

class Writers : public bkit::BattleTest {};

TEST_F(Writers, FramesRowByRow) {
  auto row = [](u16 first, u16 middle, u16 last, u32 w) {
    std::vector<u16> r{first};
    for (u32 i = 2; i < w; i++) r.push_back(middle);
    r.push_back(last);
    return r;
  };
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 vehicle, base;
    u32 w, h;
    u16 corner, edge, side;
  } cases[] = {
      {"8 x 7", F_27DAF6, 0, 0, 8, 7, 0xE6E9, 0xE6EA, 0xE6F3},
      {"2 x 3", F_27DAF6, 0, 0, 2, 3, 0xE6E9, 0xE6EA, 0xE6F3},
      {"on a vehicle", F_27DAF6, 2, 0, 5, 4, 0xE198, 0xE199, 0xE19A},
      {"with a base", F_27DB1E, 2, 0xA000, 4, 3, 0xA6E9, 0xA6EA, 0xA6F3},
  };
  for (const Case& c : cases) {
    wr16(Vehicle_Mode, c.vehicle);
    for (u32 i = 0; i < 128; i++) wr16(kImage + 2 * i, 0x5555);
    A0 = kImage;
    A1 = 0x00ABCDEF;
    D0 = 0x1234'0000u | c.base;
    D1 = 0xAAAA0000 | c.w;
    D2 = 0xBBBB0000 | c.h;
    D3 = 3, D4 = 4, D5 = 5, D6 = 6, D7 = 7;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    kit::expect_regs_kept(before, "");
    std::vector<u16> want = row(c.corner, c.edge, c.corner | 0x0800, c.w);
    for (u32 r = 2; r < c.h; r++) {
      std::vector<u16> mid = row(c.side, 0xE680, c.side | 0x0800, c.w);
      want.insert(want.end(), mid.begin(), mid.end());
    }
    std::vector<u16> bottom = row(c.corner | 0x1000, c.edge | 0x1000, c.corner | 0x1800, c.w);
    want.insert(want.end(), bottom.begin(), bottom.end());
    want.push_back(0x5555);  // nothing after the image
    EXPECT_EQ(words(kImage, c.w * c.h + 1), want) << c.what;
  }
}

TEST_F(Writers, StringsAndTheirMarks) {
  constexpr u32 kText = 0x1F0000;
  constexpr u32 kCell = PlaneABuf + 128 * 5 + 2 * 3;
  struct Case {
    const char* what;
    std::vector<u8> text;
    u16 base;
    u8 style;
    std::vector<u16> row, above;  // from the first cell, and the row above it
  } cases[] = {
      {"a mark above the next character",
       {0x41, 0xF0, 0x42, 0xFF},
       0xE000,
       0,
       {0xE6C1, 0xE6C2, 0},
       {0, 0xE7EE, 0}},
      {"characters of both halves",
       {0x00, 0x7F, 0x80, 0xFD, 0xFE},
       0x8000,
       0,
       {0x8680, 0x86FF, 0x87C0, 0x883D},
       {0, 0, 0, 0}},
      {"marks on the top edge, line 3",
       {0xF0, 0x41, 0xF1, 0x42, 0xFE},
       0xE000,
       1,
       {0xE6C1, 0xE6C2},
       {0xE6F1, 0xE6F2}},
      {"marks on the top edge, line 1",
       {0xF0, 0x41, 0xF1, 0x42, 0xFE},
       0xA000,
       0x80,
       {0xA6C1, 0xA6C2},
       {0xE6ED, 0xE6EE}},
      {"marks on the top edge, line 0",
       {0xF0, 0x41, 0xF1, 0x42, 0xFE},
       0x8000,
       1,
       {0x86C1, 0x86C2},
       {0xE6EB, 0xE6EC}},
  };
  for (const Case& c : cases) {
    wr16(Vehicle_Mode, 0);
    for (u32 i = 0; i < 8; i++) wr16(kCell + 2 * i, 0), wr16(kCell - 128 + 2 * i, 0);
    cart.data(kText, c.text);
    A0 = kText;
    A1 = kCell;
    D0 = 0x12340000u | c.base;
    D1 = 0x56789A00u | c.style;
    D2 = 2, D3 = 3, D7 = 7;
    M68kState before = m68k;
    kit::call_routine(F_27DB9C);
    kit::expect_regs_kept(before, "");
    EXPECT_EQ(words(kCell, (u32)c.row.size()), c.row) << c.what;
    EXPECT_EQ(words(kCell - 128, (u32)c.above.size()), c.above) << c.what;
  }

  // The fixed base: D0.w becomes 0xE000.
  cart.data(kText, {0x41, 0xFF});
  A0 = kText;
  A1 = kCell;
  D0 = 0x12345678;
  kit::call_routine(F_27DB92);
  EXPECT_EQ(D0, 0x1234E000u);
  EXPECT_EQ(rd16(kCell), 0xE6C1);
}

TEST_F(Writers, OnAVehicleTheTopEdgeMarksBecomeTheVehicleFramesOwn) {
  constexpr u32 kText = 0x1F0000;
  constexpr u32 kCell = PlaneABuf + 128 * 5 + 2 * 3;
  wr16(Vehicle_Mode, 1);
  // The row above from one cell left: the 16 cells the replacement looks
  // at, holding mark tiles of line 3 and of line 2, and a cell beyond.
  u16 above[17] = {0xE6F1, 0xE6F2, 0xE6EF, 0xE6F0, 0xE6EF, 0xE6ED, 0x1234, 0,     0,
                   0,      0,      0,      0,      0,      0,      0xE6F2, 0xE6F1};
  for (u32 i = 0; i < 17; i++) wr16(kCell - 130 + 2 * i, above[i]);
  cart.data(kText, {0x41, 0xFF});
  A0 = kText;
  A1 = kCell;
  D0 = 0xE000;
  D1 = 1;
  D7 = 0x7777;
  kit::call_routine(F_27DB9C);
  std::vector<u16> want = {0xE19D, 0xE19E, 0xE19B, 0xE19C, 0xE19B, 0xE6ED, 0x1234, 0,     0,
                           0,      0,      0,      0,      0,      0,      0xE19E, 0xE6F1};
  EXPECT_EQ(words(kCell - 130, 17), want);
  EXPECT_EQ(A1, kCell);
  EXPECT_EQ(D7, 0x7777u);
}

TEST_F(Writers, NumbersBlankAboveTheHighestDigit) {
  constexpr u32 kCell = PlaneABuf + 0x200;
  struct Case {
    m68k_func* fn;
    u16 base, value;
    std::vector<u16> cells;
    u16 tens;  // D3.w afterwards
  } cases[] = {
      {F_27DC62, 0xE000, 7, {0xE680, 0xE680, 0xE7EB}, 0xE680},
      {F_27DC62, 0xE000, 40, {0xE680, 0xE7E8, 0xE7E4}, 0xE7E8},
      {F_27DC62, 0xE000, 105, {0xE7E5, 0xE7E4, 0xE7E9}, 0xE7E4},
      {F_27DC62, 0xC000, 0, {0xE680, 0xE680, 0xC7E4}, 0xE680},
      {F_27DC62, 0x8000, 999, {0x87ED, 0x87ED, 0x87ED}, 0x87ED},
      {F_27DC7A, 0xE000, 305, {0xE7DD, 0xE7DA, 0xE7DF}, 0xE7DA},
      {F_27DC86, 0xE000, 1005, {0xE7DB, 0xE7DA, 0xE7DA, 0xE7DF}, 0xE7DA},
      {F_27DC86, 0xE000, 62, {0xE680, 0xE680, 0xE7E0, 0xE7DC}, 0xE7E0},
      {F_27DC92, 0xE000, 65535, {0xE7E0, 0xE7DF, 0xE7DF, 0xE7DD, 0xE7DF}, 0xE7DD},
      {F_27DC92, 0xA000, 10005, {0xA7DB, 0xA7DA, 0xA7DA, 0xA7DA, 0xA7DF}, 0xA7DA},
      {F_27DC92, 0xE000, 9, {0xE680, 0xE680, 0xE680, 0xE680, 0xE7E3}, 0xE680},
  };
  for (const Case& c : cases) {
    A1 = kCell;
    D0 = 0x11110000u | c.base;
    D1 = 0x22220000u | c.value;
    D2 = 0x33330000, D3 = 0x44440000, D4 = 0x55550000;
    D5 = 0x66666666;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    EXPECT_EQ(words(kCell, (u32)c.cells.size()), c.cells) << c.value;
    u32 n = (u32)c.cells.size();
    EXPECT_EQ(A1, kCell + 2 * n);
    EXPECT_EQ(D0, 0x11110000u | c.cells[n - 1]);
    EXPECT_EQ(D1, 0x22220000u | (c.value % 10));
    EXPECT_EQ(D2, 0x3333E680u);
    EXPECT_EQ(D3, 0x44440000u | c.tens);
    EXPECT_EQ(D4, 0x55550000u | c.value);
    kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 a1");
  }
}

TEST_F(Writers, PlaneRectangleToAPackedImage) {
  for (u32 r = 0; r < 6; r++)
    for (u32 col = 0; col < 64; col++) wr16(PlaneABuf + 128 * r + 2 * col, (u16)(r << 8 | col));
  wr16(kImage + 128, 0x5555);
  A0 = PlaneABuf + 128 * 1 + 2 * 2;
  A1 = kImage;
  D1 = 0xAAAA0010;
  D2 = 4;
  kit::call_routine(F_27DD04);
  std::vector<u16> want;
  for (u32 r = 1; r <= 4; r++)
    for (u32 col = 2; col < 18; col++) want.push_back((u16)(r << 8 | col));
  want.push_back(0x5555);
  EXPECT_EQ(words(kImage, 65), want);
  EXPECT_EQ(A1, kImage + 128);
  EXPECT_EQ(A0, PlaneABuf + 128 * 5 + 4);
  EXPECT_EQ(A2, PlaneABuf + 128 * 4 + 4);
  EXPECT_EQ(D1, 0xAAAA000Fu);
  EXPECT_EQ(D2 & 0xFFFF, 0xFFFFu);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
}

}  // namespace
