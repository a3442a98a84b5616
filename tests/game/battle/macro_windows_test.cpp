// The macro windows in battle run frame by frame: the letters coloured
// from the checks, the character window's entries, the cursor with its
// redraw, applying a macro to Battle_Commands or refusing it, cancelling,
// the closing steps over the restored plane and the hand-over to the turn
// order or back to the main options; and a foreign Macro_Table whose
// out-of-range entries show unusable and reach nothing past the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle/macro_kit.h"

namespace {

using ikit::cell;
using ikit::frame;
using ikit::frames_until_next;
using ikit::saved;
using ktest::kA;
using ktest::kB;
using ktest::kC;
using ktest::kDown;
using ktest::kUp;

constexpr u16 kSentinel = 0x7777;

class MacroWindows : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    mkit::tables(cart);
    mkit::clear_macros();
    ikit::mark_plane_and_save(kSentinel);
    ikit::member(1).name("AVLO").tp(5, 5);
    ikit::member(2).name("BO").tp(5, 5);
    ikit::member(3).name("CY").tp(5, 5);
    ikit::technique(cart, 2, 9, 0);  // costs more than anyone has
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, 0);
  }
  static u16 text(char c, u16 base = 0xE000) { return (u16)(base + ikit::kNameChar + c); }
  // Opens both windows on macro `m` as input routines 43 and 44 do.
  void open(u16 m) {
    wr16(Battle_MacroNumber, m);
    wr16(Battle_InputRoutine, 43);
    ASSERT_EQ(frames_until_next(F_004BBE), 3);
    ASSERT_EQ(rd16(Battle_InputRoutine), 44);
    ASSERT_EQ(frames_until_next(F_004DEE), 9);
    ASSERT_EQ(rd16(Battle_InputRoutine), 48);
  }
  // The letter tile of macro m and a cell of the character window on the
  // plane (column, row inside the window).
  static u16 letter(u32 m) { return cell(PlaneABuf, 7, 5 + 2 * m); }
  static u16 charwin(u32 c, u32 r) { return cell(PlaneABuf, 10 + c, 9 + r); }
  static std::string charwin_text(u32 c, u32 r, size_t n, u16 base = 0xE000) {
    std::string s;
    for (u32 i = 0; i < n; i++) {
      const u16 v = (u16)(charwin(c + i, r) - base - ikit::kNameChar);
      s += v < 0x80 ? (char)v : '?';
    }
    return s;
  }
  static u8 code(u32 slot) { return bkit::Vars::command_code(slot); }
  static u8 id(u32 slot) { return rd8(Battle_Commands + Command_Size * (slot - 1) + Command_Id); }
};

// Letters: not in use, every entry passing, one entry failing; the window
// opens in three frames at row 4, column 4 over rows 4-20 restored.
TEST_F(MacroWindows, LettersColouredFromTheChecks) {
  mkit::entry(1, 0, 0, 5);
  mkit::entry(1, 1, 1, 1);  // nobody holds a weapon: fails
  mkit::entry(3, 0, 2, 5);
  mkit::entry(3, 1, 0, 5);
  open(0);
  for (u32 m = 0; m < 8; m++) {
    const u16 want = m == 1 ? 0x87C0 + m : m == 3 ? 0xE7C0 + m : 0xC7C0 + m;
    EXPECT_EQ(letter(m), want) << m;
    if (m > 0) {
      EXPECT_EQ(cell(PlaneABuf, 5, 5 + 2 * m), 0xE6E7) << m;
    }
  }
  EXPECT_EQ(cell(PlaneABuf, 4, 4), 0xE6E9) << "the frame's corner";
  for (u32 c : {0u, 3u, 9u, 39u}) EXPECT_EQ(cell(PlaneABuf, c, 20), saved(c, 20));
  EXPECT_EQ(cell(PlaneABuf, 0, 21), kSentinel);
}

// The character window: name, mark and command text per entry, greyed
// where the check fails, up to the first empty entry.
TEST_F(MacroWindows, CharacterWindowListsTheEntries) {
  mkit::entry(4, 0, 0, 5);
  mkit::entry(4, 1, 1, 2, 2);  // a technique BO cannot pay for
  mkit::entry(4, 2, 2, 3, 3);  // a skill CY lacks: fails
  mkit::entry(4, 3, 0, 4, 1);  // an item nobody has
  // entry 4 empty: the list ends there
  open(4);
  EXPECT_EQ(charwin_text(1, 1, 4), "AVLO");
  EXPECT_EQ(charwin(5, 1), 0xE7F3) << "the mark";
  EXPECT_EQ(charwin_text(6, 1, 3), "DEF");
  EXPECT_EQ(charwin_text(1, 3, 2, 0xC000), "BO");
  EXPECT_EQ(charwin(5, 3), 0xC7F3);
  EXPECT_EQ(charwin_text(6, 3, 2, 0xC000), "22");
  EXPECT_EQ(charwin_text(6, 5, 2, 0xC000), "cc");
  EXPECT_EQ(charwin_text(6, 7, 2, 0xC000), "AA");
  EXPECT_EQ(charwin(1, 9), 0xE680) << "no fifth entry";
  EXPECT_EQ(charwin(0, 0), 0xE6E9);
  EXPECT_EQ(charwin(16, 10), 0xE6E9 | 0x1800);
}

// A foreign macro: a character in no party slot and a command outside
// 1-5 show unusable without a name or a text; a character with command 0
// shows its name and the mark but no text. Nothing past the tables is
// reached (their neighbours hold routines that would stop the test).
TEST_F(MacroWindows, ForeignEntriesShowUnusable) {
  mkit::entry(0, 0, 0, 5);
  mkit::entry(0, 1, 9, 5);
  mkit::entry(0, 2, 1, 0x40, 3);
  mkit::entry(0, 3, 2, 0, 3);
  mkit::entry(0, 4, 0xFF, 0xFF, 0xFF);
  cart.w(Macro_CheckTbl + 10, 0x7FFE).w(Macro_CommandTextTbl + 10, 0x7FFE);
  open(0);
  EXPECT_EQ(letter(0), 0x87C0);
  EXPECT_EQ(mkit::checks(0), (std::vector<u8>{0, 0xFF, 0xFF, 0, 0xFF, 0}));
  EXPECT_EQ(charwin(1, 3), 0xE680) << "no name";
  EXPECT_EQ(charwin(5, 3), 0xC7F3);
  EXPECT_EQ(charwin_text(6, 3, 3, 0xC000), "DEF");
  EXPECT_EQ(charwin_text(1, 5, 2, 0xC000), "BO");
  EXPECT_EQ(charwin(6, 5), 0xE680) << "no text for command 0x40";
  EXPECT_EQ(charwin_text(1, 7, 2), "CY");
  EXPECT_EQ(charwin(5, 7), 0xE7F3);
  EXPECT_EQ(charwin(6, 7), 0xE680);
  EXPECT_EQ(charwin(5, 9), 0xC7F3);
  EXPECT_EQ(charwin(1, 9), 0xE680);

  // Applied: the entries with a member and a command reach
  // Battle_Commands; the others are passed over.
  for (u32 s = 1; s <= 9; s++) bkit::Vars::command(s, 0x66, 0x66);
  EXPECT_EQ(frame(F_004F3A, kA), 0xF3);
  EXPECT_EQ(code(1), 5);
  EXPECT_EQ(code(2), 0x40) << "copied as the cartridge copies it";
  EXPECT_EQ(id(2), 3);
  EXPECT_EQ(code(3), 0x66) << "command 0 is passed over";
  for (u32 s = 4; s <= 9; s++) EXPECT_EQ(code(s), 0x66) << s;
}

// A or C, B, and a move in the same frame as A.
TEST_F(MacroWindows, ApplyRefuseAndCancel) {
  mkit::entry(2, 0, 2, 4, 7);
  mkit::entry(2, 1, 0, 0);
  mkit::entry(2, 2, 0, 2, 1);
  mkit::entry(2, 3, 1, 1);
  mkit::entry(3, 0, 1, 5);
  struct Case {
    const char* what;
    u16 cursor;
    u8 pad;
    u8 sound;
    u16 input, cursor_after;
    bool applied;
  } cases[] = {
      {"A on a macro in use", 2, kA, 0xF3, 49, 0x8002, true},
      {"C on a macro in use", 2, kC, 0xF3, 49, 0x8002, true},
      {"A on a macro not in use", 5, kA, 0, 48, 5, false},
      {"B cancels", 2, kB, 0, 49, 2, false},
      {"B wins over A", 2, (u8)(kB | kA), 0, 49, 2, false},
      {"up, then A on the macro moved to", 3, (u8)(kUp | kA), 0xF3, 49, 0x8002, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.cursor);
    for (u32 s = 1; s <= 9; s++) bkit::Vars::command(s, 0, 0, 0x1234);
    wr8(Battle_MacroRound, 0);
    EXPECT_EQ(frame(F_004F3A, c.pad), c.sound);
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input);
    EXPECT_EQ(rd16(Battle_MacroNumber), c.cursor_after);
    EXPECT_EQ(rd8(Battle_MacroRound), (c.pad & (kA | kC)) && !(c.pad & kB) ? 0xFF : 0);
    if (c.applied) {
      EXPECT_EQ(code(3), 4);
      EXPECT_EQ(id(3), 7);
      EXPECT_EQ(code(1), 2) << "entry 2 overwrites member 1's; entry 1 has no command";
      EXPECT_EQ(id(1), 1);
      EXPECT_EQ(code(2), 1);
    } else {
      for (u32 s = 1; s <= 3; s++) EXPECT_EQ(code(s), 0);
    }
    for (u32 s = 1; s <= 9; s++)
      EXPECT_EQ(rd16(Battle_Commands + Command_Size * (s - 1) + Command_Target), 0x1234);
  }
}

// Moving the cursor redraws the open character window for the new macro.
TEST_F(MacroWindows, CursorRedrawsTheCharacterWindow) {
  mkit::entry(0, 0, 0, 5);
  mkit::entry(7, 0, 2, 1);
  open(0);
  EXPECT_EQ(charwin_text(1, 1, 4), "AVLO");
  EXPECT_EQ(frame(F_004F3A, kUp), 0xF2);
  EXPECT_EQ(rd16(Battle_MacroNumber), 7);
  EXPECT_EQ(charwin_text(1, 1, 2, 0xC000), "CY");
  EXPECT_EQ(charwin_text(6, 1, 3, 0xC000), "ATK");
  EXPECT_EQ(charwin(3, 1), 0xE680);
  EXPECT_EQ(frame(F_004F3A, kDown), 0xF2);
  EXPECT_EQ(rd16(Battle_MacroNumber), 0);
  EXPECT_EQ(letter(7), 0x87C0 + 7) << "the letters are not checked again";
}

// Closing: the character window over its restored cells, then the letter
// window; an applied macro goes to the turn order with every party slot's
// routine 3, a cancelled one back to the main options.
TEST_F(MacroWindows, ClosingHandsOver) {
  mkit::entry(1, 0, 0, 5);
  for (bool apply : {true, false}) {
    SCOPED_TRACE(apply);
    open(1);
    for (u32 n = 1; n <= 5; n++) bkit::Fighter(n).routine(7);
    wr16(Battle_Routine, 0);
    frame(F_004F3A, apply ? kA : kB);
    ASSERT_EQ(rd16(Battle_InputRoutine), 49);
    EXPECT_EQ(frames_until_next(F_005012), 9);
    EXPECT_EQ(rd16(Battle_InputRoutine), 50);
    for (u32 r = 9; r < 20; r++)
      for (u32 c = 10; c < 27; c++) ASSERT_EQ(cell(PlaneABuf, c, r), saved(c, r));
    EXPECT_EQ(frames_until_next(F_00506A), 3);
    for (u32 r = 4; r < 21; r++)
      for (u32 c = 4; c < 9; c++) ASSERT_EQ(cell(PlaneABuf, c, r), saved(c, r));
    EXPECT_EQ(cell(PlaneABuf, 3, 4), saved(3, 4));
    EXPECT_EQ(rd16(Battle_MacroNumber), 1) << "the applied bit is cleared";
    if (apply) {
      EXPECT_EQ(rd16(Battle_Routine), 0x0E);
      EXPECT_EQ(rd16(Battle_InputRoutine), 0);
      for (u32 n = 1; n <= 5; n++) EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), 3) << n;
    } else {
      EXPECT_EQ(rd16(Battle_Routine), 0);
      EXPECT_EQ(rd16(Battle_InputRoutine), 1);
      EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 7);
    }
  }
}

}  // namespace
