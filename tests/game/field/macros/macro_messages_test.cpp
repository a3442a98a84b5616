// The macro editor's messages (nothing to choose, a party of one) and the
// end of a set-up: the question with the macro's letter and the yes/no
// that stores the work macro or takes the last entry back.
#include <string>
#include <vector>

#include "tests/game/field/macros/macro_kit.h"
#include "tests/kit/machine.h"

namespace {

using mk::Lines;
using mk::st;

class MacroMessagesTest : public mk::MacroTest {
 protected:
  // A party of three {4, 1, 6}; the entry at step 1 for character 6.
  void SetUp() override {
    mk::MacroTest::SetUp();
    mf::party({{4}, {1}, {6}});
    wr16(MacroEdit_Written, 1);
    kit::ram_bytes(MacroEdit_Members, {4, 1, 6, 0xFF, 0xFF, 4, 6, 0xFF, 0xFF});
    wr8(Window_Choice3, 1);
  }
  // The work macro with all three entries, the question and the yes/no
  // open over the choice window; macro 5 being set up.
  void confirm_open(u8 cursor) {
    kit::ram_bytes(MacroEdit_WorkMacro, {4, 1, 0, 0, 1, 2, 9, 0, 6, 4, 0x31, 0});
    wr16(MacroEdit_Written, 3);
    wr16(MacroEdit_LastMember, 2);
    wr16(MacroEdit_Remaining, 0xFFFF);
    wr8(MacroEdit_Flags, 1);
    wr8(Window_Choice2, 5);
    wr8(Window_Choice3, cursor);
    open({0x135, 0x136});
    wr8(Window_SetUp, 1);
  }
};

TEST_F(MacroMessagesTest, NothingToChooseNamesTheMemberOrShowsTheItemMessage) {
  struct Case {
    const char* name;
    u8 empty;
    Lines expect;
    u8 words;  // the first copied byte after the name, 0 for none
  };
  const Case cases[] = {
      {"no technique", 1,
       {"text FFE220 @11,5 C000 p0 d0 4767A0A1A2A3A4A5A6A7A8A9AAABACAD"}, 0xA0},
      {"no skill", 2, {"text FFE220 @11,5 C000 p0 d0 4767C0C1C2C3C4C5C6C7C8C9CACBCCCD"}, 0xC0},
      {"no item", 4, {"text 2AA0E6 @11,5 C000 p0 d0 E6"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 0x40; i++) wr8(Menu_TextBuffer + i, 0xEE);
    wr8(MacroEdit_NoCandidates, c.empty);
    open({0xE9, 0xE4, 0x134});
    wr8(Window_SetUp, 0);
    st.log.clear();
    step();
    EXPECT_EQ(mk::only({"text"}), c.expect);
    if (c.words) {
      EXPECT_EQ(rd8(Menu_TextBuffer + 2), c.words);
      EXPECT_EQ(rd8(Menu_TextBuffer + 2 + 31), c.words + 31) << "32 bytes copied";
      EXPECT_EQ(rd8(Menu_TextBuffer + 2 + 32), 0xEE) << "and no more";
    }
    EXPECT_EQ(rd16(Window_Top), 0x134);
  }
}

TEST_F(MacroMessagesTest, TheMessageClosesOnABOrC) {
  struct Case {
    u8 pressed;
    bool closed;
  };
  const Case cases[] = {{mk::kA, true}, {mk::kB, true}, {mk::kC, true},
                        {mk::kStart, false}, {mk::kUp, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pad " << (int)c.pressed);
    wr8(MacroEdit_NoCandidates, 1);
    wr8(Window_TargetCursor, 2);
    open({0xE9, 0xE4, 0x134});
    wr8(Window_SetUp, 1);
    st.log.clear();
    step(c.pressed);
    EXPECT_EQ(mk::only({"destroy"}), c.closed ? Lines{"destroy 134 m2"} : Lines{});
    EXPECT_EQ(rd16(Window_Top), c.closed ? 0xE4 : 0x134);
    EXPECT_EQ(rd8(Window_SetUp) & 1, c.closed ? 0 : 1);
    EXPECT_EQ(rd8(Window_Count), 8 - (c.closed ? 1 : 0));
    EXPECT_EQ(rd8(Window_TargetCursor), 2) << "the command cursor kept";
  }
}

TEST_F(MacroMessagesTest, TheSetUpQuestionCarriesTheLetterAndOpensTheYesNo) {
  wr8(Window_Choice2, 5);
  open({0x135});
  st.log.clear();
  step();
  EXPECT_EQ(mk::only({"text", "create"}),
            (Lines{"text FFE220 @11,5 C000 p0 d1 857172", "create 136 m0"}));
  EXPECT_EQ(rd8(Menu_TextBuffer + 3), 0xFE);
  EXPECT_EQ(rd16(Window_Top), 0x136);
}

// The set-up question's copy has the erase question's bound: a text with
// no end byte within the buffer stops naming it, the work cells untouched.
TEST_F(MacroMessagesTest, ASetUpQuestionWithoutAnEndByteInTheBufferStops) {
  for (u32 i = 0; i < 300; i++) cart.bytes().at(MacroSetup_Question + i) = 0x41;
  for (u32 a = MacroEdit_State; a < MacroEdit_State + 0x100; a++) wr8(a, (u8)(a * 3));
  wr8(Window_Choice2, 2);
  open({0x135});
  st.log.clear();
  const u32 sp = A7;
  const std::string fatal_text = kit::fatal_report([&] { step(); });
  A7 = sp;
  EXPECT_NE(fatal_text.find("2AA334"), std::string::npos) << fatal_text;
  for (u32 a = MacroEdit_State; a < MacroEdit_State + 0x100; a++)
    ASSERT_EQ(rd8(a), (u8)(a * 3)) << std::hex << a;
  EXPECT_TRUE(mk::only({"create"}).empty());
}

TEST_F(MacroMessagesTest, YesStoresTheWorkMacro) {
  struct Case {
    const char* name;
    u8 pressed;
  };
  const Case cases[] = {{"A", mk::kA}, {"C", mk::kC}, {"A and B together", mk::kA | mk::kB}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 8 * kMacroSize; i++) wr8(Macro_Table + i, 0x99);
    confirm_open(0);
    st.log.clear();
    step(c.pressed);
    for (u32 m = 0; m < 8; m++) {
      const std::vector<u8> want =
          m == 5 ? std::vector<u8>{4, 1, 0, 0, 1, 2, 9, 0, 6, 4, 0x31, 0, 0, 0, 0, 0, 0, 0, 0, 0}
                 : std::vector<u8>(kMacroSize, 0x99);
      EXPECT_EQ(mk::macro_bytes(macro_address(m)), want) << "macro " << m;
    }
    EXPECT_EQ(mk::macro_bytes(MacroEdit_WorkMacro), std::vector<u8>(kMacroSize, 0));
    EXPECT_EQ(rd16(MacroEdit_Written), 0);
    EXPECT_EQ(rd8(MacroEdit_Flags) & 1, 0) << "the set-up is over";
    EXPECT_EQ(mk::only({"destroy"}), (Lines{"destroy 136 m2", "destroy 135 m2"}));
    EXPECT_EQ(rd16(Window_Top), 0xE2);
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
    EXPECT_EQ(rd16(Window_Choice3), 0);
    EXPECT_EQ(rd8(Sound_Queue), 0xF3);
  }
}

TEST_F(MacroMessagesTest, NoOrBTakesTheLastEntryBack) {
  struct Case {
    const char* name;
    u8 cursor, pressed;
  };
  const Case cases[] = {{"no with A", 1, mk::kA}, {"B on yes", 0, mk::kB}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 8 * kMacroSize; i++) wr8(Macro_Table + i, 0x99);
    wr8(Sound_Queue, 0);
    confirm_open(c.cursor);
    st.log.clear();
    step(c.pressed);
    EXPECT_EQ(mk::macro_bytes(MacroEdit_WorkMacro),
              (std::vector<u8>{4, 1, 0, 0, 1, 2, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rd16(MacroEdit_Written), 2);
    EXPECT_EQ(rd16(MacroEdit_Remaining), 0);
    EXPECT_EQ(rd8(MacroEdit_Flags) & 1, 1) << "the choice step resumes the set-up";
    EXPECT_EQ(mk::macro_bytes(macro_address(5)), std::vector<u8>(kMacroSize, 0x99));
    EXPECT_EQ(mk::only({"destroy"}), (Lines{"destroy 136 m2", "destroy 135 m2"}));
    EXPECT_EQ(rd16(Window_Top), 0xE2);
    EXPECT_EQ(rd16(Window_Choice3), 0);
    EXPECT_EQ(rd8(Sound_Queue), 0) << "no sound";
  }
}

TEST_F(MacroMessagesTest, TheYesNoSetsUpAndStartClosesTheMenu) {
  confirm_open(0);
  wr8(Window_SetUp, 0);
  st.log.clear();
  step();
  EXPECT_EQ(mk::only({"text", "cursor"}),
            (Lines{"text 2AA126 @11,5 C000 p0 d1 26", "cursor A0,100 on 0"}));
  step(mk::kStart);
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(rd16(MacroEdit_Written), 3) << "nothing stored or taken back";
  EXPECT_EQ(rd8(macro_address(5) + 1), 0);
}

TEST_F(MacroMessagesTest, APartyOfOneIsToldAndSentBack) {
  struct Case {
    u8 pressed;
    Lines windows;
    u8 count;
  };
  const Case cases[] = {{mk::kA, {"destroy 137 m2"}, 3},
                        {mk::kB, {"destroy 137 m2"}, 3},
                        {0, {}, 4},
                        {mk::kStart | mk::kA,
                         {"destroy 137 m2", "destroy 1 m2", "destroy 4 m2", "destroy 0 m2"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pad " << (int)c.pressed);
    st.open = {0, 4, 1, 0x137};
    wr8(Window_Count, 4);
    wr16(Window_Top, 0x137);
    wr8(Window_SetUp, 0);
    wr8(Window_DrawMode, 0);
    st.log.clear();
    step(c.pressed);
    EXPECT_EQ(mk::only({"text"}), Lines{"text 2AA356 @11,5 C000 p0 d0 56"});
    EXPECT_EQ(mk::only({"destroy"}), c.windows);
    EXPECT_EQ(rd8(Window_Count), c.count);
    if (c.count == 3) {
      EXPECT_EQ(rd16(Window_Top), 1);
      EXPECT_EQ(rd8(Window_SetUp) & 1, 0) << "the menu's window redraws itself";
    }
  }
}

}  // namespace
