// The set-up entries that patch the map layouts: cells located through
// GetMapLayoutOffset with their extra bytes, cells chosen by flags, cell
// tables in the cartridge, cells written at another layout's offset, fixed
// addresses and the rows of WreckageF1Pal_End. Every byte not named keeps
// the fixture's fill.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/maps/map_setup_fixture.h"

namespace {

using ms::set_flag;

struct Byte {
  u32 addr;
  u8 value;
};
struct CellCase {
  u32 entry;
  std::vector<u32> events, temps;
  std::vector<Byte> bytes;  // every layout byte that changes
};

u32 fg(u32 c, u32 r) { return ms::cell(0, c, r); }
u32 bg(u32 c, u32 r) { return ms::cell(1, c, r); }

std::vector<Byte> row(u32 first, u32 count, u8 v) {
  std::vector<Byte> out;
  for (u32 i = 0; i < count; i++) out.push_back({first + i, v});
  return out;
}
std::vector<Byte> join(std::vector<Byte> a, const std::vector<Byte>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<CellCase> cases() {
  return {
      {11, {}, {0}, {{bg(11, 7), 0x29}, {bg(11, 8), 0x2A}}},
      {11, {}, {}, {}},
      {57, {103}, {}, {{fg(9, 5), 0x8F}, {bg(9, 6), 0x90}}},
      {109, {}, {}, {{fg(9, 6), 0xB5}}},
      {110, {158}, {}, {{bg(21, 13), 0x18}, {bg(22, 13), 0x19}}},
      {120, {45}, {}, {{bg(21, 18), 0x01}}},
      {120, {45, 47}, {}, {}},
      {72, {}, {}, {{bg(15, 14), 0x0E}, {bg(16, 14), 0x0F}, {bg(15, 14) + 32, 0x16}, {bg(15, 14) + 33, 0x17}}},
      {72, {19}, {}, {}},
      {68, {133}, {}, {{bg(47, 9), 0x56}, {bg(48, 9), 0x57}, {bg(47, 9) + 64, 0x5E}, {bg(47, 9) + 65, 0x5F}}},
      {56, {}, {}, {{bg(12, 9), 0x16}, {bg(13, 9), 0x16}, {bg(12, 9) + 32, 0x16}, {bg(12, 9) + 33, 0x16}}},
      {56, {72}, {}, {}},
      // gates by temporary flags: the other row keeps what the layout held
      {21, {}, {}, {{fg(22, 17), 0xCC}, {fg(23, 17), 0xCD}, {fg(22, 29), 0xCC}, {fg(23, 29), 0xCD}}},
      {21, {}, {9, 10}, {{fg(22, 22), 0xCC}, {fg(23, 22), 0xCD}, {fg(22, 24), 0xCC}, {fg(23, 24), 0xCD}}},
      {22,
       {},
       {14, 16},
       {{fg(14, 21), 0xCC},
        {fg(15, 21), 0xCD},
        {fg(17, 18), 0xCC},
        {fg(18, 18), 0xCD},
        {fg(28, 11), 0xCC},
        {fg(29, 11), 0xCD},
        {fg(31, 28), 0xCC},
        {fg(32, 28), 0xCD}}},
      // the FG bytes of entry 32 at the BG cell's offset
      {32, {66, 103}, {}, {{bg(17, 16), 0xA2}, {fg(17, 16), 0xA4}, {fg(17, 16) - 32, 0xA3}}},
      {85, {216}, {}, {{fg(15, 11), 0x5C}, {bg(15, 11) + 32, 0x07}}},
      {131, {}, {}, {{Map_LayoutBG + 0x706, 0x06}, {Map_LayoutBG + 0x709, 0x06}}},
      {41, {}, {}, {}},
      {41, {64}, {}, join(row(fg(7, 12), 17, 0xA6), row(fg(7, 13), 17, 0xA6))},
  };
}

class SetupCells : public ms::MapSetupTest {};

TEST_F(SetupCells, EachEntryWritesExactlyItsCells) {
  for (const CellCase& c : cases()) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry << ", " << c.events.size() << " events, "
                                      << c.temps.size() << " temps");
    for (u32 f : c.events) set_flag(EventFlags, f);
    for (u32 f : c.temps) set_flag(TempEveFlags, f);
    run_entry(c.entry);
    std::vector<u32> want_at;
    for (const Byte& b : c.bytes) {
      EXPECT_EQ(rd8(b.addr), b.value) << std::hex << b.addr;
      want_at.push_back(b.addr);
    }
    for (u32 a = Map_LayoutFG; a < Map_LayoutBG + 0x1000; a++) {
      bool named = false;
      for (u32 w : want_at) named = named || w == a;
      if (!named) {
        EXPECT_EQ(rd8(a), ms::kLayoutFill) << std::hex << a;
      }
    }
  }
}

// Entries 5 and 129 take their cells from the pairs behind their code.
TEST_F(SetupCells, CellTablesOfTheCartridge) {
  struct Table {
    u32 entry, table, pairs;
    u8 a, b;
    std::vector<u32> events;
  };
  const Table tables[] = {{5, MapSetup05_Cells, 4, 0x59, 0x5A, {51}}, {129, MapSetup129_Cells, 3, 0x55, 0x56, {}}};
  const u8 places[4][2] = {{3, 4}, {40, 0}, {0, 31}, {62, 30}};
  for (const Table& t : tables) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "entry " << t.entry);
    for (u32 i = 0; i < 4; i++) cart.b(t.table + 2 * i, {places[i][0], places[i][1]});
    for (u32 f : t.events) set_flag(EventFlags, f);
    const kit::RamSnapshot before;
    run_entry(t.entry);
    u32 layout_changes = 0;
    for (u32 a : before.changed()) layout_changes += a >= Map_LayoutBG && a < Map_LayoutBG + 0x1000;
    EXPECT_EQ(layout_changes, 2 * t.pairs);
    for (u32 i = 0; i < t.pairs; i++) {
      EXPECT_EQ(rd8(bg(places[i][0], places[i][1])), t.a) << i;
      EXPECT_EQ(rd8(bg(places[i][0], places[i][1]) + 1), t.b) << i;
    }
  }
}

// On a map whose layouts differ in width, entry 85 writes its FG byte at
// the BG cell's offset, not at FG (15, 11); entry 32 likewise.
TEST_F(SetupCells, FgBytesGoAtTheBgCellsOffsetWhateverTheWidths) {
  wr8(Map_WidthFG, 31);
  set_flag(EventFlags, 216);
  run_entry(85);
  const u32 bg_offset = 11 * 64 + 15;
  EXPECT_EQ(rd8(Map_LayoutFG + bg_offset), 0x5C);
  EXPECT_EQ(rd8(fg(15, 11)), ms::kLayoutFill);
  EXPECT_EQ(rd8(Map_LayoutBG + bg_offset + 32), 0x07);
}

}  // namespace
