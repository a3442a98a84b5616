// The palette steps: each entry's step on a colour (the components' limits
// and targets), the 13 colours of the line it touches, and the place test
// that holds every step on the quiet maps during a large animation.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

class PaletteSteps : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    wr16(Field_MapNumber, 0x0010);
  }
  // Every colour of line `line` (and its target) set to one value.
  static void line(u32 at, u16 colour, u16 target) {
    for (u32 i = 0; i < 16; i++) {
      wr16(Palette_Buf + at + 2 * i, colour);
      wr16(Palette_Target + at + 2 * i, target);
    }
  }
  // Calls the entry with D0 = the line's byte offset; checks D0 is kept.
  static void step(m68k_func* entry, u32 at) {
    D0 = 0x5A5A0000u | at;
    kit::call_routine(entry);
    EXPECT_EQ(D0, 0x5A5A0000u | at);
  }
};

TEST_F(PaletteSteps, EachEntryStepsItsComponentsUpToTheirLimits) {
  struct Case {
    const char* what;
    m68k_func* entry;
    u16 colour, target;
    std::vector<u16> after;  // the colour after each call
  } cases[] = {
      {"brighten red", F_27E19C, 0x0ECA, 0, {0x0ECC, 0x0ECE, 0x0ECE}},
      {"brighten green", F_27E1A0, 0x0ECA, 0, {0x0EEA, 0x0EEA}},
      {"brighten blue", F_27E1A4, 0x0ECA, 0, {0x0ECA}},
      {"brighten", F_27E198, 0x0ECA, 0, {0x0EEC, 0x0EEE, 0x0EEE}},
      {"darken black", F_27E238, 0x0000, 0, {0x0000}},
      {"darken", F_27E238, 0x0222, 0, {0x0000, 0x0000}},
      {"darken green", F_27E240, 0x0246, 0, {0x0226, 0x0206, 0x0206}},
      {"darken blue", F_27E244, 0x0246, 0, {0x0046}},
      {"darken red", F_27E23C, 0x0246, 0, {0x0244}},
      {"raise", F_27E1E0, 0x0000, 0x0464, {0x0222, 0x0444, 0x0464, 0x0464}},
      {"raise green", F_27E1E8, 0x0000, 0x0464, {0x0020, 0x0040}},
      {"raise blue", F_27E1EC, 0x0000, 0x0464, {0x0200, 0x0400, 0x0400}},
      {"raise red", F_27E1E4, 0x0000, 0x0464, {0x0002, 0x0004, 0x0004}},
      {"lower at target", F_27E27C, 0x0EEE, 0x0EEE, {0x0EEE}},
      {"lower", F_27E27C, 0x0EEE, 0x0A8C, {0x0CCC, 0x0AAC, 0x0A8C, 0x0A8C}},
      {"lower red", F_27E280, 0x0EEE, 0x0A8C, {0x0EEC, 0x0EEC}},
      {"lower green", F_27E284, 0x0EEE, 0x0A8C, {0x0ECE}},
      {"lower blue", F_27E288, 0x0EEE, 0x0A8C, {0x0CEE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    line(0x40, c.colour, c.target);
    for (u16 want : c.after) {
      step(c.entry, 0x40);
      EXPECT_EQ(rd16(Palette_Buf + 0x42), want);
    }
    EXPECT_EQ(rd16(Palette_Target + 0x42), c.target);  // the target is only read
  }
}

TEST_F(PaletteSteps, AHeadEndsWithTheRedShiftAndStepsColoursOneToThirteenOnly) {
  for (u32 at : {0x00u, 0x20u, 0x40u}) {
    SCOPED_TRACE(at);
    for (u32 l = 0; l < 0x80; l += 0x20) line(l, 0x0444, 0x0444);
    kit::RamSnapshot before;
    step(F_27E198, at);
    EXPECT_EQ(D3, 0u);
    EXPECT_EQ(A0, 0xFFFF0000u | (Palette_Buf + at + 28));
    for (u32 a : before.changed()) {
      if (a >= kit::kTestStack - 0x100 && a < kit::kTestStack) continue;
      EXPECT_TRUE(a >= Palette_Buf + at + 2 && a < Palette_Buf + at + 28) << std::hex << a;
    }
    for (u32 k = 1; k <= 13; k++) EXPECT_EQ(rd16(Palette_Buf + at + 2 * k), 0x0666) << k;
  }
}

TEST_F(PaletteSteps, NoStepOnTheQuietMapsWhileALargeAnimationRuns) {
  struct Case {
    u16 map;
    u8 running;
    bool steps;
  } cases[] = {
      {0x0100, 0xFF, false}, {0x0104, 0xFF, false}, {0x0108, 0x01, false},
      {0x00FF, 0xFF, true},  {0x0109, 0xFF, true},  {0x0104, 0x00, true},
      {0x8104, 0xFF, true},  // bit 15 set counts as below the range
  };
  struct Entry {
    m68k_func* fn;
    u16 colour, target;
  } entries[] = {{F_27E198, 0x0444, 0}, {F_27E1E4, 0x0000, 0x0EEE},
                 {F_27E240, 0x0444, 0}, {F_27E288, 0x0EEE, 0x0000}};
  for (const Case& c : cases) {
    for (const Entry& e : entries) {
      SCOPED_TRACE(testing::Message() << std::hex << c.map << " " << (int)c.running);
      wr16(Field_MapNumber, c.map);
      wr8(Battle_LargeAnimRunning, c.running);
      line(0x20, e.colour, e.target);
      D3 = 0x12345678;
      step(e.fn, 0x20);
      EXPECT_EQ(rd16(Palette_Buf + 0x22) != e.colour, c.steps);
      if (!c.steps) {
        EXPECT_LE(D3, 8u);
      }
    }
  }
}

}  // namespace
