// The camera: the four follow routines (the thresholds in both directions,
// follow mode 0, the stops at the layout's edges on bounded maps), the
// four scroll updates (clamped on bounded maps, wrapped on maps 0 and 1,
// with the streaming's request bits) and the four limit routines.
#include <gtest/gtest.h>

#include "tests/game/field/field_fixture.h"

namespace {

using ft::slot;

constexpr u32 px(s32 pixels) { return (u32)pixels << 16; }

// The axes of the follow routines.
struct Axis {
  m68k_func* fn;
  u32 step, vel, counter, pos, sprite;
};
const Axis kXFG{F_044D98,       Field_CameraDeltaFGX, FieldObj_VelX,
                FieldObj_StepX, FieldObj_PosX,        FieldObj_SpriteX};
const Axis kYFG{F_044E06,       Field_CameraDeltaFGY, FieldObj_VelY,
                FieldObj_StepY, FieldObj_PosY,        FieldObj_SpriteY};
const Axis kXBG{F_044E70,       Field_CameraDeltaBGX, FieldObj_VelX,
                FieldObj_StepX, FieldObj_PosX,        FieldObj_SpriteX};
const Axis kYBG{F_044EDE,       Field_CameraDeltaBGY, FieldObj_VelY,
                FieldObj_StepY, FieldObj_PosY,        FieldObj_SpriteY};

class Follow : public ft::FieldTest {
 protected:
  const u32 s = slot(0);
  void SetUp() override {
    ft::FieldTest::SetUp();
    A4 = s;
    // FG 320 x 256, BG 640 x 512.
    kit::ram_bytes(Map_LayoutSizes, {9, 7, 19, 15});
  }
};

TEST_F(Follow, TheStepIsTheVelocityOnceTheSpriteReachesTheThreshold) {
  struct Case {
    const char* what;
    const Axis* axis;
    s32 vel;
    u16 sprite;
    bool follows;
  } cases[] = {
      {"right at 279", &kXFG, 0x18000, 279, false},
      {"right at 280", &kXFG, 0x18000, 280, true},
      {"left at 281", &kXFG, -0x18000, 281, false},
      {"left at 280", &kXFG, -0x18000, 280, true},
      {"left at a negative sprite X", &kXFG, -0x18000, 0xFFF0, true},
      {"standing at 300", &kXFG, 0, 300, true},  // a step of 0
      {"down at 215", &kYFG, 0x10000, 215, false},
      {"down at 216", &kYFG, 0x10000, 216, true},
      {"up at 216", &kYBG, -0x10000, 216, true},
      {"up at 217", &kYBG, -0x10000, 217, false},
      {"BG right at 280", &kXBG, 0x20000, 280, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(Field_MapNumber, 5);
    wr8(Field_FollowModeFG, 1);
    wr8(Field_FollowModeBG, 1);
    wr32(c.axis->step, 0x12345678);
    wr32(s + c.axis->vel, (u32)c.vel);
    wr16(s + c.axis->pos, 100);
    wr16(s + c.axis->sprite, c.sprite);
    kit::call_routine(c.axis->fn);
    EXPECT_EQ(rd32(c.axis->step), c.follows ? (u32)c.vel : 0u);
    EXPECT_EQ(rd32(s + c.axis->vel), (u32)c.vel);
  }
}

TEST_F(Follow, FollowModeZeroWritesNothing) {
  for (const Axis* a : {&kXFG, &kYFG, &kXBG, &kYBG}) {
    wr8(Field_FollowModeFG, 0);
    wr8(Field_FollowModeBG, 0);
    wr32(a->step, 0x00008000);  // a constant step from the map header
    wr32(s + a->vel, 0x10000);
    wr16(s + a->sprite, 300);
    wr16(s + a->pos, 0x4000);  // past every edge
    kit::call_routine(a->fn);
    EXPECT_EQ(rd32(a->step), 0x00008000u);
    EXPECT_EQ(rd32(s + a->vel), 0x10000u);
  }
}

TEST_F(Follow, BoundedMapsStopTheLeaderAtTheLayoutsEdges) {
  struct Case {
    const char* what;
    const Axis* axis;
    u16 map;
    s32 vel;
    u16 pos;
    bool stopped;
  } cases[] = {
      {"FG right inside", &kXFG, 5, 0x10000, 319, false},
      {"FG right at W", &kXFG, 5, 0x10000, 320, true},
      {"FG left at 0: never", &kXFG, 5, -0x10000, 0, false},
      {"FG down at H", &kYFG, 5, 0x10000, 256, true},
      {"FG up at 0", &kYFG, 5, -0x10000, 0, true},
      {"FG up at 1", &kYFG, 5, -0x10000, 1, false},
      {"BG left at 0", &kXBG, 5, -0x10000, 0, true},
      {"BG right at W", &kXBG, 5, 0x10000, 640, true},
      {"BG down below H", &kYBG, 5, 0x10000, 511, false},
      {"BG up at 0", &kYBG, 5, -0x10000, 0, true},
      {"wrapping map: no stop", &kXBG, 1, -0x10000, 0, false},
      {"wrapping map: no stop at W", &kYFG, 0, 0x10000, 256, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(Field_MapNumber, c.map);
    wr8(Field_FollowModeFG, 1);
    wr8(Field_FollowModeBG, 1);
    wr32(s + c.axis->vel, (u32)c.vel);
    wr16(s + c.axis->pos, c.pos);
    wr16(s + c.axis->counter, 0x0800);
    wr16(s + c.axis->sprite, 200);  // below both thresholds
    wr16(s + FieldObj_SpriteX, 200);
    kit::call_routine(c.axis->fn);
    EXPECT_EQ(rd32(s + c.axis->vel), c.stopped ? 0u : (u32)c.vel);
    EXPECT_EQ(rd16(s + c.axis->counter), c.stopped ? 0 : 0x0800);
    // The FG Y stop clears the counter as a long, taking the sprite X too.
    bool sprite_x_cleared = c.stopped && c.axis == &kYFG;
    EXPECT_EQ(rd16(s + FieldObj_SpriteX), sprite_x_cleared ? 0 : 200);
    if (c.stopped) {
      EXPECT_EQ(rd32(c.axis->step), 0u) << "a stopped leader moves no camera";
    }
  }
}

// ---- the scroll updates ------------------------------------------------------------

struct Scroll {
  m68k_func* fn;
  u32 scroll, step, request;
};
const Scroll kScrollXFG{F_0454C0, PlaneA_ScrollX, Field_CameraDeltaFGX, Map_RefreshFGX};
const Scroll kScrollYFG{F_045520, PlaneA_ScrollY, Field_CameraDeltaFGY, Map_RefreshFGY};
const Scroll kScrollXBG{F_045580, PlaneB_ScrollX, Field_CameraDeltaBGX, Map_RefreshBGX};
const Scroll kScrollYBG{F_0455E0, PlaneB_ScrollY, Field_CameraDeltaBGY, Map_RefreshBGY};

TEST_F(Follow, ScrollUpdatesClampOnBoundedMapsAndWrapOnTheWorldMaps) {
  // FG 1024 x 512, BG 640 x 480.
  struct Case {
    const char* what;
    const Scroll* axis;
    u16 map;
    u32 scroll, step;
    u8 request;
    u32 want_scroll, want_step;
    u8 want_request;
  } cases[] = {
      {"a plain step", &kScrollXFG, 5, px(100), px(5), 0, px(105), px(5), 0},
      {"a chunk edge toggles bit 0", &kScrollXFG, 5, px(100), px(-5), 1, px(95), px(-5), 0},
      {"below 0: clamped, step cleared", &kScrollXFG, 5, px(40), px(-50), 0, 0, 0, 1},
      {"past the limit: clamped", &kScrollXBG, 5, px(310), px(20), 0, px(320), 0, 1},
      {"at the limit exactly", &kScrollYBG, 5, px(250), px(6), 0, px(256), px(6), 1},
      {"Y past the limit", &kScrollYFG, 5, px(280), px(16), 0, px(288), 0, 1},
      {"wrap: W - 1 + 2 = 1", &kScrollXFG, 0, px(1023), px(2), 0, px(1), px(2), 3},
      {"wrap: below 0", &kScrollXFG, 1, px(2), px(-5), 0, px(1021), px(-5), 3},
      {"wrap: bits are set, not toggled", &kScrollXFG, 0, px(30), px(4), 1, px(34), px(4), 1},
      {"wrap: Y at H", &kScrollYFG, 0, px(511), px(1), 0, 0, px(1), 3},
      {"wrap: BG X", &kScrollXBG, 1, px(639), px(1), 0, 0, px(1), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::ram_bytes(Map_LayoutSizes, {31, 15, 19, 14});
    kit::ram_bytes(Map_RefreshRequests, {0, 0, 0, 0});
    wr16(Field_MapNumber, c.map);
    wr32(c.axis->scroll, c.scroll);
    wr32(c.axis->step, c.step);
    wr8(c.axis->request, c.request);
    kit::call_routine(c.axis->fn);
    EXPECT_EQ(rd32(c.axis->scroll), c.want_scroll);
    EXPECT_EQ(rd32(c.axis->step), c.want_step);
    EXPECT_EQ(rd8(c.axis->request), c.want_request);
  }
}

TEST_F(Follow, LimitRoutinesGiveTheLargestScroll) {
  struct Case {
    m68k_func* fn;
    u32 d2;
  } cases[] = {
      {F_045758, px(1024 - 320)},
      {F_045780, px(512 - 224)},
      {F_04576C, px(160 - 320)},  // narrower than the screen: negative
      {F_045794, px(224 - 224)},
  };
  kit::ram_bytes(Map_LayoutSizes, {31, 15, 4, 6});
  for (const Case& c : cases) {
    D2 = 0x5555;
    kit::call_routine(c.fn);
    EXPECT_EQ(D2, c.d2);
  }
}

}  // namespace
