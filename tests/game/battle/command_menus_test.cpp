// The main options (on foot and in a vehicle) and the member's command
// window: what their first frame composes and presets, the choices with
// their refusals, the closing frames that restore the plane under the
// window, and the hand-over to the battle routines or the previous member.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

using ikit::cell;
using ikit::frame;
using ikit::frames_until_next;
using ikit::saved;
using ktest::kA;
using ktest::kB;
using ktest::kC;
using ktest::kLeft;
using ktest::kRight;
using ktest::kUp;

constexpr u16 kSentinel = 0x7777;
constexpr u16 kBlank = 0xE680;

class CommandMenus : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    ikit::names_and_icons(cart);
    ikit::mark_plane_and_save(kSentinel);
  }
  static u16 text(char c) { return (u16)(0xE000 + ikit::kNameChar + c); }
};

// ---- the main options -----------------------------------------------------------------------

TEST_F(CommandMenus, MainOptionsFirstFrameComposesAndPresets) {
  for (u32 k = 0; k < 9; k++) bkit::Vars::command(k + 1, 3, 1, 0x5555);
  for (u32 i = 0; i < 6; i++) wr8(Battle_ItemReserved + i, 0xAA);
  wr16(Battle_WindowSize, 0x10);  // left by a window that did not close
  wr16(Battle_InputRoutine, 1);
  frame(F_00117E);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x8001);
  EXPECT_EQ(rd8(ikit::entry(0) + Command_Code), 0);
  EXPECT_EQ(rd8(ikit::entry(1) + Command_Code), 3);
  for (u32 k = 0; k < 5; k++) EXPECT_EQ(rd16(ikit::entry(k) + Command_Target), 6) << k;
  EXPECT_EQ(rd16(ikit::entry(5) + Command_Target), 0);
  EXPECT_EQ(rd16(ikit::entry(6) + Command_Target), 0);
  EXPECT_EQ(rd16(ikit::entry(7) + Command_Target), 0x5555);
  EXPECT_EQ(kit::ram_read(Battle_ItemReserved, 6), (std::vector<u8>{0, 0, 0, 0, 0, 0xAA}));
  EXPECT_EQ(rd16(Battle_WindowSize), 2) << "cleared, then the first opening step";
  // Rows 4-20 back from the clean picture (the 2-wide frame stands at
  // columns 6-7 of rows 5-11).
  for (u32 r : {4u, 12u, 20u})
    for (u32 c : {0u, 39u}) EXPECT_EQ(cell(PlaneABuf, c, r), saved(c, r)) << r;
  EXPECT_EQ(cell(PlaneABuf, 40, 4), kSentinel);
  EXPECT_EQ(cell(PlaneABuf, 0, 21), kSentinel);
  EXPECT_EQ(cell(PlaneABuf, 6, 5), 0xE6E9);
  // The image: the frame with the names on its rows 1, 3 and 5 from
  // column 1.
  auto image = [](u32 c, u32 r) { return rd16(Battle_MainWindowImage + 2 * (8 * r + c)); };
  EXPECT_EQ(image(0, 0), 0xE6E9);
  const char* names[] = {"CMD", "MAC", "RUN"};
  for (u32 row = 0; row < 3; row++)
    for (u32 i = 0; i < 3; i++) EXPECT_EQ(image(1 + i, 1 + 2 * row), text(names[row][i]));
  EXPECT_EQ(image(4, 1), kBlank);

  // Later frames do not compose again.
  wr16(Battle_MainWindowImage + 2 * 9, 0x1234);
  wr16(ikit::entry(0) + Command_Target, 9);
  frame(F_00117E);
  EXPECT_EQ(rd16(Battle_MainWindowImage + 2 * 9), 0x1234);
  EXPECT_EQ(rd16(ikit::entry(0) + Command_Target), 9);
}

TEST_F(CommandMenus, MainOptionsOpenInFourFramesAndTheContinuationRunsInTheLast) {
  wr16(Battle_InputRoutine, 1);
  EXPECT_EQ(frames_until_next(F_00117E), 4);
  EXPECT_EQ(rd16(Battle_InputRoutine), 2);
  auto image = [](u32 c, u32 r) { return rd16(Battle_MainWindowImage + 2 * (8 * r + c)); };
  for (u32 r = 0; r < 7; r++)
    for (u32 c = 0; c < 8; c++) EXPECT_EQ(cell(PlaneABuf, 3 + c, 5 + r), image(c, r));
}

// A mark (0xF0) before each option name stands in the row above it: the
// first name's in the window's top edge as an edge tile, the others' as
// the mark on its own; in a vehicle the top edge takes the vehicle set's
// edge tile.
TEST_F(CommandMenus, OptionNameMarksTakeTheTopEdgeOnlyOnTheFirstRow) {
  struct Case {
    const char* what;
    u16 vehicle;
    m68k_func* fn;
    u16 input;
    u32 names, stride, width, column;  // the names' first cell in the image
    u16 top_mark;
  } cases[] = {
      {"on foot", 0, F_00117E, 1, Battle_MainOptionNames, 7, 8, 1, 0xE6F1},
      {"in a vehicle", 1, F_0012F6, 51, Battle_VehicleOptionNames, 6, 9, 3, 0xE19D},
  };
  for (const Case& c : cases) {
    for (u32 r = 0; r < 3; r++) cart.b(c.names + c.stride * r, {0xF0, 'A', 'B', 0xFF});
    wr16(Vehicle_Mode, c.vehicle);
    wr16(Battle_InputRoutine, c.input);
    frame(c.fn);
    auto image = [&](u32 col, u32 row) {
      return rd16(Battle_MainWindowImage + 2 * (c.width * row + col));
    };
    EXPECT_EQ(image(c.column, 0), c.top_mark) << c.what;
    EXPECT_EQ(image(c.column, 2), 0xE7EE) << c.what;
    EXPECT_EQ(image(c.column, 4), 0xE7EE) << c.what;
    for (u32 r = 0; r < 3; r++) EXPECT_EQ(image(c.column, 1 + 2 * r), text('A')) << c.what;
  }
}

TEST_F(CommandMenus, MainOptionChoices) {
  struct Case {
    const char* what;
    u16 cursor;
    bool party_of_one;
    u8 pad;
    u16 input, cursor_after;
    u8 sound;
  } cases[] = {
      {"Command with A", 0, false, kA, 3, 0, 0xF3},
      {"Run with C", 2, false, kC, 3, 2, 0xF3},
      {"Macro", 1, false, kA, 3, 1, 0xF3},
      {"Macro for a party of one", 1, true, kA, 2, 1, 0},
      {"B does nothing", 1, false, kB, 2, 1, 0},
      {"up moves the cursor", 0, false, kUp, 2, 2, 0xF2},
      {"up and A: the moved cursor is refused", 2, true, (u8)(kUp | kA), 2, 1, 0xF2},
  };
  for (const Case& c : cases) {
    bkit::party(c.party_of_one ? std::initializer_list<u8>{0} : std::initializer_list<u8>{0, 1});
    wr16(Battle_MainCursor, c.cursor);
    wr16(Battle_InputRoutine, 2);
    EXPECT_EQ(frame(F_001246, c.pad), c.sound) << c.what;
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << c.what;
    EXPECT_EQ(rd16(Battle_MainCursor), c.cursor_after) << c.what;
  }
}

TEST_F(CommandMenus, MainOptionsCloseOverTheirBackgroundAndHandOver) {
  struct Case {
    u16 cursor, routine;
    u16 party_routines;  // of slots 1-5 (7 before)
  } cases[] = {{0, 0x08, 3}, {1, 0x0A, 7}, {2, 0x0C, 7}};
  for (const Case& c : cases) {
    for (u32 n = 1; n <= 5; n++) bkit::Fighter(n).routine(7);
    ikit::member(1);  // slots 2-5 empty
    wr16(Battle_MainCursor, c.cursor);
    wr16(Battle_WindowSize, 8);
    wr16(Battle_InputMember, 3);
    wr16(Battle_InputRoutine, 3);
    wr16(Battle_Routine, 0);
    EXPECT_EQ(frames_until_next(F_00127C), 4);
    EXPECT_EQ(rd16(Battle_Routine), c.routine);
    EXPECT_EQ(rd16(Battle_InputRoutine), 0);
    EXPECT_EQ(rd16(Battle_InputMember), 0);
    for (u32 n = 1; n <= 5; n++)
      EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), c.party_routines) << n;
    for (u32 r = 5; r < 12; r++) {
      for (u32 col = 3; col < 40; col++) ASSERT_EQ(cell(PlaneABuf, col, r), saved(col, r));
      for (u32 col = 40; col < 43; col++)
        EXPECT_EQ(cell(PlaneABuf, col, r), saved(col - 40, r + 1)) << "the next row's cells";
      EXPECT_EQ(cell(PlaneABuf, 2, r), kSentinel);
      EXPECT_EQ(cell(PlaneABuf, 43, r), kSentinel);
    }
  }
}

TEST_F(CommandMenus, VehicleOptions) {
  wr16(Vehicle_Mode, 1);
  for (u32 i = 0; i < 5; i++) wr8(Battle_ItemReserved + i, 0xAA);
  wr16(Battle_WindowSize, 0x10);  // left by a window that did not close
  wr16(Battle_InputRoutine, 51);
  EXPECT_EQ(frames_until_next(F_0012F6), 5) << "9 wide";
  EXPECT_EQ(rd16(Battle_InputRoutine), 52);
  EXPECT_EQ(rd8(Battle_ItemReserved), 0xAA);
  EXPECT_EQ(cell(PlaneABuf, 0, 13), saved(0, 13));
  EXPECT_EQ(cell(PlaneABuf, 0, 14), kSentinel) << "only rows 4-13";
  for (u32 r = 0; r < 3; r++) {
    EXPECT_EQ(cell(PlaneABuf, 4, 6 + 2 * r), 0xE196) << "the mark before the name";
    EXPECT_EQ(cell(PlaneABuf, 6, 6 + 2 * r), text("ASR"[r]));
  }
  EXPECT_EQ(cell(PlaneABuf, 3, 5), 0xE198) << "the vehicle's frame";

  struct Case {
    u16 cursor;
    u16 input;
  } cases[] = {{0, 53}, {1, 54}, {2, 53}};
  for (const Case& c : cases) {
    wr16(Battle_MainCursor, c.cursor);
    wr16(Battle_InputRoutine, 52);
    EXPECT_EQ(frame(F_0013C8, kA), 0xF3);
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input);
  }
  wr8(Joypad_Held, kUp);  // a button held: the bright tile
  EXPECT_EQ(frame(F_0013C8, kUp), 0xF2);
  wr8(Joypad_Held, 0);
  EXPECT_EQ(rd16(Battle_MainCursor), 1);
  EXPECT_EQ(cell(PlaneABuf, 4, 8), 0xE197) << "the vehicle's red cursor";

  struct Close {
    u16 cursor, routine;
  } closes[] = {{0, ikit::kVehicleAttackRoutine}, {1, ikit::kVehicleSkillRoutine}, {2, 0x0C}};
  for (const Close& c : closes) {
    for (u32 n = 1; n <= 5; n++) bkit::Fighter(n).routine(7);
    wr16(Battle_MainCursor, c.cursor);
    wr16(Battle_WindowSize, 10);
    wr16(Battle_InputMember, 2);
    wr16(Battle_InputRoutine, 53);
    EXPECT_EQ(frames_until_next(F_001400), 5);
    EXPECT_EQ(rd16(Battle_Routine), c.routine);
    EXPECT_EQ(rd32(Battle_InputMember), 0u);
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 7);
    EXPECT_EQ(cell(PlaneABuf, 11, 5), saved(11, 5)) << "nine columns cleared, then restored";
  }
}

// ---- the command window -----------------------------------------------------------------------

constexpr u32 kMemberRoutine = 0x2F0000;
int member_routine_runs = 0;

// Member 1 (fighter slot 2, character 1) entering a command.
class CommandWindow : public CommandMenus {
 protected:
  void SetUp() override {
    CommandMenus::SetUp();
    bkit::party({0, 1, 2});
    for (u32 n = 1; n <= 3; n++) ikit::member(n);
    stats = bkit::Stats::character(1).addr();
    wr16(Battle_InputMember, 1);
    ikit::item(cart, 0x10, 5);
    ikit::item(cart, 0x11, 1);
    ikit::item(cart, 0x12, 2);
    ikit::item(cart, 0x13, 3);
    ikit::item(cart, 0x14, 4);
    ikit::item(cart, 0x15, 0x80);
    ikit::item(cart, 0x16, 0);
    ikit::technique(cart, 1, 0, 0x10);
    ikit::skill(cart, 1, 0, 0x10);
    member_routine_runs = 0;
    cart.l(Battle_MemberRoutineTbl + 4, kMemberRoutine);
    table_.emplace(ktest::game_table_plus({{kMemberRoutine,
                                            [] {
                                              member_routine_runs++;
                                              return RTS();
                                            },
                                            "member routine"}}));
  }
  void hands(u8 first, u8 second) {
    wr8(stats + Stats_Equipment, first);
    wr8(stats + Stats_Equipment + 1, second);
  }
  // Word (c, r) of the packed command window.
  static u16 image(u32 c, u32 r) { return rd16(Battle_ComdWindowImage + 2 * (16 * r + c)); }
  u32 stats = 0;
  std::optional<kit::ScopedTable> table_;
};

TEST_F(CommandWindow, IconsAreDrawnExactlyForTheCommandsGiven) {
  struct Case {
    const char* what;
    u8 hand1, hand2;
    bool tech, skill, item;  // non-empty lists (items: the bag)
    bool icons[5];
  } cases[] = {
      {"weapon of type 1", 0x11, 0, false, false, false, {true, false, false, true, true}},
      {"type 5, then type 4", 0x10, 0x14, false, false, false, {true, false, false, true, true}},
      {"no weapon, empty hands", 0, 0, false, false, false, {false, false, false, false, true}},
      {"type 0x80 is no weapon here",
       0x15,
       0,
       false,
       false,
       false,
       {false, false, false, true, true}},
      {"lists", 0x16, 0x10, true, true, false, {false, true, true, true, true}},
      {"a bag item only", 0, 0, false, false, true, {false, false, false, true, true}},
  };
  for (const Case& c : cases) {
    hands(c.hand1, c.hand2);
    wr8(stats + Stats_Techniques, c.tech ? 1 : 0);
    wr8(stats + Stats_Skills, c.skill ? 1 : 0);
    wr8(stats + Stats_SkillUses, 1);
    wr8(Inventory, c.item ? 0x10 : 0);
    wr16(Battle_InputRoutine, 4);
    frame(F_00145A);
    EXPECT_EQ(rd16(Battle_InputRoutine), 0x8004) << c.what;
    EXPECT_EQ(image(0, 0), 0xE6E9) << c.what;
    for (u32 k = 0; k < 5; k++) {
      u16 base = (u16)(0x100 * (k + 1));
      u32 col = 1 + 3 * k;
      if (c.icons[k]) {
        EXPECT_EQ(image(col, 1), base) << c.what << " icon " << k;
        EXPECT_EQ(image(col + 1, 1), base + 1) << c.what;
        EXPECT_EQ(image(col, 2), base + 2) << c.what;
        EXPECT_EQ(image(col + 1, 2), base + 3) << c.what;
      } else {
        EXPECT_EQ(image(col, 1), kBlank) << c.what << " icon " << k;
      }
    }
  }
  EXPECT_EQ(member_routine_runs, 6) << "the member's routine, once a window";
}

TEST_F(CommandWindow, FirstFrameClearsWhatComesAfterTheMember) {
  for (u32 k = 0; k < 5; k++) bkit::Vars::command(k + 1, 4, 2, 6);
  for (u32 i = 0; i < 6; i++) wr8(Battle_ItemReserved - 1 + i, 0xAA);
  wr16(Battle_InputRoutine, 4);
  frame(F_00145A);
  for (u32 k = 0; k < 5; k++)
    EXPECT_EQ(rd8(ikit::entry(k) + Command_Code), k == 2 ? 0 : 4) << "the next member's only";
  EXPECT_EQ(kit::ram_read(Battle_ItemReserved - 1, 6), (std::vector<u8>{0xAA, 0xAA, 0, 0, 0, 0}));
  EXPECT_EQ(cell(PlaneABuf, 0, 4), saved(0, 4));
  EXPECT_EQ(cell(PlaneABuf, 40, 4), 0) << "rows 4-20 cleared before the restore";
  EXPECT_EQ(cell(PlaneABuf, 40, 3), kSentinel);
}

TEST_F(CommandWindow, OpensInEightFramesAndStartsTheCursor) {
  hands(0x11, 0);
  wr16(Battle_WindowSize, 0x20);  // left by a window that did not close
  wr16(Battle_InputRoutine, 4);
  wr16(Battle_ComdCursorObj + BattleObj_Type, 0);
  int n = 0;
  while (rd16(Battle_ComdCursorObj + BattleObj_Type) == 0 && n < 20) {
    frame(F_00145A);
    n++;
  }
  EXPECT_EQ(n, 8);
  EXPECT_EQ(rd16(Battle_ComdCursorObj + BattleObj_Type), ObjType_ComdCursor);
  u32 col = ikit::kComdWindowX[1] / 2;
  for (u32 r = 0; r < 4; r++)
    for (u32 c = 0; c < 16; c++) ASSERT_EQ(cell(PlaneABuf, col + c, 17 + r), image(c, r));
}

TEST_F(CommandWindow, CursorMovesOverTheIconsAndBStepsBack) {
  wr16(Battle_ComdCursorObj + BattleObj_Type, 0x8004);
  wr16(Battle_ComdCursorObj + BattleObj_FirstX, 0x90);
  wr16(Battle_CommandCursors + 2, 4);
  struct Case {
    u8 pad;
    u16 cursor, x;
    u8 sound;
  } cases[] = {{0, 4, 0x90 + 96, 0},
               {kRight, 0, 0x90, 0xF2},
               {kLeft, 4, 0x90 + 96, 0xF2},
               {kLeft, 3, 0x90 + 72, 0xF2}};
  for (const Case& c : cases) {
    wr16(Battle_InputRoutine, 5);
    EXPECT_EQ(frame(F_001590, c.pad), c.sound);
    EXPECT_EQ(rd16(Battle_CommandCursors + 2), c.cursor);
    EXPECT_EQ(rd16(Battle_ComdCursorObj + BattleObj_X), c.x);
    EXPECT_EQ(rd16(Battle_InputRoutine), 5);
  }
  EXPECT_EQ(frame(F_001590, kB | kA), 0);
  EXPECT_EQ(rd16(Battle_InputRoutine), 10);
  EXPECT_EQ(rd16(Battle_ComdCursorObj + BattleObj_Type), 0);
}

TEST_F(CommandWindow, Commands) {
  struct Case {
    const char* what;
    u16 cursor;
    u8 hand1, hand2;
    std::vector<u32> enemies;
    bool lists;
    u8 sound;
    u16 input;
    u8 code;
    u16 target;                         // 0x5555 before
    u16 command_cursor, target_cursor;  // types afterwards (0x8004, 0 before)
  } cases[] = {
      {"Attack, type 2", 0, 0x12, 0x11, {6}, false, 0xF3, 6, 1, 0xFFFF, 0, 0},
      {"Attack, type 4 first", 0, 0x14, 0x11, {6}, false, 0xF3, 6, 1, 0xFFFF, 0, 0},
      {"Attack, type 5 then 1", 0, 0x10, 0x11, {8}, false, 0xF3, 6, 1, 8, 0, 0},
      {"Attack, type 0 then 3", 0, 0x16, 0x13, {9}, false, 0xF3, 6, 1, 9, 0, 0},
      {"Attack, type 0x80", 0, 0x15, 0, {7}, false, 0xF3, 6, 1, 7, 0, 0},
      {"Attack, two enemies", 0, 0x11, 0, {6, 9}, false, 0xF3, 12, 1, 0x5555, 8, 12},
      {"Attack, no weapon", 0, 0x10, 0x16, {6}, false, 0, 5, 9, 0x5555, 0x8004, 0},
      {"Attack, one hand type 5", 0, 0, 0x10, {6}, false, 0, 5, 9, 0x5555, 0x8004, 0},
      {"Technique", 1, 0, 0, {6}, true, 0xF3, 7, 2, 0x5555, 0, 0},
      {"Technique, empty list", 1, 0, 0, {6}, false, 0, 5, 9, 0x5555, 0x8004, 0},
      {"Skill", 2, 0, 0, {6}, true, 0xF3, 16, 3, 0x5555, 0, 0},
      {"Skill, empty list", 2, 0, 0, {6}, false, 0, 5, 9, 0x5555, 0x8004, 0},
      {"Item", 3, 0, 0, {6}, true, 0xF3, 22, 4, 0x5555, 0, 0},
      {"Item, empty list", 3, 0, 0, {6}, false, 0, 5, 9, 0x5555, 0x8004, 0},
      {"Defend", 4, 0, 0, {6}, false, 0xF3, 6, 5, 0x5555, 0, 0},
  };
  for (const Case& c : cases) {
    for (u32 n = 6; n <= 9; n++) bkit::Fighter(n).cls(0);
    for (u32 n : c.enemies) ikit::enemy(n);
    hands(c.hand1, c.hand2);
    wr16(Battle_TechList, c.lists ? 0x0100 : 0);
    wr16(Battle_SkillList, c.lists ? 0x0001 : 0);
    wr16(Battle_ItemList, c.lists ? 0x1000 : 0);
    bkit::Vars::command(2, 9, 0, 0x5555);
    wr16(Battle_CommandCursors + 2, c.cursor);
    wr16(Battle_ComdCursorObj + BattleObj_Type, 0x8004);
    wr16(Battle_TargetCursorObj + BattleObj_Type, 0);
    wr16(Battle_InputRoutine, 5);
    EXPECT_EQ(frame(F_001590, kC), c.sound) << c.what;
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << c.what;
    EXPECT_EQ(rd8(ikit::entry(1) + Command_Code), c.code) << c.what;
    EXPECT_EQ(rd16(ikit::entry(1) + Command_Target), c.target) << c.what;
    EXPECT_EQ(rd16(Battle_ComdCursorObj + BattleObj_Type), c.command_cursor) << c.what;
    EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_Type), c.target_cursor) << c.what;
  }
}

TEST_F(CommandWindow, ClosingRestoresTheRowsUnderItAndGoesToTheNextMember) {
  wr16(Battle_WindowSize, 16);
  wr16(Battle_InputRoutine, 6);
  wr16(Battle_Routine, 0);
  int n = 0;
  while (rd16(Battle_Routine) == 0 && n < 20) {
    frame(F_0017AA);
    n++;
    for (u32 c = 0; c < 40; c++) {
      ASSERT_EQ(cell(PlaneABuf, c, 15), 0) << "rows 15 and 16 stay clear";
      ASSERT_EQ(cell(PlaneABuf, c, 16), 0);
    }
  }
  EXPECT_EQ(n, 8);
  EXPECT_EQ(rd16(Battle_Routine), 0x08);
  EXPECT_EQ(rd16(Battle_InputMember), 2);
  EXPECT_EQ(rd16(Battle_InputRoutine), 6) << "until the battle routine overwrites it";
  for (u32 r = 17; r <= 20; r++)
    for (u32 c = 0; c < 40; c++) ASSERT_EQ(cell(PlaneABuf, c, r), saved(c, r));
  EXPECT_EQ(cell(PlaneABuf, 40, 17), kSentinel);
  EXPECT_EQ(cell(PlaneABuf, 0, 14), kSentinel);
}

TEST_F(CommandWindow, BackSteppingFindsThePreviousMemberWhoCanAct) {
  struct Case {
    const char* what;
    u16 from;
    u8 status[3];  // slots 1-3
    u16 member, routine;
  } cases[] = {
      {"the first member: the main options", 0, {0, 0, 0}, 0, 0x06},
      {"the previous member", 2, {0, 0, 0}, 1, 0x08},
      {"past a paralysed member", 2, {0, Status_Paralysed, 0}, 0, 0x08},
      {"nobody before can act", 2, {Status_Asleep, Status_Down, 0}, 0, 0x06},
  };
  for (const Case& c : cases) {
    for (u32 n = 1; n <= 3; n++) ikit::member(n, c.status[n - 1]);
    for (u32 i = 0; i < 7; i++) wr8(Battle_ItemReserved - 1 + i, 0xAA);
    wr16(Battle_InputMember, c.from);
    wr16(Battle_WindowSize, 2);
    wr16(Battle_InputRoutine, 10);
    frame(F_0017C4);
    EXPECT_EQ(rd16(Battle_InputMember), c.member) << c.what;
    EXPECT_EQ(rd16(Battle_Routine), c.routine) << c.what;
    for (u32 i = 0; i < 7; i++) {
      bool cleared = i == c.from || i == c.from + 1u;  // bytes from 0xFFEE69
      EXPECT_EQ(rd8(Battle_ItemReserved - 1 + i), cleared ? 0 : 0xAA) << c.what << " " << i;
    }
  }
}

}  // namespace
