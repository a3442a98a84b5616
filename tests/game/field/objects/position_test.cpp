// Object position: the velocity step, the sprite position on bounded maps
// (either plane, screen-fixed objects) and on the wrap-around maps (the
// position's wrap and the seam rule).
#include <gtest/gtest.h>

#include "tests/game/field/field_fixture.h"

namespace {

using ft::slot;

constexpr u32 px(s32 pixels) { return (u32)pixels << 16; }

class Position : public ft::FieldTest {
 protected:
  const u32 s = slot(20);
  void SetUp() override {
    ft::FieldTest::SetUp();
    A4 = s;
  }
};

TEST_F(Position, UpdatePositionAddsTheVelocities) {
  wr32(s + FieldObj_PosX, 0x00100000);
  wr32(s + FieldObj_VelX, 0xFFFF8000);  // -0.5
  wr32(s + FieldObj_PosY, 0x0020C000);
  wr32(s + FieldObj_VelY, 0x00014000);  // +1.25
  kit::call_routine(F_04501C);
  EXPECT_EQ(rd32(s + FieldObj_PosX), 0x000F8000u);
  EXPECT_EQ(rd32(s + FieldObj_PosY), 0x00220000u);
  EXPECT_EQ(D1, 0x00014000u);
}

TEST_F(Position, SpritePositionOnBoundedMaps) {
  struct Case {
    const char* what;
    u8 plane;  // Field_ObjPlane
    u8 flags;
    u16 x, y;  // sprite coordinates expected
  } cases[] = {
      // Position (256.5, 64); FG scroll (80, 16) with steps (2, -1); BG
      // scroll (8, 200) with steps (0, 0).
      {"FG plane", 0, 0x00, 256 + 128 - 80 - 2, 64 + 128 - 16 + 1},
      {"BG plane", 1, 0x00, 256 + 128 - 8, (u16)(64 + 128 - 200)},
      {"screen-fixed", 0, 0x01, 256 + 128, 64 + 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(Field_MapNumber, 5);
    wr8(Field_ObjPlane, c.plane);
    wr8(s + FieldObj_Flags, c.flags);
    wr32(s + FieldObj_PosX, px(256) + 0x8000);
    wr32(s + FieldObj_PosY, px(64));
    wr32(PlaneA_ScrollX, px(80));
    wr32(Field_CameraDeltaFGX, px(2));
    wr32(PlaneA_ScrollY, px(16));
    wr32(Field_CameraDeltaFGY, px(-1));
    wr32(PlaneB_ScrollX, px(8));
    wr32(PlaneB_ScrollY, px(200));
    kit::call_routine(F_04502E);
    EXPECT_EQ(rd16(s + FieldObj_SpriteX), c.x);
    EXPECT_EQ(rd16(s + FieldObj_SpriteY), c.y);
    EXPECT_EQ(rd32(s + FieldObj_PosX), px(256) + 0x8000) << "bounded maps do not wrap";
  }
}

TEST_F(Position, SpritePositionOnTheWrapAroundMaps) {
  // FG layout 1024 x 512; the camera's X at 900 (scroll 890 + step 10),
  // its Y at 0.
  struct Case {
    const char* what;
    u16 map;
    s16 x, y;  // position pixels
    u8 flags;
    s16 want_x, want_y;  // wrapped position
    u16 sprite_x, sprite_y;
  } cases[] = {
      {"across the seam", 0, 100, 8, 0, 100, 8, 100 + 128 + 1024 - 900, 136},
      {"left of the camera, past its half", 1, 500, 8, 0, 500, 8, (u16)(500 + 128 - 900), 136},
      {"right of the camera", 0, 950, 8, 0, 950, 8, 950 + 128 - 900, 136},
      {"wrapped down first", 0, 1030, 520, 0, 6, 8, 6 + 128 + 1024 - 900, 136},
      {"wrapped up first", 1, -4, -1, 0, 1020, 511, 1020 + 128 - 900, 511 + 128},
      {"screen-fixed", 0, 100, 8, 0x01, 100, 8, 228, 136},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(Field_MapNumber, c.map);
    wr8(Field_ObjPlane, 0);
    wr8(Map_WidthFG, 31);
    wr8(Map_HeightFG, 15);
    wr32(PlaneA_ScrollX, px(890));
    wr32(Field_CameraDeltaFGX, px(10));
    wr32(PlaneA_ScrollY, 0);
    wr32(Field_CameraDeltaFGY, 0);
    wr8(s + FieldObj_Flags, c.flags);
    wr32(s + FieldObj_PosX, px(c.x) | 0x1234);
    wr32(s + FieldObj_PosY, px(c.y));
    kit::call_routine(F_04502E);
    EXPECT_EQ((s16)rd16(s + FieldObj_PosX), c.want_x);
    EXPECT_EQ(rd16(s + FieldObj_PosX + 2), 0x1234) << "the fraction stays";
    EXPECT_EQ((s16)rd16(s + FieldObj_PosY), c.want_y);
    EXPECT_EQ(rd16(s + FieldObj_SpriteX), c.sprite_x);
    EXPECT_EQ(rd16(s + FieldObj_SpriteY), c.sprite_y);
  }
}

TEST_F(Position, TheWrapRoutinesCorrectOnceOnTheObjectsPlane) {
  struct Case {
    m68k_func* fn;
    u8 plane;
    s16 before, after;
  } cases[] = {
      {F_04516E, 0, 1024, 0},    {F_04516E, 0, 2100, 1076},  // one correction only
      {F_04516E, 0, -1100, -76}, {F_04516E, 0, 1023, 1023},
      {F_04516E, 1, 300, 44},                             // BG layout 256 wide
      {F_04519E, 0, 512, 0},     {F_04519E, 1, -1, 127},  // BG layout 128 high
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "plane " << +c.plane << ", " << c.before);
    wr8(Field_ObjPlane, c.plane);
    kit::ram_bytes(Map_LayoutSizes, {31, 15, 7, 3});
    u32 field = c.fn == F_04516E ? FieldObj_PosX : FieldObj_PosY;
    wr16(s + field, (u16)c.before);
    kit::call_routine(c.fn);
    EXPECT_EQ((s16)rd16(s + field), c.after);
  }
}

}  // namespace
