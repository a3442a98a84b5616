// The object types 156-214 as their rows give them: every entry answers
// at its own address and sets itself up once with the stack balanced, and
// a handful of rows per shape write their init blocks (and nothing the
// block leaves alone) and run their worker chains, calls and jumps told
// apart, with the object on and off screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/types/object_spies.h"
#include "tests/game/field/types/scene_types_kit.h"
#include "tests/game/field/types/type_rows_kit.h"

namespace {

using ft::slot;
using os::entry_addr;
using os::install_spies;
using os::kReturn;
using os::trace;
using os::visible;
using tr::fill_slot;
using tr::kTarget;
using tr::Row;

class LateTypeChains : public st::SceneTypes {
 protected:
  void SetUp() override {
    st::SceneTypes::SetUp();
    trace.clear();
    visible = true;
  }
};

TEST_F(LateTypeChains, EveryEntryFrom156To214IsARoutineThatSetsItselfUpOnce) {
  for (u32 n = 156; n <= 214; n++) {
    SCOPED_TRACE("entry " + std::to_string(n));
    ASSERT_NE(m68k_lookup(entry_addr(n)), nullptr);
    const u32 s = fresh(30, (u16)(4 * n));
    wr16(s + FieldObj_Work, 5);  // the lifetimes that creators set
    const u32 sp = A7;
    const std::string fatal = tr::run_catching_fatal(n, s);
    EXPECT_EQ(fatal, "");
    if (!fatal.empty()) {
      A7 = sp;
      continue;
    }
    EXPECT_EQ(A7, sp) << "the stack is balanced";
    EXPECT_EQ(A4, s) << "A4 is kept";
    EXPECT_EQ(rd16(s + FieldObj_Type), 0x8000u | (4 * n)) << "set up, the same type";
  }
  EXPECT_NE(m68k_lookup(0x04C000), nullptr) << "the sword scene object";
  EXPECT_NE(m68k_lookup(0x050246), nullptr) << "the palette flash";
}

const std::vector<std::string> kWalk = {"GetInput", "Move", "UpdateStepDuration",
                                        "UpdatePosition", "CalcSpritePos"};
std::vector<std::string> walk_then(const std::string& last) {
  std::vector<std::string> v = kWalk;
  v.push_back(last);
  return v;
}
const std::vector<std::string> kPropJump = {"UpdatePosition", "CalcSpritePos", "Animate2 jump"};

std::vector<Row> rows() {
  return {
      {"156, a solid prop", 156, 33,
       {{0x08, 4, 0x0502DA}, {0x0C, 4, 0x0506EC}, {0x11, 1, 0x00}, {0x06, 2, 0}, {0x13, 1, 0x60}},
       0x08, 0, kPropJump, {}},
      {"159, the looks of 158 in animation 4", 159, 33,
       {{0x08, 4, 0x0502EE}, {0x0C, 4, 0x050722}, {0x11, 1, 0x18}, {0x06, 2, 4}, {0x13, 1, 0x60}},
       0x08, 0, kPropJump, {}},
      {"177, palette line 0, not solid", 177, 33,
       {{0x08, 4, 0x0502B2}, {0x0C, 4, 0x0512D8}, {0x11, 1, 0x00}, {0x06, 2, 0}, {0x13, 1, 0x00}},
       0, 0x08, kPropJump, {}},
      {"160, hidden and still on its first run", 160, 33,
       {{0x08, 4, 0x0502F6}, {0x0C, 4, 0x05091E}, {0x10, 1, 0}, {0x11, 1, 6}, {0x06, 2, 0},
        {0x13, 1, 0x60}, {0x1C, 2, 0x001F}},
       0x02, 0x08, {}, {}},
      {"168, its own VRAM tiles", 168, 33,
       {{0x08, 4, 0x05030A}, {0x0C, 4, 0x050B24}, {0x11, 1, 0x05}, {0x06, 2, 0}, {0x13, 1, 0x60},
        {0x16, 2, 0x0260}},
       0, 0, kPropJump, {}},
      {"169: no mapping, no animation number, in front", 169, 33,
       {{0x08, 4, 0x05030A}, {0x11, 1, 0x05}, {0x13, 1, 0x60}, {0x16, 2, 0x0260}, {0x05, 1, 1}},
       0, 0, kPropJump, {}},
      {"171: its lifetime counted once", 171, 33,
       {{0x08, 4, 0x05031E}, {0x0C, 4, 0x050C14}, {0x11, 1, 0x01}, {0x13, 1, 0x60},
        {0x16, 2, 0x02A9}, {0x1C, 2, 0x0017}, {0x05, 1, 1}},
       0, 0, kPropJump, {}},
      {"163: palette line 2, its lifetime counted once", 163, 33,
       {{0x08, 4, 0x0502F6}, {0x0C, 4, 0x050892}, {0x10, 1, 0}, {0x11, 1, 0x04}, {0x06, 2, 4},
        {0x13, 1, 0x40}, {0x1C, 2, 0x0060}},
       0, 0x08, kPropJump, {}},
      {"178, character 8, velocities cleared", 178, 33,
       {{0x08, 4, 0x047EC4}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x11, 1, 0}, {0x28, 4, 0},
        {0x20, 4, 0}, {0x24, 4, 0}, {0x18, 4, 0x294800}, kTarget[0], kTarget[1]},
       0x48, 0, walk_then("Animate jump"), {}},
      {"180, character 4, velocities kept", 180, 33,
       {{0x08, 4, 0x047E84}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x11, 1, 0}, {0x28, 4, 0},
        {0x18, 4, 0x292400}, kTarget[0], kTarget[1]},
       0x48, 0, walk_then("Animate jump"), {}},
      {"182, character 6, velocities cleared", 182, 33,
       {{0x08, 4, 0x047EA4}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x11, 1, 0}, {0x28, 4, 0},
        {0x20, 4, 0}, {0x24, 4, 0}, {0x18, 4, 0x293600}, kTarget[0], kTarget[1]},
       0x48, 0, walk_then("Animate jump"), {}},
      {"188, character 1", 188, 33,
       {{0x08, 4, 0x047E54}, {0x0C, 4, 0x0482A4}, {0x13, 1, 0x40}, {0x11, 1, 0}, {0x28, 4, 0},
        {0x18, 4, 0x290900}, kTarget[0], kTarget[1]},
       0x48, 0, walk_then("Animate jump"), {}},
      {"189, steps left on screen, animated everywhere", 189, 33,
       {{0x08, 4, 0x04C2A8}, {0x0C, 4, 0x04CBB4}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x3C, 2, 0x0200}, {0x3E, 2, 0x0000}},
       0x08, 0,
       {"OnScreenTest", "pick 49D2E", "NPCMove 55 0", "UpdateStepDuration", "UpdatePosition",
        "CalcSpritePos", "Animate2 jump"},
       {"OnScreenTest", "CalcSpritePos", "Animate2 jump"}},
      {"191, walked, Animate2 called", 191, 33,
       {{0x08, 4, 0x04A514}, {0x0C, 4, 0x04A830}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        kTarget[0], kTarget[1]},
       0x08, 0, walk_then("Animate2"), {}},
      {"192, a prop of palette line 0", 192, 33,
       {{0x08, 4, 0x0502CE}, {0x0C, 4, 0x0512F2}, {0x13, 1, 0x00}, {0x11, 1, 0}, {0x06, 2, 0}},
       0, 0x08, kPropJump, {}},
      {"193, moved on screen, animated everywhere", 193, 33,
       {{0x08, 4, 0x04C338}, {0x0C, 4, 0x04CE8A}, {0x13, 1, 0x20}, {0x11, 1, 4}, {0x28, 4, 0}},
       0, 0x08, {"OnScreenTest", "UpdatePosition", "CalcSpritePos", "Animate2 jump"},
       {"OnScreenTest", "CalcSpritePos", "Animate2 jump"}},
      {"196, as 193 but solid", 196, 33,
       {{0x08, 4, 0x04C344}, {0x0C, 4, 0x04CEA0}, {0x13, 1, 0x40}, {0x11, 1, 4}, {0x28, 4, 0}},
       0x08, 0, {"OnScreenTest", "UpdatePosition", "CalcSpritePos", "Animate2 jump"},
       {"OnScreenTest", "CalcSpritePos", "Animate2 jump"}},
      {"197, animated only on screen", 197, 33,
       {{0x08, 4, 0x04C348}, {0x0C, 4, 0x04CEA8}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0}},
       0, 0x08, {"OnScreenTest", "UpdatePosition", "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos"}},
      {"202, as 197 but solid", 202, 33,
       {{0x08, 4, 0x04C388}, {0x0C, 4, 0x04CEF4}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0}},
       0x08, 0, {"OnScreenTest", "UpdatePosition", "CalcSpritePos", "Animate2"},
       {"OnScreenTest", "CalcSpritePos"}},
      {"203, walked but never drawn", 203, 33,
       {{0x08, 4, 0x04C38C}, {0x0C, 4, 0x04CF02}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x05, 1, 1}, kTarget[0], kTarget[1]},
       0x02, 0x08, walk_then("Animate2"), {}},
      {"206, one-shot prop: no timer written", 206, 33,
       {{0x08, 4, 0x0502C2}, {0x0C, 4, 0x05132A}, {0x13, 1, 0x00}}, 0, 0x08, kPropJump, {}},
      {"207", 207, 33,
       {{0x08, 4, 0x050362}, {0x0C, 4, 0x05134A}, {0x13, 1, 0x60}, {0x11, 1, 7}, {0x06, 2, 0}},
       0, 0x08, kPropJump, {}},
      {"209, walked, +1C cleared", 209, 33,
       {{0x08, 4, 0x04C3A0}, {0x0C, 4, 0x04D01C}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0},
        {0x06, 2, 0}, {0x1C, 2, 0}, {0x16, 2, 0x03BA}, kTarget[0], kTarget[1]},
       0, 0x08, walk_then("Animate2"), {}},
      {"210: only the whole-pixel velocity words", 210, 33,
       {{0x08, 4, 0x04C3C0}, {0x0C, 4, 0x04D034}, {0x13, 1, 0x60}, {0x11, 1, 4},
        {0x16, 2, 0x03BA}, {0x20, 2, 0xFFFE}, {0x24, 2, 0xFFFF}},
       0, 0x08, kPropJump, {}},
      {"211: animation 4 and dialogue 0x39 on the first run", 211, 33,
       {{0x08, 4, 0x04C3C4}, {0x0C, 4, 0x04D110}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x06, 2, 4},
        {0x14, 1, 0x39}, {0x16, 2, 0x0372}, {0x1C, 2, 1}},
       0x08, 0, kPropJump, {}},
      {"212: a mapping and no animation", 212, 33,
       {{0x0C, 4, 0x04AA5C}, {0x13, 1, 0x60}, {0x11, 1, 4}, {0x28, 4, 0}, {0x3C, 4, 0}},
       0x08, 0, {"UpdatePosition", "CalcSpritePos"}, {}},
  };
}

TEST_F(LateTypeChains, RowsSetUpTheirSlotsAndRunTheirChainsOnTheFirstRun) {
  tr::check_rows(rows());
}

// Entry 165 turns bit 1 of +02 over on every run, its first included: the
// flags the loader gave, bit 3 cleared and bit 1 turned over.
TEST_F(LateTypeChains, TheFlickeringPropTurnsItsHiddenBitOverFromItsFirstRun) {
  install_spies();
  const Row r = {"165", 165, 33,
                 {{0x08, 4, 0x0502F6}, {0x0C, 4, 0x050966}, {0x10, 1, 0}, {0x11, 1, 0x06},
                  {0x06, 2, 8}, {0x13, 1, 0x60}},
                 0, 0x08, kPropJump, {}};
  for (u8 fill : {0x00, 0xFF}) {
    SCOPED_TRACE(fill);
    const u32 s = slot(r.slot);
    fill_slot(s, (u16)(4 * r.entry), fill);  // home X 0x0000 or 0xFFFF, not its X
    trace.clear();
    A4 = s;
    kit::call_routine(m68k_lookup(entry_addr(r.entry)), kReturn);
    std::vector<u8> want = tr::expected(r, fill, false);
    want[2] ^= 0x02;
    EXPECT_EQ(trace, r.on);
    EXPECT_EQ(tr::image(s), want);
  }
}

// The controlled actors that set the step-table selector around their own
// move leave it at 1 for the objects after them; the others never touch it.
TEST_F(LateTypeChains, TheSpeedSelectorIsSetOnlyAroundTheirOwnMove) {
  install_spies();
  m68k_set_double(0x04774E, [] {  // FieldObj_Move notes the selector
    trace.push_back("Move at " + std::to_string(rd8(Field_MoveSpeed)));
    return RTS();
  });
  struct Case {
    u32 entry;
    std::string during;
    u8 after;
  } cases[] = {{190, "Move at 2", 1}, {204, "Move at 0", 1}, {191, "Move at 3", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const u32 s = slot(33);
    fill_slot(s, (u16)(4 * c.entry), 0);
    wr8(Field_MoveSpeed, 3);
    trace.clear();
    A4 = s;
    kit::call_routine(m68k_lookup(entry_addr(c.entry)), kReturn);
    EXPECT_EQ(trace.at(1), c.during);
    EXPECT_EQ(trace.back(), "Animate2") << "called, then the selector";
    EXPECT_EQ(rd8(Field_MoveSpeed), c.after);
  }
}

}  // namespace
