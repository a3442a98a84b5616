// The ability-name window beside the acting party member: where it stands
// by the member's X, which name table the action kind picks, its opening
// (the step word and the input routine once open, also during a victory),
// its redraw and its closing.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/ability_name_window.h"
#include "tests/game/battle/results_kit.h"

namespace {

// A closing step of an ability use, which runs the window's closing as
// its own.
u32 closing_step() { return close_ability_name_window(0x00A100); }

class AbilityNameWindow : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    cart.text(Technique_Names, "VEP\xFENUV\xFE");
    cart.text(Skill_Names, "RES\xFETRAP\xFE");
    cart.text(Item_Names, "MATE\xFESTAR\xFE");
    cart.text(AbilityName_Names, "COMBO\xFETWIN\xFE");
    for (u32 r = 0; r < 21; r++)
      for (u32 c = 0; c < 40; c++)
        wr16(Battle_WindowSave + Battle_WindowSaveRow * r + 2 * c, (u16)(r << 8 | c));
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x7777);
    A4 = bkit::party_fighter(2, 1).x(0x118).addr();
    wr8(Battle_ActionCommand, Cmd_Technique);
    wr8(Battle_ActionId, 2);
  }
  // Calls of F_004A94 until the step word moves (at most 20); how many.
  static int open() {
    u16 step = rd16(A4 + Fighter_Step);
    for (int n = 1; n <= 20; n++) {
      kit::call_routine(F_004A94);
      if (rd16(A4 + Fighter_Step) != step) return n;
    }
    return -1;
  }
  // The name in the window: plane row 19, one column in.
  static std::string name() {
    return rkit::row_text(PlaneABuf, rd16(A4 + Fighter_WindowX) / 2 + 1, 19, 10);
  }
};

// The byte offset of the window in its row by the member's X: three
// columns right of a member on the left half, fifteen left of one at or
// right of the centre, column 14 with bit 15 set.
TEST_F(AbilityNameWindow, StandsBesideTheMember) {
  struct Case {
    u16 x;
    u16 offset;
  };
  for (const Case& c : {Case{0x118, 44}, Case{0x120, 10}, Case{0x8000 | 0x118, 28},
                        Case{0x98, 12}, Case{0x160, 26}}) {
    SCOPED_TRACE(c.x);
    wr16(A4 + Fighter_X, c.x);
    wr16(Battle_InputRoutine, 0);
    ASSERT_EQ(open(), 6);
    EXPECT_EQ(rd16(A4 + Fighter_WindowX), c.offset);
    EXPECT_EQ(ikit::cell(PlaneABuf, c.offset / 2, 18), 0xE6E9) << "the frame's corner";
    EXPECT_EQ(name(), "NUV");
  }
}

// The name table by the action kind (a signed byte): techniques up to 2,
// 3 skills, 4 items, above the combinations' names.
TEST_F(AbilityNameWindow, NameByActionKind) {
  struct Case {
    u8 kind;
    const char* name;
  };
  for (const Case& c : {Case{2, "NUV"}, Case{0, "NUV"}, Case{1, "NUV"}, Case{0xFF, "NUV"},
                        Case{3, "TRAP"}, Case{4, "STAR"}, Case{5, "TWIN"}, Case{8, "TWIN"}}) {
    SCOPED_TRACE(c.kind);
    wr8(Battle_ActionCommand, c.kind);
    wr16(Battle_InputRoutine, 0);
    open();
    EXPECT_EQ(name(), c.name);
  }
}

// Opening: a size step a call from 0 to 12, the step word moved on in the
// sixth; the input routine is cleared then, except during a victory,
// where it keeps the set-up bit.
TEST_F(AbilityNameWindow, OpeningMovesTheStepOnAndClearsTheInputRoutine) {
  wr16(A4 + Fighter_Step, 4);
  wr16(Battle_WindowSize, 8);  // left by an earlier window
  wr16(Battle_InputRoutine, 0);
  EXPECT_EQ(open(), 6);
  EXPECT_EQ(rd16(A4 + Fighter_Step), 5);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0);

  wr8(Battle_EndState68, 0xFF);  // the victory flag
  EXPECT_EQ(open(), 6);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x8000);
  // A later use during the victory keeps the composed window.
  wr8(Battle_ActionCommand, Cmd_Skill);
  wr16(Battle_WindowSize, 0);
  open();
  EXPECT_EQ(name(), "NUV");
}

// The redraw puts the image back over an animation; the closing restores
// rows 18-20 and moves the step on once the window is closed.
TEST_F(AbilityNameWindow, RedrawAndClosing) {
  wr16(Battle_InputRoutine, 0);
  open();
  const u32 col = rd16(A4 + Fighter_WindowX) / 2;
  for (u32 c = 0; c < 12; c++) wr16(plane_cell(PlaneABuf, col + c, 19), 0x1111);
  kit::call_routine(F_004BA4);
  EXPECT_EQ(name(), "NUV");
  EXPECT_EQ(D0 & 0xFFFF, col * 2);

  u16 step = rd16(A4 + Fighter_Step);
  int frames = 0;
  while (rd16(A4 + Fighter_Step) == step && frames < 20) {
    kit::call_routine(closing_step);
    frames++;
  }
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(rd16(A4 + Fighter_Step), step + 1);
  for (u32 r = 18; r <= 20; r++)
    for (u32 c : {0u, col, col + 11, 39u}) EXPECT_EQ(ikit::cell(PlaneABuf, c, r), r << 8 | c) << r;
}

}  // namespace
