// Sprites: pattern layout and flips, the limits per line and per frame,
// masking, collisions, and what the renderer takes from the attribute
// cache.
#include "tests/runtime/core/vdp_render_fixture.h"

namespace {

using VdpRenderSprites = VdpRenderTest;

// Sprite numbers drawn on a line, left to right, one per run of columns.
std::vector<int> sprites_on(const frame_line& rec, int count) {
  std::vector<int> seen;
  for (int c = 0; c < count; c++) {
    if (rec.spr_pixel[c] && (seen.empty() || seen.back() != rec.spr_num[c])) {
      seen.push_back(rec.spr_num[c]);
    }
  }
  return seen;
}

// The three views the limits depend on, with the sprites and dots a line
// allows in each.
struct ViewLimits {
  u8 reg12;
  int x0, w;
  int sprites, dots;
};
const ViewLimits view_limits[] = {
    {0x81, 0, 320, 20, 320},    // 320-pixel mode
    {0x00, 0, 256, 16, 256},    // 256-pixel mode
    {0x81, -64, 448, 29, 512},  // widened by 64 columns on each side
};

void use_view(const ViewLimits& v) {
  vdp.reg[12] = v.reg12;
  vdp_view_x0 = v.x0;
  vdp_view_w = v.w;
}

std::vector<int> numbers(int from, int to) {
  std::vector<int> v;
  for (int n = from; n < to; n++) v.push_back(n);
  return v;
}

// Patterns run down a sprite's columns; the flips mirror the whole sprite.
TEST_F(VdpRenderSprites, CellsRunDownTheColumnsAndFlipsMirrorTheWholeSprite) {
  // A 2 x 3-cell sprite whose six cells are solid colours 1-6, in the
  // order column 0 rows 0-2, then column 1.
  struct Case {
    bool hflip, vflip;
    int line;
    int left, right;  // colours of the sprite's two columns on the line
  };
  const Case cases[] = {
      {false, false, 20, 1, 4}, {false, false, 37, 3, 6}, {true, false, 20, 4, 1},
      {false, true, 20, 3, 6},  {true, true, 29, 5, 2},
  };
  for (const Case& k : cases) {
    u16 attr = (u16)(cell(TILE_SOLID + 1, 2, true, k.hflip, k.vflip));
    put_sprite(0, 100, 20, 2, 3, 0, attr);
    vdp_render_line(k.line, &frame_lines[0]);
    const frame_line& rec = frame_lines[0];
    EXPECT_EQ(rec.spr_pixel[100], pixel_byte(k.left, 2, true)) << k.hflip << k.vflip << k.line;
    EXPECT_EQ(rec.spr_pixel[115], pixel_byte(k.right, 2, true)) << k.hflip << k.vflip << k.line;
    EXPECT_EQ(rec.spr_pixel[99], 0);
    EXPECT_EQ(rec.spr_pixel[116], 0);
    EXPECT_EQ(rec.spr_num[100], 0);
  }
  // Within a cell the pixels flip too: the F's stem moves to the right.
  put_sprite(0, 40, 8, 1, 1, 0, cell(TILE_F, 0, false, true));
  vdp_render_line(10, &frame_lines[0]);
  EXPECT_EQ(frame_lines[0].spr_pixel[40], 0);
  EXPECT_EQ(frame_lines[0].spr_pixel[46], 6);
  EXPECT_EQ(frame_lines[0].spr_pixel[47], 6);
}

// A sprite reaching over the picture's top or bottom edge shows the rows
// that fall on the first and last lines; one that ends just before a line
// or starts just after it shows nothing there.
TEST_F(VdpRenderSprites, SpritesOverTheTopAndBottomEdges) {
  // A 1 x 2-cell sprite: cell row 0 solid colour 1, row 1 colour 2.
  struct Case {
    int y;
    bool vflip;
    int line;
    int colour;  // 0: the sprite is not on the line
  };
  const Case cases[] = {
      // Over the top: line 0 is row -y.
      {-1, false, 0, 1}, {-7, false, 0, 1}, {-8, false, 0, 2}, {-15, false, 0, 2},
      {-9, true, 0, 1}, {-16, false, 0, 0},
      // Over the bottom: line 239 is row 239 - y.
      {224, false, 239, 2}, {232, false, 239, 1}, {232, true, 239, 2}, {240, false, 239, 0},
      {200, false, 239, 0},
  };
  for (const Case& k : cases) {
    put_sprite(0, 100, k.y, 1, 2, 0, cell(TILE_SOLID + 1, 1, false, false, k.vflip));
    vdp_render_line(k.line, &frame_lines[k.line]);
    const frame_line& rec = frame_lines[k.line];
    u8 want = k.colour ? pixel_byte(k.colour, 1) : 0;
    EXPECT_EQ(rec.spr_pixel[100], want) << k.y << " " << k.vflip << " line " << k.line;
    EXPECT_EQ(rec.spr_pixel[107], want) << k.y << " " << k.vflip << " line " << k.line;
    EXPECT_EQ(rec.spr_pixel[108], 0);
  }
}

// The sprites-per-line limit: the first sprite past it sets the overflow
// flag and ends the walk, so nothing after it in the chain is drawn either.
TEST_F(VdpRenderSprites, SpritesPerLineLimit) {
  for (const ViewLimits& k : view_limits) {
    use_view(k);
    // limit + 2 one-cell sprites side by side on lines 0-7, then one on
    // line 50 further down the chain.
    int n = k.sprites + 2;
    for (int i = 0; i < n; i++) put_sprite(i, k.x0 + 8 * i, 0, 1, 1, i + 1, cell(TILE_SOLID + 7));
    put_sprite(n, 0, 50, 1, 1, 0, cell(TILE_SOLID + 7));
    vdp.status = 0;
    vdp_render_line(3, &frame_lines[0]);
    EXPECT_EQ(sprites_on(frame_lines[0], k.w), numbers(0, k.sprites)) << k.w;
    EXPECT_EQ(vdp.status, VDP_STATUS_OVERFLOW) << k.w;
    vdp.status = 0;
    vdp_render_line(50, &frame_lines[0]);
    EXPECT_EQ(sprites_on(frame_lines[0], k.w), std::vector<int>{n}) << k.w;
    EXPECT_EQ(vdp.status, 0) << k.w;
    // Exactly at the limit nothing overflows.
    put_sprite(k.sprites - 1, k.x0 + 8 * (k.sprites - 1), 0, 1, 1, n, cell(TILE_SOLID + 7));
    vdp_render_line(3, &frame_lines[0]);
    EXPECT_EQ(sprites_on(frame_lines[0], k.w), numbers(0, k.sprites)) << k.w;
    EXPECT_EQ(vdp.status, 0) << k.w;
  }
}

// The dot budget: the sprite that exceeds it draws only its columns within
// the budget; later sprites draw nothing but still count.
TEST_F(VdpRenderSprites, DotsPerLineBudget) {
  for (const ViewLimits& k : view_limits) {
    use_view(k);
    // Three-cell sprites (24 dots) all at the same place, the one that
    // exceeds the budget further right, and one more after it.
    int full = k.dots / 24, cut = k.dots % 24;
    int n = full + 2;
    for (int i = 0; i < n; i++) put_sprite(i, 0, 0, 3, 1, i + 1, cell(TILE_SOLID + 1));
    put_sprite(full, 100, 0, 3, 1, full + 1, cell(TILE_SOLID + 2));
    put_sprite(full + 1, 200, 0, 1, 1, 0, cell(TILE_SOLID + 3));
    vdp.status = 0;
    vdp_render_line(0, &frame_lines[0]);
    const frame_line& rec = frame_lines[0];
    for (int x = 100; x < 124; x++) {
      int c = x - k.x0;
      ASSERT_EQ(rec.spr_pixel[c] != 0, x - 100 < cut) << k.w << " column " << x;
      if (rec.spr_pixel[c]) {
        ASSERT_EQ(rec.spr_num[c], full) << k.w << " column " << x;
      }
    }
    EXPECT_EQ(rec.spr_pixel[200 - k.x0], 0) << k.w;  // past the budget
    EXPECT_EQ(rec.spr_pixel[0 - k.x0], 1) << k.w;    // sprite 0's first cell
    EXPECT_EQ(vdp.status, VDP_STATUS_OVERFLOW | VDP_STATUS_COLLISION) << k.w;
  }
}

// Per frame, the walk visits at most 80 sprites (in the 320-pixel mode)
// and stops at a link of 0.
TEST_F(VdpRenderSprites, SpritesPerFrameLimit) {
  // Sprites 0-79 off the line, chained to sprite 80 on it: the 81st visit.
  for (int i = 0; i < 80; i++) put_sprite(i, 8 + 2 * i, 150, 1, 1, i + 1, cell(TILE_SOLID + 4));
  put_sprite(80, 8, 0, 1, 1, 0, cell(TILE_SOLID + 5));
  vdp_render_line(0, &frame_lines[0]);
  EXPECT_EQ(frame_lines[0].spr_pixel[8], 0);
  // Skipping sprite 79 makes sprite 80 the 80th visit.
  put_sprite(78, 8 + 2 * 78, 150, 1, 1, 80, cell(TILE_SOLID + 4));
  vdp_render_line(0, &frame_lines[0]);
  EXPECT_EQ(frame_lines[0].spr_pixel[8], 5);
  // A link of 0 ends the chain.
  put_sprite(40, 8 + 2 * 40, 150, 1, 1, 0, cell(TILE_SOLID + 4));
  vdp_render_line(0, &frame_lines[0]);
  EXPECT_EQ(frame_lines[0].spr_pixel[8], 0);
  // In the 256-pixel mode 64 visits are allowed: sprite 63 on the line.
  vdp.reg[12] = 0x00;
  vdp_view_w = 256;
  for (int i = 0; i < 63; i++) put_sprite(i, 8 + 2 * i, 150, 1, 1, i + 1, cell(TILE_SOLID + 4));
  put_sprite(63, 8, 0, 1, 1, 0, cell(TILE_SOLID + 6));
  vdp_render_line(0, &frame_lines[0]);
  EXPECT_EQ(frame_lines[0].spr_pixel[8], 6);
}

// Masking: a sprite at raw x 0 masks the rest of its line when another
// sprite came before it on the line.
TEST_F(VdpRenderSprites, SpriteAtXZeroMasksTheRestOfTheLine) {
  // Sprite 0 on lines 0-7, the mask (raw x 0, screen x -128) on lines 0-15,
  // then sprites 2 and 3 on lines 0-15.
  put_sprite(0, 10, 0, 1, 1, 1, cell(TILE_SOLID + 1));
  put_sprite(1, -128, 0, 1, 2, 2, cell(TILE_SOLID + 2));
  put_sprite(2, 30, 0, 1, 2, 3, cell(TILE_SOLID + 3));
  put_sprite(3, 50, 0, 1, 2, 0, cell(TILE_SOLID + 4));
  vdp_render_line(4, &frame_lines[0]);
  EXPECT_EQ(sprites_on(frame_lines[0], 320), std::vector<int>{0});
  // On line 12 the mask is the first sprite on the line and masks nothing.
  vdp_render_line(12, &frame_lines[0]);
  EXPECT_EQ(sprites_on(frame_lines[0], 320), (std::vector<int>{2, 3}));
  // Masked sprites still use up dots: nine four-cell sprites (288 dots),
  // the mask (8) and a masked four-cell sprite need 328 of the 320 dots.
  put_sprite(3, 50, 0, 1, 2, 4, cell(TILE_SOLID + 4));
  for (int i = 4; i < 13; i++) put_sprite(i, 60, 20, 4, 1, i + 1, cell(TILE_SOLID + 5));
  put_sprite(13, -128, 20, 1, 1, 14, cell(TILE_SOLID + 6));
  put_sprite(14, 200, 20, 4, 1, 0, cell(TILE_SOLID + 7));
  vdp.status = 0;
  vdp_render_line(20, &frame_lines[0]);
  EXPECT_EQ(sprites_on(frame_lines[0], 320), std::vector<int>{4});
  EXPECT_EQ(vdp.status & VDP_STATUS_OVERFLOW, VDP_STATUS_OVERFLOW);
  // Without the mask the same line fits its 320 dots exactly.
  put_sprite(13, -128, 100, 1, 1, 14, cell(TILE_SOLID + 6));
  vdp.status = 0;
  vdp_render_line(20, &frame_lines[0]);
  EXPECT_EQ(sprites_on(frame_lines[0], 320), (std::vector<int>{4, 14}));
  EXPECT_EQ(vdp.status & VDP_STATUS_OVERFLOW, 0);
}

// Overlapping opaque sprite pixels set the collision flag, and the sprite
// earlier in the chain shows; transparent pixels neither take a column nor
// collide.
TEST_F(VdpRenderSprites, EarlierSpriteWinsAndOverlapsCollide) {
  put_sprite(0, 20, 0, 1, 1, 1, cell(TILE_RING, 1));
  put_sprite(1, 20, 0, 1, 1, 2, cell(TILE_SOLID + 5, 2));
  put_sprite(2, 60, 0, 1, 1, 3, cell(TILE_DOT, 3));
  put_sprite(3, 60, 0, 1, 1, 0, cell(TILE_RING, 0));  // the dot falls in the ring's hole
  vdp.status = 0;
  vdp_render_line(3, &frame_lines[0]);
  const frame_line& rec = frame_lines[0];
  EXPECT_EQ(rec.spr_pixel[20], pixel_byte(9, 1));
  EXPECT_EQ(rec.spr_num[20], 0);
  EXPECT_EQ(rec.spr_pixel[23], pixel_byte(5, 2));  // through the ring's hole
  EXPECT_EQ(rec.spr_num[23], 1);
  EXPECT_EQ(vdp.status, VDP_STATUS_COLLISION);

  put_sprite(1, 80, 0, 1, 1, 2, cell(TILE_SOLID + 5, 2));
  vdp.status = 0;
  vdp_render_line(3, &frame_lines[0]);
  EXPECT_EQ(rec.spr_pixel[63], pixel_byte(12, 3));
  EXPECT_EQ(rec.spr_pixel[60], pixel_byte(9, 0));
  EXPECT_EQ(vdp.status, 0);
}

// Outside the view a sprite still takes its columns (32 columns beyond each
// edge), so it covers later sprites there and collides, without showing.
TEST_F(VdpRenderSprites, SpritesBesideTheViewStillTakeTheirColumns) {
  put_sprite(0, -24, 0, 4, 1, 1, cell(TILE_SOLID + 1));  // columns -24..7
  put_sprite(1, -30, 0, 4, 1, 2, cell(TILE_SOLID + 2));  // -30..1: collides at -24..1
  put_sprite(2, -64, 0, 4, 1, 0, cell(TILE_SOLID + 3));  // -64..-33: beyond the map
  vdp.status = 0;
  vdp_render_line(0, &frame_lines[0]);
  const frame_line& rec = frame_lines[0];
  for (int x = 0; x < 8; x++) {
    EXPECT_EQ(rec.spr_pixel[x], 4) << x;  // sprite 0's last cell
    EXPECT_EQ(rec.spr_num[x], 0) << x;
  }
  EXPECT_EQ(rec.spr_pixel[8], 0);
  EXPECT_EQ(vdp.status, VDP_STATUS_COLLISION);

  // Only the second and third sprite: -30..-25 lie in the map, no collision.
  put_sprite(0, 100, 100, 1, 1, 1, cell(TILE_SOLID + 1));
  put_sprite(2, -40, 0, 4, 1, 0, cell(TILE_SOLID + 3));  // -40..-9, overlaps at -30..-9
  vdp.status = 0;
  vdp_render_line(0, &frame_lines[0]);
  for (int x = 0; x < 2; x++) {
    EXPECT_EQ(rec.spr_pixel[x], 5) << x;  // sprite 1's last cell
    EXPECT_EQ(rec.spr_num[x], 1) << x;
  }
  EXPECT_EQ(vdp.status, VDP_STATUS_COLLISION);
  put_sprite(2, -64, 0, 4, 1, 0, cell(TILE_SOLID + 3));
  vdp.status = 0;
  vdp_render_line(0, &frame_lines[0]);
  EXPECT_EQ(vdp.status, 0);
}

// Position, size and link come from the attribute cache, the rest from
// VRAM: a table moved by register 5 keeps the cached positions until the
// game writes them again.
TEST_F(VdpRenderSprites, PositionSizeAndLinkComeFromTheCache) {
  put_sprite(0, 40, 10, 1, 1, 0, cell(TILE_SOLID + 1));
  // VRAM changed behind the cache's back: the y word and the size byte.
  vram_put_word(SPRITES, 200 + 128);
  vram_put_word(SPRITES + 2, 0x0F00);
  vram_put_word(SPRITES + 4, cell(TILE_SOLID + 9));  // attribute: read from VRAM
  vdp_render_line(10, &frame_lines[0]);
  EXPECT_EQ(frame_lines[0].spr_pixel[40], 9);
  EXPECT_EQ(frame_lines[0].spr_pixel[48], 0);

  // Moving the table: the cache still holds the old table's bytes, and the
  // attribute and x come from the new table in VRAM.
  vdp.reg[5] = 0x78;  // 0xF000
  vram_put_word(0xF004, cell(TILE_SOLID + 11));
  vram_put_word(0xF006, 128 + 70);
  vdp_render_line(10, &frame_lines[0]);
  EXPECT_EQ(frame_lines[0].spr_pixel[70], 11);
  EXPECT_EQ(frame_lines[0].spr_pixel[40], 0);
}

}  // namespace
