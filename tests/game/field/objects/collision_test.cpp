// Collision lookup: the type of a block from its chunk cells, where a probe
// lands (the wrap at every edge, the world maps' 32-row ring, the row
// stride taken from the other layer), and the collision bytes the walking
// leader's and the vehicle's refreshes fill.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/game/field/objects/block_map.h"

namespace {

using ft::slot;

class Collision : public ft::FieldTest {
 protected:
  const u32 s0 = slot(0);
  void SetUp() override {
    ft::FieldTest::SetUp();
    wr16(Field_MapNumber, 5);
    A4 = s0;
  }
  // GetChunkAndCollision from the object at A4 with the offset (dx, dy).
  void probe(s32 dx, s32 dy) {
    D0 = 0xABCD0000u | (u16)dx;
    D1 = 0xABCD0000u | (u16)dy;
    kit::call_routine(F_045A52);
  }
  std::vector<u8> ring() const { return kit::ram_read(Field_AroundTypes, 12); }
};

TEST_F(Collision, ATypeIsBitFourteenOfTheBlocksFourCells) {
  struct Case {
    const char* what;
    std::vector<u32> marked;  // cell offsets from the block's first cell
    u32 type;
  } cases[] = {
      {"all four cells", {0, 2, 8, 10}, 15},
      {"the bottom-right cell", {10}, 8},
      {"the top-left cell", {0}, 1},
      {"the top-right cell", {2}, 2},
      {"the bottom-left cell", {8}, 4},
      {"cells of the neighbouring blocks", {4, 6, 12, 14, 16, 18, 24, 26}, 0},
  };
  // Each case in each quadrant of chunk (1, 2): block (2 + qx, 4 + qy).
  bm::BlockMap map;
  for (const Case& c : cases)
    for (u32 q = 0; q < 4; q++) {
      SCOPED_TRACE(c.what + std::string(", quadrant ") + std::to_string(q));
      const u32 qx = q & 1, qy = q >> 1;
      map.build();
      const u32 first = Map_ChunkDefs + 32 * map.chunk(1, 2) + 4 * qx + 16 * qy;
      for (u32 off : c.marked) wr16(first + off, bm::kJunkCell | bm::kTypeBit);
      bm::stand(s0, 2 + qx, 4 + qy);
      D7 = 0x12340000;
      wr16(Field_MapNumber, 0x0305);
      probe(0, 0);
      EXPECT_EQ(D4, c.type);
      EXPECT_EQ(D7, 0x12340300u | map.chunk(1, 2)) << "chunk number and the map's high byte";
      EXPECT_EQ(A1 & 0xFFFFFF, first);
      EXPECT_EQ(D3, first - Map_ChunkDefs);
      EXPECT_EQ(D0 & 0xFFFF, 2 * qx);
      EXPECT_EQ(D1 & 0xFFFF, 2 * qy);
      EXPECT_EQ(D5 & 0xFFFF, 1u);
      EXPECT_EQ(D6 & 0xFFFF, 2u);
      EXPECT_EQ(D2 & 0xFFFF, 8u * 32) << "the layout's width in pixels";
    }
}

TEST_F(Collision, ProbesWrapAtEveryEdgeOnEveryMap) {
  // 4 x 3 chunks: 128 x 96 pixels.
  bm::BlockMap map{.cols = 4, .rows = 3, .first = 0x10};
  struct Case {
    const char* what;
    u16 map;
    s16 x, y;  // the object's pixel words
    s16 dx, dy;
    u32 col, row;
  } cases[] = {
      {"past the right edge", 7, 120, 8, 16, 0, 0, 0},
      {"past the left edge", 7, 8, 8, -16, 0, 3, 0},
      {"past the bottom edge", 7, 40, 72, 0, 16, 1, 0},
      {"past the top edge", 7, 40, 0, 0, -32, 1, 2},
      {"past two edges", 7, 0, -16, -1, -1, 3, 2},
      {"a Y word already negative", 7, 40, -20, 0, 0, 1, 2},
      {"inside", 7, 100, 40, 0, 0, 3, 1},
      {"the world map too", 0, 120, 8, 16, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map.build();
    wr16(Field_MapNumber, c.map);
    wr16(s0 + FieldObj_PosX, (u16)c.x);
    wr16(s0 + FieldObj_PosY, (u16)c.y);
    probe(c.dx, c.dy);
    EXPECT_EQ(D7 & 0xFF, map.chunk(c.col, c.row));
    EXPECT_EQ(D5 & 0xFFFF, c.col);
    EXPECT_EQ(D6 & 0xFFFF, c.row);
  }
}

TEST_F(Collision, TheWorldMapsTakeTheChunkRowModulo32) {
  // A layout 128 chunks wide and 64 high: row 40 wraps to ring row 8 on
  // maps 0 and 1 only.
  wr8(Map_WidthFG, 127), wr8(Map_WidthBG, 127), wr8(Map_HeightFG, 63), wr8(Map_HeightBG, 63);
  wr8(Field_ObjPlane, 0);
  wr8(Map_LayoutFG + 8 * 128 + 3, 0x21);
  wr8(Map_LayoutFG + 40 * 128 + 3, 0x62);
  struct Case {
    u16 map;
    u32 row;
    u8 chunk;
  } cases[] = {{0, 8, 0x21}, {1, 8, 0x21}, {2, 40, 0x62}, {0x0101, 40, 0x62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    wr16(Field_MapNumber, c.map);
    wr16(s0 + FieldObj_PosX, 3 * 32 + 5);
    wr16(s0 + FieldObj_PosY, 40 * 32 + 3 - 16);
    probe(0, 0);
    EXPECT_EQ(D6 & 0xFFFF, c.row);
    EXPECT_EQ(D7 & 0xFF, c.chunk);
  }
}

TEST_F(Collision, TheRowStrideIsTheOtherLayersWidth) {
  // Chunk row 1, column 0 of a layer 20 chunks wide lies at offset 20; the
  // probe reads offset 10, the other layer's width + 1.
  struct Case {
    const char* what;
    u8 plane, width_fg, width_bg;
    u32 layout;
  } cases[] = {
      {"objects on FG, BG 10 wide", 0, 19, 9, Map_LayoutFG},
      {"objects on BG, FG 10 wide", 1, 9, 19, Map_LayoutBG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr8(Field_ObjPlane, c.plane);
    wr8(Map_WidthFG, c.width_fg), wr8(Map_WidthBG, c.width_bg);
    wr8(Map_HeightFG, 7), wr8(Map_HeightBG, 7);
    wr8(c.layout + 10, 0x3A);
    wr8(c.layout + 20, 0x3B);
    wr16(s0 + FieldObj_PosX, 8);
    wr16(s0 + FieldObj_PosY, 32 + 8 - 16);
    probe(0, 0);
    EXPECT_EQ(D7 & 0xFF, 0x3Au);
    EXPECT_EQ(D2 & 0xFFFF, 20u * 32) << "the width of the layer read, 20 chunks";
  }
}

TEST_F(Collision, TheWalkingLeadersStandTypeAndRing) {
  bm::BlockMap map;
  map.build();
  // Around block (5, 5): west 1, north-west 2, north 3, north-east 4,
  // east 5, south-east 6, south 7, south-west 8; the leader's own 12.
  const u32 around[8][3] = {{4, 5, 1}, {4, 4, 2}, {5, 4, 3}, {6, 4, 4},
                            {6, 5, 5}, {6, 6, 6}, {5, 6, 7}, {4, 6, 8}};
  for (auto [bx, by, t] : around) map.set(bx, by, t);
  map.set(5, 5, 12);
  bm::stand(s0, 5, 5);
  wr8(Field_CollisionBytes, 1);
  wr8(Field_CollisionBytes + 2, 0x77);  // the interaction check's byte
  wr8(Field_ChunkSet, 0x55);

  kit::call_routine(F_0457A8);
  EXPECT_EQ(rd8(Field_CollisionBytes), 12);
  EXPECT_EQ(rd8(Field_PrevStandType), 1);
  EXPECT_FALSE(m68k.Z);
  kit::call_routine(F_04588A);
  EXPECT_EQ(ring(), (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4}));
  EXPECT_EQ(D4, 8u) << "the last probe is south-west";
  EXPECT_EQ(rd8(Field_CollisionBytes + 2), 0x77);
  EXPECT_EQ(rd8(Field_ChunkSet), 0x55);

  // Onto open ground: the old type moves on, Z from the new one.
  bm::stand(s0, 1, 1);
  kit::call_routine(F_0457A8);
  EXPECT_EQ(rd8(Field_CollisionBytes), 0);
  EXPECT_EQ(rd8(Field_PrevStandType), 12);
  EXPECT_TRUE(m68k.Z);
}

TEST_F(Collision, TheVehiclesRingHoldsTheHighestTypeOfEachSideArea) {
  // The vehicle at block (6, 6) covers blocks x 6-7, y 5-6.
  struct Block {
    u32 bx, by, t;
  };
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    u8 stand;
    std::vector<u8> ring;
  } cases[] = {
      {"open ground", {}, 0, {0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF}},
      {"side areas of mixed types",
       {{8, 5, 2}, {9, 6, 9},                 // east: 2 and 9
        {4, 5, 3}, {5, 6, 1},                 // west
        {7, 8, 6},                            // south
        {6, 3, 4}, {7, 4, 5},                 // north
        {8, 4, 14}, {4, 7, 15}, {10, 6, 13},  // diagonal and beyond: not read
        {6, 5, 2}, {7, 6, 7}},                // under the vehicle
       7,
       {3, 0xFF, 5, 0xFF, 9, 0xFF, 6, 0xFF, 3, 0xFF, 5, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bm::BlockMap map;
    map.build();
    for (const Block& b : c.blocks) map.set(b.bx, b.by, b.t);
    bm::stand(s0, 6, 6);
    wr8(Field_CollisionBytes, 0x0E);
    kit::call_routine(F_0457BC);
    EXPECT_EQ(rd8(Field_CollisionBytes), c.stand);
    EXPECT_EQ(rd8(Field_PrevStandType), 0x0E);
    // A ring left higher than every area: each area's first probe is
    // stored as it is, not weighed against what was there.
    for (u32 i = 0; i < 12; i++) wr8(Field_AroundTypes + i, 0x0E);
    kit::call_routine(F_04590C);
    EXPECT_EQ(ring(), c.ring);
    EXPECT_EQ(D4, 0xFFFFFFFFu);
  }
}

TEST_F(Collision, TheVehicleFootprintAtTheLeadersPlaceSnapsToTheVehicleGrid) {
  struct Case {
    const char* what;
    u16 x, y;
    u32 bx, by;  // the footprint's top-left block (feet 16 lower)
  } cases[] = {
      {"X bit 4 cleared, Y 16 up", 0x0130, 0x0128, 0x120 / 16, (0x118 + 16) / 16},
      {"both on the grid", 0x0120, 0x0138, 0x120 / 16, (0x138 + 16) / 16},
  };
  // Every block outside the footprint is of a higher type than any inside,
  // so a footprint one or two blocks off in any direction reads more; the
  // highest inside is probed neither first nor last.
  const u32 inside[2][2] = {{2, 6}, {1, 3}};  // [row][column]
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bm::BlockMap map{.cols = 16, .rows = 16};
    map.build();
    for (u32 by = 0; by < 32; by++)
      for (u32 bx = 0; bx < 32; bx++) map.set(bx, by, 12 + (bx + by) % 4);
    for (u32 j = 0; j < 2; j++)
      for (u32 i = 0; i < 2; i++) map.set(c.bx + i, c.by + j, inside[j][i]);
    wr32(s0 + FieldObj_PosX, (u32)c.x << 16 | 0xABCD);
    wr32(s0 + FieldObj_PosY, (u32)c.y << 16 | 0x1234);
    A4 = slot(9);
    D7 = 0xDEADBEEF;
    kit::call_routine(F_045806);
    EXPECT_EQ(D7, 6u);
    EXPECT_EQ(A4, s0);
    EXPECT_EQ(rd32(s0 + FieldObj_PosX), (u32)c.x << 16 | 0xABCD);
    EXPECT_EQ(rd32(s0 + FieldObj_PosY), (u32)c.y << 16 | 0x1234);
  }
}

TEST_F(Collision, TheLeadersOwnBlockInD7) {
  bm::BlockMap map;
  for (u32 t : {0u, 9u}) {
    SCOPED_TRACE(t);
    map.build();
    map.set(3, 2, t);
    bm::stand(s0, 3, 2);
    A4 = slot(20);
    kit::call_routine(F_04587A);
    EXPECT_EQ(D7 & 0xFF, t);
    EXPECT_EQ(m68k.Z, t == 0);
    EXPECT_EQ(A4, s0);
  }
}

}  // namespace
