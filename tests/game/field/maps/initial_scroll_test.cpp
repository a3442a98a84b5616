// The scroll a map load starts with: each following plane centred on the
// leader, wrapped on the world maps, clamped (to the whole layout, floor 0)
// elsewhere, a plane that does not follow left at 0.
#include <gtest/gtest.h>

#include "tests/game/field/field_fixture.h"

namespace {

class InitialScroll : public ft::FieldTest {};

TEST_F(InitialScroll, EachFollowingPlaneIsCentredOnThePoint) {
  struct Case {
    const char* what;
    u16 map;
    u8 fg_mode, bg_mode;
    u8 sizes[4];
    u16 x, y;
    u16 fg_x, fg_y, bg_x, bg_y;
  } cases[] = {
      // A 2,048-pixel layout (64 chunks) on a wrapping map.
      {"wrapping: left of the edge", 1, 1, 1, {0x3F, 0x3F, 0x3F, 0x3F}, 100, 50, 1996, 2010, 1996, 2010},
      {"wrapping: inside", 0, 1, 1, {0x3F, 0x3F, 0x3F, 0x3F}, 1000, 700, 848, 612, 848, 612},
      {"wrapping: at the layout's size", 1, 1, 1, {0x3F, 0x3F, 0x3F, 0x3F}, 2200, 2136, 0, 0, 0, 0},
      // A 640 x 512 FG, 320 x 256 BG on a clamping map.
      {"clamping: the floor at 0", 5, 1, 1, {0x13, 0x0F, 0x09, 0x07}, 100, 50, 0, 0, 0, 0},
      {"clamping: no ceiling at the layout less the screen", 5, 1, 1, {0x13, 0x0F, 0x09, 0x07}, 630,
       500, 478, 412, 320, 256},
      {"clamping: the ceiling is the whole layout", 5, 1, 1, {0x13, 0x0F, 0x13, 0x0F}, 900, 700,
       640, 512, 640, 512},
      {"FG not following", 5, 0, 1, {0x13, 0x0F, 0x13, 0x0F}, 400, 300, 0, 0, 248, 212},
      {"BG not following", 0, 1, 0, {0x3F, 0x3F, 0x3F, 0x3F}, 100, 300, 1996, 212, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(Field_MapNumber, c.map);
    wr8(Field_FollowModeFG, c.fg_mode);
    wr8(Field_FollowModeBG, c.bg_mode);
    kit::ram_bytes(Map_LayoutSizes, {c.sizes[0], c.sizes[1], c.sizes[2], c.sizes[3]});
    kit::ram_longs(PlaneScroll, {0x11111111, 0x22222222, 0x33333333, 0x44444444});
    // The leader's position, as the load passes it.
    kit::ram_words(Field_ObjectTable + FieldObj_PosX, {c.x, 0x8000});
    kit::ram_words(Field_ObjectTable + FieldObj_PosY, {c.y, 0x8000});
    kit::call_routine(F_053854);
    EXPECT_EQ(rd32(PlaneA_ScrollX), (u32)c.fg_x << 16);
    EXPECT_EQ(rd32(PlaneA_ScrollY), (u32)c.fg_y << 16);
    EXPECT_EQ(rd32(PlaneB_ScrollX), (u32)c.bg_x << 16);
    EXPECT_EQ(rd32(PlaneB_ScrollY), (u32)c.bg_y << 16);
    EXPECT_EQ(A4, 0xFFFFC000u);
  }
}

TEST_F(InitialScroll, AFixedPointCanBeCentredDirectly) {
  wr16(Field_MapNumber, 5);
  wr8(Field_FollowModeFG, 1);
  kit::ram_bytes(Map_LayoutSizes, {0x13, 0x0F, 0x13, 0x0F});
  D0 = 0xFFFF0000u | 352;
  D1 = 0xFFFF0000u | 188;
  kit::call_routine(F_053860);
  EXPECT_EQ(rd16(PlaneA_ScrollX), 200);
  EXPECT_EQ(rd16(PlaneA_ScrollY), 100);
  EXPECT_EQ(D0 & 0xFFFF, 352u) << "kept around the FG plane";
  EXPECT_EQ(D1 & 0xFFFF, 188u);
}

}  // namespace
