// The figures that events walk, run with the real workers: the five that
// stand at their own places turned towards the leader outside events and
// walk to their targets in them, the figure that walks after slot 15, and
// the speed the figures that set the step-table selector walk at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/types/scene_types_kit.h"

namespace {

using ft::slot;
using wk::px;

constexpr u16 kDown = 0x0000, kUp = 0x0004, kRight = 0x0008, kLeft = 0x000C;
constexpr u16 kKept = 0x0010;  // the facing the slot held

struct Stander {
  u16 type;
  s16 x, y;  // where it stands
} kStanders[] = {{0x02DC, 0x01B0, 0x0190}, {0x02E0, 0x01A0, 0x01C0}, {0x02E4, 0x0220, 0x01C0},
                 {0x02E8, 0x0220, 0x0180}, {0x02EC, 0x0210, 0x01A0}};

class EventActors : public st::SceneTypes {
 protected:
  static void leader_at(s16 x, s16 y) {
    wr32(slot(0) + FieldObj_PosX, px(x));
    wr32(slot(0) + FieldObj_PosY, px(y));
  }
};

TEST_F(EventActors, OutsideEventsTheyStandAtTheirPlaceTurnedTowardsTheLeader) {
  struct Case {
    const char* what;
    s16 dx, dy;  // the leader from the standing place
    u16 facing;
  } cases[] = {
      {"on the same spot", 0, 0, kKept},     {"level to the right", 32, 0, kRight},
      {"level to the left", -32, 0, kLeft},  {"straight above", 0, -32, kUp},
      {"straight below", 0, 32, kDown},      {"equally far both ways", 16, -16, kKept},
      {"further right than up", 17, -16, kRight}, {"further below than left", -3, 40, kDown},
      {"further above than left", -40, -41, kUp},
  };
  for (const Stander& st : kStanders) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(st.type) + ": " + c.what);
      leader_at((s16)(st.x + c.dx), (s16)(st.y + c.dy));
      wr16(GameMode_RoutineIndex, 0);
      const u32 s = fresh(20, st.type);  // placed at (96, 64)
      wr16(s + FieldObj_PosX + 2, 0x1234);
      wr16(s + FieldObj_PosY + 2, 0x5678);
      wr16(s + FieldObj_AnimOffset, kKept);
      wr32(s + FieldObj_VelX, px(3));
      wr32(s + FieldObj_VelY, px(-3));
      wr8(s + FieldObj_Frame, 1);
      run(s);
      EXPECT_EQ(rd16(s + FieldObj_AnimOffset), c.facing);
      EXPECT_EQ(rd32(s + FieldObj_PosX), ((u32)(u16)st.x << 16) | 0x1234) << "fraction kept";
      EXPECT_EQ(rd32(s + FieldObj_PosY), ((u32)(u16)st.y << 16) | 0x5678);
      EXPECT_EQ(rd32(s + FieldObj_VelX), 0u);
      EXPECT_EQ(rd32(s + FieldObj_VelY), 0u);
      EXPECT_EQ(rd8(s + FieldObj_Frame), 0);
      EXPECT_EQ(rd8(s + FieldObj_FrameTimer), 0) << "timer 1, counted once";
      EXPECT_EQ(rd8(s + FieldObj_Flags) & 0x68, 0x68) << "new frame, own art, solid";
      EXPECT_EQ(rd16(s + FieldObj_TargetX), 96) << "the target stays where it was placed";
      EXPECT_EQ(rd16(s + FieldObj_TargetY), 64);
    }
  }
}

TEST_F(EventActors, WhileAnEventRunsTheyWalkToTheirTargetAndAfterItGoBack) {
  for (const Stander& st : kStanders) {
    SCOPED_TRACE(st.type);
    leader_at(0, st.y);
    wr16(GameMode_RoutineIndex, 0);
    wr8(Field_MoveSpeed, 0);
    const u32 s = fresh(20, st.type);
    run(s);
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), kLeft) << "the leader is level to the left";
    wr16(s + FieldObj_TargetX, (u16)(st.x + 32));
    wr16(s + FieldObj_TargetY, (u16)st.y);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
    std::vector<s16> x;
    for (int r = 0; r < 3; r++) {
      run(s);
      x.push_back(x_of(s));
    }
    EXPECT_EQ(x, (std::vector<s16>{(s16)(st.x + 2), (s16)(st.x + 4), (s16)(st.x + 6)}));
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 0x000C) << "the step table's facing";
    EXPECT_EQ(rd32(s + FieldObj_VelX), 0x00020000u);
    wr16(GameMode_RoutineIndex, 0);
    run(s);
    EXPECT_EQ(x_of(s), st.x) << "back on its place at once";
    EXPECT_EQ(rd32(s + FieldObj_VelX), 0u);
  }
}

TEST_F(EventActors, TheFollowerTakesSlot15sPositionAsItsTargetBetweenItsSteps) {
  const u32 lead = fresh(15, 0x0000, 160, 64);
  const u32 s = fresh(20, 0x0330, 96, 64);
  wr8(Field_MoveSpeed, 2);
  run(s);
  EXPECT_EQ(rd16(s + FieldObj_TargetX), 160);
  EXPECT_EQ(rd16(s + FieldObj_TargetY), 64);
  EXPECT_EQ(x_of(s), 98) << "block 0: 2 pixels a run";
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
  // While slot 15 is in a step its target stays.
  wr32(lead + FieldObj_PosY, px(96));
  wr16(lead + FieldObj_StepY, 0x0800);
  for (int r = 0; r < 7; r++) run(s);
  EXPECT_EQ(rd16(s + FieldObj_TargetY), 64);
  EXPECT_EQ(x_of(s), 112);
  wr16(lead + FieldObj_StepY, 0);
  run(s);
  EXPECT_EQ(rd16(s + FieldObj_TargetX), 160);
  EXPECT_EQ(rd16(s + FieldObj_TargetY), 96);
  // It walks there, X first, and stands on slot 15's place.
  for (int r = 0; r < 60; r++) run(s);
  EXPECT_EQ(x_of(s), 160);
  EXPECT_EQ(y_of(s), 96);
}

TEST_F(EventActors, TheSlowFigureWalksWithBlock2AndLeavesTheSelectorAt1) {
  const u32 s = fresh(20, 0x02F8, 96, 64);
  wr8(Field_MoveSpeed, 0);
  wr16(GameMode_RoutineIndex, 0);
  run(s);
  EXPECT_EQ(rd32(s + FieldObj_VelX), 0u) << "no target yet";
  wr16(s + FieldObj_TargetX, 112);
  run(s);
  EXPECT_EQ(rd32(s + FieldObj_VelX), 0x00018000u) << "1.5 pixels a run";
  EXPECT_EQ(rd32(s + FieldObj_PosX), px(97) | 0x8000);
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
}

}  // namespace
