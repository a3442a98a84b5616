// One object's sprite entries: pieces, tile words (palette, priority,
// carry into the high byte), horizontal flip, and the X window of the
// classic and the widened picture.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using okit::Obj;
using okit::Sprite;

constexpr u32 kMap = 0x2E0000;

class SpriteOutput : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots();
  }
  // Draws slot 3 from entry `first` with link `link`; returns the entries
  // written.
  int draw(u32 first = 0, u8 link = 1) {
    A4 = battle_obj_slot(3);
    A3 = 0xFFFF0000u | (SpriteTableBuf + 8 * first);
    D6 = 0xAB000000u | link;
    u32 a3 = A3;
    M68kState before = m68k;
    kit::call_routine(F_0368B4);
    kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 d6 a1 a3");
    EXPECT_EQ(D6 >> 8, 0xAB0000u) << "only D6's low byte counts";
    EXPECT_EQ((A3 - a3) / 8, (D6 & 0xFF) - link);
    return (int)((A3 - a3) / 8);
  }
};

TEST_F(SpriteOutput, BuildsEachPiecesEntry) {
  struct Case {
    const char* what;
    u8 flags, tile_high;
    u16 vram;
    std::vector<okit::Piece> pieces;
    std::vector<Sprite> want;
  } cases[] = {
      {"one piece from a count of 0, offsets signed",
       0x00, 0x40, 0x2F80,
       {{-8, 0x05, 0x00, 0x02, -12, 4}},
       {{0x118, 0x05, 1, 0x417E, 0xF4}}},
      {"four pieces from a count of 3",
       0x00, 0x00, 0x0020,
       {{0, 0, 0, 0, 0, 0}, {8, 1, 0, 1, 8, 0}, {16, 2, 0, 2, 16, 0}, {24, 3, 0, 3, 24, 0}},
       {{0x120, 0, 1, 1, 0x100}, {0x128, 1, 2, 2, 0x108}, {0x130, 2, 3, 3, 0x110},
        {0x138, 3, 4, 4, 0x118}}},
      {"palette line 3 with the priority bit",
       0x10, 0x60, 0x0000,
       {{0, 0, 0x00, 0x05, 0, 0}},
       {{0x120, 0, 1, 0xE005, 0x100}}},
      {"the low byte carries into the high byte: tile 0x1FF + 1",
       0x00, 0x00, 0x3FE0,
       {{0, 0, 0x00, 0x01, 0, 0}},
       {{0x120, 0, 1, 0x0200, 0x100}}},
      {"the priority bit is set before the piece's high byte is added, in 8 bits",
       0x10, 0x60, 0x0000,
       {{0, 0, 0x80, 0x00, 0, 0}},
       {{0x120, 0, 1, 0x6000, 0x100}}},
      {"a flipped object takes the mirrored X and inverts the flip bit",
       0x80, 0x00, 0x0000,
       {{0, 0, 0x00, 0x01, -16, 8}, {0, 0, 0x08, 0x02, -8, 0}},
       {{0x120, 0, 1, 0x0801, 0x108}, {0x120, 0, 2, 0x0002, 0x100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::mapping(cart, kMap, c.pieces);
    Obj(3).flags(c.flags).tile_high(c.tile_high).vram(c.vram).mapping(kMap).x(0x100).y(0x120);
    ASSERT_EQ(draw(), (int)c.want.size());
    for (u32 k = 0; k < c.want.size(); k++) EXPECT_EQ(okit::sprite(k), c.want[k]) << k;
  }
}

TEST_F(SpriteOutput, AHiddenObjectWritesNothing) {
  okit::mapping(cart, kMap, {{0, 0, 0, 0, 0, 0}});
  Obj(3).flags(0x02).mapping(kMap).x(0x100).y(0x120);
  kit::RamSnapshot snap;
  EXPECT_EQ(draw(), 0);
  EXPECT_TRUE(bkit::changed_outside_stack(snap).empty());
}

TEST_F(SpriteOutput, DropsPiecesOutsideTheWindowWithoutATrace) {
  struct Case {
    const char* what;
    s32 view_x0;
    std::vector<u16> xs;
    std::vector<u16> kept;
  } cases[] = {
      {"classic", 0, {64, 65, 447, 448, 200}, {65, 447, 200}},
      {"widened", -40, {31, 32, 511, 512, 64, 448}, {32, 511, 64, 448}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vdp_view_x0 = c.view_x0;
    // One object per piece, at the piece's X, its tile the X's low byte.
    u32 entry = 0;
    u8 link = 1;
    for (u16 x : c.xs) {
      okit::mapping(cart, kMap, {{0, 0, 0, (u8)x, 0, 0}});
      Obj(3).flags(0).mapping(kMap).x(x).y(0x120);
      entry += (u32)draw(entry, link);
      link = (u8)(entry + 1);
    }
    ASSERT_EQ(entry, c.kept.size());
    for (u32 k = 0; k < entry; k++) {
      EXPECT_EQ(okit::sprite(k).x, c.kept[k]);
      EXPECT_EQ(okit::sprite(k).link, k + 1);
      EXPECT_EQ(okit::sprite(k).tile, c.kept[k] & 0xFF) << "the dropped piece left no trace";
    }
  }
}

TEST_F(SpriteOutput, StopsAtTheEndOfTheTable) {
  struct Case {
    const char* what;
    s32 view_x0;
    u32 filled;
    int kept;
  } cases[] = {
      {"classic, 78 entries filled: two of four pieces", 0, 78, 2},
      {"widened, 78 filled: the 79th only (the list keeps room for its end)", -40, 78, 1},
      {"widened, 79 filled: none", -40, 79, 0},
  };
  okit::mapping(cart, kMap, {{0, 0, 0, 1, 0, 0}, {0, 0, 0, 2, 8, 8}, {0, 0, 0, 3, 16, 16},
                             {0, 0, 0, 4, 24, 24}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vdp_view_x0 = c.view_x0;
    std::vector<u8> sent = kit::ram_read(Palette_Sent, 8);
    Obj(3).flags(0).mapping(kMap).x(0x100).y(0x120);
    EXPECT_EQ(draw(c.filled, (u8)(c.filled + 1)), c.kept);
    EXPECT_EQ(kit::ram_read(Palette_Sent, 8), sent);
  }
}

}  // namespace
