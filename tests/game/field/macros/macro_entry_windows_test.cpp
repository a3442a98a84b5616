// One entry of a macro set-up: the member list with its take-back, the
// command window writing attack and defend at once or opening the list of
// candidates (or the message when there is none), and the next member list.
#include <vector>

#include "tests/game/field/macros/macro_kit.h"

namespace {

using mk::Lines;
using mk::st;

class MacroEntryTest : public mk::MacroTest {
 protected:
  // A party of four {3, 5, 0, 2}, the set-up of macro 6 started.
  void four() {
    mf::party({{3}, {5}, {0}, {2}});
    start_setup(6);
  }
  static std::vector<u8> row(u32 s) {
    std::vector<u8> v;
    for (u32 i = 0; i < 5 - s; i++) v.push_back(rd8(MacroEdit_Members + 5 * s + i));
    return v;
  }
};

TEST_F(MacroEntryTest, TheMemberListShowsTheMembersLeft) {
  struct Case {
    const char* name;
    u16 step;
    std::vector<u8> members;  // the step's row
    u16 window;
    Lines expect;
  };
  const Case cases[] = {
      {"a party of four at the start", 0, {3, 5, 0, 2, 0xFF}, 0xEA,
       {"text 2AA42C @11,5 C000 p0 d1 2C", "text 2AA42C @11,7 C000 p0 d1 2C",
        "text 2AA42C @11,9 C000 p0 d1 2C", "text 2AA42C @11,11 C000 p0 d1 2C",
        "text 2AA32A @13,13 C000 p0 d1 60", "text FFF680 @13,5 C000 p2 d1 4464",
        "text FFF780 @13,7 C000 p2 d1 4666", "text FFF500 @13,9 C000 p2 d1 4161",
        "text FFF600 @13,11 C000 p2 d1 4363", "cursor 98,F0 on 0"}},
      {"two of four left", 2, {0, 2, 0xFF}, 0xE8,
       {"text 2AA42C @11,5 C000 p0 d1 2C", "text 2AA42C @11,7 C000 p0 d1 2C",
        "text 2AA32E @13,9 C000 p0 d1 62", "text FFF500 @13,5 C000 p2 d1 4161",
        "text FFF600 @13,7 C000 p2 d1 4363", "cursor 98,F0 on 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    four();
    wr16(MacroEdit_Written, c.step);
    wr16(MacroEdit_Remaining, (u16)(3 - c.step));
    for (u32 i = 0; i < c.members.size(); i++) wr8(MacroEdit_Members + 5 * c.step + i, c.members[i]);
    open({c.window});
    st.log.clear();
    step();
    EXPECT_EQ(mk::only({"text", "cursor"}), c.expect);
  }
}

TEST_F(MacroEntryTest, TheMemberListsButtons) {
  struct Case {
    const char* name;
    u16 step;
    u8 pressed;
    Lines windows;
    u16 top, new_step;
    u8 resume;
  };
  const Case cases[] = {
      {"A opens the command window", 1, mk::kA, {"create E4 m2"}, 0xE4, 1, 1},
      {"C too", 0, mk::kC, {"create E4 m2"}, 0xE4, 0, 1},
      {"B before any entry leaves the set-up", 0, mk::kB, {"destroy EA m2"}, 0xE2, 0, 0},
      {"B after two entries takes the second back", 2, mk::kB, {"destroy E8 m2"}, 0xE2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    four();
    wr8(MacroEdit_Flags, 1);
    wr16(MacroEdit_Written, c.step);
    wr16(MacroEdit_Remaining, (u16)(3 - c.step));
    for (u32 i = 0; i < kMacroSize; i++) wr8(MacroEdit_WorkMacro + i, (u8)(0x10 + i));
    const u16 window = (u16)(kMacroWin_MemberList + 3 - c.step);
    open({window});
    wr8(Window_SetUp, 1);
    wr8(Window_Choice3, 1);
    st.log.clear();
    step(c.pressed);
    EXPECT_EQ(mk::only({"create", "destroy"}), c.windows);
    EXPECT_EQ(rd16(Window_Top), c.top);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    EXPECT_EQ(rd16(MacroEdit_Written), c.new_step);
    EXPECT_EQ(rd16(MacroEdit_Remaining), 3 - c.new_step);
    EXPECT_EQ(rd8(MacroEdit_Flags) & 1, c.resume);
    for (u32 i = 0; i < kMacroSize; i++) {
      const bool taken = c.step == 2 && c.pressed == mk::kB && i >= 4 && i < 8;
      ASSERT_EQ(rd8(MacroEdit_WorkMacro + i), taken ? 0 : 0x10 + i) << "work byte " << i;
    }
    if (c.top == 0xE2) {
      EXPECT_EQ(rd16(Window_Choice3), 0);
    }
  }
}

TEST_F(MacroEntryTest, TheCommandWindowDrawsItsIcons) {
  four();
  open({0xEA, 0xE4});
  wr8(Window_TargetCursor, 3);
  st.log.clear();
  step();
  EXPECT_EQ(mk::only({"text", "icon cursor"}),
            (Lines{"text 2AA42C @11,8 C000 p0 d1 2C", "text 2AA42C @14,8 C000 p0 d1 2C",
                   "text 2AA42C @17,8 C000 p0 d1 2C", "text 2AA42C @20,8 C000 p0 d1 2C",
                   "text 2AA42C @23,8 C000 p0 d1 2C", "icon cursor F0,138 on 3"}));
  for (u32 c = 0; c < 5; c++)
    for (u32 k = 0; k < 4; k++) {
      const u32 cell = PlaneABuf + 128 * (5 + k / 2) + 2 * (11 + 3 * c + k % 2);
      EXPECT_EQ(rd16(cell), 0x8500 + 0x10 * (c + 1) + k) << "icon " << c << " cell " << k;
    }
}

// Attack and defend are written for the member under the cursor; the next
// row is this one without the member.
TEST_F(MacroEntryTest, AttackAndDefendAreWrittenAtOnce) {
  struct Case {
    const char* name;
    u8 command_cursor;
    u8 command;
  };
  const Case cases[] = {{"attack", 0, 1}, {"defend", 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mf::party({{3}, {5}, {0}, {2}});
    start_setup(1);
    open({0xEA, 0xE4});
    wr8(Window_Choice3, 1);
    wr8(Window_TargetCursor, c.command_cursor);
    wr8(Window_SetUp, 1);
    st.log.clear();
    step(mk::kA);
    EXPECT_EQ(mk::macro_bytes(MacroEdit_WorkMacro),
              (std::vector<u8>{5, c.command, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row(1), (std::vector<u8>{3, 0, 2, 0xFF}));
    EXPECT_EQ(rd16(MacroEdit_Written), 1);
    EXPECT_EQ(rd16(MacroEdit_Remaining), 2);
    EXPECT_EQ(rd8(MacroEdit_Flags) & 1, 1);
    EXPECT_EQ(mk::only({"create", "destroy", "mark"}),
              (Lines{"mark", "destroy E4 m2", "destroy EA m2"}));
    EXPECT_EQ(rd16(Window_Top), 0xE2);
    EXPECT_EQ(rd16(Window_Choice3), 0) << "member and command cursors cleared";
    EXPECT_EQ(rd8(Sound_Queue), 0xF3);
  }
}

// Technique, skill and item gather the member's candidates and open the
// list window sized for them, or the message when there is none.
TEST_F(MacroEntryTest, AListCommandOpensItsCandidatesOrTheMessage) {
  struct Case {
    const char* name;
    u8 command_cursor;
    u32 battle_abilities;  // the member's battle techniques or skills
    u32 items;             // items in the bag
    const char* window;
    u8 empty;
  };
  const Case cases[] = {
      {"twelve techniques: the first page for eight", 1, 12, 0, "create EC m0", 0},
      {"three techniques", 1, 3, 0, "create F1 m0", 0},
      {"no technique", 1, 0, 0, "create 134 m2", 1},
      {"eight skills", 2, 8, 0, "create FC m2", 0},
      {"three skills", 2, 3, 0, "create 101 m2", 0},
      {"no skill", 2, 0, 0, "create 134 m2", 2},
      {"ten items", 3, 0, 10, "create 104 m0", 0},
      {"two items", 3, 0, 2, "create 10A m0", 0},
      {"no item", 3, 0, 0, "create 134 m2", 4},
  };
  for (u8 id = 1; id <= 16; id++) {
    ability(TechData, id, true);
    ability(SkillData, id, true);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    four();
    const u32 rec = CharStats + CharStats_Size * 5;
    for (u32 k = 0; k < 16; k++) wr8(rec + Stats_Techniques + k, k < c.battle_abilities ? k + 1 : 0);
    for (u32 k = 0; k < 8; k++) wr8(rec + Stats_Skills + k, k < c.battle_abilities ? k + 1 : 0);
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < c.items ? 0x20 + i : 0);
    wr8(MacroEdit_NoCandidates, 0x80);
    open({0xEA, 0xE4});
    wr8(Window_Choice3, 1);
    wr8(Window_TargetCursor, c.command_cursor);
    wr8(Window_SetUp, 1);
    st.log.clear();
    step(mk::kC);
    EXPECT_EQ(mk::only({"create", "destroy"}), Lines{c.window});
    EXPECT_EQ(rd8(MacroEdit_NoCandidates), c.empty);
    EXPECT_EQ(rd8(MacroEdit_Flags) & 1, 1);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    EXPECT_EQ(rd32(MacroEdit_WorkMacro), 0u) << "the list window writes the entry";
    EXPECT_EQ(rd16(MacroEdit_Written), 0);
  }
}

TEST_F(MacroEntryTest, BInTheCommandWindowGoesBackToTheMemberList) {
  four();
  open({0xEA, 0xE4});
  wr8(Window_Choice3, 2);
  wr8(Window_TargetCursor, 3);
  wr8(Window_SetUp, 1);
  st.log.clear();
  step(mk::kB);
  EXPECT_EQ(mk::only({"create", "destroy"}), Lines{"destroy E4 m2"});
  EXPECT_EQ(rd16(Window_Top), 0xEA);
  EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
  EXPECT_EQ(rd8(Window_Choice3), 2) << "the member cursor kept";
  EXPECT_EQ(rd8(Window_TargetCursor), 0) << "the command cursor back on attack";
  EXPECT_EQ(rd16(MacroEdit_Written), 0);

  open({0xEA, 0xE4});
  wr8(Window_SetUp, 1);
  step(mk::kStart);
  EXPECT_EQ(rd8(Window_Count), 0) << "Start closes every window";
}

TEST_F(MacroEntryTest, TheNextRowDropsTheChosenMember) {
  struct Case {
    u16 step;
    std::vector<u8> row;
    u8 chosen;
    std::vector<u8> next;
  };
  const Case cases[] = {
      {0, {3, 5, 0, 2, 0xFF}, 5, {3, 0, 2, 0xFF}},
      {0, {3, 5, 0, 2, 0xFF}, 3, {5, 0, 2, 0xFF}},
      {1, {3, 0, 2, 0xFF}, 2, {3, 0, 0xFF}},
      {3, {4, 0xFF}, 4, {0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " without " << (int)c.chosen);
    wr16(MacroEdit_Written, c.step);
    const u32 at = MacroEdit_Members + 5 * c.step;
    for (u32 i = 0; i < c.row.size(); i++) wr8(at + i, c.row[i]);
    D0 = 0xABCD0000u | c.chosen;
    A1 = 0xFFFF0000u | at;
    kit::call_routine(F_062DA8);
    EXPECT_EQ(row(c.step + 1), c.next);
    EXPECT_EQ(A1 & 0xFFFFFF, at + 5 - c.step);
    EXPECT_EQ(A2 & 0xFFFFFF, at + 5 + 4 - c.step);
    EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  }
}

}  // namespace
