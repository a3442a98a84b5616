// Starting and counting steps one call at a time: which step-table block
// gives what, who passes targets on, the standing record, steps that end
// exactly on their end point, and the leader's object check's answer.
#include <gtest/gtest.h>

#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using wk::px;

class WalkSteps : public wk::WalkTest {
 protected:
  void stand(u32 s, s32 x, s32 y) {
    wr32(s + FieldObj_PosX, px(x));
    wr32(s + FieldObj_PosY, px(y));
    wr16(s + FieldObj_StepX, 0);
    wr16(s + FieldObj_StepY, 0);
    wr32(s + FieldObj_VelX, 0);
    wr32(s + FieldObj_VelY, 0);
  }
};

TEST_F(WalkSteps, MoveTakesDistancesFromBlockZeroAndTheRestFromTheSpeedBlock) {
  struct Case {
    const char* what;
    u32 n;  // slot
    u16 dir;
    u8 speed;  // Field_MoveSpeed
    bool event;
    u16 step_x, step_y;
    u32 vel_x, vel_y;
    u16 facing;
    bool passes_target;  // to slot n + 1
    s16 own_tx, own_ty;  // target afterwards (was 0x0AAA, 0x0BBB)
  } cases[] = {
      {"a follower, speed 0", 2, wk::kRight, 0, false, 0x1000, 0, px(2), 0, 12, true, 0x0AAA,
       0x0BBB},
      {"speed 1", 2, wk::kLeft, 1, false, 0x1000, 0, (u32) - (s32)px(3), 0, 0x18, true, 0x0AAA,
       0x0BBB},
      {"speed 3 walks on the vehicles' block", 2, wk::kUp, 3, false, 0, 0x1000, 0,
       (u32) - (s32)px(4), 0x30, true, 0x0AAA, 0x0BBB},
      {"only bits 0-1 of the speed count", 2, wk::kDown, 0x81, false, 0, 0x1000, 0, px(3), 0x14,
       true, 0x0AAA, 0x0BBB},
      {"a diagonal", 3, wk::kDownRight, 0, false, 0x1000, 0x1000, px(2), px(2), 12, true, 0x0AAA,
       0x0BBB},
      {"slot 4 passes to slot 5", 4, wk::kRight, 0, false, 0x1000, 0, px(2), 0, 12, true, 0x0AAA,
       0x0BBB},
      {"slot 5 passes nothing", 5, wk::kRight, 0, false, 0x1000, 0, px(2), 0, 12, false, 0x0AAA,
       0x0BBB},
      {"a map object passes nothing", 20, wk::kRight, 0, false, 0x1000, 0, px(2), 0, 12, false,
       0x0AAA, 0x0BBB},
      {"the leader aims at its step's end", 0, wk::kUpRight, 0, false, 0x1000, 0x1000, px(2),
       (u32) - (s32)px(2), 12, true, 96 + 16, 64 - 16},
      {"in an event the leader's target is the event's", 0, wk::kUpRight, 0, true, 0x1000, 0x1000,
       px(2), (u32) - (s32)px(2), 12, true, 0x0AAA, 0x0BBB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = slot(c.n), next = slot(c.n + 1);
    stand(s, 96, 64);
    wr16(s + FieldObj_TargetX, 0x0AAA);
    wr16(s + FieldObj_TargetY, 0x0BBB);
    wr16(s + FieldObj_AnimOffset, 0x7E);
    wr8(s + FieldObj_Flags, 0);
    wr8(s + FieldObj_Frame, 3);
    wr8(s + FieldObj_FrameTimer, 3);
    wr16(next + FieldObj_TargetX, 0x0CCC);
    wr16(next + FieldObj_TargetY, 0x0DDD);
    wr8(Field_MoveSpeed, c.speed);
    wr8(Field_StepFlags, 0);
    wr16(GameMode_RoutineIndex, c.event ? kFieldRoutine_Event : 0);
    // The leader's checks see no ring and no objects: nothing blocks.
    A4 = s;
    D0 = c.dir;
    kit::call_routine(F_04774E);
    EXPECT_EQ(rd16(s + FieldObj_StepX), c.step_x);
    EXPECT_EQ(rd16(s + FieldObj_StepY), c.step_y);
    EXPECT_EQ(rd32(s + FieldObj_VelX), c.vel_x);
    EXPECT_EQ(rd32(s + FieldObj_VelY), c.vel_y);
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), c.facing);
    EXPECT_EQ(rd8(s + FieldObj_Frame), 3) << "a walking step keeps the animation running";
    EXPECT_EQ(rd8(s + FieldObj_Flags), 0x40);
    EXPECT_EQ(rd16(next + FieldObj_TargetX), c.passes_target ? 96 : 0x0CCC);
    EXPECT_EQ(rd16(next + FieldObj_TargetY), c.passes_target ? 64 : 0x0DDD);
    EXPECT_EQ((s16)rd16(s + FieldObj_TargetX), c.own_tx);
    EXPECT_EQ((s16)rd16(s + FieldObj_TargetY), c.own_ty);
    EXPECT_EQ(rd8(Field_StepFlags), 3);
    EXPECT_EQ(A4, s);
  }
}

TEST_F(WalkSteps, DirectionZeroStandsWithoutPassingAnythingOn) {
  for (u32 n : {0u, 1u}) {
    SCOPED_TRACE(n);
    const u32 s = slot(n);
    stand(s, 96, 64);
    wr32(s + FieldObj_VelX, 0x00012345);  // left over from a step
    wr16(s + FieldObj_AnimOffset, 8);
    wr16(s + FieldObj_TargetX, 0x0AAA);
    wr16(slot(n + 1) + FieldObj_TargetX, 0x0CCC);
    wr8(s + FieldObj_Flags, 0x08);
    wr8(s + FieldObj_Frame, 1);
    wr8(s + FieldObj_FrameTimer, 5);
    wr8(Field_StepFlags, 0);
    A4 = s;
    D0 = 0;
    kit::call_routine(F_04774E);
    EXPECT_EQ(rd16(s + FieldObj_StepX) | rd16(s + FieldObj_StepY), 0);
    EXPECT_EQ(rd32(s + FieldObj_VelX), 0u);
    EXPECT_EQ(rd8(s + FieldObj_Frame), 0);
    EXPECT_EQ(rd8(s + FieldObj_FrameTimer), 1);
    EXPECT_EQ(rd8(s + FieldObj_Flags), 0x48) << "new frame";
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 8) << "the record keeps the facing";
    EXPECT_EQ(rd16(s + FieldObj_TargetX), 0x0AAA);
    EXPECT_EQ(rd16(slot(n + 1) + FieldObj_TargetX), 0x0CCC);
    EXPECT_EQ(rd8(Field_StepFlags), 0);
  }
}

TEST_F(WalkSteps, AWalkerInTheMiddleOfAStepIgnoresNewDirections) {
  const u32 s = slot(1);
  stand(s, 96, 64);
  wr16(s + FieldObj_StepY, 0x0001);  // the last 1/256 pixel of a step
  wr32(s + FieldObj_VelY, px(2));
  wr16(s + FieldObj_AnimOffset, 4);
  wr16(slot(2) + FieldObj_TargetX, 0x0CCC);
  kit::RamSnapshot before;
  A4 = s;
  D0 = wk::kLeft;
  kit::call_routine(F_04774E);
  EXPECT_TRUE(before.changed_only_within(0xFF4F00, 0xFF5000)) << "only the stack changed";
}

TEST_F(WalkSteps, AStepEndsExactlyOnItsEndPoint) {
  // The per-frame loop of a walker (Move, count down, move) at speeds that
  // do not divide the 16-pixel step. Only one axis takes the last frame's
  // correction: X whenever its counter is not 0, so a diagonal step at
  // such a speed ends exactly across but overshoots down.
  struct Case {
    const char* what;
    u16 dir;
    u8 speed;
    s32 end_x, end_y;  // from (96, 64)
    int frames;
  } cases[] = {
      {"right at 3 pixels", wk::kRight, 1, 112, 64, 6},
      {"left at 3 pixels", wk::kLeft, 1, 80, 64, 6},
      {"up at 1.5 pixels", wk::kUp, 2, 96, 48, 11},
      {"down at 1.5 pixels", wk::kDown, 2, 96, 80, 11},
      {"down at 2 pixels: no correction", wk::kDown, 0, 96, 80, 8},
      {"a diagonal at 3 pixels corrects X only", wk::kDownRight, 1, 112, 82, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = slot(3);
    stand(s, 96, 64);
    wr8(Field_MoveSpeed, c.speed);
    A4 = s;
    D0 = c.dir;
    kit::call_routine(F_04774E);
    int frames = 0;
    do {
      kit::call_routine(F_0479A4);  // FieldObj_UpdateStepDuration
      kit::call_routine(F_04501C);  // FieldObj_UpdatePosition
      frames++;
    } while ((rd16(s + FieldObj_StepX) | rd16(s + FieldObj_StepY)) != 0 && frames < 40);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(rd32(s + FieldObj_PosX), px(c.end_x));
    EXPECT_EQ(rd32(s + FieldObj_PosY), px(c.end_y));
  }
}

TEST_F(WalkSteps, TheObjectCheckAnswersInD2AndZAndKeepsD0) {
  // The leader at (96, 64); a solid object in slot 30 stands at the end of
  // the step in each way, or not.
  struct Case {
    u16 dir;
    s32 obj_x, obj_y;
    u32 d2;
  } cases[] = {
      {wk::kLeft, 80, 64, 1},  {wk::kUp, 96, 48, 1},   {wk::kUpLeft, 80, 48, 1},
      {wk::kRight, 80, 64, 0}, {wk::kDown, 96, 48, 0}, {0, 96, 64, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.dir);
    stand(slot(0), 96, 64);
    stand(slot(30), c.obj_x, c.obj_y);
    wr16(slot(30) + FieldObj_Type, 0x0104);
    wr8(slot(30) + FieldObj_Flags, 0x08);
    A4 = slot(0);
    D0 = 0xABCD0000u | c.dir;
    D2 = 0x55555555;
    kit::call_routine(F_047DA8);
    EXPECT_EQ(D2, c.d2);
    EXPECT_EQ(m68k.Z, c.d2 == 0);
    EXPECT_EQ(D0, 0xABCD0000u | c.dir);
    EXPECT_EQ(A4, slot(0));
  }
}

}  // namespace
