// The formation choice on a fake cartridge with a Kosinski double (fixed
// and random formations, groups by map, vehicle, terrain and position, the
// block of each number) and the enemy statistics blocks built from the
// enemies' names and records.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Draws;
using bkit::Unpack;

// A block of formation records: record k is 10 bytes, {base + k % 100, 1,
// 2, 3, 4, 5, 6, id, placement, 0xFF}; the 0xFF ends its entry list and
// starts the next record.
std::vector<u8> block(u32 records, u8 base) {
  std::vector<u8> b;
  for (u32 k = 0; k < records; k++) {
    std::vector<u8> r = {(u8)(base + k % 100), 1, 2, 3, 4, 5, 6, (u8)(0x40 + k % 64), 0x11, 0xFF};
    b.insert(b.end(), r.begin(), r.end());
  }
  return b;
}

// The 16 bytes Battle_Formation gets for record k of such a block.
std::vector<u8> record(u32 k, u8 base) {
  std::vector<u8> b = block(k + 2, base);
  return std::vector<u8>(b.begin() + 10 * k, b.begin() + 10 * k + 16);
}

class Formation : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Unpack::install();
    // F_007F22 reads the entries' names and records; the tests here look
    // only at the formation: one-letter names, records of zeros.
    for (u32 id = 0; id < 256; id++) cart.b(EnemyNames + 2 * id, {'x', 0xFE});
    Unpack::set(Battle_FixedFormationsKos, block(130, 0x00));
    Unpack::set(Battle_FormationsKos1, block(130, 0x20));
    Unpack::set(Battle_FormationsKos2, block(130, 0x40));
    Unpack::set(Battle_FormationsKos3, block(130, 0x60));
    Unpack::set(Battle_FormationsKos4, block(230, 0x80));
    // Group g's 32 numbers: g x 40 + i for entry i.
    std::vector<u8> groups;
    for (u32 g = 0; g < 16; g++)
      for (u32 i = 0; i < 32; i++) {
        u32 n = g * 40 + i;
        groups.push_back((u8)(n >> 8));
        groups.push_back((u8)n);
      }
    Unpack::set(Battle_EncGroupsKos, groups);
  }
  void run() {
    A5 = VDP_Data;
    kit::call_routine(F_007DFE);
  }
  std::vector<u8> formation() { return kit::ram_read(Battle_Formation, Formation_Size); }
};

TEST_F(Formation, AFixedBattleTakesItsNumberWithoutADraw) {
  for (u8 n : {0, 1, 5, 127}) {
    Unpack::calls.clear();
    Draws::count = 0;
    wr8(Field_BattleRequest, n);
    run();
    EXPECT_EQ(formation(), record(n, 0x00)) << +n;
    std::vector<Unpack::Call> want = {
        {Unpack::Kos, Battle_FixedFormationsKos, Battle_UnpackBuf, 0}};
    EXPECT_EQ(Unpack::calls, want);
    EXPECT_EQ(Draws::count, 0);
  }
}

TEST_F(Formation, RandomBattlesDrawAmongTheirGroupsNumbers) {
  // Map 3's group is 6: numbers 240-271; map 4's is 2: 80-111; map 5's 10:
  // 400-431.
  cart.b(Battle_EncGroupByMapTbl + 3, {6}).b(Battle_EncGroupByMapTbl + 4, {2});
  cart.b(Battle_EncGroupByMapTbl + 5, {10});
  struct Case {
    u16 map, draw;
    u32 block, k;
    u8 base;
  } cases[] = {
      {4, 0x0000, Battle_FormationsKos1, 80, 0x20},
      {4, 0xFFE7, Battle_FormationsKos1, 87, 0x20},  // only the low five bits count
      {3, 0x0010, Battle_FormationsKos3, 256 - 256, 0x60},
      {3, 0x0000, Battle_FormationsKos2, 240 - 128, 0x40},
      {5, 0x001F, Battle_FormationsKos4, 431 - 384, 0x80},
      {5, 0x0000, Battle_FormationsKos4, 400 - 384, 0x80},
  };
  for (const Case& c : cases) {
    Unpack::calls.clear();
    Draws::use({c.draw});
    Draws::count = 0;
    wr8(Field_BattleRequest, 0xFF);
    wr16(Field_MapNumber, c.map);
    run();
    EXPECT_EQ(formation(), record(c.k, c.base)) << c.map << " " << c.draw;
    std::vector<Unpack::Call> want = {{Unpack::Kos, Battle_EncGroupsKos, Battle_UnpackBuf, 0},
                                      {Unpack::Kos, c.block, Battle_UnpackBuf, 0}};
    EXPECT_EQ(Unpack::calls, want);
    EXPECT_EQ(Draws::count, 1);
    EXPECT_EQ(Draws::a5.back(), VDP_Data) << "the draw reads the H/V counter";
  }
}

TEST_F(Formation, NumbersFromTheThirdBlockOn) {
  // A group whose numbers reach every block: 300 (third), 383, 384 and 611
  // (fourth, without an upper bound).
  std::vector<u8> groups(64 * 7, 0);
  u16 numbers[] = {300, 383, 384, 611};
  for (u32 i = 0; i < 4; i++)
    groups[64 * 6 + 2 * i] = (u8)(numbers[i] >> 8), groups[64 * 6 + 2 * i + 1] = (u8)numbers[i];
  Unpack::set(Battle_EncGroupsKos, groups);
  cart.b(Battle_EncGroupByMapTbl + 3, {6});
  struct Case {
    u16 draw;
    u32 block, k;
    u8 base;
  } cases[] = {{0, Battle_FormationsKos3, 300 - 256, 0x60},
               {1, Battle_FormationsKos3, 127, 0x60},
               {2, Battle_FormationsKos4, 0, 0x80},
               {3, Battle_FormationsKos4, 611 - 384, 0x80}};
  for (const Case& c : cases) {
    Unpack::calls.clear();
    Draws::use({c.draw});
    wr8(Field_BattleRequest, 0x80);
    wr16(Field_MapNumber, 3);
    run();
    EXPECT_EQ(formation(), record(c.k, c.base)) << c.draw;
    EXPECT_EQ(Unpack::calls.back().data, c.block);
  }
}

TEST_F(Formation, GroupsByVehicleTerrainAndPosition) {
  // Map 0 and map 7 leave the group to the rest (bytes 0 and 1).
  cart.b(Battle_EncGroupByMapTbl + 0, {0}).b(Battle_EncGroupByMapTbl + 7, {1});
  // The grids: cell (4, 3) holds 7 on map 0's grid, 0x85 on the others';
  // cell (0, 0) holds 3 on both.
  std::vector<u8> grid0(64 * 64, 0), grid(64 * 64, 0);
  grid0[4 + 3 * 64] = 7;
  grid[4 + 3 * 64] = 0x85;
  grid0[0] = grid[0] = 3;
  Unpack::set(Battle_EncGridKosMap0, grid0);
  Unpack::set(Battle_EncGridKos, grid);
  struct Case {
    const char* what;
    u16 map, vehicle;
    u8 terrain;
    u16 x, y;
    u32 group;
    u32 grid;  // 0: no grid unpacked
  } cases[] = {
      {"vehicle off map 0", 7, 1, 1, 0, 0, 13, 0},
      {"vehicle on map 0, terrain 1", 0, 2, 1, 0, 0, 9, 0},
      {"vehicle on map 0, terrain 3", 0, 1, 3, 0, 0, 10, 0},
      {"vehicle on map 0, other terrain", 0, 3, 2, 0x0100, 0x00C0, 8, 0},
      {"on foot, map 0's grid", 0, 0, 1, 0x013F, 0x00FF, 7, Battle_EncGridKosMap0},
      {"on foot, a negative grid byte", 7, 0, 1, 0x0100, 0x00C0, 0, Battle_EncGridKos},
      {"on foot, the grid's corner", 7, 0, 1, 0x003F, 0x003F, 3, Battle_EncGridKos},
  };
  for (const Case& c : cases) {
    Unpack::calls.clear();
    Draws::use({0x0001});
    wr8(Field_BattleRequest, 0xFF);
    wr16(Field_MapNumber, c.map);
    wr16(Vehicle_Mode, c.vehicle);
    wr8(Field_BattleTerrain, c.terrain);
    wr32(Field_LeaderX, (u32)c.x << 16 | 0xFFFF);
    wr32(Field_LeaderY, (u32)c.y << 16 | 0xFFFF);
    run();
    // Entry 1 of the group: number 40 g + 1.
    u32 n = 40 * c.group + 1;
    u32 k = n < 128 ? n : n < 256 ? n - 128 : n < 384 ? n - 256 : n - 384;
    u8 base = n < 128 ? 0x20 : n < 256 ? 0x40 : n < 384 ? 0x60 : 0x80;
    EXPECT_EQ(formation(), record(k, base)) << c.what;
    std::vector<Unpack::Call> want;
    if (c.grid) want.push_back({Unpack::Kos, c.grid, Battle_UnpackBuf, 0});
    want.push_back({Unpack::Kos, Battle_EncGroupsKos, Battle_UnpackBuf, 0});
    EXPECT_EQ(std::vector<Unpack::Call>(Unpack::calls.begin(), Unpack::calls.end() - 1), want)
        << c.what;
  }
}

class EnemyStats : public bkit::BattleTest {
 protected:
  // Enemy id's record: byte i = id + i, the words too.
  void record(u32 id) {
    for (u32 i = 0; i < EnemyData_Size; i++)
      cart.b(EnemyData + EnemyData_Size * id + i, {(u8)(id + i)});
  }
};

TEST_F(EnemyStats, ABlockFromTheEnemysRecord) {
  record(3);
  u32 blk = bkit::Stats::enemy(1).fill(0xEE).addr();
  A1 = blk;
  D0 = 0xABCD0003;
  D2 = 0x22222222, D3 = 0x33333333, D7 = 0x77777777;
  A2 = 0x00AAAAAA, A3 = 0x00BBBBBB;
  M68kState before = m68k;
  kit::call_routine(F_007F5E);

  auto r = [](u32 i) { return (u8)(3 + i); };
  std::vector<u8> want(Stats_Size, 0xEE);
  auto put = [&](u32 off, u8 v) { want[off] = v; };
  put(0x0E, r(0)), put(0x0F, r(1)), put(0x10, r(0)), put(0x11, r(1));
  put(0x12, r(2)), put(0x14, r(3)), put(0x16, 0);
  for (u32 s = 0; s < 4; s++) put(0x19 + 3 * s, r(4 + s)), put(0x1A + 3 * s, r(4 + s));
  put(0x24, r(8)), put(0x25, r(9)), put(0x26, r(8)), put(0x27, r(9));
  put(0x29, r(10)), put(0x2B, r(10)), put(0x2D, r(11)), put(0x2F, r(11));
  for (u32 k = 0; k < 14; k++) put(0x30 + 2 * k, r(12 + k)), put(0x31 + 2 * k, r(12 + k));
  for (u32 i = 0; i < 16; i++) put(0x50 + i, r(28 + i));
  put(0x60, r(44)), put(0x61, r(45)), put(0x62, r(46)), put(0x63, r(47));
  put(0x68, 0x00), put(0x69, 0x03);
  EXPECT_EQ(kit::ram_read(blk, Stats_Size), want);
  EXPECT_EQ(D0, 0xABCD0000u | 48 * 3);
  EXPECT_EQ(D1 & 0xFFFF, 16u * 3);
  EXPECT_EQ(A0, EnemyData + EnemyData_Size * 4);
  EXPECT_TRUE(m68k.Z);
  kit::expect_regs_kept(before, "d0 d1 a0");
}

TEST_F(EnemyStats, OneBlockPerEntryUntilTheEndByte) {
  // Names: enemy 0 "AA", 1 "B", 2 "CCCCCCCCCCCCCCCC" (longer than 14).
  cart.b(EnemyNames, {'A', 'A', 0xFE, 'B', 0xFF, 'C', 'C', 'C', 'C', 'C', 'C',
                      'C', 'C', 'C',  'C', 'C',  'C', 'C', 'C', 'C', 'C', 0xFE});
  record(1);
  record(2);
  for (u32 i = 0; i < 4 * Stats_Size; i++) wr8(Battle_EnemyStats + i, 0xEE);
  bkit::Vars::formation({0, 0, 0, 0, 0, 0, 0, 1, 0x10, 2, 0x20, 1, 0x30, 0xFF, 0x99});
  wr16(fighter_slot(1), 0x5A5A);  // right after the blocks
  kit::call_routine(F_007F22);

  std::vector<u8> name1 = {'B', 0xFF, 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C', 'C'};
  std::vector<u8> name2(14, 'C');
  EXPECT_EQ(kit::ram_read(Battle_EnemyStats, 14), name1);
  EXPECT_EQ(kit::ram_read(Battle_EnemyStats + Stats_Size, 14), name2);
  EXPECT_EQ(kit::ram_read(Battle_EnemyStats + 2 * Stats_Size, Stats_Size),
            kit::ram_read(Battle_EnemyStats, Stats_Size))
      << "two entries of one enemy get two identical blocks";
  EXPECT_EQ(rd16(Battle_EnemyStats + Stats_Size + Stats_EnemyId), 2);
  EXPECT_EQ(kit::ram_read(Battle_EnemyStats + 3 * Stats_Size, Stats_Size),
            std::vector<u8>(Stats_Size, 0xEE));
  EXPECT_EQ(rd16(fighter_slot(1)), 0x5A5A);
  EXPECT_EQ(A1, Battle_EnemyStats + 3 * Stats_Size);
  EXPECT_EQ(A2, Battle_Formation + 13);
  EXPECT_EQ(D0, 0xFFu);

  // Again with one entry: only block 0 is rewritten.
  wr8(Battle_EnemyStats + 0x0E, 0x00);
  wr8(Battle_EnemyStats + Stats_Size + 0x0E, 0x77);
  bkit::Vars::formation({0, 0, 0, 0, 0, 0, 0, 1, 0x10, 0xFF});
  kit::call_routine(F_007F22);
  EXPECT_EQ(rd8(Battle_EnemyStats + 0x0E), 1);
  EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Size + 0x0E), 0x77);
}

}  // namespace
