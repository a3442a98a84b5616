// Bank 2072's hidden controller: its first frame (hidden, counters primed,
// its state cleared whatever the slot held, the type-2280 companion from
// slot 7, nothing taken from the owner) and its step through the
// cartridge's word table, whose target must be a routine of the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using okit::Obj;

constexpr u32 kSlot = 20;
// The step routines the fake table names: inside the controller's own
// code, where no routine starts, within a word offset of the table.
constexpr u32 kStepAt = 0x031600;
constexpr u32 kNowhere = 0x03160A;

// Each step routine notes its number, the object and D0.w it came with.
struct Step {
  int n;
  u32 a4;
  u16 d0;
};
std::vector<Step> g_steps;
template <int N>
u32 step() {
  g_steps.push_back({N, A4, (u16)D0});
  return RTS();
}

class B2072HiddenController : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    types.routine(kStepAt + 0, &step<0>, "step 0")
        .routine(kStepAt + 2, &step<1>, "step 1")
        .routine(kStepAt + 4, &step<2>, "step 2")
        .routine(kStepAt + 6, &step<3>, "step 3")
        .routine(kStepAt + 8, &step<4>, "step 4");
    types.install();
    for (u32 i = 0; i < 5; i++) name_step(i, kStepAt + 2 * i);
    okit::clear_slots(0xAA);
    g_steps.clear();
  }
  void name_step(u32 i, u32 target) {
    cart.w(HiddenCtl_StepTbl + 2 * i, (u16)(target - HiddenCtl_StepTbl));
  }
  static void run() {
    A4 = battle_obj_slot(kSlot);
    kit::call_routine(F_0315CC);
    EXPECT_EQ(A4, battle_obj_slot(kSlot));
  }
  static u32 obj() { return battle_obj_slot(kSlot); }
  okit::Types types{cart};
};

// The first frame, in a slot an earlier object left with its state word
// at 6 and every other byte 0xAA: hidden, bit 2 of the flags cleared, the
// progress byte, the state and + 0x10 cleared, + 0x11 and + 0x1C at 0xFF;
// the companion in the first free slot from 7 with only its type, + 0x1C
// and + 0x10 written; place, tiles, link and owner as the creator left
// them; then step 0 in the same frame.
TEST_F(B2072HiddenController, TheFirstFrameStartsTheCompanionAndStepsState0) {
  Obj(kSlot).type(0x0830).flags(0x04).w(BattleObj_State, 0x0006);
  Obj(7).type(0x1234);
  Obj(8).type(0x1234);
  kit::RamSnapshot snap;
  run();
  EXPECT_EQ(Obj(kSlot).type(), 0x8830);
  EXPECT_EQ(Obj(kSlot).flags(), 0x02);
  EXPECT_EQ(rd8(obj() + BattleObj_Progress), 0);
  EXPECT_EQ(rd16(obj() + BattleObj_State), 0);
  EXPECT_EQ(rd8(obj() + BattleObj_ListFrame), 0);
  EXPECT_EQ(rd8(obj() + BattleObj_FrameTimer), 0xFF);
  EXPECT_EQ(rd8(obj() + 0x1C), 0xFF);
  for (u32 off : {BattleObj_X, BattleObj_Y, BattleObj_Vram}) {
    EXPECT_EQ(rd16(obj() + off), 0xAAAA) << off;
  }
  EXPECT_EQ(rd32(obj() + BattleObj_Link), 0xAAAAAAAAu);
  EXPECT_EQ(rd32(obj() + BattleObj_Owner), 0xAAAAAAAAu);
  const u32 child = battle_obj_slot(9);
  EXPECT_EQ(rd16(child + BattleObj_Type), ObjType_RepeatSound2280);
  EXPECT_EQ(rd8(child + RepeatSound_Interval), 4);
  EXPECT_EQ(rd8(child + RepeatSound_Id), 0xDD);
  for (u32 a : bkit::changed_outside_stack(snap)) {
    if (a >= child && a < child + BattleObj_Size) {
      const u32 off = a - child;
      EXPECT_TRUE(off <= 3 || off == RepeatSound_Interval || off == RepeatSound_Id) << off;
    }
  }
  for (u32 s : {10u, 11u}) {
    EXPECT_EQ(Obj(s).type(), 0) << s;
  }
  ASSERT_EQ(g_steps.size(), 1u);
  EXPECT_EQ(g_steps[0].n, 0);
  EXPECT_EQ(g_steps[0].a4, obj());
  EXPECT_EQ(g_steps[0].d0, (u16)(kStepAt - HiddenCtl_StepTbl));
}

// Later frames make no companion and step the routine the table names for
// the state word as it stands.
TEST_F(B2072HiddenController, EachFrameStepsTheRoutineTheTableNames) {
  Obj(kSlot).type(0x0830);
  run();
  for (u16 state : {0, 2, 4, 6, 8}) {
    SCOPED_TRACE(state);
    g_steps.clear();
    Obj(kSlot).w(BattleObj_State, state);
    run();
    ASSERT_EQ(g_steps.size(), 1u);
    EXPECT_EQ(g_steps[0].n, state / 2);
  }
  EXPECT_EQ(Obj(8).type(), 0) << "one companion only";
  // The table is read at run time: another cartridge's entry is followed.
  name_step(1, kStepAt + 8);
  g_steps.clear();
  Obj(kSlot).w(BattleObj_State, 2);
  run();
  ASSERT_EQ(g_steps.size(), 1u);
  EXPECT_EQ(g_steps[0].n, 4);
}

// An entry that names no routine of the table stops through the fatal
// path naming the address it led to.
TEST_F(B2072HiddenController, AnEntryNamingNoRoutineStopsNamingItsAddress) {
  Obj(kSlot).type(0x0830);
  run();
  name_step(3, kNowhere);
  Obj(kSlot).w(BattleObj_State, 6);
  A4 = obj();
  const std::string report = okit::fatal_report([] { F_0315CC(); });
  EXPECT_NE(report.find("03160A"), std::string::npos) << report;
}

}  // namespace
