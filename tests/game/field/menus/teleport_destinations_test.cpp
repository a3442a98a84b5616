// The teleports' destinations: the visited towns of each planet as a paged
// list with the window offset for its first page, the refusals, and the
// dungeon exit written as the destination.
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

// The name byte of record i of a planet's town table: planet 0's names are
// 0x40 + i, planet 1's 0x60 + i, planet 2's 0x70.
constexpr u32 kTables[3] = {TownTeleport_Planet0, TownTeleport_Planet1, TownTeleport_Planet2};
constexpr u8 kNameBase[3] = {0x40, 0x60, 0x70};
constexpr u32 kTableRecords[3] = {13, 9, 1};  // room before the next table

// The RAM bytes a routine changed, but for the stack below the test's, which
// the calls and the trap wrote.
std::vector<u32> changed(const kit::RamSnapshot& before) {
  std::vector<u32> out;
  for (u32 a : before.changed())
    if (a < kit::kTestStack - 0x100 || a >= kit::kTestStack) out.push_back(a);
  return out;
}
bool changed_only_within(const kit::RamSnapshot& before, u32 lo, u32 hi) {
  for (u32 a : changed(before))
    if (a < lo || a >= hi) return false;
  return true;
}

class TeleportDestinationsTest : public ft::FieldTest {
 protected:
  void SetUp() override {
    for (u32 p = 0; p < 3; p++)
      for (u32 i = 0; i < kTableRecords[p]; i++)
        cart.b(kTables[p] + 8 * i, {(u8)(kNameBase[p] + i), 0xEE});
    // Dungeon exits 1-3: map 0x100 + n, X 0x200 + n, Y 0x300 + n, facing
    // 0x80 + n (stored zero-extended), line 4 n.
    for (u32 n = 1; n <= 3; n++) {
      cart.words(DungeonExit_Tbl + 8 * n,
                 {(u16)(0x100 + n), (u16)(0x200 + n), (u16)(0x300 + n)});
      cart.b(DungeonExit_Tbl + 8 * n + 6, {(u8)(0x80 + n), (u8)(4 * n)});
    }
    ft::FieldTest::SetUp();
    // Junk in the work area and the result cells that must be cleared or
    // overwritten.
    for (u32 a = Teleport_WorkArea; a < Menu_Selection + 1; a++) wr8(a, 0xA5);
    for (u32 r = 0; r < 8; r++) m68k.D[r] = 0x11111111u * (r + 1);
    for (u32 r = 0; r < 7; r++) m68k.A[r] = 0x00F00000u + 0x100 * r;
  }
  // Town flags by number (0-25) set; all others clear.
  static void town_flags(const std::vector<u32>& flags) {
    for (u32 i = 0; i < 32; i++) wr8(TownFlags + i, 0);
    for (u32 n : flags) wr8(TownFlags + n / 8, (u8)(rd8(TownFlags + n / 8) | 0x80 >> (n % 8)));
  }
};

TEST_F(TeleportDestinationsTest, TownListHoldsTheVisitedTownsOfThePlanetInFlagOrder) {
  struct Case {
    const char* what;
    u8 planet;
    std::vector<u32> flags;
    std::vector<u8> records;
    std::vector<u8> names;
    u16 last_page, last_index;
    u32 d6;
  };
  const Case cases[] = {
      {"three towns", 0, {0, 3, 9}, {0, 3, 9}, {0x40, 0x43, 0x49}, 0, 2, 2},
      {"one town", 0, {5}, {5}, {0x45}, 0, 0, 4},
      {"five fill one page", 0, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0x40, 0x41, 0x42, 0x43, 0x44},
       0, 4, 0},
      {"six need a second page", 0, {0, 1, 2, 3, 4, 12}, {0, 1, 2, 3, 4, 12},
       {0x40, 0x41, 0x42, 0x43, 0x44, 0x4C}, 1, 0, 0},
      // Planet 0's flags 13-15 read the records after its table: planet 1's.
      {"planet 0's last flags", 0, {12, 13, 15}, {12, 13, 15}, {0x4C, 0x60, 0x62}, 0, 2, 2},
      // Planet 1 is flags 16-24; flags of the other planets do not count.
      {"planet 1", 1, {3, 16, 20, 24, 25}, {0, 4, 8}, {0x60, 0x64, 0x68}, 0, 2, 2},
      // Planet 2 is flag 25 alone, next to planet 1's flag 24.
      {"planet 2", 2, {24, 25}, {0}, {0x70}, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    town_flags(c.flags);
    wr8(Flight_Destination, c.planet);
    wr8(Field_DungeonNumber, 0);
    wr8(Field_TeleportBlock, 0);
    kit::call_routine(F_06042E);
    const u16 count = (u16)c.records.size();
    EXPECT_EQ(rd8(Menu_Selection), 0);
    EXPECT_EQ(D6, c.d6);
    EXPECT_EQ(rd16(Teleport_Count), count);
    EXPECT_EQ(rd16(Teleport_LastPage), c.last_page);
    EXPECT_EQ(rd16(Teleport_LastIndex), c.last_index);
    EXPECT_EQ(rd16(Teleport_Page), 0);
    EXPECT_EQ(rd32(Teleport_Table), kTables[c.planet]);
    std::vector<u8> records = c.records, names = c.names;
    records.resize(16, 0);  // the bytes after the last place stay 0
    names.resize(16, 0);
    EXPECT_EQ(kit::ram_read(Teleport_Records, 16), records);
    EXPECT_EQ(kit::ram_read(Teleport_Names, 16), names);
  }
}

TEST_F(TeleportDestinationsTest, SixteenTownsMakeFourPages) {
  town_flags({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  wr8(Flight_Destination, 0);
  kit::call_routine(F_06042E);
  EXPECT_EQ(rd16(Teleport_Count), 16);
  EXPECT_EQ(rd16(Teleport_LastPage), 3);
  EXPECT_EQ(rd16(Teleport_LastIndex), 0);
  EXPECT_EQ(D6, 0u);
  EXPECT_EQ(rd8(Teleport_Records + 15), 15);
}

TEST_F(TeleportDestinationsTest, TownTeleportRefusedWhereItCannotGoWithOnlyTheWorkAreaChanged) {
  struct Case {
    const char* what;
    u8 dungeon, block, planet;
    bool towns;
  };
  const Case cases[] = {
      {"inside a dungeon", 2, 0, 0, true},
      {"on a map that forbids it", 0, 1, 0, true},
      {"off the three planets", 0, 0, 3, true},
      // No town of the planet visited: no list to show or choose from.
      {"no visited town", 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 a = Menu_TeleportList; a < Menu_Selection + 1; a++) wr8(a, 0xA5);
    if (c.towns)
      town_flags({0, 3, 16, 25});
    else
      town_flags({0, 3, 25});  // planet 0's and planet 2's only
    wr8(Field_DungeonNumber, c.dungeon);
    wr8(Field_TeleportBlock, c.block);
    wr8(Flight_Destination, c.planet);
    const kit::RamSnapshot before;
    const M68kState regs = m68k;
    kit::call_routine(F_06042E);
    EXPECT_EQ(rd8(Menu_Selection), 1);
    EXPECT_EQ(D6, 15u);
    // Only a list that gets as far as the town flags keeps the planet's
    // table; everything else in the work area is cleared.
    std::vector<u8> work(36, 0);
    if (!c.towns) {
      for (u32 i = 0; i < 4; i++)
        work[Teleport_Table - Teleport_WorkArea + i] = (u8)(TownTeleport_Planet1 >> (24 - 8 * i));
    }
    EXPECT_EQ(kit::ram_read(Teleport_WorkArea, 36), work);
    EXPECT_TRUE(changed_only_within(before, Teleport_WorkArea, Menu_Selection + 1));
    EXPECT_EQ(rd16(Teleport_Count), 0xA5A5);  // no list built
    kit::expect_regs_kept(regs, "d0 d4 d5 d6 d7 a0 a1");
  }
}

TEST_F(TeleportDestinationsTest, TownListKeepsTheRegistersOutsideItsWork) {
  town_flags({1, 2});
  wr8(Flight_Destination, 0);
  const M68kState regs = m68k;
  kit::call_routine(F_06042E);
  kit::expect_regs_kept(regs, "d0 d4 d5 d6 d7 a0 a1");
}

TEST_F(TeleportDestinationsTest, DungeonEscapeWritesTheExitOfTheCurrentDungeon) {
  wr8(Field_DungeonNumber, 2);
  wr16(Field_MapNumber, 0x0042);
  kit::ram_words(Field_MapEntry, {0xAAAA, 0xBBBB, 0xCCCC, 0xDDDD});
  const kit::RamSnapshot before;
  const M68kState regs = m68k;
  kit::call_routine(F_0604F0);
  EXPECT_EQ(rd8(Menu_Selection), 0);
  EXPECT_EQ(D6, 15u);
  EXPECT_EQ(rd16(Field_PrevMapNumber), 0x0042);
  EXPECT_EQ(rd16(Field_MapNumber), 0x0102);
  EXPECT_EQ(rd16(MapEntry_Facing), 0x0082);
  EXPECT_EQ(rd16(MapEntry_Line), 0x0008);
  EXPECT_EQ(rd16(MapEntry_X), 0x0202);
  EXPECT_EQ(rd16(MapEntry_Y), 0x0302);
  EXPECT_EQ(kit::ram_read(Teleport_WorkArea, 36), std::vector<u8>(36, 0));
  for (u32 a : changed(before)) {
    const bool ours = (a >= Teleport_WorkArea && a <= Menu_Selection) ||
                      (a >= Field_MapNumber && a < Field_MapNumber + 4) ||
                      (a >= Field_MapEntry && a < Field_MapEntry + 8);
    EXPECT_TRUE(ours) << std::hex << a;
  }
  kit::expect_regs_kept(regs, "d0 d6 d7 a0");
}

TEST_F(TeleportDestinationsTest, DungeonEscapeRefusedOutsideDungeonsLeavesTheMapCells) {
  wr8(Field_DungeonNumber, 0);
  wr16(Field_MapNumber, 0x0042);
  wr16(Field_PrevMapNumber, 0x0011);
  const kit::RamSnapshot before;
  kit::call_routine(F_0604F0);
  EXPECT_EQ(rd8(Menu_Selection), 1);
  EXPECT_EQ(D6, 15u);
  EXPECT_TRUE(changed_only_within(before, Teleport_WorkArea, Menu_Selection + 1));
}

}  // namespace
