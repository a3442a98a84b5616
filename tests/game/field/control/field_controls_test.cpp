// The controls loop frame by frame over doubles of its neighbours: the
// order of the steps on foot and in a vehicle, a step that starts something
// ending the frame, the button commands latched during a step and acted on
// when it ends, and the plane uploads at the frame end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

using ft::slot;

constexpr u8 kB = 0x10, kC = 0x20, kA = 0x40, kStart = 0x80;

// Neighbours the loop calls, by address.
constexpr u32 kStandColl = 0x0457A8, kColl = 0x04588A, kVehStandColl = 0x0457BC,
              kVehColl = 0x04590C, kUpkeep = 0x0578CC, kEngine = 0x0579FA, kEvents = 0x0560A2,
              kTransitions = 0x045B36, kEncounters = 0x05784E, kObjects = 0x0447D8,
              kTiles = 0x0452D6, kMapUpdates = 0x054938, kCamFGX = 0x0454C0,
              kCamFGY = 0x045520, kCamBGX = 0x045580, kCamBGY = 0x0455E0,
              kLayout = 0x053AF6, kStreamFG = 0x05415C, kStreamBG = 0x054246,
              kWait = 0x04204C, kPlaneA = 0x041682, kPlaneB = 0x0416A6;

std::vector<u32> trace;
std::set<u32> firing;  // steps that answer Z clear (they started something)

template <u32 Addr>
u32 neighbour() {
  trace.push_back(Addr);
  m68k.Z = firing.count(Addr) == 0;
  return RTS();
}

// The objects' frame: a step under way goes on by one frame.
u32 objects() {
  trace.push_back(kObjects);
  u16 left = rd16(slot(0) + FieldObj_StepX);
  if (left != 0) wr16(slot(0) + FieldObj_StepX, (u16)(left - 1));
  return RTS();
}

// What the table entries select: every index its own value.
constexpr u8 kFootTable[16] = {0x00, 0x18, 0x08, 0x1C, 0x04, 0x20, 0x10, 0x24,
                               0x00, 0x14, 0x18, 0x1C, 0x08, 0x20, 0x24, 0x04};
constexpr u8 kVehicleTable[16] = {0x00, 0x0C, 0x04, 0x10, 0x08, 0x18, 0x1C, 0x20,
                                  0x24, 0x24, 0x24, 0x24, 0x24, 0x24, 0x24, 0x24};

class FieldControls : public ft::FieldTest {
 protected:
  void SetUp() override {
    for (u32 i = 0; i < 16; i++) {
      cart.b(Field_ButtonTable + i, {kFootTable[i]});
      cart.b(Field_VehicleButtonTable + i, {kVehicleTable[i]});
    }
    ft::FieldTest::SetUp();
    trace.clear();
    firing.clear();
    m68k_set_double(kStandColl, neighbour<kStandColl>);
    m68k_set_double(kColl, neighbour<kColl>);
    m68k_set_double(kVehStandColl, neighbour<kVehStandColl>);
    m68k_set_double(kVehColl, neighbour<kVehColl>);
    m68k_set_double(kUpkeep, neighbour<kUpkeep>);
    m68k_set_double(kEngine, neighbour<kEngine>);
    m68k_set_double(kEvents, neighbour<kEvents>);
    m68k_set_double(kTransitions, neighbour<kTransitions>);
    m68k_set_double(kEncounters, neighbour<kEncounters>);
    m68k_set_double(kObjects, objects);
    m68k_set_double(kTiles, neighbour<kTiles>);
    m68k_set_double(kMapUpdates, neighbour<kMapUpdates>);
    m68k_set_double(kCamFGX, neighbour<kCamFGX>);
    m68k_set_double(kCamFGY, neighbour<kCamFGY>);
    m68k_set_double(kCamBGX, neighbour<kCamBGX>);
    m68k_set_double(kCamBGY, neighbour<kCamBGY>);
    m68k_set_double(kLayout, neighbour<kLayout>);
    m68k_set_double(kStreamFG, neighbour<kStreamFG>);
    m68k_set_double(kStreamBG, neighbour<kStreamBG>);
    m68k_set_double(kWait, neighbour<kWait>);
    m68k_set_double(kPlaneA, neighbour<kPlaneA>);
    m68k_set_double(kPlaneB, neighbour<kPlaneB>);
  }

  // One field frame with the buttons pressed in it; the trace of its calls.
  std::vector<u32> frame(u8 pressed = 0) {
    trace.clear();
    wr8(Joypad_Pressed, pressed);
    kit::call_routine(F_05770E);
    return trace;
  }
  static bool called(const std::vector<u32>& t, u32 addr) {
    return std::find(t.begin(), t.end(), addr) != t.end();
  }
};

const std::vector<u32> kFrameWork = {kObjects, kTiles,  kMapUpdates, kCamFGX,   kCamFGY,
                                     kCamBGX,  kCamBGY, kLayout,     kStreamFG, kStreamBG};

std::vector<u32> join(std::vector<u32> head, const std::vector<u32>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST_F(FieldControls, TheStepsInTheirOrderOnFootAndInAVehicle) {
  // On foot, the leader standing: the triggers before the transitions.
  std::vector<u32> foot = join({kStandColl, kColl, kUpkeep, kEvents, kTransitions, kEncounters},
                               join(kFrameWork, {kWait}));
  EXPECT_EQ(frame(), foot);
  // Mid-step there is no collision refresh and no upkeep.
  wr16(slot(0) + FieldObj_StepY, 0x0100);
  EXPECT_EQ(frame(), join({kEvents, kTransitions, kEncounters}, join(kFrameWork, {kWait})));

  // In a vehicle the transitions come before the triggers.
  wr16(slot(0) + FieldObj_StepY, 0);
  wr16(Vehicle_Mode, 2);
  std::vector<u32> vehicle =
      join({kVehStandColl, kVehColl, kEngine, kTransitions, kEvents, kEncounters},
           join(kFrameWork, {kWait}));
  EXPECT_EQ(frame(), vehicle);
}

TEST_F(FieldControls, AStepThatStartsSomethingEndsTheFrame) {
  struct Case {
    u16 vehicle;
    u32 fires;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {0, kEvents, {kStandColl, kColl, kUpkeep, kEvents, kWait}},
      {0, kTransitions, {kStandColl, kColl, kUpkeep, kEvents, kTransitions, kWait}},
      {0, kEncounters, {kStandColl, kColl, kUpkeep, kEvents, kTransitions, kEncounters, kWait}},
      {1, kTransitions, {kVehStandColl, kVehColl, kEngine, kTransitions, kWait}},
      {1, kEvents, {kVehStandColl, kVehColl, kEngine, kTransitions, kEvents, kWait}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fires);
    wr16(Vehicle_Mode, c.vehicle);
    firing = {c.fires};
    EXPECT_EQ(frame(kA), c.calls);
    EXPECT_EQ(rd8(Field_PendingCommand), 0) << "the input did not run";
  }
}

TEST_F(FieldControls, DebugWalkSkipsTheTriggersOnFootOnly) {
  wr8(Field_DebugWalk, 1);
  firing = {kEvents};
  std::vector<u32> foot = frame();
  EXPECT_FALSE(called(foot, kEvents));
  EXPECT_TRUE(called(foot, kObjects));
  wr16(Vehicle_Mode, 1);
  std::vector<u32> vehicle = frame();
  EXPECT_TRUE(called(vehicle, kEvents));
  EXPECT_FALSE(called(vehicle, kObjects));
}

TEST_F(FieldControls, ACommandPressedDuringAStepSwitchesWhenTheStepEnds) {
  struct Case {
    const char* what;
    u16 vehicle;
    std::vector<u8> presses;  // one per frame, the first at the step's start
    u16 index;                // the routine selected
    u8 sound;                 // Sound_Queue afterwards
    u16 event;                // Event_Request afterwards
  };
  const std::vector<Case> cases = {
      {"A", 0, {kA}, 0x04, 0xF3, 0},
      {"C", 0, {kC}, 0x08, 0, 0},
      {"C and A together", 0, {kA | kC}, 0x10, 0xF3, 0},
      {"A, then C replaces it", 0, {kA, kC}, 0x08, 0, 0},
      {"A, Start and C together", 0, {kA | kC | kStart}, 0x24, 0, 0},
      {"B on foot latches nothing", 0, {kB}, 0x00, 0, 0},
      {"vehicle: B", 1, {kB}, 0x0C, 0, 0x0010},
      {"vehicle: C", 1, {kC}, 0x04, 0xF3, 0},
      {"vehicle: B and C", 1, {kB | kC}, 0x10, 0, 0},
      {"vehicle: A", 1, {kA}, 0x08, 0, 0},
      {"vehicle: Start latches nothing", 1, {kStart}, 0x00, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(Vehicle_Mode, c.vehicle);
    wr16(GameMode_RoutineIndex, 0);
    wr8(Field_PendingCommand, 0);
    wr8(Sound_Queue, 0);
    wr16(Event_Request, 0);
    // A step of three frames under way.
    wr16(slot(0) + FieldObj_StepX, 3);
    for (int f = 0; f < 3; f++) {
      u8 pressed = f < (int)c.presses.size() ? c.presses[f] : 0;
      std::vector<u32> t = frame(pressed);
      ASSERT_EQ(rd16(GameMode_RoutineIndex), 0) << "switched in step frame " << f;
      EXPECT_TRUE(called(t, kObjects));
    }
    ASSERT_EQ(rd16(slot(0) + FieldObj_StepX), 0);
    // The first frame standing.
    std::vector<u32> t = frame();
    EXPECT_EQ(rd16(GameMode_RoutineIndex), c.index);
    EXPECT_EQ(called(t, kObjects), c.index == 0) << "a switch ends the frame early";
    EXPECT_EQ(rd8(Field_PendingCommand), 0);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_EQ(rd16(Event_Request), c.event);
  }
}

TEST_F(FieldControls, AnEntryOfZeroConsumesTheCommandAndStillEndsTheFrame) {
  // Start alone is entry 8, which holds 0x00.
  std::vector<u32> t = frame(kStart);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
  EXPECT_EQ(rd8(Field_PendingCommand), 0);
  EXPECT_FALSE(called(t, kObjects));
  EXPECT_EQ(t.back(), kWait);
  // The next frame is an ordinary one.
  EXPECT_TRUE(called(frame(), kObjects));
}

TEST_F(FieldControls, TheInputRoutinesAnswerInD0AndZ) {
  struct Case {
    m68k_func* fn;
    u8 pressed;
    u16 step;
    u32 d0;
    u32 a0;
  };
  const std::vector<Case> cases = {
      {F_055FB0, kA, 0, 1, Field_ButtonTable},
      {F_055FB0, kA, 5, 0, 0x12345678},
      {F_055FB0, 0, 0, 0, 0x12345678},
      {F_056024, kB, 0, 1, Field_VehicleButtonTable},
      {F_056024, kB, 5, 0, 0x12345678},
  };
  for (const Case& c : cases) {
    wr8(Field_PendingCommand, 0);
    wr16(slot(0) + FieldObj_StepY, c.step);
    wr8(Joypad_Pressed, c.pressed);
    D0 = 0xFFFFFFFF;
    A0 = 0x12345678;
    A4 = 0;
    kit::call_routine(c.fn);
    EXPECT_EQ(D0, c.d0);
    EXPECT_EQ(m68k.Z, c.d0 == 0);
    EXPECT_EQ(A0, c.a0);
    EXPECT_EQ(A4, 0xFFFFC000u);
  }
}

TEST_F(FieldControls, BothPlaneRequestsGoOutOnTwoFramesOnFoot) {
  wr8(Field_PlaneRefresh, 3);
  EXPECT_EQ(frame().back(), kPlaneA);
  EXPECT_EQ(rd8(Field_PlaneRefresh), 2);
  EXPECT_EQ(frame().back(), kPlaneB);
  EXPECT_EQ(rd8(Field_PlaneRefresh), 0);
  EXPECT_EQ(frame().back(), kWait);

  // A frame that ended early sends its plane too.
  wr8(Field_PlaneRefresh, 1);
  firing = {kEvents};
  EXPECT_EQ(frame().back(), kPlaneA);

  // In a vehicle the requests wait.
  firing.clear();
  wr16(Vehicle_Mode, 1);
  wr8(Field_PlaneRefresh, 3);
  EXPECT_EQ(frame().back(), kWait);
  EXPECT_EQ(rd8(Field_PlaneRefresh), 3);
}

TEST_F(FieldControls, TheFrameEndsTheRedFlashFirst) {
  for (u32 i = 0; i < 64; i++) {
    wr16(Palette_Buf + 2 * i, 0x000E);
    wr16(Palette_Target + 2 * i, (u16)(0x0100 + i));
  }
  frame();
  EXPECT_EQ(rd16(Palette_Buf), 0x0100);
  EXPECT_EQ(rd16(Palette_Buf + 126), 0x013F);
}

}  // namespace
