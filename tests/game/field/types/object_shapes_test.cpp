// The field object types as their shapes make them: every entry of the
// type table answers at its own address, a handful of rows per shape set
// up their slots and run their worker chains as the type tables give them
// (the workers are spies that note each call), the init block runs once,
// the camera follows only the leader's slot in the runner's form, a party
// walker holds on its own character's status in any slot, and a walker
// that leaves the screen mid-step waits and then finishes its step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/types/object_spies.h"
#include "tests/game/field/types/type_rows_kit.h"
#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using os::entry_addr;
using os::install_spies;
using os::kReturn;
using os::run_entry;
using os::trace;
using os::visible;
using tr::fill_slot;
using tr::image;
using tr::kTarget;
using tr::Row;
using wk::px;

class ObjectShapes : public wk::WalkTest {
 protected:
  void SetUp() override {
    // Entry 49's pattern: always index 4 (right in the walk kit).
    cart.b(0x049E90, {4, 4, 4, 4, 4, 4, 0xFF});
    wk::WalkTest::SetUp();
    trace.clear();
    visible = true;
  }
};

// ---- every entry ----------------------------------------------------------------------------
TEST_F(ObjectShapes, EveryEntryOfTheFirstHalfIsARoutineThatSetsItselfUpOnce) {
  for (u32 n = 0; n < 128; n++) {
    SCOPED_TRACE("entry " + std::to_string(n));
    const u32 s = fresh(30, (u16)(4 * n));
    wr16(s + FieldObj_Work, 5);  // the lifetimes that others set
    const u32 sp = A7;
    const std::string fatal = tr::run_catching_fatal(n, s);
    EXPECT_EQ(fatal, "");
    if (!fatal.empty()) {
      A7 = sp;
      continue;
    }
    EXPECT_EQ(A7, sp) << "the stack is balanced";
    EXPECT_EQ(A4, s) << "A4 is kept";
    EXPECT_EQ(rd16(s + FieldObj_Type), n == 0 ? 0u : 0x8000u | (4 * n)) << "set up, the same type";
  }
}

// ---- the rows -------------------------------------------------------------------------------
std::vector<std::string> cams() {
  return {"CameraXPos_FG", "CameraYPos_FG", "CameraXPos_BG", "CameraYPos_BG"};
}
std::vector<std::string> cat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<Row> rows() {
  const std::vector<std::string> walker_front = {"GetInput", "Move", "UpdateStepDuration"};
  const std::vector<std::string> walker_back = {"UpdatePosition", "CalcSpritePos"};
  return {
      {"party walker, character 0, the leader", 1, 0,
       {{0x08, 4, 0x047E44}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x11, 1, 0x00}, {0x28, 4, 0},
        {0x20, 4, 0}, {0x24, 4, 0}, {0x18, 4, 0x290000}, kTarget[0], kTarget[1]},
       0x40, 0,
       cat({walker_front, cams(), walker_back, {"UpdateStatus FFFFF500", "Animate jump"}}), {}},
      {"party walker, character 7, slot 3, timer kept", 8, 3,
       {{0x08, 4, 0x047EB4}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x28, 4, 0}, {0x20, 4, 0},
        {0x24, 4, 0}, {0x18, 4, 0x293F00}, kTarget[0], kTarget[1]},
       0x40, 0, cat({walker_front, walker_back, {"UpdateStatus FFFFF880", "Animate jump"}}), {}},
      {"party walker, character 4, through its body: timer kept", 5, 2,
       {{0x08, 4, 0x047E84}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x28, 4, 0}, {0x20, 4, 0},
        {0x24, 4, 0}, {0x18, 4, 0x292400}, kTarget[0], kTarget[1]},
       0x40, 0, cat({walker_front, walker_back, {"UpdateStatus FFFFF700", "Animate jump"}}), {}},
      {"party walker, character 5, through its body: timer kept", 6, 1,
       {{0x08, 4, 0x047E94}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x28, 4, 0}, {0x20, 4, 0},
        {0x24, 4, 0}, {0x18, 4, 0x292D00}, kTarget[0], kTarget[1]},
       0x40, 0, cat({walker_front, walker_back, {"UpdateStatus FFFFF780", "Animate jump"}}), {}},
      {"party walker, character 1, through its body: timer cleared", 2, 4,
       {{0x08, 4, 0x047E54}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x11, 1, 0x00}, {0x28, 4, 0},
        {0x20, 4, 0}, {0x24, 4, 0}, {0x18, 4, 0x290900}, kTarget[0], kTarget[1]},
       0x40, 0, cat({walker_front, walker_back, {"UpdateStatus FFFFF580", "Animate jump"}}), {}},
      {"party walker, character 10, slot 40", 11, 40,
       {{0x08, 4, 0x047EE4}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x28, 4, 0}, {0x20, 4, 0},
        {0x24, 4, 0}, {0x18, 4, 0x295A00}, kTarget[0], kTarget[1]},
       0x40, 0, cat({walker_front, walker_back, {"UpdateStatus FFFFFA00", "Animate jump"}}), {}},
      {"vehicle 44", 44, 12,
       {{0x08, 4, 0x047EF4}, {0x0C, 4, 0x048304}, {0x13, 1, 0x60}, {0x03, 3, 0}, {0x28, 4, 0},
        {0x18, 4, 0xFFFF0000}, {0x16, 2, 0x0534}, kTarget[0], kTarget[1]},
       0x40, 0xBF,
       cat({{"GetInput", "VehicleMove", "UpdateStepDuration"}, cams(), walker_back,
            {"Animate jump"}}),
       {}},
      {"vehicle 46", 46, 0,
       {{0x08, 4, 0x047F14}, {0x0C, 4, 0x04835C}, {0x13, 1, 0x60}, {0x03, 3, 0}, {0x28, 4, 0},
        {0x18, 4, 0xFFFF0000}, {0x16, 2, 0x0534}, kTarget[0], kTarget[1]},
       0x40, 0xBF,
       cat({{"GetInput", "VehicleMove", "UpdateStepDuration"}, cams(), walker_back,
            {"Animate jump"}}),
       {}},
      {"NPC walker 15, the model", 15, 20,
       {{0x08, 4, 0x04A504}, {0x0C, 4, 0x04A7D0}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x0404}, {0x3E, 2, 0x0202}},
       0x08, 0,
       {"OnScreenTest", "pick 49B5E", "NPCMove 55 0", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos"}},
      {"NPC walker 18: pattern, step table 1, +1C", 18, 20,
       {{0x08, 4, 0x04A504}, {0x0C, 4, 0x04A7D0}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x0202}, {0x3E, 2, 0x0002}, {0x1C, 2, 0}},
       0x08, 0,
       {"OnScreenTest", "pick 49BDA", "NPCMove 55 1", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos"}},
      {"NPC walker 21: a 16 by 16 box from its middle", 21, 20,
       {{0x08, 4, 0x04A504}, {0x0C, 4, 0x04A7D0}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x1010}, {0x3E, 2, 0x0808}},
       0x08, 0,
       {"OnScreenTest", "pick 49CEA", "NPCMove 55 0", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos"}},
      {"NPC walker 61: own art, Animate", 61, 21,
       {{0x08, 4, 0x04A504}, {0x0C, 4, 0x04A7D0}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x1000}, {0x3E, 2, 0x0800}, {0x18, 4, 0xFFFF0000}},
       0x48, 0,
       {"OnScreenTest", "pick 49B58", "NPCMove 55 1", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate"},
       {"OnScreenTest", "CalcSpritePos"}},
      {"NPC walker 69: the fixed-table mover, animated everywhere", 69, 22,
       {{0x08, 4, 0x04A568}, {0x0C, 4, 0x04A964}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x0100}, {0x3E, 2, 0x0000}, {0x1C, 2, 0}},
       0x08, 0,
       {"OnScreenTest", "pick 49EA4", "FixedMove 55", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos", "Animate2"}},
      {"NPC walker 91: flags as loaded, a jump into Animate2", 91, 23,
       {{0x08, 4, 0x04C2B8}, {0x0C, 4, 0x04CBFC}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x1010}, {0x3E, 2, 0x0808}},
       0, 0,
       {"OnScreenTest", "pick 49DCA", "NPCMove 55 0", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2 jump"},
       {"OnScreenTest", "CalcSpritePos", "Animate2 jump"}},
      {"NPC walker 109: no wander box", 109, 24,
       {{0x08, 4, 0x04A5B8}, {0x0C, 4, 0x04A9F4}, {0x13, 1, 0x40}, {0x11, 1, 4}, {0x28, 4, 0}},
       0x08, 0,
       {"OnScreenTest", "pick 49B58", "NPCMove 55 0", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos", "Animate2"}},
      {"controlled actor 102", 102, 25,
       {{0x08, 4, 0x04A504}, {0x0C, 4, 0x04A7D0}, {0x11, 1, 4}, {0x28, 4, 0}, kTarget[0],
        kTarget[1]},
       0x48, 0, cat({walker_front, walker_back, {"Animate"}}), {}},
      {"controlled actor 124, character 7", 124, 0,
       {{0x08, 4, 0x047EB4}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x28, 4, 0}, {0x20, 4, 0},
        {0x24, 4, 0}, {0x18, 4, 0x293F00}, kTarget[0], kTarget[1]},
       0x48, 0, cat({walker_front, walker_back, {"Animate jump"}}), {}},
      {"prop 35: animation 0, on screen only", 35, 26,
       {{0x08, 4, 0x04A544}, {0x0C, 4, 0x04A7D0}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 4, 0}, {0x06, 2, 0}},
       0x08, 0, {"OnScreenTest", "UpdatePosition", "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos"}},
      {"prop 41: never moves, animates on screen", 41, 27,
       {{0x08, 4, 0x04C288}, {0x0C, 4, 0x04CAC4}, {0x13, 1, 0x20}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x05, 1, 0}},
       0, 0x08, {"CalcSpritePos", "OnScreenTest", "Animate2 jump"},
       {"CalcSpritePos", "OnScreenTest"}},
      {"prop 52: one fixed frame", 52, 28,
       {{0x0C, 4, 0x04A908}, {0x11, 1, 4}, {0x13, 1, 0x60}, {0x28, 4, 0}, {0x3C, 4, 0}},
       0x08, 0, {"UpdatePosition", "CalcSpritePos"}, {}},
      {"prop 66, the model", 66, 29,
       {{0x08, 4, 0x04A558}, {0x0C, 4, 0x04A948}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 4, 0}, {0x06, 2, 0}},
       0x08, 0, {"UpdatePosition", "CalcSpritePos", "Animate2"}, {}},
      {"prop 105 at its own place", 105, 31,
       {{0x08, 4, 0x04DE4C}, {0x0C, 4, 0x04E842}, {0x13, 1, 0x40}, {0x10, 1, 0}, {0x16, 2, 0x04A5},
        {0x06, 2, 0}, {0x30, 2, 0x01F0}, {0x34, 2, 0x01E0}, {0x1C, 2, 0x00CD}},
       0, 0x08, {"UpdatePosition", "CalcSpritePos", "Animate2 jump"}, {}},
      {"prop 117: moves on screen", 117, 32,
       {{0x08, 4, 0x051442}, {0x0C, 4, 0x051472}, {0x13, 1, 0x40}, {0x11, 1, 1}},
       0x08, 0, {"OnScreenTest", "UpdatePosition", "CalcSpritePos", "Animate2 jump"},
       {"OnScreenTest", "CalcSpritePos", "Animate2 jump"}},
  };
}

TEST_F(ObjectShapes, RowsSetUpTheirSlotsAndRunTheirChainsOnTheFirstRun) {
  tr::check_rows(rows());
}

TEST_F(ObjectShapes, ATypeStoredAlreadySetUpSkipsTheInitBlock) {
  install_spies();
  for (const Row& r : rows()) {
    SCOPED_TRACE(r.what);
    const u32 s = slot(r.slot);
    fill_slot(s, (u16)(0x8000 | 4 * r.entry), 0xFF);
    std::vector<u8> want = image(s);
    trace.clear();
    A4 = s;
    kit::call_routine(m68k_lookup(entry_addr(r.entry)), kReturn);
    EXPECT_EQ(trace, r.on);
    for (const std::string& step : r.on)
      if (step == "OnScreenTest") want[0x12] = 0;
    if (r.entry == 35 || r.entry == 66) want[6] = want[7] = 0;  // their chains face animation 0
    EXPECT_EQ(image(s), want);
  }
}

TEST_F(ObjectShapes, AnInitialisedFreeSlotRunsEntryZeroAndStaysInUse) {
  install_spies();
  const u32 s = slot(3);
  fill_slot(s, 0x8000, 0x5A);
  const std::vector<u8> before = image(s);
  fill_slot(slot(4), 0x0108, 0x00);  // entry 66 after it still runs
  kit::call_routine(F_044D36);   // Field_RunObjects
  EXPECT_EQ(image(s), before);
  EXPECT_EQ(rd16(slot(4) + FieldObj_Type), 0x8108u);
  EXPECT_EQ(trace, (std::vector<std::string>{"UpdatePosition", "CalcSpritePos", "Animate2"}));
}

// ---- the step figures -----------------------------------------------------------------------
TEST_F(ObjectShapes, TheStepFiguresAskForRecord0OrWhileAnEventRunsForWhatTheyWereGiven) {
  install_spies();
  struct Case {
    const char* what;
    u32 entry;
    bool event;
    std::vector<std::string> moves;  // first run, second run
  } cases[] = {
      {"character 2", 59, false, {"NPCMove 0 1", "NPCMove 0 1"}},
      {"character 2 in an event", 59, true, {"NPCMove 0 1", "NPCMove 0 1"}},
      {"character 4", 60, false, {"NPCMove 0 1", "NPCMove 0 1"}},
      // The first run's init block leaves D0 at 0; after it the runner's
      // type offset stands as the record.
      {"character 4 in an event", 60, true, {"NPCMove 0 1", "NPCMove F0 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(GameMode_RoutineIndex, c.event ? kFieldRoutine_Event : 0);
    const u32 s = slot(14);
    fill_slot(s, (u16)(4 * c.entry), 0x00);
    std::vector<std::string> moves;
    for (int r = 0; r < 2; r++) {
      trace.clear();
      run_entry(c.entry, s);
      for (const std::string& t : trace)
        if (t.rfind("NPCMove", 0) == 0) moves.push_back(t);
      EXPECT_EQ(trace.back(), "Animate jump");
    }
    EXPECT_EQ(moves, c.moves);
  }
}

// ---- the camera -----------------------------------------------------------------------------
TEST_F(ObjectShapes, TheCameraFollowsOnlySlotZeroInTheRunnersForm) {
  install_spies();
  struct Case {
    const char* what;
    u32 entry;
    u32 a4;
    u8 walk_flags;
    bool follows;
  } cases[] = {
      {"party walker in slot 0", 1, 0xFFFFC000, 0x00, true},
      {"the other walk flags", 9, 0xFFFFC000, 0xFB, true},
      {"bit 2 of the walk flags", 1, 0xFFFFC000, 0x04, false},
      {"slot 0 as a 24-bit address", 10, 0x00FFC000, 0x00, false},
      {"another slot", 7, 0xFFFFC040, 0x00, false},
      {"the reduced walker in slot 0, whatever the flags", 103, 0xFFFFC000, 0x04, true},
      {"the reduced walker as a 24-bit address", 103, 0x00FFC000, 0x00, false},
      {"the reduced walker in another slot", 103, 0xFFFFC400, 0x00, false},
      {"a vehicle in another slot", 45, 0xFFFFC400, 0x04, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill_slot(c.a4, (u16)(4 * c.entry), 0x00);
    wr8(Field_PartyWalkFlags, c.walk_flags);
    trace.clear();
    A4 = c.a4;
    kit::call_routine(m68k_lookup(entry_addr(c.entry)), kReturn);
    EXPECT_EQ(A4, c.a4);
    int seen = 0;
    for (const std::string& t : trace) seen += t.rfind("Camera", 0) == 0;
    EXPECT_EQ(seen, c.follows ? 4 : 0);
  }
}

// ---- the status hold ------------------------------------------------------------------------
TEST_F(ObjectShapes, APartyWalkerHoldsOnItsOwnCharactersStatusInAnySlot) {
  struct Walker {
    u32 entry, id;
  } walkers[] = {{1, 0}, {7, 6}, {8, 7}, {9, 8}, {10, 9}, {11, 10}};
  for (const Walker& w : walkers) {
    for (u32 n : {0u, 4u, 63u}) {
      SCOPED_TRACE("entry " + std::to_string(w.entry) + " in slot " + std::to_string(n));
      for (bool own_down : {true, false}) {
        // Its own record paralysed and every other clear, or the reverse.
        for (u32 id = 0; id < 11; id++)
          wr8(CharStats + CharStats_Size * id + CharStat_Status,
              (id == w.id) == own_down ? 0x02 : 0x00);
        const u32 s = slot(n);
        fill_slot(s, (u16)(4 * w.entry), 0x00);
        wr8(s + FieldObj_FrameTimer, 0);
        A4 = s;
        kit::call_routine(m68k_lookup(entry_addr(w.entry)), kReturn);
        // Held: the timer 6 less the animation's call; else the standing
        // timer 1 less the animation's call.
        EXPECT_EQ(rd8(s + FieldObj_FrameTimer), own_down ? 5 : 0);
      }
    }
  }
}

// ---- off screen mid-step --------------------------------------------------------------------
TEST_F(ObjectShapes, AWalkerThatLeavesTheScreenMidStepWaitsThenFinishesTheStep) {
  // Entry 49: its pattern steps right, 16 pixels at 2 a frame.
  const u32 s = slot(20);
  fill_slot(s, 0x00C4, 0x00);
  wk::place(s, 4, 4);  // X 64
  std::vector<s16> x;
  auto run = [&](int times) {
    for (int i = 0; i < times; i++) {
      A4 = s;
      kit::call_routine(F_04AB30);
      x.push_back((s16)rd16(s + FieldObj_PosX));
    }
  };
  run(4);
  wr32(PlaneA_ScrollX, px(-400));  // its sprite leaves the screen
  run(6);
  EXPECT_EQ(rd16(s + FieldObj_StepX), 0x0600) << "the rest of the step waits";
  wr32(PlaneA_ScrollX, 0);
  run(6);
  EXPECT_EQ(x, (std::vector<s16>{66, 68, 70, 72, 74, 74, 74, 74, 74, 74, 74, 76, 78, 80, 82, 84}));
  EXPECT_EQ(rd8(s + FieldObj_WanderX), 2) << "the second step began";
}

}  // namespace
