// The vehicle's skill window run frame by frame: the two lines from the set
// bits of the skill byte with their uses, greyed or left empty; choosing,
// refusing and cancelling; and the closing over the restored rows with the
// options window drawn again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

using ikit::cell;
using ikit::frame;
using ikit::frames_until_next;
using ikit::saved;
using ktest::kA;
using ktest::kB;
using ktest::kC;
using ktest::kDown;

constexpr u16 kSentinel = 0x7777;
constexpr u16 kBlank = 0xE680;

class VehicleSkills : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    ikit::name_table(cart, VehicleSkill_Names, 8, '1');
    wr16(Vehicle_Mode, 1);
    bkit::Fighter(1).cls(1).stats(Battle_VehicleStats);
    ikit::mark_plane_and_save(kSentinel);
    for (u32 i = 0; i < 9 * 7; i++) wr16(Battle_MainWindowImage + 2 * i, (u16)(0x5000 + i));
  }
  static void vehicle(u8 bits, u8 uses0, u8 uses1) {
    wr8(Battle_VehicleStats + Stats_Skills, bits);
    wr8(Battle_VehicleStats + Stats_SkillUses, uses0);
    wr8(Battle_VehicleStats + Stats_SkillUses + 2, uses1);
  }
  void open() {
    wr16(Battle_InputRoutine, 54);
    ASSERT_EQ(frames_until_next(F_0050C2), 7);
    ASSERT_EQ(rd16(Battle_InputRoutine), 55);
  }
  // Line k's cells on the plane: the name's first cell, the cell before the
  // uses and the uses.
  static u16 name_cell(u32 k) { return cell(PlaneABuf, 8, 10 + 2 * k); }
  static u16 before_uses(u32 k) { return cell(PlaneABuf, 16, 10 + 2 * k); }
  static u16 uses_cell(u32 k) { return cell(PlaneABuf, 17, 10 + 2 * k); }
  static u16 text(char c, u16 base) { return (u16)(base + ikit::kNameChar + c); }
};

// Each line takes the next set bit of bits 0-7 and the uses byte of its
// position; no uses greys the line; no further set bit leaves it empty.
TEST_F(VehicleSkills, LinesFromTheSetBits) {
  struct Line {
    char skill;  // 0 = an empty line
    u16 base;
    u16 uses_tile;
  };
  struct Case {
    const char* what;
    u8 bits, uses0, uses1;
    Line lines[2];
  } cases[] = {
      {"bits 2, 3, 5; second line spent",
       0x2C,
       3,
       0,
       {{'3', 0xE000, 0xE7DD}, {'4', 0xC000, 0xC7DA}}},
      {"bit 7 alone", 0x80, 37, 9, {{'8', 0xE000, 0xE7FF}, {0, 0, 0}}},
      {"uses past 37 wrap in the row of tiles",
       0x41,
       38,
       12,
       {{'1', 0xE000, 0xE700}, {'7', 0xE000, 0xE7E6}}},
      {"no skill bits", 0x00, 5, 5, {{0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vehicle(c.bits, c.uses0, c.uses1);
    open();
    for (u32 k = 0; k < 2; k++) {
      const Line& l = c.lines[k];
      EXPECT_EQ(cell(PlaneABuf, 6, 10 + 2 * k), 0xE6E7) << k;
      if (l.skill) {
        EXPECT_EQ(name_cell(k), text(l.skill, l.base)) << k;
        EXPECT_EQ(cell(PlaneABuf, 9, 10 + 2 * k), text(l.skill, l.base)) << k;
        EXPECT_EQ(before_uses(k), l.base + 0x6FF) << k;
        EXPECT_EQ(uses_cell(k), l.uses_tile) << k;
      } else {
        EXPECT_EQ(name_cell(k), kBlank) << k;
        EXPECT_EQ(before_uses(k), kBlank) << k;
        EXPECT_EQ(uses_cell(k), kBlank) << k;
      }
    }
    EXPECT_EQ(cell(PlaneABuf, 5, 9), 0xE198) << "the vehicle's frame";
  }
}

// A or C chooses a line with uses (sound, bit 15 set, closing); a greyed
// or empty line refuses without sound; B closes with the bit cleared.
TEST_F(VehicleSkills, ChooseRefuseAndCancel) {
  struct Case {
    const char* what;
    u8 bits, uses0, uses1;
    u16 cursor;
    u8 pad;
    u8 sound;
    u16 input, cursor_after;
  } cases[] = {
      {"A on a line with uses", 0x2C, 3, 0, 0x8000, kA, 0xF3, 56, 0x8000},
      {"C on the second line", 0x2C, 3, 4, 0x0000, (u8)(kDown | kC), 0xF3, 56, 0x8001},
      {"A on a spent line", 0x2C, 3, 0, 0x0001, kA, 0, 55, 0x0001},
      {"A on the empty second line", 0x40, 3, 3, 0x0001, kA, 0, 55, 0x0001},
      {"C on an empty first line", 0x00, 3, 3, 0x0000, kC, 0, 55, 0x0000},
      {"B keeps the line, clears the choice", 0x2C, 3, 4, 0x8001, kB, 0, 56, 0x0001},
      {"B on an empty window", 0x00, 0, 0, 0x8000, kB, 0, 56, 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vehicle(c.bits, c.uses0, c.uses1);
    wr16(Battle_CommandCursors, c.cursor);
    open();
    EXPECT_EQ(frame(F_0051C6, c.pad), c.sound);
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input);
    EXPECT_EQ(rd16(Battle_CommandCursors), c.cursor_after);
  }
}

// Closing: rows 5-13 back across all 40 columns with the options window
// drawn again at row 5, column 3, in seven frames; then the options'
// closing (53) after a choice or the options again (52), from width 10.
TEST_F(VehicleSkills, ClosingRestoresAndHandsBack) {
  for (u16 cursor : {0x8001, 0x0001}) {
    SCOPED_TRACE(cursor);
    vehicle(0x03, 1, 1);
    open();
    wr16(Battle_CommandCursors, cursor);
    wr16(Battle_InputRoutine, 56);
    EXPECT_EQ(frames_until_next(F_005222), 7);
    EXPECT_EQ(rd16(Battle_InputRoutine), cursor & 0x8000 ? 53 : 52);
    EXPECT_EQ(rd16(Battle_WindowSize), 10);
    for (u32 r = 5; r < 14; r++)
      for (u32 c = 0; c < 40; c++) {
        const bool options = r < 12 && c >= 3 && c < 12;
        const u16 want = options ? (u16)(0x5000 + 9 * (r - 5) + (c - 3)) : saved(c, r);
        ASSERT_EQ(cell(PlaneABuf, c, r), want) << c << "," << r;
      }
    EXPECT_EQ(cell(PlaneABuf, 0, 14), kSentinel);
    EXPECT_EQ(cell(PlaneABuf, 40, 5), kSentinel);
  }
}

}  // namespace
