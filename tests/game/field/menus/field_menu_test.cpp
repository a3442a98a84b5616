// The camp menu: the field routine from opening to the request it carries
// out, the options window's first and later calls, the dispatch to the
// option routines, closing every window, and the party count.
#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;

// The log lines that begin with one of the prefixes.
std::vector<std::string> only(std::initializer_list<const char*> prefixes) {
  std::vector<std::string> out;
  for (const std::string& s : st.log)
    for (const char* p : prefixes)
      if (s.rfind(p, 0) == 0) out.push_back(s);
  return out;
}

using Lines = std::vector<std::string>;

class FieldMenuTest : public mf::MenuTest {};

// ---- CalcWinIDAndCharNum --------------------------------------------------------------
TEST_F(FieldMenuTest, PartyCountTakesOnlyFFBytesAsEmpty) {
  struct Case {
    std::vector<u8> members;
    u16 empty, size;
  };
  const Case cases[] = {
      {{0x00, 0x01, 0xFF, 0xFF, 0xFF}, 3, 2},
      {{0x02, 0xFF, 0xFF, 0xFF, 0xFF}, 4, 1},
      {{0x00, 0x01, 0x02, 0x03, 0x04}, 0, 5},
      // Any other negative byte counts as a member.
      {{0x00, 0x80, 0xFF, 0xFE, 0xFF}, 2, 3},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, c.members[i]);
    D0 = D1 = D2 = 0xDEADBEEF;
    kit::call_routine(F_05803A);
    EXPECT_EQ(D0, c.empty);
    EXPECT_EQ(D1, c.size);
    EXPECT_EQ(D2, 0xFFFFu);
    EXPECT_EQ(A0 & 0xFFFFFF, Party_Members + 5);
    EXPECT_EQ(rd16(Menu_PartySize), c.size);
    EXPECT_FALSE(m68k.Z);
  }
}

// ---- DestroyAllWindows -----------------------------------------------------------------
TEST_F(FieldMenuTest, DestroyAllWindowsClosesTopFirstAtDoubleSpeedAndClearsCursors) {
  for (u16 count : {1, 3}) {
    st.log.clear();
    st.open.clear();
    wr8(Window_Count, 0);
    for (u16 id = 0; id < count; id++) st.open.push_back((u16)(id * 2));
    wr8(Window_Count, (u8)count);
    kit::ram_bytes(Window_SetUp, {0x01});
    kit::ram_bytes(Window_Choice1, {3, 2, 1, 4, 0x12, 0x34});
    kit::call_routine(F_05800E);
    Lines want;
    for (int id = count - 1; id >= 0; id--) want.push_back(mf::fmt("destroy %X m2", id * 2));
    EXPECT_EQ(st.log, want);
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(kit::ram_read(Window_SetUp, 1), std::vector<u8>({0}));
    EXPECT_EQ(kit::ram_read(Window_Choice1, 6), std::vector<u8>(6, 0));
    EXPECT_EQ(D7, 0u);
    EXPECT_EQ(kit::flags_str().substr(1), "nZvc");
  }
}

// ---- MenuOptions_GetOption -------------------------------------------------------------
TEST_F(FieldMenuTest, GetOptionJumpsThroughTheTableWithTheLineInD0) {
  // Line 5 leads to the equipment routine; with the cursor below line 4 the
  // base id comes back.
  wr8(Window_Choice1, 5);
  D0 = D1 = 0xFFFFFFFF;
  kit::call_routine(F_057D92);
  EXPECT_EQ(D0 & 0xFFFF, mf::kLineBase[5]);
  EXPECT_EQ(A0 & 0xFFFFFF, mf::kOptionRoutines[5]);
  EXPECT_EQ(D1 >> 16, 0u);
}

// ---- Win_MenuOptions, first call ---------------------------------------------------------
TEST_F(FieldMenuTest, FirstCallOpensOverviewAndMoneyOrRedrawsThemAtOnce) {
  struct Case {
    const char* name;
    std::vector<mf::Member> party;
    bool reentry;
    u32 text;
    Lines windows;
  };
  const Case cases[] = {
      {"opening, two members", {{0}, {1}}, false, Menu_OptionsText,
       {"create 5 m2", "create 1 m1"}},
      {"opening, one member", {{3}}, false, Menu_OptionsTextSolo, {"create 6 m2", "create 1 m1"}},
      {"back from a choice", {{0}, {1}}, true, Menu_OptionsText,
       {"destroy 1 m1", "destroy 5 m1", "create 5 m1", "create 1 m1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    mf::party(c.party);
    if (c.reentry) {
      menu_open(5);
    } else {
      st.open = {0};
      wr8(Window_Count, 1);
      wr16(Window_Top, 0);
    }
    wr8(Window_SetUp, 0);
    wr8(Window_Choice1, 4);
    update();
    EXPECT_EQ(only({"create", "destroy"}), c.windows);
    ASSERT_FALSE(st.log.empty());
    EXPECT_EQ(st.log.front(), mf::fmt("text %06X @%u,%u C000 p0 d1 %02X", c.text, mf::kOptionsCol + 1,
                                      mf::kOptionsRow + 1, c.text & 0xFF));
    // The cursor last, on the line the choice byte keeps; control is back
    // with the options window.
    EXPECT_EQ(st.log.back(), "cursor A8,98 on 4");
    EXPECT_EQ(rd16(Window_Top), 0);
    EXPECT_EQ(rd8(Window_SetUp), 1);
    EXPECT_EQ(st.open.size(), 3u);
  }
}

// ---- Win_MenuOptions, later calls --------------------------------------------------------
TEST_F(FieldMenuTest, ButtonsInTheOptionsWindow) {
  struct Case {
    const char* name;
    u8 pressed;
    bool reselect;
    Lines log;
    u8 choice_after;
    u8 setup_after;
    u8 count_after;
  };
  const Case cases[] = {
      {"nothing", 0x00, false, {}, 2, 1, 3},
      {"Start closes everything", 0x80, false,
       {"sprites, cursor type 0", "destroy 1 m2", "destroy 5 m2", "destroy 0 m2"}, 0, 0, 0},
      {"B closes the three windows", 0x10, false,
       {"sprites, cursor type 0", "destroy 1 m2", "destroy 5 m2", "destroy 0 m2"}, 2, 0, 0},
      // Line 2 (skills) with two members: the character choice 0x40 + 3.
      {"A confirms", 0x40, false, {"mark", "sprites, cursor type 0", "create 43 m0"}, 2, 0, 4},
      {"C confirms", 0x20, false, {"mark", "sprites, cursor type 0", "create 43 m0"}, 2, 0, 4},
      {"Down and A confirm the next line", 0x42, false,
       {"mark", "sprites, cursor type 0", "destroy 1 m1", "destroy 5 m1", "destroy 0 m1",
        "create 50 m0"},
       3, 0, 1},
      {"an item used: the line again", 0x00, true,
       {"mark", "sprites, cursor type 0", "create 43 m0"}, 2, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    menu_open(5);
    wr8(Window_SetUp, 1);
    wr8(Window_Choice1, 2);
    wr8(Menu_AutoConfirm, c.reselect ? 0x81 : 0x80);
    wr16(Window_Cursor_Obj, 0x8034);
    wr8(Sound_Queue, 0);
    wr8(Joypad_Pressed, c.pressed);
    update();
    EXPECT_EQ(st.log, c.log);
    EXPECT_EQ(rd8(Window_Choice1), c.choice_after);
    EXPECT_EQ(rd8(Window_SetUp), c.setup_after);
    EXPECT_EQ(rd8(Window_Count), c.count_after);
    EXPECT_EQ(rd8(Menu_AutoConfirm), 0x80) << "only bit 0 is the reselect flag";
    const bool confirmed = c.log.size() > 0 && c.log[0].rfind("mark", 0) == 0;
    EXPECT_EQ(rd8(Sound_Queue), confirmed ? 0xF3 : 0);
  }
}

// ---- FieldRoutine_Menu -----------------------------------------------------------------
// The whole menu as the field runs it: Down, then A on the technique line
// (the character choice for two members, 0x23), whose window leaves a
// request and closes every window; the field routine then carries it out.
TEST_F(FieldMenuTest, MenuRunsUntilTheLastWindowClosesThenCarriesOutTheRequest) {
  struct Case {
    const char* name;
    u8 request;
    u16 routine_after, mode_after;
    u8 request_after;
    bool reload;
  };
  const Case cases[] = {
      {"no request: the controls", 0x00, 0x0000, 0x0C, 0x00, true},
      {"event", 0x02, 0x000C, 0x0C, 0x00, true},
      {"world map", 0x04, 0x0020, 0x0C, 0x00, true},
      {"event and world map: the event first", 0x06, 0x000C, 0x0C, 0x04, true},
      {"teleport: the map loaded anew", 0x01, 0x0004, 0x08, 0x00, false},
      {"teleport before the rest", 0x07, 0x0004, 0x08, 0x06, false},
  };
  static u8 request;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st = mf::State{};
    st.pad = {0x02, 0x40};  // Down, then A
    st.terrain = 5;
    request = c.request;
    st.choice = [] {
      wr8(Field_RequestFlags, (u8)(rd8(Field_RequestFlags) | request));
      PUSH32(0x00ABCD01);
      F_05800E();  // DestroyAllWindows
      return RTS();
    };
    wr16(Game_Mode, 0x0C);
    wr16(GameMode_RoutineIndex, 0x0004);
    wr8(Field_RequestFlags, 0x08);  // the battle bit belongs to the event engine
    wr8(Window_Count, 0);
    wr8(Window_SetUp, 0);
    wr32(Window_Choice1, 0);
    wr16(Window_ListCursor, 0x1234);
    for (u32 i = 0; i < 0x20; i++) wr8(MenuList_State + i, 0xEE);
    kit::call_routine(F_057B32);
    EXPECT_EQ(rd8(Field_VehicleTerrain), 0x45);
    EXPECT_EQ(kit::ram_read(MenuList_State, 0x20), std::vector<u8>(0x20, 0));
    EXPECT_EQ(only({"create", "destroy", "choice"}),
              Lines({"create 0 m0", "create 5 m2", "create 1 m1", "create 23 m0",
                     "choice window 23", "destroy 23 m2", "destroy 1 m2", "destroy 5 m2",
                     "destroy 0 m2"}));
    EXPECT_EQ(rd16(GameMode_RoutineIndex), c.routine_after);
    EXPECT_EQ(rd16(Game_Mode), c.mode_after);
    EXPECT_EQ(rd8(Field_RequestFlags), c.request_after | 0x08);
    EXPECT_EQ(only({"chunks", "fade"}),
              c.reload ? Lines{mf::fmt("chunks from %X", mf::kChunkSection)} : Lines{"fade out"});
    if (c.reload) {
      EXPECT_EQ(rd32(Window_Choice1), 0u);
    }
    EXPECT_EQ(rd16(Window_ListCursor), 0);
    // One frame when the menu opens, one a window step, one at the end.
    EXPECT_EQ(only({"frame", "plane A frame"}),
              Lines({"frame", "plane A frame", "plane A frame", "plane A frame", "frame"}));
    EXPECT_EQ(st.log.back(), "frame");
  }
}

// B in the options window leaves the cursor byte for the routine's exit to
// clear; the menu ends with the controls routine.
TEST_F(FieldMenuTest, BEndsTheMenuAndTheExitClearsTheCursors) {
  st.pad = {0x02, 0x10};  // Down, then B
  wr8(Window_Count, 0);
  wr16(Window_ListCursor, 0x1234);
  kit::call_routine(F_057B32);
  EXPECT_EQ(only({"destroy"}), Lines({"destroy 1 m2", "destroy 5 m2", "destroy 0 m2"}));
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
  EXPECT_EQ(kit::ram_read(Window_Choice1, 6), std::vector<u8>(6, 0));
}

}  // namespace
