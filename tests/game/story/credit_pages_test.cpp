// The credit pages: the page table looked up by the scroll count's key,
// each command's print, erase, counters and fade start; and the five fades
// paced on the frame counter, with the erasing that ends a fade-out.
#include <gtest/gtest.h>

#include "tests/game/story/ending_kit.h"

namespace {

inline constexpr u32 kTable = Credits_PageTbl1;
inline constexpr u32 kNameColour = Palette_Buf + 0x5E;
inline constexpr u32 kLine3 = Palette_Buf + 0x60;

u32 cell(u32 column, u32 row) { return PlaneABuf + 128 * row + 2 * column; }

class CreditPages : public et::EndingTest {
 protected:
  void SetUp() override {
    et::EndingTest::SetUp();
    one_byte_credit_texts();
    // Fade row k, colour i: 0x0100 k + i + 1.
    for (u32 k = 0; k < 8; k++)
      for (u32 i = 0; i < 5; i++) cart.w(Credits_FadeColourTbl + 10 * k + 2 * i, (u16)(0x100 * k + i + 1));
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0xAAAA);
    rec.on(st::at::LoadWindowTiles, "LoadWindowTiles", "a0 d0.w d1.w d2.w d4",
           [this] { scroll_at_print = rd32(PlaneA_ScrollY); });
  }
  u32 scroll_at_print = 0xDEAD;

  void page_loop() {
    A0 = kTable;
    kit::call_routine(F_07A2B4);
  }
  // CreditsFadeInOut once a frame for `frames` frames, the frame counter
  // rising from `counter`.
  void fade_frames(int frames, u16 counter, std::vector<u16>* watched = nullptr, u32 at = 0) {
    for (int f = 0; f < frames; f++) {
      wr16(VInt_Counter, (u16)(counter + f));
      kit::call_routine(F_07A55E);
      if (watched) watched->push_back(rd16(at));
    }
  }
  // The plane A words from `at`, `longs` longs, all erased (0)?
  static bool erased(u32 at, u32 longs) {
    for (u32 i = 0; i < 2 * longs; i++)
      if (rd16(at + 2 * i) != 0) return false;
    return true;
  }
  static bool untouched(u32 at) { return rd16(at) == 0xAAAA; }
};

// The key is the count's low 6 bits; a table without the key does nothing.
TEST_F(CreditPages, TheKeyIsTheCountModulo64AndAMissIsNothing) {
  cart.b(kTable, {0x10, 0x06, 0x05, 0x08, 0xFF});
  struct Case {
    u16 count;
    u8 flags;
  };
  for (const Case& c : {Case{0x0345, 0x20}, Case{0x0385, 0x20}, Case{0x0010, 0x08},
                        Case{0x0450, 0x08}, Case{0x0011, 0x00}, Case{0x003F, 0x00}}) {
    SCOPED_TRACE(c.count);
    wr8(Credits_Flags, 0);
    wr16(Credits_ScrollCount, c.count);
    page_loop();
    EXPECT_EQ(rd8(Credits_Flags), c.flags);
  }
}

TEST_F(CreditPages, LayoutCommandsEraseTheirAreasAndPrintUnscrolled) {
  struct Case {
    u8 command;
    u16 column, row;
    std::vector<std::pair<u32, u32>> erased;  // {cell, longs}
    u32 kept;                                 // a cell just past the areas
  };
  const Case cases[] = {
      {0, 17, 5, {{cell(17, 5), 24}}, cell(17, 13)},
      {9, 17, 13, {{cell(17, 5), 24}, {cell(17, 13), 24}}, cell(17, 14)},
      {10, 19, 20, {{cell(17, 13), 24}, {cell(19, 20), 20}}, cell(17, 5)},
      {11, 26, 22, {{cell(26, 22), 10}}, cell(19, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0xAAAA);
    cart.b(kTable, {0x05, c.command, 0xFF});
    wr16(Credits_ScrollCount, 0x0105);
    wr16(Credits_LayoutCount, 0x13);  // page 2
    wr16(Credits_NameCount, 0x22);
    wr32(PlaneA_ScrollY, 0x00400000);
    wr8(Credits_Flags, 0x10);
    rec.clear();
    page_loop();
    char want[80];
    std::snprintf(want, sizeof want, "a0=%06X d0=%04X d1=%04X d2=E000 d4=00000001",
                  Credits_LayoutTexts + 4, c.column, c.row);
    EXPECT_EQ(rec.regs_of("LoadWindowTiles"), std::vector<std::string>{want});
    EXPECT_EQ(scroll_at_print, 0u) << "printed as if unscrolled";
    EXPECT_EQ(rd32(PlaneA_ScrollY), 0x00400000u) << "scroll restored";
    EXPECT_EQ(rd16(Credits_LayoutCount), 0x14);
    EXPECT_EQ(rd16(Credits_NameCount), 0x22);
    EXPECT_EQ(rd8(Credits_Flags), 0x11) << "plane A to be sent";
    for (auto [at, longs] : c.erased) {
      EXPECT_TRUE(erased(at, longs)) << std::hex << at;
      EXPECT_TRUE(untouched(at + 4 * longs)) << "erased past the area " << std::hex << at;
    }
    EXPECT_TRUE(untouched(c.kept));
  }
}

TEST_F(CreditPages, NameLinesPrintEntriesOfTheNamePageAndOnlyTheFourthTurnsIt) {
  struct Case {
    u8 command;
    const char* regs;
    u16 name_count_after;
  };
  // Name count 0x0B: page 1, entries 4-7.
  const Case cases[] = {
      {1, "a0=1FEB4A a1=FF84A8 d3=4300 d4=00000001", 0x0B},
      {2, "a0=1FEB4C a1=FF86A8 d3=4380 d4=00000001", 0x0B},
      {3, "a0=1FEB4E a1=FF88A8 d3=4400 d4=00000001", 0x0B},
      {4, "a0=1FEB50 a1=FF8AA8 d3=4480 d4=00000001", 0x0C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    cart.b(kTable, {0x00, 0x30, 0x01, c.command, 0xFF});
    wr16(Credits_ScrollCount, 0x0201);
    wr16(Credits_NameCount, 0x0B);
    wr16(Credits_LayoutCount, 0x05);
    wr8(Credits_Flags, 0x80);
    rec.clear();
    page_loop();
    EXPECT_EQ(rec.regs_of("RunText2"), std::vector<std::string>{c.regs});
    EXPECT_EQ(rd16(Credits_NameCount), c.name_count_after);
    EXPECT_EQ(rd16(Credits_LayoutCount), 0x05);
    EXPECT_EQ(rd8(Credits_Flags), 0x81);
    EXPECT_EQ(rec.count("LoadWindowTiles"), 0);
  }
}

TEST_F(CreditPages, FadeCommandsSetTheirBitAndTheLine3OnesRestartTheStep) {
  struct Case {
    u8 command, bit;
    bool restarts_step;
  };
  for (const Case& c : {Case{5, 2, true}, Case{6, 3, false}, Case{7, 4, true}, Case{8, 5, false},
                        Case{12, 6, false}}) {
    SCOPED_TRACE(c.command);
    cart.b(kTable, {0x2A, c.command, 0xFF});
    wr16(Credits_ScrollCount, 0x006A);
    wr8(Credits_Flags, 0x01);
    wr8(Credits_FadeStep, 3);
    rec.clear();
    page_loop();
    EXPECT_EQ(rd8(Credits_Flags), 0x01 | (1u << c.bit));
    EXPECT_EQ(rd8(Credits_FadeStep), c.restarts_step ? 0 : 3);
    EXPECT_TRUE(rec.calls().empty());
  }
}

// The name colour: up by 0x0222 every 8 frames until the step that would
// pass white, down every 2 frames until the step after 0, which erases
// both rows of every name line and asks for plane A.
TEST_F(CreditPages, NameFadesStepOnTheirFramesAndTheFadeOutErasesTheNames) {
  struct Case {
    u8 bit;
    u16 from;
    int frames;
    std::vector<u16> values;  // the colour after each change
    int ends_after;           // frames until the bit clears
    bool erases;
  };
  const Case cases[] = {
      {3, 0x0000, 80, {0x0222, 0x0444, 0x0666, 0x0888, 0x0AAA, 0x0CCC, 0x0EEE}, 57, false},
      {3, 0x0EEE, 10, {}, 1, false},
      {5, 0x0EEE, 20, {0x0CCC, 0x0AAA, 0x0888, 0x0666, 0x0444, 0x0222, 0x0000}, 15, true},
      {5, 0x0000, 4, {}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    SCOPED_TRACE(c.bit);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0xAAAA);
    wr16(kNameColour, c.from);
    wr8(Credits_Flags, (u8)(1u << c.bit));
    std::vector<u16> seen;
    int cleared_at = 0;
    u16 last = c.from;
    std::vector<u16> changes;
    for (int f = 0; f < c.frames; f++) {
      wr16(VInt_Counter, (u16)(0x100 + f));  // starts on a step frame
      kit::call_routine(F_07A55E);
      if (rd16(kNameColour) != last) changes.push_back(last = rd16(kNameColour));
      if (!cleared_at && !(rd8(Credits_Flags) & (1u << c.bit))) cleared_at = f + 1;
    }
    EXPECT_EQ(changes, c.values);
    EXPECT_EQ(cleared_at, c.ends_after);
    for (u32 row : {9u, 10u, 13u, 14u, 17u, 18u, 21u, 22u}) {
      EXPECT_EQ(erased(cell(20, row), 21), c.erases) << row;
      EXPECT_TRUE(untouched(cell(20, row) + 84)) << "past the row's 21 longs";
    }
    EXPECT_TRUE(untouched(cell(20, 11)));
    EXPECT_EQ((rd8(Credits_Flags) & 1) != 0, c.erases) << "plane A asked for";
  }
}

// Line 3's colours 2-6 take the fade table's rows: 0-7 every 4 frames in,
// 7-0 every 2 frames out; the step's wrap ends the fade; the fade-out
// erases the first layout area, the last fade-in stops the pages.
TEST_F(CreditPages, Line3FadesWalkTheTableAndEndOnTheWrap) {
  struct Case {
    u8 bit;
    u32 pace;                // frames between steps
    std::vector<u32> rows;   // the rows shown, in order
    u8 flags_after;
  };
  const Case cases[] = {
      {2, 4, {0, 1, 2, 3, 4, 5, 6, 7}, 0x00},
      {4, 2, {7, 6, 5, 4, 3, 2, 1, 0}, 0x01},
      {6, 4, {0, 1, 2, 3, 4, 5, 6, 7}, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0xAAAA);
    for (u32 i = 0; i < 16; i++) wr16(kLine3 + 2 * i, 0xF00F);
    wr8(Credits_Flags, (u8)(1u << c.bit));
    wr8(Credits_FadeStep, 0);
    std::vector<u32> rows;
    int steps_frames = 0;
    for (int f = 0; f < 40 && (rd8(Credits_Flags) & (1u << c.bit)); f++) {
      wr16(VInt_Counter, (u16)(0x200 + f));  // a step on every pace-th frame from here
      kit::call_routine(F_07A55E);
      steps_frames = f + 1;
      if (f % c.pace == 0) rows.push_back((u32)(rd16(kLine3 + 4) - 1) >> 8);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(steps_frames, (int)(7 * c.pace + 1));
    EXPECT_EQ(rd8(Credits_Flags), c.flags_after);
    for (u32 i = 0; i < 5; i++) EXPECT_EQ(rd16(kLine3 + 4 + 2 * i), 0x100 * c.rows.back() + i + 1);
    EXPECT_EQ(rd16(kLine3 + 2), 0xF00F) << "colour 1 is not the fade's";
    EXPECT_EQ(rd16(kLine3 + 14), 0xF00F) << "colour 7 is not the fade's";
    EXPECT_EQ(erased(cell(17, 5), 24), c.bit == 4);
    EXPECT_TRUE(untouched(cell(17, 13))) << "the other layout areas stay";
  }
}

// Fades run together, each on its own pace, from the flags as they were
// when the frame began.
TEST_F(CreditPages, FadesRunTogether) {
  wr16(kNameColour, 0x0EEE);
  wr8(Credits_Flags, 0x04 | 0x20);
  wr8(Credits_FadeStep, 0);
  std::vector<u16> names;
  fade_frames(32, 0x300, &names, kNameColour);
  EXPECT_EQ(rd8(Credits_Flags), 0x01) << "both ended; the name fade-out asked for plane A";
  EXPECT_EQ(names[12], 0x0000);
  EXPECT_EQ(rd16(kLine3 + 4), 0x0701);
}

}  // namespace
