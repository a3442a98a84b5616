// The colour entries that do more than cycle: the lightning of entry 42
// with its random rests, the moving band of entry 46, and the line-1
// animations of entries 47 and 48 read from the map's palette section.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/field/maps/map_update_fixture.h"

namespace {

using mu::colour;
using mu::word_at;

class ColourEffects : public mu::MapUpdateTest {};

// ---- lightning ------------------------------------------------------------------
constexpr u16 kRest = 0x0CEC;
constexpr u32 kFlash = 0x055B78;
constexpr u16 kUntouched = 0x0EEE;

u8 random_byte;
int draws;
u32 random_double() {
  draws++;
  setw(D0, 0xA500u | random_byte);  // only the low byte counts
  return RTS();
}

// Runs entry 42 on `frames` frames from VInt_Counter = `first`; the colour
// each frame wrote to colour 2 of lines 0 and 1 (kUntouched: none).
std::vector<u16> lightning(u16 first, u32 frames) {
  std::vector<u16> out;
  for (u32 n = 0; n < frames; n++) {
    wr16(Palette_Buf + 0x04, kUntouched);
    wr16(Palette_Buf + 0x24, kUntouched);
    wr16(VInt_Counter, (u16)(first + n));
    kit::RamSnapshot ram;
    D0 = 42;
    kit::call_routine(F_054A1A);
    EXPECT_EQ(colour(0x04), colour(0x24)) << "frame " << n;
    for (u32 a : ram.changed()) {
      const bool own = a == Palette_Buf + 0x04 || a == Palette_Buf + 0x05 || a == Palette_Buf + 0x24 ||
                       a == Palette_Buf + 0x25 || a == Map_AnimCounterA || a == Map_AnimCounterB;
      EXPECT_TRUE(own || (a >= 0xFF4F00 && a < 0xFF5000)) << std::hex << a;
    }
    out.push_back(colour(0x04));
  }
  return out;
}

// A run of `n` frames of one value.
void add(std::vector<u16>& v, u32 n, u16 value) { v.insert(v.end(), n, value); }

// The four flashes from a frame where VInt_Counter & 3 = 0: each shown on
// that frame, then three frames with nothing written.
void add_flashes(std::vector<u16>& v) {
  for (u32 i = 0; i < 4; i++) {
    v.push_back(word_at(kFlash + 2 * i));
    add(v, 3, kUntouched);
  }
}

TEST_F(ColourEffects, LightningRestsThenFlashesFourTimesThenDrawsItsRest) {
  m68k_set_double(0x04239E, random_double);
  for (u8 r : {0, 1, 9}) {
    SCOPED_TRACE(::testing::Message() << "random byte " << +r);
    random_byte = r;
    draws = 0;
    // As the map load leaves it: both counters 0.
    wr8(Map_AnimCounterA, 0);
    wr8(Map_AnimCounterB, 0);
    std::vector<u16> want;
    add(want, 255, kRest);  // frames 1-255
    add_flashes(want);      // frames 256-271
    // Frame 272: the draw, nothing written (the last flash stays), then
    // r - 1 frames of rest (255 for 0).
    add(want, 1, kUntouched);
    const u32 rests = r == 0 ? 255 : r - 1u;
    add(want, rests, kRest);
    // Frames until VInt_Counter & 3 = 0 with nothing written, then the next
    // flashes.
    const u32 next = 272 + 1 + rests;
    add(want, (4 - next % 4) % 4, kUntouched);
    add_flashes(want);
    const std::vector<u16> got = lightning(1, (u32)want.size());
    EXPECT_EQ(got, want);
    EXPECT_EQ(draws, 1);
  }
}

TEST_F(ColourEffects, LightningAfterTheDrawOfOneFlashesAgainFourFramesLater) {
  m68k_set_double(0x04239E, random_double);
  random_byte = 1;
  wr8(Map_AnimCounterA, 1);  // the fourth flash was shown
  wr8(Map_AnimCounterB, 4);
  const std::vector<u16> got = lightning(0x0100, 5);
  EXPECT_EQ(got, (std::vector<u16>{kUntouched, kUntouched, kUntouched, kUntouched, word_at(kFlash)}));
  EXPECT_EQ(rd8(Map_AnimCounterB), 1);
}

// ---- the moving band -------------------------------------------------------------
constexpr u32 kBand = 0x055C8A;

TEST_F(ColourEffects, TheBandMovesAlongLine0OnEvenFramesAndWraps) {
  struct Case {
    u16 frame;
    u8 a;
    std::vector<u32> at;  // the colours of band words 0-4; none on odd frames
    u8 a_after;
  } cases[] = {
      {0x0000, 0, {1, 2, 3, 4, 5}, 1},  {0x0002, 8, {9, 10, 11, 12, 13}, 9},
      {0x0004, 9, {10, 11, 12, 13, 1}, 10}, {0x0006, 12, {13, 1, 2, 3, 4}, 13},
      {0x0008, 13, {1, 2, 3, 4, 5}, 1}, {0x000A, 0xFF, {1, 2, 3, 4, 5}, 1},
      {0x0001, 5, {}, 5},               {0x0FFF, 12, {}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame " << c.frame << ", a " << +c.a);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EE0 | i);
    wr8(Map_AnimCounterA, c.a);
    wr16(VInt_Counter, c.frame);
    A0 = 0x00123456;
    run_entry(46);
    EXPECT_EQ(A0, 0x00123456u);
    std::vector<u16> want(64);
    for (u32 i = 0; i < 64; i++) want[i] = i < 14 ? 0 : (u16)(0x0EE0 | i);
    for (size_t w = 0; w < c.at.size(); w++) want[c.at[w]] = word_at(kBand + 2 * (u32)w);
    for (u32 i = 0; i < 64; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), want[i]) << "colour " << i;
    EXPECT_EQ(rd8(Map_AnimCounterA), c.a_after);
  }
}

// ---- line 1 from the palette section ---------------------------------------------
constexpr u32 kSection = 0x130000;

class EdgeColours : public ColourEffects {
 protected:
  void SetUp() override {
    ColourEffects::SetUp();
    for (u32 a = kSection; a < kSection + 0x400; a += 2) cart.w(a, word_at(a));
    wr32(Map_SectionPtrs, kSection);
  }
};

TEST_F(EdgeColours, Entries47And48ShowAFrameOfLine1AndItsFirstColourOnLine0) {
  struct Case {
    u32 k;
    u16 frame;
    u8 b;
    u32 from;  // where the colours are read, from the section's byte 96
    u8 b_after;
  } cases[] = {
      {47, 0x0000, 0, 0, 1},      {47, 0x0004, 5, 5 * 28, 6},  {47, 0x0008, 27, 27 * 28, 0},
      {47, 0x000C, 30, 30 * 28, 0},  // a counter left high reads past the frames once
      {48, 0x0000, 0, 0, 1},      {48, 0x0004, 5, 10, 6},      {48, 0x0008, 13, 26, 0},
      {48, 0x000C, 20, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "entry " << c.k << ", b " << +c.b);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EE0 | i);
    wr8(Map_AnimCounterB, c.b);
    wr16(VInt_Counter, c.frame);
    run_entry(c.k);
    const u32 p = kSection + 96 + c.from;
    for (u32 i = 0; i < 64; i++) {
      u16 want = (u16)(0x0EE0 | i);
      if (i == 0) want = word_at(p);
      if (i >= 16 && i < 30) want = word_at(p + 2 * (i - 16));
      EXPECT_EQ(rd16(Palette_Buf + 2 * i), want) << "colour " << i;
    }
    EXPECT_EQ(rd8(Map_AnimCounterB), c.b_after);
  }
}

TEST_F(EdgeColours, Entries47And48WaitForEveryFourthFrame) {
  for (u32 k : {47u, 48u}) {
    for (u16 frame : {0x0001, 0x0002, 0x0003, 0x0006}) {
      SCOPED_TRACE(::testing::Message() << "entry " << k << ", frame " << frame);
      wr8(Map_AnimCounterB, 3);
      wr16(VInt_Counter, frame);
      kit::RamSnapshot ram;
      run_entry(k);
      EXPECT_TRUE(ram.changed_only_within(0xFF4F00, 0xFF5000));
    }
  }
}

// The labelled routines are what the entries run, and a cutscene calls two
// of them directly.
TEST_F(EdgeColours, TheLabelledRoutinesRunAlone) {
  struct Case {
    m68k_func* fn;
    u32 from;
  } cases[] = {{F_055C94, 2 * 28}, {F_055CDA, 2 * 2}};
  for (const Case& c : cases) {
    wr8(Map_AnimCounterB, 2);
    wr16(VInt_Counter, 0);
    kit::call_routine(c.fn);
    EXPECT_EQ(colour(0x20), word_at(kSection + 96 + c.from));
    EXPECT_EQ(rd8(Map_AnimCounterB), 3);
    EXPECT_EQ(D0, 0u);
    EXPECT_TRUE(m68k.Z);
  }
  wr8(Map_AnimCounterA, 2);
  kit::call_routine(F_055B80);
  EXPECT_EQ(colour(0x18), word_at(0x055BBC + 4));
  EXPECT_EQ(colour(0x1A), word_at(0x055BBC + 12 + 4));
  EXPECT_EQ(rd8(Map_AnimCounterA), 3);
}

}  // namespace
