// The battle-macro editor's entry: the label window's set-up, the eight
// macro lines with their colours, the contents window's drawing of one
// macro (names, icons, ability names, unusable entries), the choice
// window's buttons and its resuming of a set-up, and the drawing loop's
// branch-table entries reached through the routine table.
#include <string>
#include <vector>

#include "game/battle/memory_map.h"
#include "game/field/macros/macro_editor.h"
#include "tests/game/field/menu_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using mf::st;

constexpr u16 kLabelWin = 0xE0;
constexpr u8 kLabelCol = 2, kLabelRow = 1, kChoiceCol = 4, kChoiceRow = 6, kContentsCol = 12,
             kContentsRow = 5;
constexpr u32 kWinMacroLabel = 0x062114, kWinMacroLetters = 0x062192;
constexpr u32 kVramTile = 0x041C8A, kNemDecomp = 0x041740;

struct Entry {
  u8 ch, cmd, id;
};

// The log lines that begin with one of the prefixes.
using mf::only;

class MacroChoiceTest : public mf::MenuTest {
 protected:
  void SetUp() override {
    mf::MenuTest::SetUp();
    record(kLabelWin, kLabelCol, kLabelRow, kWinMacroLabel);
    record(kMacroWin_Choice, kChoiceCol, kChoiceRow, kWinMacroLetters);
    record(kMacroWin_Contents, kContentsCol, kContentsRow, mf::kChoiceHandler);
    cart.b(MacroLabel_Text, {0x4C, 0xFF});
    for (u32 m = 0; m < Macro_Count; m++) {
      cart.b(MacroLine_FirstTexts + 2 * m, {(u8)(0x30 + m), 0xFF});
      cart.b(MacroLine_SecondTexts + 2 * m, {(u8)(0x40 + m), 0xFF});
    }
    // Names: technique n is {0x54, n, 0xFE}, skill {0x53, ...}, item {0x49, ...}.
    u32 t = Technique_Names, s = Skill_Names, i = Item_Names;
    for (u32 n = 1; n < 0x40; n++) {
      cart.b(t, {0x54, (u8)n, 0xFE}), t += 3;
      cart.b(s, {0x53, (u8)n, 0xFE}), s += 3;
      cart.b(i, {0x49, (u8)n, 0xFE}), i += 3;
    }
    // Icon c's four map words: 0x1000 c + 0..3.
    for (u32 c = 1; c <= 5; c++)
      for (u32 k = 0; k < 4; k++) cart.w(MacroIcon_Maps + 8 * (c - 1) + 2 * k, (u16)(0x1000 * c + k));
    // Technique n costs n TP.
    for (u32 n = 1; n < 0x20; n++) cart.b(TechData + 8 * n + 1, {(u8)n});
    m68k_set_double(kVramTile, [] { return mf::note(mf::fmt("vram tile %X", (u16)D0)); });
    m68k_set_double(kNemDecomp, [] { return mf::note(mf::fmt("art %06X", A0)); });
    mf::party({{0, 0, 1, 10, 20, 5}, {3, 0, 1, 10, 20, 5}, {5, 0, 1, 10, 20, 5}});
  }
  static void put_macro(u32 at, const std::vector<Entry>& entries) {
    for (u32 k = 0; k < Macro_Size; k++) wr8(at + k, 0);
    for (u32 k = 0; k < entries.size(); k++)
      kit::ram_bytes(at + 4 * k, {entries[k].ch, entries[k].cmd, entries[k].id, 0});
  }
  // The window stack as the editor keeps it: options, overview, money, the
  // label, choice and contents windows, the choice window the step.
  void editor_open() {
    menu_open();
    st.open.insert(st.open.end(), {kLabelWin, kMacroWin_Choice, kMacroWin_Contents});
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, kMacroWin_Choice);
  }
  static u16 plane_word(u32 col, u32 row) { return rd16(PlaneABuf + 2 * col + 128 * row); }
};

TEST_F(MacroChoiceTest, LabelWindowSetsTheEditorUp) {
  // Junk in every cell the opening clears, and in the word after them.
  for (u32 a = MenuList_State; a < Menu_PartySize + 2; a++) wr8(a, 0x5A);
  put_macro(macro_address(1), {{0, Cmd_Attack, 0}});
  put_macro(macro_address(6), {{3, Cmd_Defend, 0}});
  menu_open();
  st.open.push_back(kLabelWin);
  wr8(Window_Count, 4);
  wr16(Window_Top, kLabelWin);
  wr8(Window_SetUp, 0);
  update();
  Lines want = {"vram tile 580", "art 2977F6", "text 2AA2DE @3,2 C000 p0 d1 4C",
                "create E2 m2"};
  for (u32 m = 0; m < 8; m++)
    want.push_back(mf::fmt("text %06X @5,%u C000 p0 d1 %02X", MacroLine_FirstTexts + 2 * m,
                           kChoiceRow + 1 + 2 * m, 0x30 + m));
  for (u32 m = 0; m < 8; m++)
    want.push_back(mf::fmt("text %06X @7,%u %04X p0 d1 %02X", MacroLine_SecondTexts + 2 * m,
                           kChoiceRow + 1 + 2 * m, m == 1 || m == 6 ? 0xC000 : 0xA000,
                           0x40 + m));
  want.push_back("create E3 m2");
  EXPECT_EQ(st.log, want);
  EXPECT_EQ(rd16(Window_Top), kMacroWin_Choice) << "the choice window is the step";
  EXPECT_EQ(rd8(Window_SetUp), 0) << "so its set-up runs next";
  for (u32 a = MenuList_State; a < Menu_PartySize; a++) ASSERT_EQ(rd8(a), 0) << std::hex << a;
  EXPECT_EQ(rd16(Menu_PartySize), 0x5A5A) << "the clearing stops before the party size";
}

TEST_F(MacroChoiceTest, ContentsShowNamesIconsAndAbilities) {
  struct Case {
    const char* name;
    bool work;                  // the set-up's work macro (entries written) or stored macro 2
    std::vector<Entry> entries;
    u8 tp0 = 5, uses3 = 1;      // character 0's TP, character 3's uses of skill 7
    std::vector<u8> bag;
    Lines texts;
    std::vector<u32> icons;     // the command whose icon stands in each entry's rows
  };
  const Case cases[] = {
      {"five entries, every command",
       false,
       {{0, Cmd_Technique, 4}, {3, Cmd_Skill, 7}, {5, Cmd_Item, 9},
        {0, Cmd_Attack, 0}, {3, Cmd_Defend, 0}},
       5, 1, {9},
       {"text FFF500 @13,6 C000 p0 d1 4161", "text 2AB62B @21,7 C000 p0 d1 5404",
        "text FFF680 @13,9 C000 p0 d1 4464", "text 2AB714 @21,10 C000 p0 d1 5307",
        "text FFF780 @13,12 C000 p0 d1 4666", "text 2AAFCC @21,13 C000 p0 d1 4909",
        "text FFF500 @13,15 C000 p0 d1 4161", "text FFF680 @13,18 C000 p0 d1 4464"},
       {2, 3, 4, 1, 5}},
      {"entries that cannot be carried out now are marked",
       false,
       {{0, Cmd_Technique, 6}, {3, Cmd_Skill, 7}, {5, Cmd_Item, 9}},
       5, 0, {},
       {"text FFF500 @13,6 E000 p0 d1 4161", "text 2AB631 @21,7 E000 p0 d1 5406",
        "text FFF680 @13,9 E000 p0 d1 4464", "text 2AB714 @21,10 E000 p0 d1 5307",
        "text FFF780 @13,12 E000 p0 d1 4666", "text 2AAFCC @21,13 E000 p0 d1 4909"},
       {2, 3, 4}},
      {"the entries end at the first empty command",
       false, {{5, Cmd_Attack, 0}, {0, 0, 3}, {3, Cmd_Defend, 0}}, 5, 1, {},
       {"text FFF780 @13,6 C000 p0 d1 4666"}, {1}},
      {"an empty macro: the window cleared only", false, {}, 5, 1, {}, {}, {}},
      {"the set-up's work macro while entries are written",
       true, {{3, Cmd_Item, 2}}, 5, 1, {2},
       {"text FFF680 @13,6 C000 p0 d1 4464", "text 2AAFB7 @21,7 C000 p0 d1 4902"}, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    for (u32 a = 0; a < 0x1000; a += 2) wr16(PlaneABuf + a, 0);
    editor_open();
    wr8(Window_Choice2, 2);
    const u32 other = c.work ? macro_address(2) : MacroEdit_WorkMacro;
    put_macro(other, {{5, Cmd_Attack, 0}, {5, Cmd_Defend, 0}});
    put_macro(c.work ? MacroEdit_WorkMacro : macro_address(2), c.entries);
    wr16(MacroEdit_Written, c.work ? 1 : 0);
    wr16(CharStats + Stats_TP, c.tp0);
    const u32 rec3 = CharStats + CharStats_Size * 3;
    for (u32 k = 0; k < 8; k++) wr8(rec3 + Stats_Skills + k, (u8)(k == 5 ? 7 : 0x30 + k));
    wr8(rec3 + Stats_SkillUses + 2 * 5, c.uses3);
    for (u32 k = 0; k < Inventory_Size; k++) wr8(Inventory + k, k < c.bag.size() ? c.bag[k] : 0);
    wr8(Joypad_Pressed, 0);
    wr8(Window_SetUp, 0);
    A4 = 0x00ABCDEF;
    update();
    Lines want = {"draw E3 m1"};
    want.insert(want.end(), c.texts.begin(), c.texts.end());
    EXPECT_EQ(only({"draw", "text FFF", "text 2AB", "text 2AAF"}), want);
    for (u32 k = 0; k < 5; k++) {
      const u32 col = kContentsCol + 1 + 5, row = kContentsRow + 1 + 3 * k;
      const u16 icon = k < c.icons.size() ? (u16)(0x1000 * c.icons[k]) : 0;
      EXPECT_EQ(plane_word(col, row), icon) << "entry " << k;
      EXPECT_EQ(plane_word(col + 1, row + 1), icon ? icon + 3 : 0) << "entry " << k;
    }
    EXPECT_EQ(rd16(MacroEdit_DrawIndex), c.icons.size());
  }
}

TEST_F(MacroChoiceTest, ButtonsOnTheChoiceWindow) {
  struct Case {
    const char* name;
    u8 cursor;
    u8 pad;
    u8 cursor_after;
    Lines windows;
    u8 sound;
    u16 top_after;
  };
  const Case cases[] = {
      {"Down on macro 7 wraps to 0 and redraws its contents", 7, 0x02, 0, {"draw E3 m1"}, 0,
       kMacroWin_Choice},
      {"Up on macro 0 wraps to 7", 0, 0x01, 7, {"draw E3 m1"}, 0, kMacroWin_Choice},
      {"A on a macro in use: the erase question", 4, 0x40, 4, {"create E5 m2"}, 0xF3,
       kMacroWin_EraseQuestion},
      {"C on an empty macro with three members: their member list", 3, 0x20, 3,
       {"create E9 m0"}, 0xF3, 0xE9},
      {"B: the editor's three windows closed, no sound", 4, 0x10, 0,
       {"destroy E3 m2", "destroy E2 m2", "destroy E0 m2"}, 0, 0},
      {"Start: every window closed", 4, 0x80, 0,
       {"destroy E3 m2", "destroy E2 m2", "destroy E0 m2", "destroy 1 m2", "destroy 5 m2",
        "destroy 0 m2"},
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    editor_open();
    put_macro(macro_address(4), {{0, Cmd_Attack, 0}});
    put_macro(macro_address(3), {});
    wr16(MacroEdit_LastMember, 0x77), wr16(MacroEdit_Remaining, 0x77);
    wr16(MacroEdit_Written, 0);
    wr8(Window_Choice2, c.cursor);
    wr8(Window_Choice3, 1), wr8(Window_TargetCursor, 1);
    wr8(Sound_Queue, 0);
    wr8(Window_SetUp, 1);
    A4 = 0xFFFF0000u | Window_Cursor_Obj;
    st.pad = {};
    wr8(Joypad_Pressed, c.pad);
    update();
    EXPECT_EQ(only({"create", "destroy", "draw"}), c.windows);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_EQ(rd8(Window_Choice2), c.cursor_after);
    EXPECT_EQ(rd16(Window_Top), c.top_after);
    if (c.pad & 0x70) {
      EXPECT_EQ(rd8(Window_SetUp), 0);
    }
    if (c.pad == 0x10) {
      EXPECT_EQ(rd8(Window_Choice3), 0);
      EXPECT_EQ(rd8(Window_TargetCursor), 0);
    }
    if (c.pad == 0x20) {
      EXPECT_EQ(rd16(MacroEdit_LastMember), 2);
      EXPECT_EQ(rd16(MacroEdit_Remaining), 2);
      for (u32 k = 0; k < 5; k++) EXPECT_EQ(rd8(MacroEdit_Members + k), rd8(Party_Members + k));
    }
  }
}

TEST_F(MacroChoiceTest, ResumesASetUpInProgress) {
  struct Case {
    const char* name;
    u16 last, remaining, written;
    std::string opened;
  };
  const Case cases[] = {
      {"two of three members have no entry: their list", 2, 1, 1, "create E8 m2"},
      {"a party of four, one left", 3, 0, 3, "create E7 m2"},
      {"every member has an entry: the closing message", 2, 0, 3, "create 135 m2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    editor_open();
    put_macro(MacroEdit_WorkMacro, {{0, Cmd_Attack, 0}});
    wr16(MacroEdit_LastMember, c.last);
    wr16(MacroEdit_Remaining, c.remaining);
    wr16(MacroEdit_Written, c.written);
    wr8(MacroEdit_Flags, 1);
    wr8(Window_Choice2, 5);
    wr8(Window_SetUp, 0);
    wr8(Joypad_Pressed, 0x40);  // ignored while resuming
    update();
    EXPECT_EQ(only({"cursor", "draw", "mark", "create", "destroy"}),
              (Lines{"cursor E0,98 on 5", "draw E3 m1", "mark", c.opened}));
    EXPECT_EQ(rd8(Window_SetUp), 0);
    EXPECT_EQ(rd8(MacroEdit_Flags), 1) << "the set-up stays in progress";
    EXPECT_EQ(rd8(Sound_Queue), 0);
    EXPECT_EQ(rd16(Window_Cursor_Obj), 0) << "the cursor removed";
  }
}

// The drawing loop's branch tables: entered at their first entry through
// the routine table with the loop's frame on the stack, they finish the
// drawing exactly as the loop would from the next entry on and return to
// the drawing's caller.
TEST_F(MacroChoiceTest, BranchTableEntriesGoOnWithTheLoop) {
  struct Case {
    const char* name;
    u32 table;
    u32 source;
  };
  const Case cases[] = {{"stored macros", 0x062422, macro_address(2)},
                        {"the work macro", 0x06258A, MacroEdit_WorkMacro}};
  const std::vector<Entry> entries = {{0, Cmd_Attack, 0},
                                      {3, Cmd_Skill, 7},
                                      {5, Cmd_Item, 9},
                                      {0, Cmd_Technique, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor_open();
    wr8(Window_Choice2, 2);
    put_macro(c.source, entries);
    // What the whole drawing shows after its first entry.
    st.log.clear();
    A4 = 0x00ABCDEF;
    kit::call_routine(c.table == 0x062422 ? F_062320 : F_062490);
    Lines whole = only({"text"});
    whole.erase(whole.begin());  // the first entry's name
    // The loop's frame as it stands while entry 0 is handled.
    st.log.clear();
    wr16(MacroEdit_DrawIndex, 0);
    const u32 sp = A7;
    PUSH32(0x00ABCD00);
    PUSH32(0x00FEDCBA);  // the caller's A4
    PUSH32(MacroEdit_Unusable + 2);
    PUSH32(c.source);
    PUSH32(Macro_Entries - 1);
    D7 = A0 = A4 = 0;
    m68k_call(c.table);
    EXPECT_EQ(A7, sp);
    EXPECT_EQ(m68k_last_ret, 0x00ABCD00u);
    EXPECT_EQ(A4, 0x00FEDCBAu);
    EXPECT_EQ(only({"text"}), whole);
    EXPECT_EQ(rd16(MacroEdit_DrawIndex), entries.size());
  }
}

}  // namespace
