// The technique and skill list windows one frame at a time: a technique
// page's set-up, page turns, going back, the skill list's uses columns,
// the town teleport's windows, the dungeon escape's payment and the party
// of one, and the target window's going back.
#include "tests/game/field/menus/ability_menu_kit.h"

namespace {

using amk::Lines;
using amk::st;
using imk::Pad;

constexpr u8 kHeal = 0x30, kPartyHeal = 0x31;

class AbilityListsTest : public amk::AbilityMenuTest {
 protected:
  void SetUp() override {
    amk::AbilityMenuTest::SetUp();
    tech(kHeal, {amk::kEffHeal, 4, 0x20});
    tech(kPartyHeal, {amk::kEffHeal, 6, 0x21});
    tech(kTech_DungeonEscape, {0x20, 5, 0x20});
    skill(0x2C, {amk::kEffHeal, 1, 0x20});
    skill(0x2E, {amk::kEffHeal, 1, 0x20});
  }
  // The list `ids` as the member window built it, its page windows open
  // up to `page` over the menu's windows and `below` (0: none).
  void list_open(const std::vector<u8>& ids, u16 page, u16 base, u16 below) {
    for (u32 k = 0; k < 16; k++) wr8(MenuList_Entries + k, k < ids.size() ? ids[k] : 0);
    mf::set_list((u16)ids.size());
    wr16(MenuList_Page, page);
    menu_open();
    if (below) st.open.push_back(below);
    for (u16 p = 0; p <= page; p++) {
      u16 id = (u16)(base + 8 * p);
      if (p == rd16(MenuList_LastPage)) id = (u16)(id + 7 - rd16(MenuList_LastIndex));
      st.open.push_back(id);
    }
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, st.open.back());
    wr16(Window_Previous, st.open[st.open.size() - 2]);
    wr8(Window_SetUp, 1);
    wr8(Sound_Queue, 0);
    st.log.clear();
  }
};

TEST_F(AbilityListsTest, PagesAndGoingBack) {
  struct Case {
    const char* name;
    bool skills;
    u16 page;
    u16 below;
    Pad pad;
    Lines windows;
    u8 sound;
    u16 page_after;
    u16 top_after;
  };
  const Case cases[] = {
      {"Right on page 0 of 12: page 1 over it", false, 0, 0xA3, {0, 0x08}, {"create 5D m0"},
       0xF2, 1, 0x5D},
      {"Right held only: nothing", false, 0, 0xA3, {0x08, 0}, {}, 0, 0, 0x51},
      {"Left on page 1: back to page 0", false, 1, 0xA3, {0, 0x04}, {"destroy 5D m0"}, 0xF2, 0,
       0x51},
      {"B on page 1: back to page 0 without a sound", false, 1, 0xA3, {0, 0x10},
       {"destroy 5D m0"}, 0, 0, 0x51},
      {"B on page 0 over the member window", false, 0, 0xA3, {0, 0x10}, {"destroy 51 m0"}, 0, 0,
       0xA3},
      {"B with the list straight over the menu: the options next", false, 0, 0, {0, 0x10},
       {"destroy 51 m0"}, 0, 0, kMenuWin_Options},
      {"the skill list's B closes at double speed", true, 0, 0xAB, {0, 0x10}, {"destroy 80 m2"},
       0, 0, 0xAB},
      {"the skill list turns no page", true, 0, 0xAB, {0, 0x08}, {}, 0, 0, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    party({{0}, {3}});
    std::vector<u8> ids(c.skills ? 8 : 12, kHeal);
    list_open(ids, c.page, c.skills ? kSkillWin_ListBase : kTechWin_ListBase, c.below);
    wr8(Window_Choice3, 2);
    step(c.pad);
    EXPECT_EQ(imk::only({"create", "destroy"}), c.windows);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_EQ(rd16(MenuList_Page), c.page_after);
    EXPECT_EQ(rd16(Window_Top), c.top_after);
    if (!c.windows.empty()) {
      EXPECT_EQ(rd8(Window_Choice3), 0) << "the row cursor back on row 0";
      EXPECT_EQ(rd8(Window_SetUp), 0);
    }
  }
}

// A technique list page as it sets itself up: the marks left of its rows,
// the line below the last, the names, the markers of the pages before and
// after on screen row 3, and the cursor, whose x moves with the page.
TEST_F(AbilityListsTest, TechniquePageSetUp) {
  struct Case {
    const char* name;
    u32 count;
    u16 page;
    u16 rows;     // shown
    u16 end_row;  // of the line below them
    bool back, on;
  };
  const Case cases[] = {
      {"page 0 of two", 12, 0, 8, 19, false, true},
      {"the last page of four rows", 12, 1, 4, 11, true, false},
      {"a single page of three", 3, 0, 3, 9, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 0x800; i++) wr16(PlaneABuf + 2 * i, 0);
    party({{0}, {3}});
    std::vector<u8> ids;
    for (u32 k = 0; k < c.count; k++) ids.push_back((u8)(0x20 + k));
    list_open(ids, c.page, kTechWin_ListBase, 0xA3);
    wr8(Window_Choice3, 1);
    wr8(Window_SetUp, 0);
    step();
    Lines expect;
    for (u16 k = 0; k < c.rows; k++)
      expect.push_back(mf::fmt("text 2AA0C6 @15,%u C000 p0 d1 C6", 3 + 2 * k));
    expect.push_back(mf::fmt("text 2AA840 @17,%u C000 p0 d1 40", c.end_row));
    for (u16 k = 0; k < c.rows; k++) {
      const u32 id = 0x20 + 8 * c.page + k;
      expect.push_back(mf::fmt("text %06X @17,%u C000 p2 d1 54%02X",
                               Technique_Names + 3 * (id - 1), 3 + 2 * k, id));
    }
    expect.push_back(mf::fmt("cursor %X,A0 on 1", 200 + 8 * c.page));
    EXPECT_EQ(imk::only({"text", "cursor"}), expect);
    auto cell = [](u16 col) { return rd16(PlaneABuf + 3 * 128 + col * 2); };
    EXPECT_EQ(cell(c.page + 8), c.back ? 0xC6E6 : 0);
    EXPECT_EQ(cell(c.page + 7), c.back ? 0xC6E9 : 0);
    EXPECT_EQ(cell(c.page + 19), c.on ? 0xCEE6 : 0);
  }
}

TEST_F(AbilityListsTest, SkillListShowsUsesLeftAndMaximum) {
  party({{0}, {3, {}, {0x2B, 0x2C, 0x2D, 0x2E}, 4}});
  wr8(CharStats + CharStats_Size * 3 + Stats_SkillUses + 2 * 3, 12);
  wr8(Window_Choice2, 1);
  list_open({0x2C, 0x2E}, 0, kSkillWin_ListBase, 0xAB);
  wr8(Window_SetUp, 0);
  step();
  // Uses left (slot 1: 4; slot 3: 12) at col + 12 and maximum (9) at col
  // + 15, from the tens digit on; each digit d of set 0 is 0x10 + d.
  EXPECT_EQ(imk::only({"text FFE221"}),
            (Lines{"text FFE221 @26,3 C000 p0 d1 0014", "text FFE221 @29,3 C000 p0 d1 0019",
                   "text FFE221 @26,5 C000 p0 d1 1112", "text FFE221 @29,5 C000 p0 d1 0019"}));
  EXPECT_EQ(imk::only({"text 2AAA44"}),
            (Lines{"text 2AAA44 @28,3 C000 p2 d1 44", "text 2AAA44 @28,5 C000 p2 d1 44"}));
  EXPECT_EQ(imk::only({"cursor"}), (Lines{"cursor C8,A0 on 0"}));
}

TEST_F(AbilityListsTest, DungeonEscapeAndThePartyOfOne) {
  struct Case {
    const char* name;
    u8 tech;
    std::vector<amk::AbilityMenuTest::Member> members;
    u8 refusal;       // what the dungeon check leaves in Menu_Selection
    Lines windows;
    u16 tp_after;
    u8 sound;
  };
  const Case cases[] = {
      {"the escape allowed: paid, with its sound", kTech_DungeonEscape, {{0}, {3}}, 0,
       {"create 75 m2"}, 15, 0xBD},
      {"the escape refused: unpaid", kTech_DungeonEscape, {{0}, {3}}, 1, {"create 75 m2"}, 20,
       kMenuSound},
      {"one member: the used-effect window at once, paid", kHeal, {{0}}, 0, {"create 76 m2"}, 16,
       kMenuSound},
      {"the whole party: no target window, paid", kPartyHeal, {{0}, {3}}, 0, {"create 76 m2"},
       14, kMenuSound},
  };
  static u8 refusal = 0;
  m68k_set_double(0x0604F0, [] {
    D6 = 15;
    wr8(Menu_Selection, refusal);
    return RTS();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    refusal = c.refusal;
    party(c.members);
    wr8(Window_Choice2, 0);
    wr8(Window_TargetCursor, 3);
    list_open({c.tech}, 0, kTechWin_ListBase, c.members.size() > 1 ? 0xA3 : 0);
    wr8(Window_Choice3, 0);
    step({0, imk::kA});
    EXPECT_EQ(imk::only({"create", "destroy"}), c.windows);
    EXPECT_EQ(tp(0), c.tp_after);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    if (c.members.size() == 1) {
      EXPECT_EQ(rd8(Window_TargetCursor), 0);
    }
  }
}

// The town teleport: the place list's page the town check answers with, or
// the teleport message when it refuses (15); the place list pays later.
TEST_F(AbilityListsTest, TownTeleportOpensWhatTheTownCheckAnswers) {
  struct Case {
    const char* name;
    u32 answer;  // D6 from the town check
    std::string opened;
  };
  const Case cases[] = {
      {"the first page of the places", 0, "create 66 m2"},
      {"a later page", 2, "create 68 m2"},
      {"refused: the teleport message", 15, "create 75 m2"},
  };
  tech(kTech_TownTeleport, {0x20, 5, 0x20});
  static u32 answer = 0;
  m68k_set_double(imk::kTownTeleport, [] {
    D6 = answer;
    return RTS();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer = c.answer;
    party({{0}, {3}});
    wr8(Window_Choice2, 0);
    list_open({kTech_TownTeleport}, 0, kTechWin_ListBase, 0xA3);
    wr8(Window_Choice3, 0);
    step({0, imk::kA});
    EXPECT_EQ(imk::only({"create", "destroy"}), Lines{c.opened});
    EXPECT_EQ(tp(0), 20) << "unpaid";
    EXPECT_EQ(rd8(Sound_Queue), kMenuSound);
  }
}

TEST_F(AbilityListsTest, TargetWindowBackLeavesTheCostUnpaid) {
  struct Case {
    const char* name;
    Pad pad;
    Lines windows;
    u16 tp_after;
  };
  const Case cases[] = {
      {"A on the fourth member: paid once", {0, imk::kA}, {"create 76 m2"}, 16},
      {"B: back to the list, unpaid", {0, imk::kB}, {"destroy 62 m0"}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    party({{0}, {3}, {5}, {6}});
    wr8(Window_Choice2, 0);
    list_open({kHeal}, 0, kTechWin_ListBase, 0xA1);
    wr8(Menu_SelectedId, kHeal);
    wr32(Menu_SelectedRecord, TechData + 8 * kHeal);
    st.open.push_back(0x62);
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, 0x62);
    wr16(Menu_PartySize, 4);
    wr8(Window_TargetCursor, 3);
    step(c.pad);
    EXPECT_EQ(imk::only({"create", "destroy"}), c.windows);
    EXPECT_EQ(tp(0), c.tp_after);
    EXPECT_EQ(rd8(Window_TargetCursor), c.pad.pressed == imk::kB ? 0 : 3);
  }
}

}  // namespace
