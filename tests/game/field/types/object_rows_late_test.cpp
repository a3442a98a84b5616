// Entries 128-155 and 215-221 of the field object type table: each is a
// routine at its own address that sets itself up once, and a row per kind
// of entry writes exactly its init block (flags aside: the bits of +02 it
// sets and clears) and runs its chain of workers on and off screen (the
// workers are spies that note each call).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/types/object_spies.h"
#include "tests/game/field/types/type_rows_kit.h"
#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using os::trace;
using tr::fill_slot;
using tr::kTarget;
using tr::Row;

class LateRows : public wk::WalkTest {
 protected:
  void SetUp() override {
    wk::WalkTest::SetUp();
    trace.clear();
    os::visible = true;
  }
};

std::vector<u32> late_entries() {
  std::vector<u32> v;
  for (u32 n = 128; n <= 155; n++) v.push_back(n);
  for (u32 n = 215; n <= 221; n++) v.push_back(n);
  return v;
}

TEST_F(LateRows, EveryEntryIsARoutineThatSetsItselfUpOnce) {
  for (u32 n : late_entries()) {
    SCOPED_TRACE("entry " + std::to_string(n));
    ASSERT_NE(m68k_lookup(os::entry_addr(n)), nullptr);
    const u32 s = fresh(30, (u16)(4 * n));
    const u32 sp = A7;
    const std::string fatal = tr::run_catching_fatal(n, s, 2);
    EXPECT_EQ(fatal, "");
    if (!fatal.empty()) {
      A7 = sp;
      continue;
    }
    EXPECT_EQ(A7, sp) << "the stack is balanced";
    EXPECT_EQ(A4, s) << "A4 is kept";
    EXPECT_EQ(rd16(s + FieldObj_Type), 0x8000u | (4 * n)) << "set up, the same type";
  }
}

std::vector<Row> rows() {
  const std::vector<std::string> prop = {"UpdatePosition", "CalcSpritePos", "Animate2 jump"};
  const std::vector<std::string> actor = {"GetInput", "Move", "UpdateStepDuration",
                                          "UpdatePosition", "CalcSpritePos"};
  auto with = [](std::vector<std::string> v, const std::string& last) {
    v.push_back(last);
    return v;
  };
  return {
      {"128: in front, high priority, not solid", 128, 40,
       {{0x08, 4, 0x04DE80}, {0x0C, 4, 0x04F65E}, {0x13, 1, 0x40}, {0x11, 1, 0x00},
        {0x06, 2, 0x0000}, {0x05, 1, 0x01}},
       0x10, 0x08, prop, {}},
      {"137: tile base from the frame, animated by a call", 137, 41,
       {{0x08, 4, 0x04DF1C}, {0x0C, 4, 0x04F844}, {0x13, 1, 0x20}, {0x11, 1, 0x05},
        {0x10, 1, 0x00}, {0x05, 1, 0x00}, {0x16, 2, 0x0000}},
       0x08, 0, {"UpdatePosition", "CalcSpritePos", "Animate2"}, {}},
      {"138: random walker, animated everywhere by a jump", 138, 42,
       {{0x08, 4, 0x04C318}, {0x0C, 4, 0x04CDBC}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x1010}, {0x3E, 2, 0x0808}},
       0x08, 0,
       {"OnScreenTest", "pick 49B5E", "NPCMove 55 0", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2 jump"},
       {"OnScreenTest", "CalcSpritePos", "Animate2 jump"}},
      {"140: moved on screen, solid", 140, 43,
       {{0x08, 4, 0x04C328}, {0x0C, 4, 0x04CE0C}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x1010}, {0x3E, 2, 0x0808}},
       0x08, 0, {"OnScreenTest", "UpdatePosition", "CalcSpritePos", "Animate2 jump"},
       {"OnScreenTest", "CalcSpritePos", "Animate2 jump"}},
      {"142: as 140, not solid", 142, 44,
       {{0x08, 4, 0x04C330}, {0x0C, 4, 0x04CE4E}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x1010}, {0x3E, 2, 0x0808}},
       0, 0x08, {"OnScreenTest", "UpdatePosition", "CalcSpritePos", "Animate2 jump"},
       {"OnScreenTest", "CalcSpritePos", "Animate2 jump"}},
      {"147: picker index 4, animated on screen", 147, 45,
       {{0x08, 4, 0x04A504}, {0x0C, 4, 0x04A818}, {0x13, 1, 0x40}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x0404}, {0x3E, 2, 0x0402}},
       0x08, 0,
       {"OnScreenTest", "pick 49E9E", "NPCMove 55 0", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos"}},
      {"149: character 9 walked to its target", 149, 46,
       {{0x08, 4, 0x047ED4}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x11, 1, 0x00},
        {0x28, 4, 0}, {0x20, 4, 0}, {0x24, 4, 0}, {0x18, 4, 0x295100}, kTarget[0], kTarget[1],
        {0x06, 2, 0}},
       0x48, 0, with(actor, "Animate jump"), {}},
      {"150: the fixed-table mover, animated everywhere", 150, 47,
       {{0x08, 4, 0x04A504}, {0x0C, 4, 0x04A7D0}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x0100}, {0x3E, 2, 0x0000}, {0x1C, 2, 0}},
       0x08, 0,
       {"OnScreenTest", "pick 49B58", "FixedMove 55", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos", "Animate2"}},
      {"151: never animated", 151, 48,
       {{0x08, 4, 0x04C334}, {0x0C, 4, 0x04CE68}, {0x13, 1, 0x40}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x1C, 2, 1}},
       0, 0x08, {"UpdatePosition", "CalcSpritePos"}, {}},
      {"152: steps down, animated on screen", 152, 49,
       {{0x08, 4, 0x04A5D0}, {0x0C, 4, 0x04AA44}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0}, {0x3E, 2, 0}},
       0x08, 0,
       {"OnScreenTest", "pick 49B58", "NPCMove 55 0", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos"}},
      {"153: character 5, timer and animation kept", 153, 50,
       {{0x08, 4, 0x047E94}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x28, 4, 0}, {0x20, 4, 0},
        {0x24, 4, 0}, {0x18, 4, 0x292D00}, kTarget[0], kTarget[1]},
       0x48, 0, with(actor, "Animate jump"), {}},
      {"215: tile 0x03BA, not solid", 215, 51,
       {{0x08, 4, 0x04C3B4}, {0x0C, 4, 0x04D04C}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x06, 2, 0}, {0x1C, 2, 0}, {0x16, 2, 0x03BA}},
       0, 0x08, prop, {}},
      {"216", 216, 57,
       {{0x08, 4, 0x04C3B8}, {0x0C, 4, 0x04D04C}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x06, 2, 0}, {0x1C, 2, 0}, {0x16, 2, 0x03BA}},
       0, 0x08, prop, {}},
      {"217", 217, 52,
       {{0x08, 4, 0x04C3BC}, {0x0C, 4, 0x04D04C}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x06, 2, 0}, {0x1C, 2, 0}, {0x16, 2, 0x03BA}},
       0, 0x08, prop, {}},
      {"218: in front, not solid, no camera", 218, 53,
       {{0x08, 4, 0x04C26C}, {0x0C, 4, 0x04CA36}, {0x13, 1, 0x40}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x05, 1, 1}, kTarget[0], kTarget[1]},
       0, 0x08, with(actor, "Animate2"), {}},
      {"219: +02 as loaded", 219, 54,
       {{0x08, 4, 0x050286}, {0x0C, 4, 0x051390}, {0x11, 1, 0}, {0x06, 2, 0}, {0x13, 1, 0x60}},
       0, 0, prop, {}},
      {"220: animation 4", 220, 55,
       {{0x08, 4, 0x050286}, {0x0C, 4, 0x051398}, {0x11, 1, 0}, {0x06, 2, 4}, {0x13, 1, 0x60}},
       0, 0, prop, {}},
      {"221", 221, 56,
       {{0x08, 4, 0x0502A2}, {0x0C, 4, 0x0513A0}, {0x11, 1, 0}, {0x06, 2, 0}, {0x13, 1, 0x40}},
       0, 0, prop, {}},
  };
}

TEST_F(LateRows, RowsSetUpTheirSlotsAndRunTheirChainsOnTheFirstRun) {
  tr::check_rows(rows());
}

TEST_F(LateRows, TheAcceleratingPropKeepsTheVelocityItsLoaderGave) {
  os::install_spies();
  const u32 s = slot(40);
  fill_slot(s, 0x0210, 0x00);
  wr32(s + FieldObj_VelX, 0x00010000);
  for (int r = 0; r < 3; r++) {
    A4 = s;
    kit::call_routine(F_04AC7C, os::kReturn);
  }
  EXPECT_EQ(rd32(s + FieldObj_VelX), 0x00010240u);
  EXPECT_EQ(trace, (std::vector<std::string>{"UpdatePosition", "CalcSpritePos", "Animate2 jump",
                                             "UpdatePosition", "CalcSpritePos", "Animate2 jump",
                                             "UpdatePosition", "CalcSpritePos", "Animate2 jump"}));
}

}  // namespace
