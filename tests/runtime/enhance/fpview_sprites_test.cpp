// Field objects as images for the first-person view, from a fake cartridge
// holding just the animation tables, scripts, mappings and art they read.
#include <gtest/gtest.h>

#include "runtime/core/bus.h"
#include "tests/kit/cart.h"
#include "tests/runtime/enhance/fpview_fixture.h"

namespace {

using fx::put16;
using fx::put32;
using fx::put8;

constexpr u32 kCartSize = 0x10000;
const u32 kSlot = fx::slot_addr(20);

class FpSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    cart.attach();  // clears RAM and the VDP
    fpx::setup_field();
  }
  void TearDown() override { bus_init(nullptr, 0); }
  kit::FakeCart cart{kCartSize};
};

TEST_F(FpSprites, TheMappingOfAnAnimationFrame) {
  cart.longs(0x1000, {0x1100, 0x1200, 0x1301, 0x1400});
  cart.b(0x1100, {0x03, 0x05}).longs(0x1102, {0x2000, 0x2100, 0x2200});  // form 0
  cart.b(0x1200, {0x84, 1, 2, 3, 4}).longs(0x1206, {0x3000, 0x3100, 0x3200, 0x3300});  // form 1
  cart.b(0x1400, {0x00});
  cart.longs(0x1500, {0x1600}).b(0x1600, {0x83, 1, 2, 3}).longs(0x1604, {0x4000, 0x4100, 0x4200});
  struct Case {
    u32 table;
    int facing, frame;
    u32 mapping;
  } cases[] = {
      {0x1000, 0, 0, 0x2000},  {0x1000, 0, 2, 0x2200}, {0x1000, 0, 3, 0x2000},  // past the end: 0
      {0x1000, 4, 1, 0x3100},  {0x1000, 4, 3, 0x3300}, {0x1500, 0, 2, 0x4200},  // odd count
      {0x1000, 8, 0, 0},       {0x1000, 12, 0, 0},     {0x1000, 2, 0, 0},       {0x1000, 16, 0, 0},
      {0x1001, 0, 0, 0},       {kCartSize - 12, 0, 0, 0},
  };
  for (const Case& c : cases) {
    put32(kSlot + FieldObj_AnimTable, c.table);
    put8(kSlot + FieldObj_Frame, (u32)c.frame);
    EXPECT_EQ(anim_frame(kSlot, c.facing), c.mapping) << std::hex << c.table << " " << c.facing
                                                       << " " << c.frame;
  }
  // A script whose bytes run past the image's end.
  cart.longs(0x1700, {kCartSize - 6});
  put32(kSlot + FieldObj_AnimTable, 0x1700);
  put8(kSlot + FieldObj_Frame, 0);
  EXPECT_EQ(anim_frame(kSlot, 0), 0u);
}

TEST_F(FpSprites, PiecesFromVramTakeTheObjectsTileBaseAndAttributes) {
  cart.b(0x4000, {0x00, 0x00, 0xF0, 0x05, 0x01, 0xF0, 0xF8, 0x00});  // one 2 x 2 piece
  put16(kSlot + FieldObj_VramTile, 0x0420);
  put8(kSlot + FieldObj_TileBits, 0x20);
  put8(kSlot + FieldObj_Flags, 1 << FieldObjFlag_Priority | 1 << FieldObjFlag_FlipX);
  fp_piece p[FP_MAX_PIECES];
  ASSERT_EQ(obj_pieces(kSlot, 0x4000, p), 1);
  EXPECT_EQ(p[0].x, -8);
  EXPECT_EQ(p[0].y, -16);
  EXPECT_EQ(p[0].w, 2);
  EXPECT_EQ(p[0].h, 2);
  EXPECT_EQ(p[0].tile, 0xA610);  // 0x01F0 + 0x0420 with the carry, priority, palette 1
  EXPECT_EQ(p[0].art, 0u);
}

TEST_F(FpSprites, StreamedPiecesFollowEachOtherAndMirror) {
  cart.b(0x4000, {0x01, 0x00,                           // two pieces
                  0x00, 0x0F, 0x09, 0x10, 0x04, 0xF4,   // 4 x 4, flip bit in the tile
                  0x08, 0x00, 0x00, 0x02, 0x00, 0xF8}); // 1 x 1
  put16(kSlot + FieldObj_VramTile, 0x0400);
  put8(kSlot + FieldObj_TileBits, 0x40);
  put32(kSlot + FieldObj_ArtSource, 0x8000);
  struct Case {
    u8 flags;
    int x0, x1;
    u16 tile0, tile1;
  } cases[] = {
      {1 << FieldObjFlag_DynamicArt, 4, 0, 0x4C00, 0x4410},
      {1 << FieldObjFlag_DynamicArt | 1 << FieldObjFlag_FlipX, -12, -8, 0x4400, 0x4C10},
  };
  for (const Case& c : cases) {
    put8(kSlot + FieldObj_Flags, c.flags);
    fp_piece p[FP_MAX_PIECES];
    ASSERT_EQ(obj_pieces(kSlot, 0x4000, p), 2);
    EXPECT_EQ(p[0].x, c.x0);
    EXPECT_EQ(p[1].x, c.x1);
    EXPECT_EQ(p[0].tile, c.tile0);
    EXPECT_EQ(p[1].tile, c.tile1);
    EXPECT_EQ(p[0].art, 0x8000u + 0x110 * 32);
    EXPECT_EQ(p[1].art, 0x8000u + 2 * 32);
    EXPECT_EQ(p[1].y, 8);
  }
}

TEST_F(FpSprites, WhenAMappingGivesNoPieces) {
  cart.b(0x4000, {0x20, 0x00});  // 33 pieces claimed: 16 read
  fp_piece p[FP_MAX_PIECES];
  EXPECT_EQ(obj_pieces(kSlot, 0x4000, p), 16);
  EXPECT_EQ(obj_pieces(kSlot, 0x01FE, p), 0);
  EXPECT_EQ(obj_pieces(kSlot, kCartSize - 6, p), 0);
  put8(kSlot + FieldObj_Flags, 1 << FieldObjFlag_ScreenFixed);
  EXPECT_EQ(obj_pieces(kSlot, 0x4000, p), 0);
  put8(kSlot + FieldObj_Flags, 1 << FieldObjFlag_Hidden);
  EXPECT_EQ(obj_pieces(kSlot, 0x4000, p), 0);
}

// Tiles for the images: 10 a ring of colour 1, 11 all colour 2, 12-15 all
// colours 3-6.
void image_tiles() {
  fpx::pattern(10, [](int x, int y) { return x == 0 || y == 0 || x == 7 || y == 7 ? 1 : 0; });
  fpx::pattern(11, [](int, int) { return 2; });
  fpx::pattern(12, [](int, int) { return 3; });
  fpx::pattern(13, [](int, int) { return 4; });
  fpx::pattern(14, [](int, int) { return 5; });
  fpx::pattern(15, [](int, int) { return 6; });
}

TEST_F(FpSprites, ImagesTakeTheFirstOpaquePieceInOrder) {
  image_tiles();
  fp_piece p[2] = {{0, 0, 1, 1, 10, 0}, {0, 0, 1, 1, 0x2000 | 11, 0}};
  u32 img[64];
  int x, y, w, h;
  ASSERT_EQ(obj_image(p, 2, img, 128, &x, &y, &w, &h), 1);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(img[0], fpx::rgb(0, 1));       // the ring, first
  EXPECT_EQ(img[3 * 8 + 3], fpx::rgb(1, 2));  // inside it, the second piece
  EXPECT_EQ(obj_image(p, 0, img, 128, &x, &y, &w, &h), 0);
}

TEST_F(FpSprites, TilesRunDownTheColumnsAndFlip) {
  image_tiles();
  u32 img[16 * 16];
  int x, y, w, h;
  struct Case {
    u16 flips;
    int tl, tr, bl, br;  // colour of each quarter
  } cases[] = {
      {0x0000, 3, 5, 4, 6},
      {0x0800, 5, 3, 6, 4},
      {0x1000, 4, 6, 3, 5},
  };
  for (const Case& c : cases) {
    fp_piece p = {-8, -16, 2, 2, (u16)(12 | c.flips), 0};
    ASSERT_EQ(obj_image(&p, 1, img, 128, &x, &y, &w, &h), 1);
    EXPECT_EQ(x, -8);
    EXPECT_EQ(y, -16);
    EXPECT_EQ(img[0], fpx::rgb(0, c.tl)) << c.flips;
    EXPECT_EQ(img[15], fpx::rgb(0, c.tr)) << c.flips;
    EXPECT_EQ(img[15 * 16], fpx::rgb(0, c.bl)) << c.flips;
    EXPECT_EQ(img[15 * 16 + 15], fpx::rgb(0, c.br)) << c.flips;
  }
}

TEST_F(FpSprites, ATallPictureKeepsItsFeetAndAWideOneItsLeft) {
  image_tiles();
  u32 img[128 * 128];
  int x, y, w, h;
  fp_piece tall[2] = {{0, 0, 1, 4, 12, 0}, {8, 24, 4, 1, 12, 0}};  // 8 x 32 and 32 x 8
  ASSERT_EQ(obj_image(tall, 2, img, 20, &x, &y, &w, &h), 1);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 12);
  EXPECT_EQ(img[0], fpx::rgb(0, 4));            // the tall piece's row 12: its second tile
  EXPECT_EQ(img[19 * 20], fpx::rgb(0, 6));       // its last row: the fourth tile
  EXPECT_EQ(img[19 * 20 + 19], fpx::rgb(0, 4));  // the wide piece's second tile
}

TEST_F(FpSprites, ArtPastTheCartridgesEndIsTransparent) {
  image_tiles();
  for (u32 i = 0; i < 16; i++) cart.b(kCartSize - 16 + i, {0x77});
  fp_piece p[2] = {{0, 0, 1, 1, 0, kCartSize - 16}, {0, 0, 1, 1, 11, 0}};
  u32 img[64];
  int x, y, w, h;
  ASSERT_EQ(obj_image(p, 2, img, 128, &x, &y, &w, &h), 1);
  EXPECT_EQ(img[0], fpx::rgb(0, 7));      // rows 0-3 in the image
  EXPECT_EQ(img[4 * 8], fpx::rgb(0, 2));  // rows 4-7 past its end: the next piece
}

TEST_F(FpSprites, APersonShowsTheSideThatFacesTheCamera) {
  struct Case {
    float rx, ry;
    int facing, shown;
  } cases[] = {
      {3, 0, 12, 0},   // ahead, facing the camera: its front
      {3, 0, 8, 4},    // walking away: its back
      {3, 0, 4, 12},   // facing north, seen from the west: facing left
      {3, 0, 0, 8},    // facing south: facing right
      {0, 3, 4, 0},    // south of the camera facing north: its front
      {-2, -2, 0, 12},  // -3/4 pi: rounded away from zero to -2 quarters
  };
  for (const Case& c : cases)
    EXPECT_EQ(obj_frame(c.rx, c.ry, c.facing), c.shown) << c.rx << "," << c.ry << " " << c.facing;
}

}  // namespace
