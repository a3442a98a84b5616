// The lists a macro entry's technique, skill or item is chosen from: the
// pages drawn with their markers (and the skills' uses), page turns as
// stacked windows, the choice written into the work macro, and B.
#include <string>
#include <vector>

#include "tests/game/field/macros/macro_kit.h"

namespace {

using mk::Lines;
using mk::st;

enum Kind { kTech, kSkill, kItem };

u16 marker(u16 col) { return rd16(PlaneABuf + 128 * 2 + 2 * col); }

class MacroListTest : public mk::MacroTest {
 protected:
  // A party of four {3, 5, 0, 2} at step 2 (members {0, 2} left), the
  // member cursor on character 2.
  void SetUp() override {
    mk::MacroTest::SetUp();
    mf::party({{3}, {5}, {0}, {2}});
    entry_at_step_2();
  }
  static void entry_at_step_2() {
    wr16(MacroEdit_Written, 2);
    wr16(MacroEdit_LastMember, 3);
    wr16(MacroEdit_Remaining, 1);
    kit::ram_bytes(MacroEdit_Members, {3, 5, 0, 2, 0xFF, 3, 0, 2, 0xFF, 0xEE, 0, 2, 0xFF});
    wr8(Window_Choice3, 1);
  }
  static u32 ids(Kind k) { return k == kItem ? MacroEdit_ItemIds : MenuList_Entries; }
  static u16 base(Kind k) {
    return k == kTech ? kMacroWin_TechList : k == kSkill ? kMacroWin_SkillList : kMacroWin_ItemList;
  }
  // `count` candidates 1, 2, ... on `page`, with the list's page windows
  // open over the member list and the command window; the page current.
  void list(Kind k, u16 count, u16 page) {
    entry_at_step_2();
    for (u32 i = 0; i < count; i++) wr8(ids(k) + i, (u8)(i + 1));
    mf::set_list(count);
    wr16(MenuList_Page, page);
    std::vector<u16> windows = {0xE8, 0xE4};
    for (u16 p = 0; p <= page; p++) {
      u16 id = (u16)(base(k) + 8 * p);
      if (p == rd16(MenuList_State + 2)) id = (u16)(id + 7 - rd16(MenuList_State + 4));
      windows.push_back(id);
    }
    open(windows);
  }
};

TEST_F(MacroListTest, SetUpDrawsThePage) {
  struct Case {
    const char* name;
    Kind kind;
    u16 count, page;
    Lines expect;
    std::vector<std::pair<u16, u16>> markers;  // (column, tile) on row 2
  };
  auto rows = [](u16 n, const char* end) {
    Lines l;
    for (u16 k = 0; k < n; k++) l.push_back(mf::fmt("text 2AA0C6 @11,%u C000 p0 d1 C6", 5 + 2 * k));
    l.push_back(end);
    return l;
  };
  auto names = [](Lines l, u32 list, u8 lead, u16 first, u16 n) {
    for (u16 k = 0; k < n; k++)
      l.push_back(mf::fmt("text %06X @13,%u C000 p2 d1 ", mk::name_at(list, (u8)(first + k)),
                          5 + 2 * k) +
                  mf::fmt("%02X%02X", lead, first + k));
    return l;
  };
  const Case cases[] = {
      {"page 0 of eleven techniques", kTech, 11, 0,
       names(rows(8, "text 2AA840 @13,21 C000 p0 d1 40"), Technique_Names, mk::kTechLead, 1, 8),
       {{14, 0xCEE6}, {3, 0}, {2, 0}}},
      {"page 1 of eleven techniques", kTech, 11, 1,
       names(rows(3, "text 2AA840 @13,11 C000 p0 d1 40"), Technique_Names, mk::kTechLead, 9, 3),
       {{4, 0xC6E6}, {3, 0xC6E9}, {15, 0}}},
      {"page 0 of forty-four items", kItem, 44, 0,
       names(rows(8, "text 2AA0C8 @15,21 C000 p0 d1 C8"), Item_Names, mk::kItemLead, 1, 8),
       {{16, 0xCEE6}, {3, 0}}},
      {"page 4 of forty-four items", kItem, 44, 4,
       names(rows(8, "text 2AA0C8 @15,21 C000 p0 d1 C8"), Item_Names, mk::kItemLead, 33, 8),
       {{7, 0xC6E6}, {6, 0xC6E9}, {20, 0xCEE6}}},
      {"the last page of forty-four items", kItem, 44, 5,
       names(rows(4, "text 2AA0C8 @15,13 C000 p0 d1 C8"), Item_Names, mk::kItemLead, 41, 4),
       {{8, 0xC6E6}, {7, 0xC6E9}, {21, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 0x800; i++) wr16(PlaneABuf + 2 * i, 0);
    list(c.kind, c.count, c.page);
    wr8(Window_ListCursor, 0);
    wr8(Window_SetUp, 0);
    st.log.clear();
    step(mk::kA);
    Lines expect = c.expect;
    expect.push_back(mf::fmt("cursor %X,98 on 0", 0xA0 + 8 * c.page));
    EXPECT_EQ(mk::only({"text", "cursor"}), expect);
    for (auto [col, tile] : c.markers) EXPECT_EQ(marker(col), tile) << "column " << col;
    EXPECT_EQ(rd16(MacroEdit_Written), 2) << "the set-up call reads no buttons";
  }
}

// The skill list shows each candidate's uses left, found in the member's
// skill places in order.
TEST_F(MacroListTest, TheSkillListShowsUsesLeft) {
  const u32 rec = CharStats + CharStats_Size * 2;
  kit::ram_bytes(rec + Stats_Skills, {2, 5, 9, 7, 3, 0, 0, 0});
  kit::ram_bytes(rec + Stats_SkillUses, {1, 0xEE, 7, 0xEE, 2, 0xEE, 12, 0xEE, 0, 0xEE});
  mf::set_list(3);
  kit::ram_bytes(MenuList_Entries, {5, 7, 3, 0});
  open({0xE8, 0xE4, 0x101});
  wr8(Window_SetUp, 0);
  step();
  EXPECT_EQ(mk::only({"text", "cursor"}),
            (Lines{"text 2AA0C6 @11,5 C000 p0 d1 C6", "text 2AA0C6 @11,7 C000 p0 d1 C6",
                   "text 2AA0C6 @11,9 C000 p0 d1 C6", "text 2AA9FC @16,11 C000 p0 d1 FC",
                   "text 2AB70E @13,5 C000 p2 d1 5305", "text 2AB714 @13,7 C000 p2 d1 5307",
                   "text 2AB708 @13,9 C000 p2 d1 5303", "text FFE221 @22,5 C000 p0 d1 0017",
                   "text FFE221 @22,7 C000 p0 d1 1112", "text FFE221 @22,9 C000 p0 d1 0010",
                   "cursor A0,98 on 0"}));
}

TEST_F(MacroListTest, PagesTurnAsStackedWindows) {
  struct Case {
    const char* name;
    Kind kind;
    u16 count, page;
    u8 held, pressed;
    u16 new_page;
    Lines windows;
    bool chosen = false;
  };
  const Case cases[] = {
      {"Right on the first technique page", kTech, 11, 0, 0, mk::kRight, 1, {"create F9 m0"}},
      {"held Right alone does not turn techniques", kTech, 11, 0, mk::kRight, 0, 0, {}},
      {"Left on the second technique page", kTech, 11, 1, 0, mk::kLeft, 0, {"destroy F9 m0"}},
      {"Left on the first page", kTech, 11, 0, 0, mk::kLeft, 0, {}},
      {"Right on the last page with A: the choice", kTech, 11, 1, 0, mk::kRight | mk::kA, 0,
       {"destroy F9 m2", "destroy EC m2", "destroy E4 m2", "destroy E8 m2"}, true},
      {"held Right turns items", kItem, 44, 2, mk::kRight, 0, 3, {"create 11C m0"}},
      {"held Left turns items", kItem, 44, 2, mk::kLeft, 0, 1, {"destroy 114 m0"}},
      {"newly pressed Right alone does not turn items", kItem, 44, 2, 0, mk::kRight, 2, {}},
      {"Right in the skill list", kSkill, 3, 0, mk::kRight, mk::kRight, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list(c.kind, c.count, c.page);
    wr8(Window_SetUp, 1);
    wr8(Window_ListCursor, 2);
    wr8(Sound_Queue, 0);
    st.log.clear();
    step(c.pressed, c.held);
    EXPECT_EQ(mk::only({"create", "destroy"}), c.windows);
    EXPECT_EQ(rd16(MenuList_Page), c.new_page);
    const bool turned = !c.windows.empty() && !c.chosen;
    EXPECT_EQ(rd8(Sound_Queue), turned ? 0xF2 : c.chosen ? 0xF3 : 0);
    if (turned) {
      EXPECT_EQ(rd8(Window_ListCursor), 0);
      EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
      EXPECT_EQ(rd16(Window_Cursor_Obj), 0) << "the cursor removed";
    }
    EXPECT_EQ(rd16(MacroEdit_Written), c.chosen ? 3 : 2);
  }
}

// A choice writes the member's entry with the candidate under the cursor
// and closes every window of the entry; B goes back to the command window.
TEST_F(MacroListTest, AChoiceWritesTheEntryAndClosesTheEntrysWindows) {
  struct Case {
    const char* name;
    Kind kind;
    u16 count, page;
    u8 row, pressed;
    std::vector<u8> entry;  // the work macro's entry 2
    Lines windows;
    u16 top;
  };
  const Case cases[] = {
      {"row 3 of the second technique page", kTech, 12, 1, 3, mk::kA, {2, 2, 12, 0},
       {"destroy F8 m2", "destroy EC m2", "destroy E4 m2", "destroy E8 m2"}, 0xE2},
      {"a skill with C", kSkill, 5, 0, 4, mk::kC, {2, 3, 5, 0},
       {"destroy FF m2", "destroy E4 m2", "destroy E8 m2"}, 0xE2},
      {"an item on the first page, A and B together", kItem, 20, 0, 6, mk::kA | mk::kB,
       {2, 4, 7, 0}, {"destroy 104 m2", "destroy E4 m2", "destroy E8 m2"}, 0xE2},
      {"B on the second item page", kItem, 20, 1, 6, mk::kB, {0x18, 0x19, 0x1A, 0x1B},
       {"destroy 10C m2", "destroy 104 m2"}, 0xE4},
      {"B in the skill list", kSkill, 5, 0, 1, mk::kB, {0x18, 0x19, 0x1A, 0x1B},
       {"destroy FF m2"}, 0xE4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < kMacroSize; i++) wr8(MacroEdit_WorkMacro + i, (u8)(0x10 + i));
    list(c.kind, c.count, c.page);
    kit::ram_bytes(MacroEdit_Members + 15, {0x55, 0x55});
    wr8(Window_SetUp, 1);
    wr8(Window_ListCursor, c.row);
    wr8(Window_TargetCursor, 3);
    st.log.clear();
    step(c.pressed);
    const bool chosen = c.top == 0xE2;
    std::vector<u8> work;
    for (u32 i = 0; i < kMacroSize; i++) work.push_back((u8)(0x10 + i));
    for (u32 i = 0; i < 4; i++) work[8 + i] = c.entry[i];
    EXPECT_EQ(mk::macro_bytes(MacroEdit_WorkMacro), work);
    EXPECT_EQ(mk::only({"create", "destroy"}), c.windows);
    EXPECT_EQ(rd16(Window_Top), c.top);
    EXPECT_EQ(rd16(MenuList_Page), 0);
    EXPECT_EQ(rd8(Window_ListCursor), 0);
    EXPECT_EQ(rd8(Window_SetUp), 0);
    EXPECT_EQ(rd16(MacroEdit_Written), chosen ? 3 : 2);
    EXPECT_EQ(rd16(MacroEdit_Remaining), chosen ? 0 : 1);
    if (chosen) {
      EXPECT_EQ(rd8(MacroEdit_Members + 15), 0) << "the next row: character 0 left";
      EXPECT_EQ(rd8(MacroEdit_Members + 16), 0xFF);
      EXPECT_EQ(rd16(Window_Choice3), 0) << "member and command cursors cleared";
    } else {
      EXPECT_EQ(rd8(Window_Choice3), 1) << "the member cursor kept";
      EXPECT_EQ(rd8(Window_TargetCursor), 3) << "the command cursor kept";
      EXPECT_EQ(rd8(MacroEdit_Members + 15), 0x55);
    }
  }
}

TEST_F(MacroListTest, StartClosesEveryWindow) {
  for (Kind k : {kTech, kSkill, kItem}) {
    SCOPED_TRACE(k);
    list(k, 3, 0);
    wr8(Window_SetUp, 1);
    step(mk::kStart | mk::kA);
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(rd16(MacroEdit_Written), 2) << "nothing chosen";
  }
}

}  // namespace
