// The camp menu's option routines: the window each line opens, by the bag
// and the party, and the list state they leave for it.
#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;
using Lines = std::vector<std::string>;

class MenuOptionsTest : public mf::MenuTest {
 protected:
  // Calls an option routine as MenuOptions_GetOption does, for menu line
  // `line` (the options cursor on `cursor`).
  void option(u32 routine, u32 line, u8 cursor) {
    wr8(Window_Choice1, cursor);
    D0 = line;
    kit::call_routine(m68k_lookup(routine));
  }
};

TEST_F(MenuOptionsTest, ItemLineOpensTheListThatFitsTheBag) {
  struct Case {
    u32 items;
    u16 window;
    u8 mode;                             // Window_DrawMode after
    std::vector<u16> list;               // MenuList_State: count, last page, last index, page
  };
  const Case cases[] = {
      {0, 0x0035, 0x02, {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE}},  // the list is left alone
      {3, 0x10 + 5, 0x00, {3, 0, 2, 0}},
      {8, 0x10, 0x00, {8, 0, 7, 0}},
      {9, 0x10, 0x00, {9, 1, 0, 0}},
      {40, 0x10, 0x00, {40, 4, 7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    // Items spread over the bag with empty bytes between them.
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, 0);
    for (u32 n = 0, i = 0; n < c.items; n++, i = (i + 7) % Inventory_Size) {
      while (rd8(Inventory + i)) i = (i + 1) % Inventory_Size;
      wr8(Inventory + i, (u8)(n + 1));
    }
    for (u32 i = 0; i < 8; i++) wr8(MenuList_State + i, 0xEE);
    wr8(Window_DrawMode, 0);
    option(mf::kOptionRoutines[0], 0, 0);
    EXPECT_EQ(D0 & 0xFFFF, c.window);
    EXPECT_EQ(rd8(Window_DrawMode), c.mode);
    EXPECT_EQ((std::vector<u16>{rd16(MenuList_State), rd16(MenuList_State + 2),
                                rd16(MenuList_State + 4), rd16(MenuList_State + 6)}),
              c.list);
  }
}

TEST_F(MenuOptionsTest, TechniqueAndSkillLinesByThePartyAndTheMember) {
  struct Case {
    const char* name;
    bool skill;
    std::vector<mf::Member> party;
    u8 can_act;
    u16 list;
    u16 window;
    u8 reason;
    Lines log;
  };
  const u8 tech = mf::kLineBase[1], skill = mf::kLineBase[2];
  const Case cases[] = {
      {"two members: the character choice", false, {{0}, {1}}, 0, 5, (u16)(tech + 3), 0xEE, {}},
      {"five members", true, {{0}, {1}, {2}, {3}, {4}}, 0, 5, skill, 0xEE, {}},
      {"one member down", false, {{2}}, 2, 5, 0x0065, 2, {"can act 7"}},
      {"one member paralysed", true, {{2}}, 1, 5, 0x008C, 1, {"can act 7"}},
      {"no technique", false, {{2}}, 0, 0, 0x0065, 0, {"can act 7", "tech list of 0"}},
      {"no skill", true, {{2}}, 0, 0, 0x008C, 0, {"can act 7", "skill list of 0"}},
      {"ten techniques: the eight-line list", false, {{2}}, 0, 10, (u16)(tech + 4), 0,
       {"can act 7", "tech list of 0"}},
      {"three techniques", false, {{2}}, 0, 3, (u16)(tech + 9), 0, {"can act 7", "tech list of 0"}},
      {"eight techniques", false, {{2}}, 0, 8, (u16)(tech + 4), 0, {"can act 7", "tech list of 0"}},
      {"three skills", true, {{2}}, 0, 3, (u16)(skill + 9), 0, {"can act 7", "skill list of 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    st.can_act = c.can_act;
    st.list_count = c.list;
    mf::party(c.party);
    wr8(Menu_Selection, 0xEE);
    wr8(Window_Choice2, 7);  // read as the member's slot before it is set to 0
    option(mf::kOptionRoutines[c.skill ? 2 : 1], c.skill ? 2 : 1, c.skill ? 2 : 1);
    EXPECT_EQ(D0 & 0xFFFF, c.window);
    EXPECT_EQ(rd8(Menu_Selection), c.reason);
    EXPECT_EQ(st.log, c.log);
  }
}

TEST_F(MenuOptionsTest, TalkLineClosesTheThreeMenuWindowsAtOnce) {
  for (bool solo : {false, true}) {
    SCOPED_TRACE(solo);
    st.log.clear();
    mf::party(solo ? std::vector<mf::Member>{{1}} : std::vector<mf::Member>{{0}, {1}});
    menu_open(solo ? 6 : 5);
    wr8(Window_DrawMode, 0x06);
    for (u32 r = 1; r < 8; r++) m68k.D[r] = 0x1000 * r;
    for (u32 r = 0; r < 5; r++) m68k.A[r] = 0xA000 * (r + 1);
    const M68kState before = m68k;
    option(mf::kOptionRoutines[3], 3, 3);
    const u16 overview = solo ? 6 : 5;
    EXPECT_EQ(st.log, Lines({"destroy 1 m1", mf::fmt("destroy %X m1", overview), "destroy 0 m1"}));
    EXPECT_EQ(D0 & 0xFFFF, mf::kLineBase[3] + (solo ? 5 : 0));
    kit::expect_regs_kept(before, "d0");
  }
}

TEST_F(MenuOptionsTest, MacroAndEquipmentLinesAddEmptySlotsOnlyOnLinesZeroToThree) {
  struct Case {
    const char* name;
    u32 routine;
    u8 cursor;
    std::vector<mf::Member> party;
    u16 window;
    u8 mode;
  };
  const u8 base = mf::kLineBase[4];
  const Case cases[] = {
      {"macro, one member", mf::kOptionRoutines[4], 1, {{0}}, 0x0137, 0x02},
      {"macro, two members on line 2", mf::kOptionRoutines[4], 2, {{0}, {1}}, (u16)(base + 3), 0},
      {"macro, two members on line 4", mf::kOptionRoutines[4], 4, {{0}, {1}}, base, 0},
      {"equipment, one member on line 3", mf::kOptionRoutines[5], 3, {{0}}, (u16)(base + 4), 0},
      {"equipment, five members on line 0", mf::kOptionRoutines[5], 0, {{0}, {1}, {2}, {3}, {4}},
       base, 0},
      {"equipment, two members on line 6", mf::kOptionRoutines[5], 6, {{0}, {1}}, base, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mf::party(c.party);
    wr8(Window_DrawMode, 0);
    option(c.routine, 4, c.cursor);  // line 4's base
    EXPECT_EQ(D0 & 0xFFFF, c.window);
    EXPECT_EQ(rd8(Window_DrawMode), c.mode);
  }
}

}  // namespace
