// Which way a walker wants to go: the pad for the leader, the walk towards
// the target one axis at a time for everyone else (with the shorter way
// across the edge of a wrapping map), and the left-right pacing.
#include <gtest/gtest.h>

#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;

class WalkInput : public wk::WalkTest {};

TEST_F(WalkInput, TheLeaderTakesThePadAndEveryOtherWalkerItsTarget) {
  // The walker at (96, 64) on the 256 x 256 fixture map.
  struct Case {
    const char* what;
    u32 n;
    bool event;
    u8 walk_flags;
    u8 held;
    s16 tx, ty;
    u32 d0;
  } cases[] = {
      {"the leader: the pad's directions", 0, false, 0, 0xF8, 0, 0, 0x12340008},
      {"a diagonal", 0, false, 0, 0x05, 0, 0, 0x12340005},
      {"up and down together", 0, false, 0, 0x03, 0, 0, 0x12340003},
      {"up, down and left", 0, false, 0, 0x07, 0, 0, 0x12340007},
      {"up, down and right: no step", 0, false, 0, 0x0B, 0, 0, 0x12340000},
      {"left and right: no step", 0, false, 0, 0x0C, 0, 0, 0x12340000},
      {"left, right and up: no step", 0, false, 0, 0x0D, 0, 0, 0x12340000},
      {"left, right and down: no step", 0, false, 0, 0x0E, 0, 0, 0x12340000},
      {"all four: no step", 0, false, 0, 0x0F, 0, 0, 0x12340000},
      {"the leader in an event walks to its target", 0, true, 0, 0x08, 64, 64, 4},
      {"a follower: X first", 1, false, 0, 0x08, 128, 32, 8},
      {"a follower level in X goes on Y", 1, false, 0, 0, 96, 32, 1},
      {"bit 1: Y first", 1, false, 0x02, 0, 128, 32, 1},
      {"bit 1, level in Y", 1, false, 0x02, 0, 128, 64, 8},
      {"on its target", 7, false, 0, 0x08, 96, 64, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = slot(c.n);
    wr32(s + FieldObj_PosX, wk::px(96));
    wr32(s + FieldObj_PosY, wk::px(64));
    wr16(s + FieldObj_TargetX, (u16)c.tx);
    wr16(s + FieldObj_TargetY, (u16)c.ty);
    wr16(GameMode_RoutineIndex, c.event ? kFieldRoutine_Event : 0);
    wr8(Field_PartyWalkFlags, c.walk_flags);
    wr8(Joypad_Held, c.held);
    A4 = s;
    D0 = 0x12345678;
    kit::call_routine(F_04764A);
    EXPECT_EQ(D0, c.d0);
    EXPECT_EQ(A4, s);
  }
}

TEST_F(WalkInput, EachAxisTakesTheShorterWayAcrossTheEdgeOrTheTie) {
  // A layout 512 pixels across and down (size bytes 15) on the plane the
  // objects use; the other plane's bytes say 128 pixels. Horizontal adds
  // by OR to D0 = 8, vertical by addition to D0 = 4.
  struct Case {
    const char* what;
    u8 plane;
    s16 pos, target;
    u32 across, down;  // D0 after F_047698 and F_0476E2
  } cases[] = {
      {"direct, towards higher", 0, 8, 200, 8, 4 + 2},
      {"direct, towards lower", 0, 200, 8, 8 | 4, 4 + 1},
      {"across the edge from 8 to 504", 0, 8, 504, 8 | 4, 4 + 1},
      {"across the edge from 504 to 8", 0, 504, 8, 8, 4 + 2},
      {"a tie: 8 to 264 also goes across", 0, 8, 264, 8 | 4, 4 + 1},
      {"on the point", 0, 264, 264, 8, 4},
      {"on the background plane", 1, 8, 504, 8 | 4, 4 + 1},
      {"direct where 128 pixels would go across", 1, 8, 72, 8, 4 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u8 big = 15, small = 3;
    wr8(Map_WidthFG, c.plane == 0 ? big : small);
    wr8(Map_HeightFG, c.plane == 0 ? big : small);
    wr8(Map_WidthBG, c.plane == 1 ? big : small);
    wr8(Map_HeightBG, c.plane == 1 ? big : small);
    wr8(Field_ObjPlane, c.plane);
    A4 = slot(2);
    wr16(A4 + FieldObj_PosX, (u16)c.pos);
    wr16(A4 + FieldObj_TargetX, (u16)c.target);
    wr16(A4 + FieldObj_PosY, (u16)c.pos);
    wr16(A4 + FieldObj_TargetY, (u16)c.target);
    D0 = 0xFFFF0008;
    kit::call_routine(F_047698);
    EXPECT_EQ(D0, 0xFFFF0000u | c.across);
    EXPECT_EQ(m68k.Z, false);
    D0 = 4;
    kit::call_routine(F_0476E2);
    EXPECT_EQ(D0, c.down);
    // From D0 = 0, Z tells whether a direction was added.
    D0 = 0;
    kit::call_routine(F_047698);
    EXPECT_EQ(m68k.Z, c.pos == c.target);
  }
}

TEST_F(WalkInput, PacingAlternatesLeftAndRightBetweenSteps) {
  // Picker index 3 then 4 then 3 between steps, index 0 while stepping
  // (which leaves the toggle).
  A4 = slot(12);
  wr16(A4 + FieldObj_Work, 0);
  struct Frame {
    u16 step;
    int index;
    u16 toggle;
  } frames[] = {{0, 3, 1}, {0x0800, 0, 1}, {0, 4, 0}, {0xFF00, 3, 1}, {0, 4, 0}, {0, 3, 1}};
  for (const Frame& f : frames) {
    wr16(A4 + FieldObj_StepX, 0);
    wr16(A4 + FieldObj_StepY, f.step);
    D0 = 0xFFFFFFFF;
    kit::call_routine(F_047726);
    EXPECT_EQ(wk::index_of(D0), f.index);
    EXPECT_EQ(D0 >> 8, 0u);
    EXPECT_EQ(rd16(A4 + FieldObj_Work), f.toggle);
  }
}

}  // namespace
