// The technique and skill member windows: the can-act test, the list of
// the member's abilities usable outside battle, and the window each
// outcome opens; the set-up of the member and target windows; and the
// technique and skill message windows' text.
#include "tests/game/field/menus/ability_menu_kit.h"

namespace {

using amk::Lines;
using amk::st;

class AbilityMembersTest : public amk::AbilityMenuTest {
 protected:
  void SetUp() override {
    amk::AbilityMenuTest::SetUp();
    // Abilities 1-0x1F: even ids usable outside battle, odd ones only in
    // battle.
    for (u8 id = 1; id < 0x20; id++) {
      tech(id, {amk::kEffHeal, 1, (u8)(id % 2 ? 0x10 : 0x21)});
      skill(id, {amk::kEffHeal, 1, (u8)(id % 2 ? 0x10 : 0x30)});
    }
  }
  // The member window `window` over the menu's windows, a frame with A on
  // the member in slot 1.
  void confirm_member(u16 window) {
    menu_open();
    st.open.push_back(window);
    wr8(Window_Count, 4);
    wr16(Window_Top, window);
    wr8(Window_Choice2, 1);
    wr8(Window_SetUp, 1);
    st.log.clear();
    step({0, imk::kA});
  }
};

TEST_F(AbilityMembersTest, TheListAndTheWindowItOpens) {
  struct Case {
    const char* name;
    bool skills;
    std::vector<u8> ids;  // the member's slots
    u8 status;
    std::string opened;
    u8 selection;
    std::vector<u8> list;
    u16 count, last_page, last_index;
  };
  const Case cases[] = {
      {"three usable techniques among battle ones: one short page", false,
       {3, 2, 0, 4, 5, 6}, 0, "create 56 m2", 0, {2, 4, 6}, 3, 0, 2},
      {"nine: page 0 of two", false, {2, 4, 6, 8, 10, 12, 14, 16, 18}, 0, "create 51 m2", 0,
       {2, 4, 6, 8, 10, 12, 14, 16, 18}, 9, 1, 0},
      {"none usable: the message with nothing to list", false, {1, 3}, 0, "create 65 m2", 0,
       {}, 0, 0x1FFF, 7},
      {"paralysed", false, {2}, 0x02, "create 65 m2", 1, {}, 0, 0xEEEE, 0xEEEE},
      {"down and paralysed: down", false, {2}, 0x06, "create 65 m2", 2, {}, 0, 0xEEEE, 0xEEEE},
      {"eight skills", true, {2, 4, 6, 8, 10, 12, 14, 16}, 0, "create 80 m2", 0,
       {2, 4, 6, 8, 10, 12, 14, 16}, 8, 0xEEEE, 7},
      {"one skill", true, {0, 3, 12}, 0, "create 87 m2", 0, {12}, 1, 0xEEEE, 0},
      {"no skill usable", true, {1}, 0, "create 8C m2", 0, {}, 0, 0xEEEE, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AbilityMenuTest::Member m{5};
    (c.skills ? m.skills : m.techs) = c.ids;
    m.status = c.status;
    party({{0}, m});
    // Old list bytes and page words, to see what the builders write.
    for (u32 k = 0; k < 16; k++) wr8(MenuList_Entries + k, 0xEE);
    for (u32 k = 0; k < 8; k += 2) wr16(MenuList_State + k, 0xEEEE);
    confirm_member(c.skills ? amk::kSkillMembers + 3 : amk::kTechMembers + 3);
    EXPECT_EQ(imk::only({"create", "destroy"}), (Lines{c.opened}));
    EXPECT_EQ(rd8(Menu_Selection), c.selection);
    EXPECT_EQ(rd8(Sound_Queue), kMenuSound);
    EXPECT_EQ(rd8(Window_SetUp), 0);
    if (c.status != 0) continue;
    for (u32 k = 0; k < c.list.size(); k++) EXPECT_EQ(rd8(MenuList_Entries + k), c.list[k]);
    // Techniques keep old bytes after the list; skills clear the page.
    const u8 after = c.skills ? 0 : 0xEE;
    if (c.list.size() < 8) {
      EXPECT_EQ(rd8(MenuList_Entries + c.list.size()), after);
    }
    EXPECT_EQ(rd16(MenuList_Count), c.count);
    EXPECT_EQ(rd16(MenuList_LastPage), c.last_page);
    EXPECT_EQ(rd16(MenuList_LastIndex), c.last_index);
    EXPECT_EQ(rd16(MenuList_Page), 0);
  }
}

TEST_F(AbilityMembersTest, BackAndStart) {
  struct Case {
    const char* name;
    u8 pad;
    Lines windows;
    u16 top;
  };
  const Case cases[] = {
      {"B: back to the options", imk::kB, {"destroy A3 m0"}, kMenuWin_Options},
      {"Start: every window", imk::kStart,
       {"destroy A3 m2", "destroy 1 m2", "destroy 5 m2", "destroy 0 m2"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    party({{0}, {5}});
    menu_open();
    st.open.push_back(amk::kTechMembers + 3);
    wr8(Window_Count, 4);
    wr16(Window_Top, amk::kTechMembers + 3);
    wr8(Window_Choice2, 1);
    wr8(Window_SetUp, 1);
    wr8(Sound_Queue, 0);
    st.log.clear();
    step({0, c.pad});
    EXPECT_EQ(imk::only({"create", "destroy"}), c.windows);
    EXPECT_EQ(rd8(Window_Choice2), 0);
    EXPECT_EQ(rd16(Window_Top), c.top);
    EXPECT_EQ(rd8(Sound_Queue), 0);
  }
}

TEST_F(AbilityMembersTest, SkillMessageNamesTheMemberUnlessNoUsesAreLeft) {
  struct Case {
    u8 index;
    std::string text;
  };
  const Case cases[] = {{1, "4666" "6E01"}, {3, "6E03"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    party({{0}, {5}});
    menu_open();
    st.open.push_back(kSkillWin_Message);
    wr8(Window_Count, 4);
    wr16(Window_Top, kSkillWin_Message);
    wr8(Window_Choice2, 1);
    wr8(Menu_Selection, c.index);
    wr8(Window_SetUp, 0);
    st.log.clear();
    imk::frames = imk::Frames{};
    imk::frames.script = {{0, imk::kStart}};  // the typing's frame: Start is not tested
    step();
    EXPECT_EQ(imk::only({"text"}), (Lines{"text FFE220 @3,21 C000 p0 d0 " + c.text}));
    EXPECT_EQ(imk::only({"destroy"}), Lines{});
    st.log.clear();
    step({0, imk::kB});
    EXPECT_EQ(imk::only({"destroy"}), (Lines{"destroy 8C m2"}));
  }
}

// The technique message window (0x65): the acting member's name, then the
// 32 bytes of the message that the index picks from the table at 0x060772
// (whatever the index: unlike the skill window's, index 3 keeps the name),
// typed out; Start does not close it, B does.
TEST_F(AbilityMembersTest, TechMessageNamesTheMemberThenCopies32BytesOfItsMessage) {
  constexpr u16 kWindow = 0x65;
  constexpr u32 kTable = 0x060772, kTexts = 0x158000;
  for (u8 index : {0, 1, 2, 3}) {
    SCOPED_TRACE(index);
    party({{0}, {5}});
    // Message i: 0x6D i, the end code, and bytes up to the 32nd; a 33rd
    // that is not copied.
    std::vector<u8> text(33);
    for (u32 k = 0; k < text.size(); k++) text[k] = (u8)(0x40 + k);
    text[0] = 0x6D;
    text[1] = index;
    text[2] = 0xFF;
    cart.l(kTable + 4 * index, kTexts + 0x40 * index).data(kTexts + 0x40 * index, text);
    for (u32 k = 0; k < 0x40; k++) wr8(Menu_TextBuffer + k, 0xEE);
    menu_open();
    st.open.push_back(kWindow);
    wr8(Window_Count, 4);
    wr16(Window_Top, kWindow);
    wr8(Window_Choice2, 1);
    wr8(Menu_Selection, index);
    wr8(Window_SetUp, 0);
    st.log.clear();
    imk::frames = imk::Frames{};
    imk::frames.script = {{0, imk::kStart}};  // the typing's frame: Start is not tested
    step();
    EXPECT_EQ(imk::only({"text"}),
              (Lines{"text FFE220 @3,21 C000 p0 d0 4666" "6D0" + std::to_string(index)}));
    EXPECT_EQ(rd8(Menu_TextBuffer), 0x46);
    EXPECT_EQ(rd8(Menu_TextBuffer + 1), 0x66);
    for (u32 k = 0; k < 32; k++) EXPECT_EQ(rd8(Menu_TextBuffer + 2 + k), text[k]) << k;
    EXPECT_EQ(rd8(Menu_TextBuffer + 2 + 32), 0xEE) << "the 33rd byte is not copied";
    EXPECT_EQ(imk::only({"destroy"}), Lines{});
    st.log.clear();
    step({0, imk::kB});
    EXPECT_EQ(imk::only({"destroy"}), (Lines{"destroy 65 m2"}));
  }
}

// The member and target windows as they set themselves up for a party of
// three: a mark on each member row, the window's own line below them, the
// members' names and the cursor on the member held. The skill member window
// counts the party itself; the technique one takes the count its opener
// made.
TEST_F(AbilityMembersTest, MemberAndTargetWindowsSetUp) {
  struct Case {
    const char* name;
    u16 window;
    u32 col, row;      // the window's top-left cell
    u32 end_script;
    u16 cursor_x;
    u32 cursor_byte;
    u16 size_before;   // the party size word as the opener left it
  };
  const Case cases[] = {
      {"technique members", amk::kTechMembers + 2, 16, 4, TechMembers_EndScript, 152,
       Window_Choice2, 3},
      {"skill members", amk::kSkillMembers + 2, 16, 4, SkillMembers_EndScript, 152, Window_Choice2,
       5},
      {"technique targets", kTechWin_Targets + 2, 22, 6, ItemTarget_EndScript, 280,
       Window_TargetCursor, 3},
      {"skill targets", kSkillWin_Targets + 2, 22, 6, SkillTargets_EndScript, 280,
       Window_TargetCursor, 3},
  };
  // A text line without its bytes.
  auto placed = [](const std::string& l) { return l.substr(0, l.rfind(' ')); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    party({{0}, {3}, {5}});
    menu_open();
    st.open.push_back(c.window);
    wr8(Window_Count, 4);
    wr16(Window_Top, c.window);
    wr16(Menu_PartySize, c.size_before);
    wr8(c.cursor_byte, 2);
    wr8(Window_SetUp, 0);
    st.log.clear();
    step();
    const u32 col = c.col, row = c.row;
    Lines expect;
    for (u32 k = 0; k < 3; k++)
      expect.push_back(mf::fmt("text 2AA42C @%u,%u C000 p2 d1", col + 1, row + 1 + 2 * k));
    expect.push_back(mf::fmt("text %06X @%u,%u C000 p2 d1", c.end_script, col + 2, row + 7));
    const u8 ids[3] = {0, 3, 5};
    for (u32 k = 0; k < 3; k++)
      expect.push_back(mf::fmt("text %06X @%u,%u C000 p2 d1", CharStats + CharStats_Size * ids[k],
                               col + 3, row + 1 + 2 * k));
    Lines got;
    for (const std::string& l : imk::only({"text"})) got.push_back(placed(l));
    EXPECT_EQ(got, expect);
    EXPECT_EQ(imk::only({"cursor"}), (Lines{mf::fmt("cursor %X,F0 on 2", c.cursor_x)}));
    EXPECT_EQ(rd16(Menu_PartySize), 3);
  }
}

}  // namespace
