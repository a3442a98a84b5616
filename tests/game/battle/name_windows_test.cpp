// The enemy-group and action name windows run as pseudo-fighters by the
// fighter update, frame by frame: the images they build, the six frames
// they take to grow and to shrink away over the clean picture, the busy
// flag and the release of the turns, and the action window's wait for the
// group windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

using ikit::cell;

constexpr u16 kSentinel = 0x7777;
constexpr u16 kCorner = 0xE6E9;
constexpr u32 kImage1 = 0xFF3A00, kImage2 = 0xFF3A60;
constexpr u32 kLists = 0x003000;  // the fake class routine lists
constexpr u32 kDoNothing = 0x000AC0;

class NameWindows : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Classes 6, 7 and 12 lead to their routine lists; routines 4 and 5
    // of class 12 and routine 5 of the group classes do nothing here.
    const u32 group[] = {0x00B33E, 0x00B3A8, 0x00B426, 0x00B486, kDoNothing};
    const u32 action[] = {0x00B4A4, 0x00B3A8, 0x00B54A, kDoNothing, kDoNothing};
    for (u32 i = 0; i < 5; i++) {
      cart.l(kLists + 4 * i, group[i]);
      cart.l(kLists + 0x20 + 4 * i, action[i]);
    }
    cart.w(Battle_FighterClassTbl + 2 * 5, (u16)(kLists - Battle_FighterClassTbl));
    cart.w(Battle_FighterClassTbl + 2 * 6, (u16)(kLists - Battle_FighterClassTbl));
    cart.w(Battle_FighterClassTbl + 2 * 11, (u16)(kLists + 0x20 - Battle_FighterClassTbl));
    cart.l(EnemyGroup_ImageTbl, kImage1).l(EnemyGroup_ImageTbl + 4, kImage2);
    const char* enemies[] = {"ZERO", "ONE", "TWO", "THREE"};
    u32 a = EnemyNames;
    for (const char* n : enemies) {
      cart.text(a, n).b(a + (u32)std::string(n).size(), {0xFE});
      a += (u32)std::string(n).size() + 1;
    }
    cart.text(Battle_ActionNameTbl, "FIRE").b(Battle_ActionNameTbl + 4, {0xFF});
    cart.text(Battle_ActionNameTbl + 5, "GAS").b(Battle_ActionNameTbl + 8, {0xFE});

    for (u32 p = PlaneABuf; p < PlaneABuf + 0x1000; p += 2) wr16(p, kSentinel);
    for (u32 r = 0; r < 21; r++)
      for (u32 c = 0; c < 40; c++)
        wr16(Battle_WindowSave + Battle_WindowSaveRow * r + 2 * c, saved(c, r));
    bkit::Fighter(10).cls(Class_GroupName1).w(Fighter_NamePlace, 0x84).id(1);
    bkit::Fighter(11).cls(Class_GroupName2).w(Fighter_NamePlace, 0xB4).id(3);
    bkit::Fighter(12).cls(Class_ActionName).routine(5);
  }
  static u16 saved(u32 c, u32 r) { return (u16)(0x100 * r + c); }
  static u16 text(char c) { return (u16)(0xE000 + ikit::kNameChar + c); }
  static void frame() { kit::call_routine(F_0009B6); }  // Battle_UpdateFighters
  static u16 routine(u32 slot) { return rd16(fighter_slot(slot) + Fighter_Routine); }
  // The leftmost column of rows 1-3 between `from` and `from + 12` that
  // shows a frame corner, or -1; and the width of the frame drawn there.
  static int frame_left(u32 from) {
    for (u32 c = from; c < from + 12; c++)
      if (cell(PlaneABuf, c, 1) == kCorner) return (int)c;
    return -1;
  }
  static int frame_width(u32 left) {
    int w = 1;
    while (cell(PlaneABuf, left + w, 1) != (kCorner | 0x0800)) w++;
    return w + 1;
  }
  // The window's text row (row 2) from column `col`.
  static std::string row_text(u32 col, size_t n) {
    std::string s;
    for (u32 i = 0; i < n; i++) {
      const u16 v = (u16)(cell(PlaneABuf, col + i, 2) - 0xE000 - ikit::kNameChar);
      s += v < 0x80 ? (char)v : '?';
    }
    return s;
  }
};

// Both groups shown: set-up, then growing frames of width 2-10 centred in
// each place, then the whole window with the name; the turn order's 3
// erases both over the clean picture in six frames, ending together with
// the turns released.
TEST_F(NameWindows, GroupWindowsGrowAndEraseInSixFramesAndReleaseTheTurns) {
  bkit::Vars::formation({0, 0, 0, 0, 0, 0x01, 0x02});
  bkit::Fighter(10).routine(1);
  bkit::Fighter(11).routine(1);
  frame();
  EXPECT_EQ(routine(10), 2);
  EXPECT_EQ(rd32(fighter_slot(11) + Fighter_NameImage), kImage2);
  EXPECT_EQ(rd16(kImage1), kCorner);
  EXPECT_EQ(rd16(kImage1 + 2 * (12 + 1)), text('O')) << "the name in row 1 from column 1";
  EXPECT_EQ(rd16(kImage2 + 2 * (12 + 1)), text('T'));
  for (u32 place : {2u, 26u}) EXPECT_EQ(frame_left(place), -1) << "nothing shown yet";

  for (int w = 2; w <= 10; w += 2) {
    frame();
    for (u32 place : {2u, 26u}) {
      int left = frame_left(place);
      ASSERT_EQ(left, (int)place + (12 - w) / 2) << w;
      EXPECT_EQ(frame_width(left), w);
    }
    EXPECT_EQ(rd8(Battle_GroupNamesBusy), 0xFF);
  }
  frame();
  EXPECT_EQ(routine(10), 0x8004);
  EXPECT_EQ(routine(11), 0x8004);
  EXPECT_EQ(row_text(3, 3), "ONE");
  EXPECT_EQ(row_text(27, 5), "THREE");
  for (u32 r = 1; r <= 3; r++) EXPECT_EQ(cell(PlaneABuf, 14, r), kSentinel);

  frame();  // waiting, groups standing
  EXPECT_EQ(routine(10), 0x8004);

  bkit::Fighter(10).routine(3);
  bkit::Fighter(11).routine(3);
  wr16(Battle_Routine, 0);
  for (int w = 10; w >= 2; w -= 2) {
    frame();
    for (u32 place : {2u, 26u}) {
      int left = frame_left(place);
      ASSERT_EQ(left, (int)place + (12 - w) / 2) << w;
      EXPECT_EQ(frame_width(left), w);
    }
    EXPECT_EQ(rd16(Battle_Routine), 0);
    EXPECT_EQ(rd8(Battle_GroupNamesBusy), 0xFF);
  }
  frame();
  EXPECT_EQ(rd16(Battle_Routine), 0x10);
  EXPECT_EQ(rd8(Battle_GroupNamesBusy), 0);
  EXPECT_EQ(routine(10), 5);
  EXPECT_EQ(routine(11), 5);
  // The clean picture of rows 1-3 from each window's column, 40 cells (the
  // second window's copy reaches into the next saved rows).
  for (u32 r = 1; r <= 3; r++) {
    for (u32 c = 2; c < 40; c++) ASSERT_EQ(cell(PlaneABuf, c, r), saved(c, r)) << c;
    EXPECT_EQ(cell(PlaneABuf, 40, r), saved(0, r + 1));
  }
}

// The first show frame's refusals: a hidden window and a gone group go to
// routine 4 without drawing; only the gone group has set the busy flag.
TEST_F(NameWindows, ShowFirstFrameRefusals) {
  struct Case {
    const char* what;
    u8 hidden, mask;
    u8 busy;
  } cases[] = {
      {"hidden window", 1, 0x01, 0},
      {"group gone", 0, 0, 0xFF},
  };
  for (const Case& c : cases) {
    wr8(Battle_GroupNamesBusy, 0);
    bkit::Vars::formation({0, 0, 0, 0, 0, c.mask, 0});
    bkit::Fighter(10).routine(1).b(Fighter_NameHidden, c.hidden);
    bkit::Fighter(11).cls(0);
    frame();
    frame();
    EXPECT_EQ(routine(10), 4) << c.what;
    EXPECT_EQ(rd8(Battle_GroupNamesBusy), c.busy) << c.what;
    EXPECT_EQ(frame_left(2), -1) << c.what;
  }
}

// Waiting: the slot is freed when its group's mask falls to 0, and kept
// while any enemy of the group stands.
TEST_F(NameWindows, WaitFreesTheSlotWhenTheGroupIsGone) {
  bkit::Vars::formation({0, 0, 0, 0, 0, 0x04, 0x00});
  bkit::Fighter(10).routine(0x8004);
  bkit::Fighter(11).routine(0x8004);
  frame();
  EXPECT_EQ(rd16(fighter_slot(10) + Fighter_Class), Class_GroupName1);
  EXPECT_EQ(routine(10), 0x8004);
  EXPECT_EQ(rd16(fighter_slot(11) + Fighter_Class), 0);
  EXPECT_EQ(routine(11), 5);
}

// A hidden first window ends its erase at once and releases the turns
// while the second still shrinks; an enemy acting then has its ability
// name wait until the second reaches routine 5, then grows at row 1,
// column 2 and shrinks again without touching the battle routine.
TEST_F(NameWindows, ActionNameWaitsForTheGroupWindowsThenShows) {
  bkit::Vars::formation({0, 0, 0, 0, 0, 0x01, 0x02});
  bkit::Fighter(10).routine(1).b(Fighter_NameHidden, 1);
  bkit::Fighter(11).routine(1);
  for (int i = 0; i < 7; i++) frame();
  ASSERT_EQ(routine(10), 4);
  ASSERT_EQ(routine(11), 0x8004);

  bkit::Fighter(10).routine(3);
  bkit::Fighter(11).routine(3);
  bkit::enemy_fighter(7).w(Fighter_AbilityId, 2);
  wr16(Battle_Actor, 7);
  bkit::Fighter(12).routine(1);
  frame();
  EXPECT_EQ(rd16(Battle_Routine), 0x10) << "the hidden window released the turns";
  EXPECT_EQ(routine(10), 5);
  EXPECT_EQ(routine(12), 1) << "the second window still shrinks";
  EXPECT_EQ(rd16(fighter_slot(12) + Fighter_Id), 2);
  int frames = 1;
  while (routine(12) == 1 && frames < 20) {
    frame();
    frames++;
  }
  EXPECT_EQ(frames, 6) << "the second window's erase ends in its sixth frame";
  EXPECT_EQ(rd8(Battle_GroupNamesBusy), 0xFF);
  EXPECT_EQ(rd16(Battle_ActionNameImage + 2 * (12 + 1)), text('G'));
  for (int i = 0; i < 6; i++) frame();
  EXPECT_EQ(routine(12), 0x8004);
  EXPECT_EQ(row_text(3, 3), "GAS");

  wr16(Battle_Routine, 0x12);
  bkit::Fighter(12).routine(3);
  for (int i = 0; i < 6; i++) frame();
  EXPECT_EQ(routine(12), 5);
  EXPECT_EQ(rd8(Battle_GroupNamesBusy), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x12);
  for (u32 c = 2; c < 14; c++) EXPECT_EQ(cell(PlaneABuf, c, 2), saved(c, 2));
}

// A plain attack (ability id 0) shows nothing and its erase only resets
// the routine, leaving the busy flag alone.
TEST_F(NameWindows, PlainAttackShowsNoActionName) {
  bkit::Fighter(10).cls(0);
  bkit::Fighter(11).cls(0);
  bkit::enemy_fighter(6).w(Fighter_AbilityId, 0);
  wr16(Battle_Actor, 6);
  wr8(Battle_GroupNamesBusy, 0xAA);
  bkit::Fighter(12).routine(1);
  frame();
  EXPECT_EQ(routine(12), 5);
  bkit::Fighter(12).routine(3);
  frame();
  EXPECT_EQ(routine(12), 5);
  EXPECT_EQ(rd8(Battle_GroupNamesBusy), 0xAA);
  EXPECT_EQ(frame_left(2), -1);
  EXPECT_EQ(cell(PlaneABuf, 2, 1), kSentinel);
}

}  // namespace
