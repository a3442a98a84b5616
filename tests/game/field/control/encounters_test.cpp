// Random encounters over completed steps with a scripted generator: the
// tests that exclude a step, the count-down after a map load, the two
// chances, and what a started battle leaves.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/control/upkeep_kit.h"

namespace {

using ft::slot;

class Encounters : public ft::FieldTest {
 protected:
  void SetUp() override {
    ft::FieldTest::SetUp();
    upkeep::install();
    wr8(Field_EncounterEnable, 1);
    wr8(Field_EncounterCounter, 10);  // as after a map load
    wr8(Field_BattleRequest, 0xFF);
  }
  // One call after a completed step (or without one); true when a battle
  // started.
  bool roll(bool stepped = true) {
    if (stepped) wr8(Field_StepFlags, 3);
    D0 = 0x55555555;
    kit::call_routine(F_05784E);
    bool battle = D0 == 1;
    EXPECT_EQ(m68k.Z, !battle);
    EXPECT_TRUE(D0 == 0 || D0 == 1);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), battle ? 0x14 : 0x00);
    wr16(GameMode_RoutineIndex, 0);
    return battle;
  }
};

TEST_F(Encounters, TheFirstNineEligibleStepsNeverRoll) {
  upkeep::rng_default = 0;  // every roll a battle
  for (int n = 1; n <= 9; n++) {
    EXPECT_FALSE(roll()) << "step " << n;
    EXPECT_EQ(rd8(Field_EncounterCounter), 10 - n);
  }
  EXPECT_EQ(upkeep::rng_calls, 0);
  EXPECT_TRUE(roll());
  EXPECT_EQ(rd8(Field_EncounterCounter), 1);
  EXPECT_EQ(rd8(Field_BattleRequest), 0xFF) << "the set-up picks the formation";
  // From then on every eligible step rolls.
  upkeep::rng_default = 1;
  EXPECT_FALSE(roll());
  EXPECT_FALSE(roll());
  EXPECT_EQ(upkeep::rng_calls, 3);
  EXPECT_EQ(rd8(Field_EncounterCounter), 1);
  // Standing still never rolls.
  EXPECT_FALSE(roll(false));
  EXPECT_EQ(upkeep::rng_calls, 3);
}

TEST_F(Encounters, TheChanceOnFootAndInAVehicle) {
  struct Case {
    u16 vehicle;
    u8 byte;
    bool battle;
  };
  const std::vector<Case> cases = {
      {0, 0x00, true},  {0, 0x20, true},  {0, 0xE0, true},  {0, 0x01, false},
      {0, 0x10, false}, {2, 0x00, true},  {2, 0x80, true},  {2, 0x20, false},
      {2, 0x40, false}, {3, 0x01, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    wr16(Vehicle_Mode, c.vehicle);
    wr8(Field_EncounterCounter, 1);
    upkeep::rng_default = c.byte;
    EXPECT_EQ(roll(), c.battle);
  }
}

TEST_F(Encounters, StepsThatCannotRollLeaveTheirFlagAndTheCount) {
  upkeep::rng_default = 0;
  struct Case {
    const char* what;
    void (*set)();
    bool flag_kept;  // the step flag survives (the tests before it failed)
  };
  const std::vector<Case> cases = {
      {"encounters off", [] { wr8(Field_EncounterEnable, 0); }, true},
      {"on tile type 1", [] { wr8(Field_CollisionBytes, 1); }, true},
      {"on tile type 2", [] { wr8(Field_CollisionBytes, 2); }, true},
      {"type 1 to the west", [] { wr8(Field_AroundTypes + Around_West + 2, 1); }, true},
      {"type 1 to the south-west", [] { wr8(Field_AroundTypes + Around_SouthWest + 2, 1); },
       true},
      {"the leader mid-step", [] { wr16(slot(0) + FieldObj_StepX, 0x80); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 i = 0; i < 16; i++) wr8(Field_CollisionBytes + i, 0);
    wr8(Field_EncounterEnable, 1);
    wr16(slot(0) + FieldObj_StepX, 0);
    wr8(Field_EncounterCounter, 1);
    c.set();
    EXPECT_FALSE(roll());
    EXPECT_EQ(rd8(Field_StepFlags) & 1, c.flag_kept ? 1 : 0);
    EXPECT_EQ(rd8(Field_EncounterCounter), 1);
    EXPECT_EQ(upkeep::rng_calls, 0);
  }
  // The neighbour cells outside the eight, and type 2 around, do not count.
  for (u32 i = 0; i < 16; i++) wr8(Field_CollisionBytes + i, 0);
  wr16(slot(0) + FieldObj_StepX, 0);
  wr8(Field_AroundTypes + 0, 1);
  wr8(Field_AroundTypes + 1, 1);
  wr8(Field_AroundTypes + 10, 1);
  wr8(Field_AroundTypes + 11, 1);
  for (u32 i = 2; i < 10; i++) wr8(Field_AroundTypes + i, 2);
  wr8(Field_EncounterCounter, 1);
  EXPECT_TRUE(roll());
  EXPECT_EQ(rd8(Field_StepFlags) & 1, 0);
  EXPECT_EQ(A4, 0xFFFFC000u);
}

}  // namespace
