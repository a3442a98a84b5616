// An enemy made visible: its body placed on plane A (centred, bottom edge on
// row 15, wrapping past column 63), the window save rule, its colours, and
// the sprite records of its pieces.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Draws;
using bkit::Unpack;

constexpr u32 kMap = 0x140000;
constexpr u32 kId = 5;
constexpr u32 kRecord = EnemyArtData + EnemyArtData_Size * kId;

class EnemySetup : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Unpack::install();
    A4 = fighter_slot(7);
  }
  // A hw x 2 by h body whose cells count up from 0x0101, and the enemy at
  // X = x. Attaching the cartridge clears RAM: set RAM up after this.
  void body(u8 hw, u8 h, u16 x, u16 line = 0x20) {
    std::vector<u8> cells;
    for (u32 i = 0; i < 2u * hw * h; i++) {
      cells.push_back((u8)(1 + i / 256));
      cells.push_back((u8)(1 + i));
    }
    Unpack::set(kMap, cells);
    cart.l(kRecord + EnemyArt_BodyMap, kMap).b(kRecord + EnemyArt_HalfWidth, {hw, h});
    cart.attach();
    bkit::enemy_fighter(7).id(kId).x(x).w(Fighter_Vram, 0x4000).w(Fighter_Palette, line);
  }
  void draw() {
    A3 = kRecord + EnemyArt_BodyMap;
    kit::call_routine(F_010ED4);
    EXPECT_EQ(A3, kRecord + EnemyArt_BodyMap + 6);
  }
  static u16 cell(u32 column, u32 row) { return rd16(plane_cell(PlaneABuf, column, row)); }
};

TEST_F(EnemySetup, TheBodyStandsOnRowFifteenCentredOnItsX) {
  struct Case {
    u8 hw, h;
    u32 centre;  // column of the enemy's X
  } cases[] = {{3, 4, 20}, {1, 1, 10}, {4, 9, 30}, {3, 2, 62}, {2, 3, 63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (int)c.hw << "x" << (int)c.h << " at " << c.centre);
    body(c.hw, c.h, (u16)(0x80 + 8 * c.centre));
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0xEEEE);
    draw();
    const u32 w = 2u * c.hw, top = 15 - c.h, left = c.centre - c.hw;
    u32 n = 0;
    for (u32 r = 0; r < c.h; r++)
      for (u32 k = 0; k < w; k++) {
        ++n;
        EXPECT_EQ(cell((left + k) % 64, top + r), (u16)(0x0100 * (1 + (n - 1) / 256) + (u8)n))
            << "row " << r << " cell " << k;
      }
    for (u32 k = 0; k < 64; k++) {
      EXPECT_EQ(cell(k, 15), 0xEEEE) << k;         // the edge below
      EXPECT_EQ(cell(k, top - 1), 0xEEEE) << k;    // the row above
    }
    EXPECT_EQ(cell((left + w) % 64, 14), 0xEEEE);  // right of the body
    EXPECT_EQ(cell((left + 63) % 64, 14), 0xEEEE);  // left of it
  }
}

// The centre column is a word shift of X - 128: whatever the caller left in
// the upper half of D3 does not move the body.
TEST_F(EnemySetup, TheCentreColumnIgnoresTheUpperHalfOfD3) {
  for (u32 d3 : {0x00010000u, 0x00030000u, 0xFFFF0000u}) {
    SCOPED_TRACE(testing::Message() << std::hex << d3);
    body(1, 1, 0x80 + 8 * 20);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0xEEEE);
    D3 = d3;
    draw();
    EXPECT_EQ(cell(19, 14), 0x0101);
    EXPECT_EQ(cell(20, 14), 0x0102);
  }
}

TEST_F(EnemySetup, TheMapIsUnpackedWithTheEnemysFirstTileAndPaletteLine) {
  for (u16 line : {0x20, 0x40}) {
    Unpack::calls.clear();
    body(1, 1, 0x100, line);
    draw();
    auto eni = Unpack::of(Unpack::Eni);
    ASSERT_EQ(eni.size(), 1u);
    EXPECT_EQ(eni[0].data, kMap);
    EXPECT_EQ(eni[0].dest, Battle_UnpackBuf);
    EXPECT_EQ(eni[0].d0, 0x0200u + line * 256u);
  }
}

TEST_F(EnemySetup, WindowSaveTakesRowsZeroToFourteenOnlyAfterTheActionWindowRoutineFour) {
  struct Case {
    u16 routine;
    bool all_rows;
  } cases[] = {{5, true}, {0x7FFF, true}, {4, false}, {0, false}, {0x8005, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    body(2, 3, 0x80 + 8 * 12);
    for (u32 r = 0; r < 32; r++)
      for (u32 k = 0; k < 64; k++) wr16(plane_cell(PlaneABuf, k, r), (u16)(r << 8 | k));
    for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 21 * 80; a += 2) wr16(a, 0x5555);
    wr16(Battle_ActionNameRoutine, c.routine);
    draw();
    for (u32 r = 0; r < 16; r++) {
      const bool saved = r < 15 && (c.all_rows || r >= 4);
      for (u32 k = 0; k < 40; k++) {
        u16 want = saved ? cell(k, r) : 0x5555;
        EXPECT_EQ(rd16(Battle_WindowSave + 80 * r + 2 * k), want) << r << "," << k;
      }
    }
    EXPECT_EQ(rd16(Battle_WindowSave + 80 * 13 + 2 * 10), 0x0105);  // the body is in it
  }
}

TEST_F(EnemySetup, ColoursGoToTheEnemysLineAndLineTwoGetsWhiteAndBlack) {
  std::vector<u16> table;
  for (u16 i = 0; i < 11; i++) table.push_back((u16)(0x0100 + 2 * i));
  for (u32 i = 0; i < 11; i++) cart.w(Enemy_PaletteTbl + EnemyPalette_Size * kId + 2 * i, table[i]);
  for (u16 line : {0x20, 0x40}) {
    SCOPED_TRACE(line);
    body(1, 1, 0x100, line);
    for (u32 a = Palette_Buf; a < Palette_Buf + 0x80; a += 2) wr16(a, 0x0AAA);
    draw();
    for (u32 k = 0; k < 16; k++) {
      u16 want = k == 1 ? 0x0EEE : k == 2 ? 0 : (k >= 3 && k <= 13) ? table[k - 3] : 0x0AAA;
      EXPECT_EQ(rd16(Palette_Buf + line + 2 * k), want) << k;
    }
    EXPECT_EQ(rd16(Palette_Buf + 0x42), 0x0EEE);
    EXPECT_EQ(rd16(Palette_Buf + 0x44), 0x0000);
    const u32 other = line == 0x20 ? 0x40 : 0x20;
    EXPECT_EQ(rd16(Palette_Buf + other + 6), 0x0AAA);
    EXPECT_EQ(rd16(Palette_Buf + 0x62), 0x0AAA);
  }
}

// ---- sprite pieces -------------------------------------------------------------------

class EnemyPieces : public bkit::BattleTest {
 protected:
  static constexpr u32 kList = 0xFF0100;  // the entries (read from RAM here)
  void SetUp() override {
    BattleTest::SetUp();
    A4 = fighter_slot(8);
    bkit::enemy_fighter(8).w(Fighter_Vram, 0x5A40).l(Fighter_KindArt, 0xFFA400);
  }
  static void entry(u32 at, u8 tile, u8 byte, u32 script) {
    wr8(at, tile);
    wr8(at + 1, byte);
    wr32(at + 2, script);
  }
  static u32 record(u32 n) { return Battle_EnemySpriteSlot + AnimSlot_Size * n; }
};

TEST_F(EnemyPieces, APieceTakesTheFirstFreeRecordAndAnArtOnlyEntryGivesItBack) {
  wr16(record(0), 0x8004);  // taken
  wr8(record(1) + AnimSlot_Frame, 0x33);
  entry(kList, 0x06, 0x09, 0x80123456);  // art only
  entry(kList + 6, 0x06, 0x09, 0x00234560);
  entry(kList + 12, 0x10, 0x02, 0x00234570);
  A0 = kList;
  kit::call_routine(F_010F90);
  EXPECT_EQ(A1, record(1));
  EXPECT_EQ(A0, kList + 6);
  EXPECT_EQ(rd16(record(1)), 0);
  EXPECT_EQ(rd32(record(1) + AnimSlot_Script), 0u);

  kit::call_routine(F_010F90);
  EXPECT_EQ(A1, record(1));
  EXPECT_EQ(rd16(record(1) + AnimSlot_Routine), 0x8004);
  EXPECT_EQ(rd32(record(1) + AnimSlot_Script), 0x00234560u);
  EXPECT_EQ(rd8(record(1) + AnimSlot_PieceByte), 0x09);
  EXPECT_EQ(rd32(record(1) + AnimSlot_PieceArt), 0xFFA400u);
  EXPECT_EQ(rd16(record(1) + AnimSlot_VramTile), (0x5A40 + 6 * 32) / 32);
  EXPECT_EQ(rd16(record(1) + AnimSlot_Owner), 8);
  EXPECT_EQ(rd8(record(1) + AnimSlot_Frame), 0x33);  // left to the caller

  kit::call_routine(F_010F90);
  EXPECT_EQ(A1, record(2));
  EXPECT_EQ(A0, kList + 18);
  EXPECT_EQ(rd16(record(2) + AnimSlot_VramTile), (0x5A40 + 16 * 32) / 32);
}

TEST_F(EnemyPieces, TheTileIndexWrapsInSixteenBitsAndAFullTableStaysInside) {
  wr16(A4 + Fighter_Vram, 0xFFE0);
  entry(kList, 0x02, 0x01, 0x00200000);
  for (u32 n = 0; n < 16; n++) wr16(record(n), 0x8004);
  wr16(record(16), 0x1234);  // the word after the table
  A0 = kList;
  kit::call_routine(F_010F90);
  EXPECT_EQ(A1, record(15));
  EXPECT_EQ(rd16(record(15) + AnimSlot_VramTile), (0xFFE0 + 0x40 - 0x10000) / 32);
  EXPECT_EQ(rd16(record(16)), 0x1234);
}

// ---- the set-up routine ---------------------------------------------------------------

constexpr u32 kInitAt = 0x00BA16;     // the initialiser the test's enemy has
constexpr u32 kEnemyInitAt = 0x00B880;  // where the class lists put Enemy_Init
constexpr u32 kPieces = 0x011400;

struct InitSeen {
  static inline int bodies = 0, inits = 0;
  static inline u32 a3 = 0, a4 = 0, d0 = 0;
  static inline u16 routine = 0;
};
u32 body_double() {
  InitSeen::bodies++;
  InitSeen::a3 = A3;
  A3 += 6;
  return RTS();
}
u32 init_double() {
  InitSeen::inits++;
  InitSeen::a4 = A4;
  InitSeen::d0 = D0 & 0xFFFF;
  InitSeen::routine = rd16(A4 + Fighter_Routine);
  return RTS();
}

class EnemyInit : public bkit::BattleTest {
 protected:
  // Enemy id `id`'s piece list: the count word, then the entries.
  void pieces(u32 id, std::vector<std::pair<u8, u32>> entries) {
    const u32 list = kPieces + 0x40 * id;
    cart.w(EnemyPieceTbl + 2 * id, (u16)(list - EnemyPieceTbl));
    cart.w(list, (u16)(entries.size() - 1));
    for (size_t i = 0; i < entries.size(); i++)
      cart.b(list + 2 + 6 * (u32)i, {entries[i].first, 0x07}).l(list + 4 + 6 * (u32)i,
                                                                 entries[i].second);
    cart.w(EnemyInitTbl + 2 * id, (u16)(kInitAt - EnemyInitTbl));
  }
  // The enemy classes' routine lists (routine 1 first) and the table.
  void ready() {
    const u32 lists = Battle_FighterClassTbl + 2 * Fighter_Count;
    for (u32 k = 0; k < Fighter_Count; k++)
      cart.w(Battle_FighterClassTbl + 2 * k, (u16)(lists - Battle_FighterClassTbl));
    cart.l(lists, kEnemyInitAt);
    reattach();
    InitSeen::bodies = InitSeen::inits = 0;
    Draws::install();
    m68k_set_double(0x010ED4, &body_double);
    m68k_set_double(kInitAt, &init_double);
  }
  static u32 record(u32 n) { return Battle_EnemySpriteSlot + AnimSlot_Size * n; }
};

TEST_F(EnemyInit, SetsUpBodyAndPiecesThenRunsTheEnemysInitialiser) {
  pieces(12, {{0x00, 0x80000000}, {0x02, 0x00210000}, {0x04, 0x00220000}});
  ready();
  EXPECT_EQ(m68k_lookup(kEnemyInitAt), &V_Enemy_Init);
  wr16(record(0), 0x8004);
  for (u32 n = 1; n < 4; n++) wr8(record(n) + AnimSlot_Frame, 0x55);
  A4 = bkit::enemy_fighter(9).id(12).routine(1).w(Fighter_Vram, 0x6000).addr();
  kit::call_routine(&V_Enemy_Init);
  EXPECT_EQ(InitSeen::bodies, 1);
  EXPECT_EQ(InitSeen::a3, EnemyArtData + EnemyArtData_Size * 12 + EnemyArt_BodyMap);
  // The art-only entry gave its record back: the next piece took it.
  EXPECT_EQ(rd32(A4 + Fighter_FirstSprite), record(1));
  EXPECT_EQ(rd32(record(1) + AnimSlot_Script), 0x00210000u);
  EXPECT_EQ(rd32(record(2) + AnimSlot_Script), 0x00220000u);
  EXPECT_EQ(rd16(record(2) + AnimSlot_VramTile), (0x6000 + 4 * 32) / 32);
  EXPECT_EQ(rd16(record(3)), 0);
  for (u32 n = 1; n <= 2; n++) EXPECT_EQ(rd8(record(n) + AnimSlot_Frame), 0) << n;
  EXPECT_EQ(InitSeen::inits, 1);
  EXPECT_EQ(InitSeen::a4, fighter_slot(9));
  EXPECT_EQ(InitSeen::d0, 24u);
  EXPECT_EQ(InitSeen::routine, 2);
}

TEST_F(EnemyInit, ACountWordOfZeroMakesOnePiece) {
  pieces(3, {{0x01, 0x00230000}});
  ready();
  A4 = bkit::enemy_fighter(6).id(3).routine(1).addr();
  kit::call_routine(&V_Enemy_Init);
  EXPECT_EQ(rd32(A4 + Fighter_FirstSprite), record(0));
  EXPECT_EQ(rd16(record(0)), 0x8004);
  EXPECT_EQ(rd16(record(1)), 0);
}

}  // namespace
