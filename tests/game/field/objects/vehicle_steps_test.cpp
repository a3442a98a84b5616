// A vehicle's steps: its terrain check, the vehicle blocks of the step
// table by vehicle and speed, the step flags, and what a vehicle does not
// do (object check, follower chain, targets, the new-frame bit on a step).
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using wk::px;

// The vehicle's terrain check: answers as scripted, noting the direction.
bool terrain_free = true;
std::vector<u16> terrain_asked;
u32 terrain() {
  terrain_asked.push_back((u16)D0);
  D2 = terrain_free ? 0 : 1;
  flags_move32(D2);
  return RTS();
}

class VehicleSteps : public wk::WalkTest {
 protected:
  void SetUp() override {
    wk::WalkTest::SetUp();
    m68k_set_double(0x045C46, terrain);
    terrain_asked.clear();
  }
};

TEST_F(VehicleSteps, EachVehicleStepsOnItsBlocksUnlessTheTerrainStopsIt) {
  struct Case {
    const char* what;
    u16 mode;  // Vehicle_Mode
    u8 speed;
    u16 dir;
    bool free;
    u16 step_x, step_y;
    u32 vel_x, vel_y;
    u16 facing;
    u8 step_flags;    // from 3
    u8 flags;         // FieldObj_Flags from 0x08
    u8 frame, timer;  // from 2, 3
  } cases[] = {
      {"the first vehicle", 1, 0, wk::kRight, true, 0x2000, 0, px(4), 0, 0x3C, 7, 0x08, 2, 3},
      {"the second", 2, 0, wk::kUp, true, 0, 0x2000, 0, (u32) - (s32)px(4), 0x30, 7, 0x08, 2, 3},
      {"the Zoriruvoz takes the next block", 3, 0, wk::kDown, true, 0, 0x2000, 0, px(8), 0x44, 7,
       0x08, 2, 3},
      {"speed 1 adds a block", 1, 1, wk::kLeft, true, 0x2000, 0, (u32) - (s32)px(8), 0, 0x48, 7,
       0x08, 2, 3},
      {"both", 3, 1, wk::kRight, true, 0x2000, 0, px(10), 0, 0x5C, 7, 0x08, 2, 3},
      {"a diagonal", 2, 0, wk::kDownLeft, true, 0x2000, 0x2000, (u32) - (s32)px(4), px(4), 0x38, 7,
       0x08, 2, 3},
      {"refused: facing from block 3", 3, 1, wk::kRight, false, 0, 0, 0, 0, 0x3C, 3, 0x48, 0, 1},
      {"no direction", 1, 0, 0, true, 0, 0, 0, 0, 0x77, 3, 0x48, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = slot(0), next = slot(1);
    wr32(s + FieldObj_PosX, px(96));
    wr32(s + FieldObj_PosY, px(64));
    wr16(s + FieldObj_StepX, 0);
    wr16(s + FieldObj_StepY, 0);
    wr32(s + FieldObj_VelX, 0x00011111);
    wr32(s + FieldObj_VelY, 0x00022222);
    wr16(s + FieldObj_AnimOffset, 0x77);
    wr8(s + FieldObj_Flags, 0x08);
    wr8(s + FieldObj_Frame, 2);
    wr8(s + FieldObj_FrameTimer, 3);
    wr16(s + FieldObj_TargetX, 0x0AAA);
    wr16(next + FieldObj_TargetX, 0x0CCC);
    // A solid object where every step ends: vehicles do not look.
    wr16(slot(12) + FieldObj_Type, 0x0100);
    wr8(slot(12) + FieldObj_Flags, 0x08);
    wr32(slot(12) + FieldObj_PosX, px(96 + (c.dir & 8 ? 32 : c.dir & 4 ? -32 : 0)));
    wr32(slot(12) + FieldObj_PosY, px(64 + (c.dir & 2 ? 32 : c.dir & 1 ? -32 : 0)));
    wr16(Vehicle_Mode, c.mode);
    wr8(Field_MoveSpeed, c.speed);
    wr8(Field_StepFlags, c.free && c.dir ? 0 : 7);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Event);  // the terrain is checked in events too
    terrain_free = c.free;
    terrain_asked.clear();
    A4 = s;
    D0 = 0x12340000u | c.dir;
    kit::call_routine(F_0478CA);
    EXPECT_EQ(terrain_asked, std::vector<u16>{c.dir});
    EXPECT_EQ(rd16(s + FieldObj_StepX), c.step_x);
    EXPECT_EQ(rd16(s + FieldObj_StepY), c.step_y);
    EXPECT_EQ(rd32(s + FieldObj_VelX), c.vel_x);
    EXPECT_EQ(rd32(s + FieldObj_VelY), c.vel_y);
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), c.facing);
    EXPECT_EQ(rd8(Field_StepFlags), c.step_flags);
    EXPECT_EQ(rd8(s + FieldObj_Flags), c.flags);
    EXPECT_EQ(rd8(s + FieldObj_Frame), c.frame);
    EXPECT_EQ(rd8(s + FieldObj_FrameTimer), c.timer);
    EXPECT_EQ(rd16(s + FieldObj_TargetX), 0x0AAA) << "no target of its own";
    EXPECT_EQ(rd16(next + FieldObj_TargetX), 0x0CCC) << "no follower chain";
    EXPECT_EQ(A4, s);
    EXPECT_EQ(D0, 0x12340000u | c.dir);
  }
}

TEST_F(VehicleSteps, AStepRunsToItsEndBeforeANewDirectionIsTaken) {
  const u32 s = slot(0);
  wr16(Vehicle_Mode, 1);
  wr32(s + FieldObj_PosX, px(96));
  A4 = s;
  D0 = wk::kRight;
  kit::call_routine(F_0478CA);
  int calls = 1;
  std::vector<u16> asked_at;
  for (; calls < 12; calls++) {
    kit::call_routine(F_0479A4);
    kit::call_routine(F_04501C);
    terrain_asked.clear();
    D0 = wk::kDown;
    kit::call_routine(F_0478CA);
    if (!terrain_asked.empty()) break;
  }
  EXPECT_EQ(calls, 8) << "32 pixels at 4 a frame, then the next step";
  EXPECT_EQ(rd16(s + FieldObj_PosX), 128);
  EXPECT_EQ(rd32(s + FieldObj_VelY), px(4));
}

}  // namespace
