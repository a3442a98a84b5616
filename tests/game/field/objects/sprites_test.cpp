// The field's sprite table: drawing order from the front list and the
// bands, the vertical windows of both sorts, full bands, hidden objects,
// the host's horizontal window in both views, the entry limit, tile words
// of plain objects and the uploads and flip of dynamic-art objects.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/vdp_render.h"
#include "tests/game/field/field_fixture.h"

namespace {

using ft::slot;
using ft::sprite;
using ft::Sprite;

struct Piece {
  s8 y;
  u8 size;
  u16 tile;
  s8 x, x_flipped;
};

enum class Sort { Tall, Standard };

const char* name(Sort s) { return s == Sort::Tall ? "tall window" : "standard window"; }

class Sprites : public ft::FieldTest {
 protected:
  void SetUp() override {
    // Tiles of each VDP size byte: (width) x (height) cells.
    for (u32 s = 0; s < 16; s++)
      cart.b(Sprite_SizeTiles + s, {(u8)(((s >> 2) + 1) * ((s & 3) + 1))});
    ft::FieldTest::SetUp();
    vdp_view_x0 = 0;
    one_piece_ = mapping({{0, 0x00, 0x0001, 0, 0}});
  }
  void TearDown() override {
    vdp_view_x0 = 0;
    ft::FieldTest::TearDown();
  }

  // A mapping in the cartridge; returns its address.
  u32 mapping(const std::vector<Piece>& pieces, u8 info = 0x5A) {
    u32 at = next_map_;
    cart.b(at, {(u8)(pieces.size() - 1), info});
    u32 p = at + 2;
    for (const Piece& c : pieces) {
      cart.b(p, {(u8)c.y, c.size, (u8)(c.tile >> 8), (u8)c.tile, (u8)c.x, (u8)c.x_flipped});
      p += 6;
    }
    next_map_ = (p + 1) & ~1u;
    return at;
  }

  // An object in slot n. Type 0x8000 runs entry 0, which does nothing.
  void object(u32 n, u16 x, u16 y, u32 map, u8 flags = 0, u8 front = 0) {
    u32 s = slot(n);
    wr16(s + FieldObj_Type, 0x8000);
    wr8(s + FieldObj_Flags, flags);
    wr8(s + FieldObj_Front, front);
    wr16(s + FieldObj_SpriteX, x);
    wr16(s + FieldObj_SpriteY, y);
    wr32(s + FieldObj_Mapping, map);
  }

  void build(Sort sort) {
    if (sort == Sort::Tall) {
      kit::call_routine(F_044954);  // Field_LoadSprites
      kit::call_routine(F_0447FE);  // Field_BuildSprites
    } else {
      wr8(Field_TallSpriteWindow, 0);
      kit::call_routine(F_0447D8);  // Field_UpdateObjects
    }
  }

  // The X words of the entries along the link chain from entry 0.
  std::vector<u16> chain_x() {
    std::vector<u16> out;
    for (u32 k = 0; k < 80; k++) {
      out.push_back(sprite(k).x);
      if (sprite(k).link == 0) break;
      EXPECT_EQ(sprite(k).link, k + 1) << "entry " << k;
    }
    return out;
  }

  bool lists_empty() {
    for (u32 a = Field_SpriteFrontList; a < Field_SpriteFrontList + 32; a++)
      if (rd8(a)) return false;
    for (u32 a = Field_SpriteSortTable; a < Field_SpriteSortTable + 0x200; a++)
      if (rd8(a)) return false;
    return true;
  }

  void fill(u32 from, u32 to, u8 v) {
    for (u32 a = from; a < to; a++) wr8(a, v);
  }

  u32 one_piece_ = 0;
  u32 next_map_ = 0x010000;
};

TEST_F(Sprites, NothingDrawnClearsOnlyTheFirstEntrysYSizeAndLink) {
  const u32 hidden_map = mapping({{0, 0x05, 0x0000, 0, 0}}, 0x77);
  struct Case {
    const char* what;
    bool hidden_objects;
  } cases[] = {{"no object", false}, {"hidden objects only", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill(Field_ObjectTable, Field_ObjectTableEnd, 0);
    if (c.hidden_objects) {
      object(0, 200, 200, hidden_map, 0x02);
      object(12, 200, 150, hidden_map, 0x62);  // dynamic art, new frame
      object(13, 200, 150, hidden_map, 0x02, 1);
      wr8(slot(12) + FieldObj_MapByte, 0x11);
      kit::call_routine(F_044954);
      EXPECT_FALSE(lists_empty()) << "hidden objects are sorted";
    }
    fill(SpriteTableBuf, Palette_Sent + 0x80, 0x55);
    kit::call_routine(F_0447FE);
    EXPECT_EQ(rd32(SpriteTableBuf), 0u);
    for (u32 a = SpriteTableBuf + 4; a < Palette_Sent; a++)
      ASSERT_EQ(rd8(a), 0x55) << std::hex << a;
    EXPECT_EQ(rd32(Field_SpriteNextLink), 0x0001FC00u);
    for (u32 a = Palette_Sent + 4; a < Palette_Sent + 0x80; a++) ASSERT_EQ(rd8(a), 0x55);
    EXPECT_TRUE(lists_empty());
    EXPECT_EQ(rd16(DMA_Queue_Count), 0) << "a hidden object uploads nothing";
    if (c.hidden_objects) {
      EXPECT_EQ(rd8(slot(12) + FieldObj_MapByte), 0x11);
    }
  }
}

TEST_F(Sprites, FrontListFirstThenLowerBandsBehindHigherOnesAndEarlierSlotsFirst) {
  for (Sort sort : {Sort::Tall, Sort::Standard}) {
    SCOPED_TRACE(name(sort));
    fill(Field_ObjectTable, Field_ObjectTableEnd, 0);
    object(0, 100, 200, one_piece_);
    object(1, 101, 150, one_piece_, 0, 1);  // party slots ignore the front flag
    object(12, 112, 100, one_piece_, 0, 1);
    object(20, 120, 300, one_piece_, 0, 1);
    object(30, 130, 250, one_piece_);
    object(31, 131, 251, one_piece_);  // the same band as slot 30
    object(40, 140, 150, one_piece_);
    build(sort);
    EXPECT_EQ(chain_x(), (std::vector<u16>{112, 120, 130, 131, 100, 101, 140}));
    EXPECT_EQ(sprite(0), (Sprite{100, 0x00, 1, 0x0001, 112}));
    EXPECT_TRUE(lists_empty()) << "the build clears both lists";
  }
}

TEST_F(Sprites, EachSortDrawsOnlyInsideItsVerticalWindow) {
  struct Case {
    Sort sort;
    u16 y;
    bool drawn;
  } cases[] = {
      {Sort::Tall, 63, false},     {Sort::Tall, 64, true},       {Sort::Tall, 383, true},
      {Sort::Tall, 384, false},    {Sort::Standard, 95, false},  {Sort::Standard, 96, true},
      {Sort::Standard, 351, true}, {Sort::Standard, 352, false}, {Sort::Tall, 0xFFF0, false},
  };
  for (const Case& c : cases) {
    for (u8 front : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << name(c.sort) << ", y " << c.y << ", front " << +front);
      fill(Field_ObjectTable, Field_ObjectTableEnd, 0);
      object(12, 200, c.y, one_piece_, 0, front);
      build(c.sort);
      EXPECT_EQ(rd16(Field_SpriteWritePtr), c.drawn ? 0xFC08 : 0xFC00);
      if (c.drawn) {
        EXPECT_EQ(sprite(0).y, c.y);
      }
    }
  }
}

TEST_F(Sprites, AFullBandSpillsIntoTheBandBelowAndTheSearchStopsAtTheTablesStart) {
  // Nine objects in band 4 (sprite Y 100): the ninth takes band 3's top
  // entry and is drawn behind the eight.
  for (u32 n = 12; n < 21; n++) object(n, (u16)(100 + n), 100, one_piece_);
  kit::call_routine(F_044954);
  EXPECT_EQ(kit::ram_read(0xFFE61F, 9),
            (std::vector<u8>{0x54, 0x53, 0x52, 0x51, 0x50, 0x4F, 0x4E, 0x4D, 0x4C}));
  kit::call_routine(F_0447FE);
  EXPECT_EQ(chain_x(), (std::vector<u16>{112, 113, 114, 115, 116, 117, 118, 119, 120}));

  // Nine objects in band 0: no room below it for the ninth, and nothing
  // outside the table is written.
  fill(Field_ObjectTable, Field_ObjectTableEnd, 0);
  wr8(Field_SpriteSortTable - 1, 0x77);
  for (u32 n = 12; n < 21; n++) object(n, (u16)(100 + n), 64, one_piece_);
  kit::RamSnapshot before;
  kit::call_routine(F_044954);
  for (u32 a : before.changed())
    EXPECT_TRUE((a >= Field_SpriteSortTable && a < Field_SpriteSortTable + 8) ||
                (a >= kit::kTestStack - 0x100 && a < kit::kTestStack))
        << std::hex << a;
  kit::call_routine(F_0447FE);
  EXPECT_EQ(chain_x(), (std::vector<u16>{112, 113, 114, 115, 116, 117, 118, 119}));
}

TEST_F(Sprites, PiecesOutsideTheHostsHorizontalWindowAreDropped) {
  struct Case {
    const char* what;
    s32 view_x0;
    u16 left_x, right_x;   // sprite X of the two objects
    s8 left[2], right[2];  // their pieces' X offsets
    std::vector<u16> kept;
  } cases[] = {
      {"standard view", 0, 100, 400, {-36, -35}, {47, 48}, {65, 447}},
      {"widened view", -52, 60, 480, {-29, -28}, {31, 32}, {32, 511}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vdp_view_x0 = c.view_x0;
    fill(Field_ObjectTable, Field_ObjectTableEnd, 0);
    object(12, c.left_x, 200, mapping({{0, 0, 1, c.left[0], 0}, {0, 0, 2, c.left[1], 0}}), 0, 1);
    object(13, c.right_x, 200, mapping({{0, 0, 3, c.right[0], 0}, {0, 0, 4, c.right[1], 0}}), 0, 1);
    build(Sort::Tall);
    EXPECT_EQ(chain_x(), c.kept);
    EXPECT_EQ(rd16(Field_SpriteWritePtr), 0xFC10);
  }
}

TEST_F(Sprites, TheTableEndsAt80EntriesOr79InTheWidenedView) {
  std::vector<Piece> ten;
  for (int i = 0; i < 10; i++) ten.push_back({0, 0, (u16)i, (s8)i, 0});
  const u32 map = mapping(ten);
  struct Case {
    const char* what;
    s32 view_x0;
    u32 entries;
    u32 state;  // the builder's state words afterwards
  } cases[] = {
      {"standard view", 0, 80, 0x0051FE80},
      {"widened view", -52, 79, 0x0050FE78},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vdp_view_x0 = c.view_x0;
    for (u32 n = 0; n < 10; n++) object(12 + n, 200, (u16)(100 + 8 * n), map);
    fill(SpriteTableBuf, Palette_Sent + 0x80, 0x55);
    build(Sort::Tall);
    EXPECT_EQ(chain_x().size(), c.entries);
    EXPECT_EQ(sprite(c.entries - 1).link, 0);
    EXPECT_EQ(rd32(Field_SpriteNextLink), c.state);
    if (c.entries < 80) {
      EXPECT_EQ(sprite(c.entries).x, 0x5555) << "the next entry is never completed";
    }
    for (u32 a = Palette_Sent + 4; a < Palette_Sent + 0x80; a++)
      ASSERT_EQ(rd8(a), 0x55) << std::hex << a;
  }
}

TEST_F(Sprites, PlainPiecesAddTheirTileToTheObjectsWithTheLowBytesCarry) {
  struct Case {
    u16 vram_tile;
    u8 tile_bits;
    u8 flags;
    u16 piece_tile;
    u16 tile;
  } cases[] = {
      {0x0100, 0x00, 0x00, 0x0005, 0x0105},
      {0x0080, 0x00, 0x00, 0x0090, 0x0110},  // 0x80 + 0x90 carries
      {0x00F0, 0x20, 0x10, 0x0010, 0xA100},  // priority
      {0x0200, 0x00, 0x00, 0x0300, 0x0500},
      {0x80FF, 0x00, 0x00, 0x7F01, 0x0000},  // the carry wraps the high byte
      {0x1F80, 0x20, 0x00, 0x0090, 0x4010},  // the carry comes after the palette bits
      {0x0100, 0x00, 0x80, 0x0805, 0x0905},  // the flip is for dynamic art only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.vram_tile << " + " << c.piece_tile);
    fill(Field_ObjectTable, Field_ObjectTableEnd, 0);
    object(12, 200, 150, mapping({{-8, 0x0F, c.piece_tile, -16, 99}}, 0xA7), c.flags);
    wr16(slot(12) + FieldObj_VramTile, c.vram_tile);
    wr8(slot(12) + FieldObj_TileBits, c.tile_bits);
    build(Sort::Tall);
    EXPECT_EQ(sprite(0), (Sprite{142, 0x0F, 0, c.tile, 184}));
    EXPECT_EQ(rd8(slot(12) + FieldObj_MapByte), 0xA7);
    EXPECT_EQ(rd16(DMA_Queue_Count), 0);
  }
}

TEST_F(Sprites, DynamicArtUploadsEachPieceBehindTheObjectsTilesAndHonoursTheFlip) {
  // Piece 0: 2 x 2 cells from art tile 3; piece 1: one cell from art tile
  // 0x10, flipped by its own tile bit 3.
  const u32 map = mapping({{0, 0x05, 0x0003, 4, -20}, {8, 0x00, 0x0810, 12, -12}});
  const ft::Dma piece0{0x010030, 0x2000, 0x40}, piece1{0x010100, 0x2080, 0x10};
  struct Case {
    const char* what;
    u8 flags;
    u16 vram_tile;
    std::vector<ft::Dma> dma;
    u16 tile0, tile1;
    u16 x0, x1;
    bool new_frame_after;
  } cases[] = {
      {"new frame", 0x60, 0x2100, {piece0, piece1}, 0x6100, 0x6904, 204, 212, true},
      {"flipped", 0xE0, 0x2100, {piece0, piece1}, 0x6900, 0x6104, 180, 188, true},
      {"no new frame", 0x20, 0x2100, {}, 0x6100, 0x6904, 204, 212, false},
      {"priority", 0x70, 0x2100, {piece0, piece1}, 0xE100, 0xE904, 204, 212, true},
      // A destination of 0 clears the request, so the next piece is not sent.
      {"VRAM tile 0", 0x60, 0x0000, {{0x010030, 0x0000, 0x40}}, 0x4000, 0x4804, 204, 212, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill(Field_ObjectTable, Field_ObjectTableEnd, 0);
    wr16(DMA_Queue_Count, 0);
    object(12, 200, 150, map, c.flags);
    wr16(slot(12) + FieldObj_VramTile, c.vram_tile);
    wr8(slot(12) + FieldObj_TileBits, 0x40);
    wr32(slot(12) + FieldObj_ArtSource, 0x020000);
    build(Sort::Tall);
    EXPECT_EQ(ft::queued(), c.dma);
    EXPECT_EQ(sprite(0), (Sprite{150, 0x05, 1, c.tile0, c.x0}));
    EXPECT_EQ(sprite(1), (Sprite{158, 0x00, 0, c.tile1, c.x1}));
    EXPECT_EQ((rd8(slot(12) + FieldObj_Flags) >> 6) & 1, c.new_frame_after ? 1 : 0);
  }
}

}  // namespace
