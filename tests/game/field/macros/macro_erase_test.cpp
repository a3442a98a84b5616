// Erasing a macro: the question built from the macro's letter and the
// cartridge text (bounded by the buffer), and the yes/no window's buttons.
#include <string>

#include "tests/game/field/macros/macro_kit.h"
#include "tests/kit/machine.h"

namespace {

using mk::Lines;
using mk::st;

class MacroEraseTest : public mk::MacroTest {
 protected:
  // Every macro in use, its bytes numbered from 1.
  void fill_macros() {
    for (u32 i = 0; i < 8 * kMacroSize; i++) wr8(Macro_Table + i, (u8)(i + 1));
  }
};

TEST_F(MacroEraseTest, TheQuestionCarriesTheMacroLetterAndOpensTheYesNo) {
  wr8(Window_Choice2, 3);
  open({0xE5});
  wr8(Window_SetUp, 0);
  step();
  EXPECT_EQ(mk::only({"text", "create"}),
            (Lines{"text FFE220 @11,5 C000 p0 d1 83515253", "create E6 m0"}));
  EXPECT_EQ(rd8(Menu_TextBuffer + 4), 0xFE) << "the end byte after the copied words";
  EXPECT_EQ(rd8(Window_SetUp) & 1, 0) << "the yes/no window sets itself up next";
}

// The question's copy stops at the work cells: an end byte among the
// text's first 223 bytes fills the buffer at most to 0xFFE2FF; a text
// without one stops through the fatal path naming it, the work cells
// untouched.
TEST_F(MacroEraseTest, AQuestionWithoutAnEndByteInTheBufferStops) {
  struct Case {
    const char* name;
    u32 end_at;  // index of the text's first 0xFE
    bool fatal;
  };
  const Case cases[] = {
      {"the end byte as the buffer's last", 222, false},
      {"one byte too long", 223, true},
      {"far too long", 400, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 500; i++) cart.bytes().at(MacroErase_Question + i) = 0x41;
    cart.bytes().at(MacroErase_Question + c.end_at) = 0xFE;
    for (u32 a = MacroEdit_State; a < MacroEdit_State + 0x100; a++) wr8(a, (u8)(a * 7));
    wr8(Window_Choice2, 1);
    open({0xE5});
    st.log.clear();
    const u32 sp = A7;
    const std::string fatal_text = kit::fatal_report([&] { step(); });
    A7 = sp;
    for (u32 a = MacroEdit_State; a < MacroEdit_State + 0x100; a++)
      ASSERT_EQ(rd8(a), (u8)(a * 7)) << std::hex << a;
    if (c.fatal) {
      EXPECT_NE(fatal_text.find("2AA304"), std::string::npos) << fatal_text;
      EXPECT_TRUE(mk::only({"create"}).empty()) << "nothing opened";
    } else {
      EXPECT_TRUE(fatal_text.empty()) << fatal_text;
      EXPECT_EQ(rd8(0xFFE2FF), 0xFE);
      EXPECT_EQ(rd8(0xFFE2FE), 0x41);
      EXPECT_EQ(mk::only({"create"}), Lines{"create E6 m0"});
    }
  }
}

TEST_F(MacroEraseTest, TheYesNoErasesOnlyOnItsFirstChoice) {
  struct Case {
    const char* name;
    u8 macro, cursor, pressed;
    bool erased, back;  // back: both windows closed, the choice step current
    u8 sound;
  };
  const Case cases[] = {
      {"yes with A on macro 7", 7, 0, mk::kA, true, true, 0xF3},
      {"yes with C on macro 0", 0, 0, mk::kC, true, true, 0xF3},
      {"yes with A and Start", 2, 0, mk::kA | mk::kStart, true, true, 0xF3},
      {"no with A", 4, 1, mk::kA, false, true, 0},
      {"B on yes", 4, 0, mk::kB, false, true, 0},
      {"nothing pressed", 4, 0, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill_macros();
    wr8(Window_Choice2, c.macro);
    wr8(Window_Choice3, c.cursor);
    wr8(Window_TargetCursor, 9);
    wr8(Sound_Queue, 0);
    open({0xE5, 0xE6});
    wr8(Window_SetUp, 1);
    st.log.clear();
    step(c.pressed);
    for (u32 m = 0; m < 8; m++)
      for (u32 i = 0; i < kMacroSize; i++) {
        const u8 want = c.erased && m == c.macro ? 0 : (u8)(kMacroSize * m + i + 1);
        ASSERT_EQ(rd8(macro_address(m) + i), want) << "macro " << m << " byte " << i;
      }
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    if (c.back) {
      EXPECT_EQ(mk::only({"destroy"}), (Lines{"destroy E6 m2", "destroy E5 m2"}));
      EXPECT_EQ(rd16(Window_Top), 0xE2);
      EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
      EXPECT_EQ(rd8(Window_Choice3), 0) << "the next yes/no opens on its first choice";
      EXPECT_EQ(rd8(Window_TargetCursor), 0);
      EXPECT_EQ(rd8(Window_Choice2), c.macro) << "the macro cursor stays";
      EXPECT_EQ(rd16(Window_Cursor_Obj), 0) << "the cursor removed";
    } else {
      EXPECT_TRUE(mk::only({"destroy"}).empty());
      EXPECT_EQ(rd16(Window_Top), 0xE6);
    }
  }
}

TEST_F(MacroEraseTest, SetUpPrintsTheChoicesAndStartClosesTheMenu) {
  fill_macros();
  wr8(Window_Choice2, 5);
  wr8(Window_Choice3, 0);
  open({0xE5, 0xE6});
  wr8(Window_SetUp, 0);
  step();
  EXPECT_EQ(mk::only({"text", "cursor"}),
            (Lines{"text 2AA126 @11,5 C000 p0 d1 26", "cursor A0,100 on 0"}));
  st.log.clear();
  step(mk::kStart);
  EXPECT_EQ(rd8(Window_Count), 0) << "every window closed";
  EXPECT_EQ(rd8(macro_address(5)), kMacroSize * 5 + 1) << "nothing erased";
}

}  // namespace
