// The set-up entries that change Palette_Buf: colours copied from the
// cartridge (each word names the address it was read from), constant
// colours, the map palette's second set of lines (entry 108) and
// WreckageF1Pal_End's copy of line 0. Every colour not named keeps the
// fixture's fill.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/game/field/maps/map_setup_fixture.h"

namespace {

using ms::set_flag;

struct ColourRun {
  u32 line, first, count;
  u32 src;  // 0: the values below
  std::vector<u16> values;
};
struct ColourCase {
  u32 entry;
  std::vector<u32> events;
  std::vector<ColourRun> runs;
};

const ColourCase kCases[] = {
    {5, {51}, {{3, 0, 16, MapSetup05_Colours, {}}}},
    {5, {}, {}},
    {13, {}, {{3, 0, 16, MapSetup13_Colours, {}}}},
    {15, {51}, {}},
    {19, {}, {{0, 10, 2, 0, {0x068A, 0x0468}}}},
    {39, {}, {{0, 12, 2, 0, {0x0680, 0x0640}}, {1, 3, 3, 0, {0x068A, 0x0468, 0x0024}}}},
    {40, {}, {{1, 1, 5, MapSetup40_Colours, {}}}},
    {48, {}, {{1, 2, 6, MapSetup48_Colours, {}}}},
    {52, {}, {{3, 0, 14, MapSetup52_Colours, {}}}},
    {55, {}, {{1, 1, 5, MapSetup55_Colours, {}}}},
    {64, {}, {{0, 3, 7, MapSetup64_Colours, {}}, {0, 12, 2, 0, {0x0068, 0x0680}}}},
    {68, {133}, {{0, 1, 1, 0, {0x0000}}}},
    {91, {}, {{3, 1, 7, MapSetup91_Colours, {}}}},
    {91, {47}, {}},
    {42, {}, {{1, 1, 8, WreckageEngine_Colours, {}}}},
    {43, {}, {{1, 1, 13, MachCenter_Colours, {}}}},
    {44, {}, {{1, 1, 13, MachCenterB1_Colours, {}}}},
    {45, {}, {{1, 1, 5, WeaponPlant_Colours, {}}}},
    {46, {}, {{1, 1, 13, VahFort_Colours, {}}}},
    {47, {}, {{1, 1, 10, 0x052794, {}}}},
    {65, {}, {{1, 1, 9, 0x052A66, {}}}},
};

class SetupColours : public ms::MapSetupTest {};

TEST_F(SetupColours, EachEntrySetsExactlyItsColours) {
  for (const ColourCase& c : kCases) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry);
    for (u32 f : c.events) set_flag(EventFlags, f);
    run_entry(c.entry);
    std::map<u32, u16> want;
    for (const ColourRun& r : c.runs)
      for (u32 i = 0; i < r.count; i++)
        want[Palette_Buf + 32 * r.line + 2 * (r.first + i)] = r.src ? ms::word_at(r.src + 2 * i) : r.values[i];
    for (u32 a = Palette_Buf; a < Palette_Buf + 0x80; a += 2) {
      auto it = want.find(a);
      EXPECT_EQ(rd16(a), it == want.end() ? ms::kPaletteFill : it->second)
          << "line " << (a - Palette_Buf) / 32 << " colour " << (a - Palette_Buf) % 32 / 2;
    }
  }
}

// Entry 108: until event 158, lines 0 and 1 from the 32 words after the
// first 0x60 bytes of the map's palette data.
TEST_F(SetupColours, Entry108TakesTheMapPalettesSecondSet) {
  const u32 section = 0x1F4000, data = 0x1F5000;
  cart.l(section, data);
  for (u32 i = 0; i < 0xA0; i += 2) cart.w(data + i, (u16)(0x1000 + i));
  wr32(Map_SectionPtrs, section);
  run_entry(108);
  for (u32 i = 0; i < 32; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), 0x1060 + 2 * i) << i;
  EXPECT_EQ(rd16(Palette_Buf + 0x40), ms::kPaletteFill);

  SetUp();
  wr32(Map_SectionPtrs, section);
  set_flag(EventFlags, 158);
  run_entry(108);
  EXPECT_EQ(rd16(Palette_Buf), ms::kPaletteFill);
}

// WreckageF1Pal_End: line 1 := line 0 as it was, then line 0 colours 1-9
// from the cartridge and colour 13 by event 64.
TEST_F(SetupColours, WreckageF1CopiesLine0ThenRecoloursIt) {
  for (bool lit : {false, true}) {
    SetUp();
    SCOPED_TRACE(lit ? "event 64" : "no event 64");
    for (u32 i = 0; i < 16; i++) wr16(Palette_Buf + 2 * i, (u16)(0x0100 + i));
    if (lit) set_flag(EventFlags, 64);
    run_entry(41);
    for (u32 i = 0; i < 16; i++) {
      EXPECT_EQ(rd16(Palette_Buf + 32 + 2 * i), 0x0100 + i) << "line 1 colour " << i;
      u16 want = (u16)(0x0100 + i);
      if (i >= 1 && i <= 9) want = ms::word_at(WreckageF1_Colours + 2 * (i - 1));
      if (i == 13) want = lit ? 0x0CA0 : 0x0420;
      EXPECT_EQ(rd16(Palette_Buf + 2 * i), want) << "line 0 colour " << i;
    }
  }
}

}  // namespace
