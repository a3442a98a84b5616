// The technique and skill windows: the page images their opening builds
// (entries, numbers, marked colours, arrow corners), the list window's
// cursor, page turns and choices with their refusals, the page-turn and
// closing animations, and a whole technique command run frame by frame
// through the input routine dispatcher.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

using ikit::cell;
using ikit::frame;
using ikit::frames_until_next;
using ikit::saved;
using ktest::kA;
using ktest::kB;
using ktest::kC;
using ktest::kDown;
using ktest::kLeft;
using ktest::kRight;
using ktest::kUp;

constexpr u16 kSentinel = 0x7777;
constexpr u16 kBlank = 0xE680;
constexpr u16 kCorner = 0xE6E9;  // the frame's top-left corner on foot
constexpr u32 kMember = 1;       // window at column 8 of row 12
constexpr u32 kColumn = 8;

// Techniques 1-9 of member 1: 3 is marked (too little TP); 9 techniques
// make three pages, the last with one entry.
constexpr u8 kTechs[16] = {1, 2, 0x83, 4, 5, 6, 7, 8, 9};

class ListWindows : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    ikit::list_windows(cart);
    ikit::name_table(cart, Technique_Names, 16, 'A');
    ikit::name_table(cart, Skill_Names, 16, 'a');
    // Technique n costs 10 n + 5 TP; its range code is 0 (no target)
    // except technique 2 (one enemy) and 4 (one ally, cursor type 16).
    for (u32 id = 1; id <= 16; id++)
      ikit::technique(cart, id, (u8)(10 * id + 5), id == 2 ? 1 : id == 4 ? 2 : 0);
    for (u32 id = 1; id <= 16; id++) ikit::skill(cart, id, 0, id == 2 ? 1 : 0);
    bkit::party({0, 1, 2});
    ikit::enemy(6);
    ikit::enemy(8);
    wr16(Battle_InputMember, kMember);
    for (u32 i = 0; i < 16; i++) wr8(Battle_TechList + i, kTechs[i]);
    for (u32 a = Battle_ListPages; a < Battle_ListPages + 0xB00; a += 2) wr16(a, kSentinel);
    ikit::mark_plane_and_save(kSentinel);
    for (u32 i = 0; i < 16 * 4; i++) wr16(Battle_ComdWindowImage + 2 * i, (u16)(0x3000 + i));
  }
  static u16 text(char c, u16 base = 0xE000) { return (u16)(base + ikit::kNameChar + c); }
  static u16 digit(u32 d, u16 base = 0xE000) { return (u16)(base + 0x7DA + d); }
  static u16 page(u32 image, u32 width, u32 c, u32 r) { return rd16(image + 2 * (width * r + c)); }
  static u16 tech_page(u32 p, u32 c, u32 r) { return page(Battle_ListPages + 0x100 * p, 12, c, r); }
  static u16 cursor() { return rd16(Battle_TechCursors + 2 * kMember); }
  int open_techs(u16 at_cursor) {
    wr16(Battle_TechCursors + 2 * kMember, at_cursor);
    wr16(Battle_InputRoutine, 7);
    return frames_until_next(F_001848);
  }
  // The window on plane A shows `image` (width x 9) at the member's place.
  static bool shows(u32 image, u32 width) {
    for (u32 r = 0; r < 9; r++)
      for (u32 c = 0; c < width; c++)
        if (c != 1 && cell(PlaneABuf, kColumn + c, 12 + r) != page(image, width, c, r)) return false;
    return true;
  }
};

// ---- the pages ------------------------------------------------------------------------------

TEST_F(ListWindows, TechniqueOpeningBuildsEveryPageInItsFirstFrame) {
  wr16(Battle_TechCursors + 2 * kMember, 5);
  wr16(Battle_InputRoutine, 7);
  frame(F_001848);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x8007);
  EXPECT_EQ(rd16(Battle_WindowSize), 2) << "started at 0, then the first opening step";

  // Arrows: right on pages 0 and 1, left on pages 1 and 2; the other
  // corners keep the frame's tiles.
  struct Corner {
    u32 page;
    u16 left, right;
  } corners[] = {{0, kCorner, 0x6EE6}, {1, 0x66E6, 0x6EE6}, {2, 0x66E6, kCorner | 0x800}};
  for (const Corner& c : corners) {
    EXPECT_EQ(tech_page(c.page, 0, 0), c.left) << c.page;
    EXPECT_EQ(tech_page(c.page, 11, 0), c.right) << c.page;
    EXPECT_EQ(tech_page(c.page, 1, 1), 0x66E7) << c.page;
  }
  EXPECT_EQ(rd16(Battle_ListPages + 0x300), kSentinel) << "no fourth page";

  // Entries: technique n on page (n - 1) / 4, row 1 + 2 ((n - 1) % 4): its
  // name from column 3, its cost in columns 8-10; technique 3 marked.
  for (u32 n = 1; n <= 9; n++) {
    const u32 p = (n - 1) / 4, r = 1 + 2 * ((n - 1) % 4);
    const u16 base = n == 3 ? 0xC000 : 0xE000;
    const u32 cost = 10 * n + 5;
    EXPECT_EQ(tech_page(p, 3, r), text((char)('A' + n - 1), base)) << n;
    EXPECT_EQ(tech_page(p, 4, r), text((char)('A' + n - 1), base)) << n;
    EXPECT_EQ(tech_page(p, 5, r), kBlank) << n;
    EXPECT_EQ(tech_page(p, 8, r), kBlank) << n;
    EXPECT_EQ(tech_page(p, 9, r), digit(cost / 10, base)) << n;
    EXPECT_EQ(tech_page(p, 10, r), digit(cost % 10, base)) << n;
  }
  for (u32 r : {3u, 5u, 7u})
    for (u32 c = 1; c < 11; c++) EXPECT_EQ(tech_page(2, c, r), kBlank) << "empty rows stay blank";
  EXPECT_EQ(tech_page(2, 0, 3), 0xE6F3) << "the frame's side";

  // The window opens over five more frames on the remembered cursor's page.
  EXPECT_EQ(frames_until_next(F_001848), 5);
  EXPECT_EQ(rd16(Battle_InputRoutine), 8);
  EXPECT_EQ(rd16(Battle_WindowSize), 12);
  EXPECT_TRUE(shows(Battle_ListPages + 0x100, 12));
  EXPECT_EQ(cursor(), 5);
}

// A mark in a name stands in the row above it: in the window's top edge
// for the first entry, as the mark tile for the others.
TEST_F(ListWindows, NameMarksOfTheFirstRowGoIntoTheTopEdge) {
  cart.b(Technique_Names, {0xF0, 'A', 0xFE, 0xF0, 'B', 0xFE});
  open_techs(0);
  EXPECT_EQ(tech_page(0, 3, 0), 0xE6F1);
  EXPECT_EQ(tech_page(0, 3, 2), 0xE7EE);
  EXPECT_EQ(tech_page(0, 3, 3), text('B'));
}

TEST_F(ListWindows, SkillPagesShowUsesBehindTheMarkAndMarkedSkills) {
  // Pairs: skill 1 with 123 uses, skill 2 marked with 7, then five more.
  const u8 pairs[16] = {1, 123, 0x82, 7, 3, 1, 4, 2, 5, 5, 6, 6, 7, 7, 0, 0};
  for (u32 i = 0; i < 16; i++) wr8(Battle_SkillList + i, pairs[i]);
  wr16(Battle_SkillCursors + 2 * kMember, 4);
  wr16(Battle_InputRoutine, 16);
  EXPECT_EQ(frames_until_next(F_001C0C), 8) << "15 wide: widths 2-16";
  EXPECT_EQ(rd16(Battle_InputRoutine), 17);
  EXPECT_EQ(rd16(Battle_WindowSize), 16);

  auto sk = [](u32 image, u32 c, u32 r) { return page(image, 15, c, r); };
  const u32 p0 = Battle_ListPages, p1 = Battle_SkillPage2;
  EXPECT_EQ(sk(p0, 14, 0), 0x6EE6);
  EXPECT_EQ(sk(p0, 0, 0), kCorner);
  EXPECT_EQ(sk(p1, 0, 0), 0x66E6);
  EXPECT_EQ(sk(p1, 14, 0), kCorner | 0x800);
  // 123 uses: the mark takes the hundreds cell.
  EXPECT_EQ(sk(p0, 3, 1), text('a'));
  EXPECT_EQ(sk(p0, 11, 1), 0xE6FF);
  EXPECT_EQ(sk(p0, 12, 1), digit(2));
  EXPECT_EQ(sk(p0, 13, 1), digit(3));
  // Marked: name, mark and uses in the other colours.
  EXPECT_EQ(sk(p0, 3, 3), text('b', 0xC000));
  EXPECT_EQ(sk(p0, 11, 3), 0xC6FF);
  EXPECT_EQ(sk(p0, 12, 3), kBlank);
  EXPECT_EQ(sk(p0, 13, 3), digit(7, 0xC000));
  EXPECT_EQ(sk(p1, 3, 1), text('e'));
  EXPECT_EQ(sk(p1, 3, 7), kBlank) << "the empty eighth pair";
  EXPECT_TRUE(shows(p1, 15));

  // The turns between the two pages, through their animations.
  EXPECT_EQ(frame(F_001D6C, kLeft), 0xF2);
  EXPECT_EQ(rd16(Battle_InputRoutine), 21);
  EXPECT_EQ(rd16(Battle_SkillCursors + 2 * kMember), 0);
  EXPECT_EQ(rd16(Battle_WindowSize), 14);
  EXPECT_EQ(frames_until_next(F_001F16), 7);
  EXPECT_EQ(rd16(Battle_InputRoutine), 17);
  EXPECT_EQ(rd16(Battle_WindowSize), 14);
  EXPECT_TRUE(shows(p0, 15));
  EXPECT_EQ(frame(F_001D6C, kRight), 0xF2);
  EXPECT_EQ(rd16(Battle_InputRoutine), 20);
  EXPECT_EQ(rd16(Battle_SkillCursors + 2 * kMember), 4);
  EXPECT_EQ(frames_until_next(F_001EC8), 8);
  EXPECT_EQ(rd16(Battle_InputRoutine), 17);
  EXPECT_TRUE(shows(p1, 15));
}

TEST_F(ListWindows, OneSkillPageHasNoArrows) {
  const u8 pairs[16] = {1, 3, 2, 4};
  for (u32 i = 0; i < 16; i++) wr8(Battle_SkillList + i, pairs[i]);
  wr16(Battle_SkillCursors + 2 * kMember, 0);
  wr16(Battle_InputRoutine, 16);
  frames_until_next(F_001C0C);
  EXPECT_EQ(page(Battle_ListPages, 15, 14, 0), kCorner | 0x800);
  EXPECT_EQ(rd16(Battle_SkillPage2), kSentinel);
  wr16(Battle_InputRoutine, 17);
  EXPECT_EQ(frame(F_001D6C, kRight), 0);
  EXPECT_EQ(rd16(Battle_InputRoutine), 17);
}

// ---- the list window ---------------------------------------------------------------------------

TEST_F(ListWindows, CursorAndPageTurns) {
  struct Case {
    const char* what;
    u16 cursor;
    u8 pad;
    u16 cursor_after, input, size;
    u8 sound;
  } cases[] = {
      {"right to the next page's first row", 2, kRight, 4, 14, 0, 0xF2},
      {"right on the last page", 9, kRight, 9, 8, 0x55, 0},
      {"left to the previous page", 7, kLeft, 0, 15, 12, 0xF2},
      {"left on the first page", 2, kLeft, 2, 8, 0x55, 0},
      {"left and right on a middle page", 6, kLeft | kRight, 8, 14, 0, 0xF2},
      {"up from the first row wraps", 4, kUp, 7, 8, 0x55, 0xF2},
      {"down from the last row wraps", 11, kDown, 8, 8, 0x55, 0xF2},
      {"down then the turn: the first row", 3, kDown | kRight, 4, 14, 0, 0xF2},
      {"right with no page is not used up", 9, kRight | kB, 9, 11, 0x55, 0},
  };
  open_techs(0);
  for (const Case& c : cases) {
    wr16(Battle_TechCursors + 2 * kMember, c.cursor);
    wr16(Battle_InputRoutine, 8);
    wr16(Battle_WindowSize, 0x55);
    EXPECT_EQ(frame(F_0019E6, c.pad), c.sound) << c.what;
    EXPECT_EQ(cursor(), c.cursor_after) << c.what;
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << c.what;
    EXPECT_EQ(rd16(Battle_WindowSize), c.size) << c.what;
  }
}

// Only the corner word's low byte tells an arrow.
TEST_F(ListWindows, ArrowTestLooksAtTheLowByte) {
  struct Case {
    u16 corner;
    u16 input;
  } cases[] = {{0x12E6, 14}, {0x6EE7, 8}, {0x00E6, 14}};
  open_techs(0);
  for (const Case& c : cases) {
    wr16(Battle_ListPages + 0x16, c.corner);
    wr16(Battle_TechCursors + 2 * kMember, 0);
    wr16(Battle_InputRoutine, 8);
    frame(F_0019E6, kRight);
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << std::hex << c.corner;
  }
}

TEST_F(ListWindows, ChoicesAndRefusals) {
  struct Case {
    const char* what;
    u16 cursor;
    u8 pad;
    u16 input;
    u8 sound, id;
    u16 target_cursor;
  } cases[] = {
      {"no target to choose", 0, kA, 9, 0xF3, 1, 0},
      {"one of two enemies", 1, kC, 12, 0xF3, 2, 12},
      {"one ally", 3, kA, 13, 0xF3, 4, 16},
      {"marked", 2, kA, 8, 0, 0x77, 0},
      {"an empty row", 10, kA, 8, 0, 0x77, 0},
      {"B wins over A", 0, kA | kB, 11, 0, 0x77, 0},
  };
  open_techs(0);
  for (const Case& c : cases) {
    bkit::Vars::command(kMember + 1, Cmd_Technique, 0x77, 0x1234);
    wr16(Battle_TargetCursorObj + BattleObj_Type, 0);
    wr16(Battle_TechCursors + 2 * kMember, c.cursor);
    wr16(Battle_InputRoutine, 8);
    EXPECT_EQ(frame(F_0019E6, c.pad), c.sound) << c.what;
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << c.what;
    EXPECT_EQ(rd8(ikit::entry(kMember) + Command_Id), c.id) << c.what;
    EXPECT_EQ(rd8(ikit::entry(kMember) + Command_Code), Cmd_Technique) << c.what;
    EXPECT_EQ(rd16(ikit::entry(kMember) + Command_Target), 0x1234) << c.what;
    EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_Type), c.target_cursor) << c.what;
  }
}

TEST_F(ListWindows, SkillChoiceReadsThePairsAndTheSkillRecords) {
  const u8 pairs[16] = {1, 3, 0x82, 4, 2, 9};
  for (u32 i = 0; i < 16; i++) wr8(Battle_SkillList + i, pairs[i]);
  wr16(Battle_SkillCursors + 2 * kMember, 0);
  wr16(Battle_InputRoutine, 16);
  frames_until_next(F_001C0C);
  struct Case {
    u16 cursor;
    u16 input;
    u8 sound, id;
  } cases[] = {{0, 18, 0xF3, 1}, {1, 17, 0, 0x77}, {2, 12, 0xF3, 2}, {3, 17, 0, 0x77}};
  for (const Case& c : cases) {
    bkit::Vars::command(kMember + 1, Cmd_Skill, 0x77, 0);
    wr16(Battle_SkillCursors + 2 * kMember, c.cursor);
    wr16(Battle_InputRoutine, 17);
    EXPECT_EQ(frame(F_001D6C, kA), c.sound) << c.cursor;
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input) << c.cursor;
    EXPECT_EQ(rd8(ikit::entry(kMember) + Command_Id), c.id) << c.cursor;
  }
}

// ---- page turns and closing ----------------------------------------------------------------------

TEST_F(ListWindows, PageTurnsAnimateAndComeBackToTheListWindow) {
  open_techs(0);
  wr16(Battle_InputRoutine, 8);
  frame(F_0019E6, kRight);
  ASSERT_EQ(rd16(Battle_InputRoutine), 14);
  EXPECT_EQ(frames_until_next(F_001B40), 6);
  EXPECT_EQ(rd16(Battle_InputRoutine), 8);
  EXPECT_TRUE(shows(Battle_ListPages + 0x100, 12));

  frame(F_0019E6, kLeft);
  ASSERT_EQ(rd16(Battle_InputRoutine), 15);
  frame(F_001B8E);
  // The first frame: the page before under a 10-wide empty frame, the rest
  // of the rows put back.
  EXPECT_EQ(cell(PlaneABuf, kColumn, 12), tech_page(0, 0, 0));
  EXPECT_EQ(cell(PlaneABuf, kColumn + 1, 13), 0xE6F3) << "the shrinking frame's side";
  EXPECT_EQ(cell(PlaneABuf, 0, 12), saved(0, 12));
  EXPECT_EQ(frames_until_next(F_001B8E), 5);
  EXPECT_EQ(rd16(Battle_InputRoutine), 8);
  EXPECT_EQ(rd16(Battle_WindowSize), 12);
  EXPECT_TRUE(shows(Battle_ListPages, 12));
}

TEST_F(ListWindows, ClosingAfterAChoiceAndOnB) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 input, size_from;
    u8 code;
    u16 input_after, size_after, comd_cursor;
    u8 code_after;
    int frames;
  } cases[] = {
      {"technique chosen", F_001BAC, 9, 12, Cmd_Technique, 6, 16, 0, Cmd_Technique, 6},
      {"technique B", F_001BE0, 11, 12, Cmd_Technique, 11, 16, 4, 0, 6},
      {"skill chosen", F_001F34, 18, 16, Cmd_Skill, 6, 18, 0, Cmd_Skill, 8},
      {"skill B", F_001F68, 19, 16, Cmd_Skill, 19, 18, 4, 0, 8},
  };
  for (const Case& c : cases) {
    bkit::Vars::command(kMember + 1, c.code, 5, 7);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, kSentinel);
    wr16(Battle_ComdCursorObj + BattleObj_Type, 0);
    wr16(Battle_WindowSize, c.size_from);
    wr16(Battle_InputRoutine, c.input);
    int n = 0;
    do {
      frame(c.fn);
      n++;
    } while (rd16(Battle_WindowSize) != c.size_after && n < 20);
    EXPECT_EQ(n, c.frames) << c.what;
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input_after) << c.what;
    EXPECT_EQ(rd16(Battle_ComdCursorObj + BattleObj_Type), c.comd_cursor) << c.what;
    EXPECT_EQ(rd8(ikit::entry(kMember) + Command_Code), c.code_after) << c.what;
    EXPECT_EQ(rd8(ikit::entry(kMember) + Command_Id), 5) << c.what;
    EXPECT_EQ(rd16(ikit::entry(kMember) + Command_Target), 7) << c.what;
    // Rows 12-20 back from the clean picture, the command window over them
    // at row 17 + the member's place (column 3), rows 0-11 untouched.
    EXPECT_EQ(cell(PlaneABuf, 0, 12), saved(0, 12)) << c.what;
    EXPECT_EQ(cell(PlaneABuf, 39, 20), saved(39, 20)) << c.what;
    EXPECT_EQ(cell(PlaneABuf, 40, 12), 0) << c.what << ": past column 39 cleared";
    EXPECT_EQ(cell(PlaneABuf, 3, 17), 0x3000) << c.what;
    EXPECT_EQ(cell(PlaneABuf, 0, 11), kSentinel) << c.what;
  }
}

// ---- a whole command through the dispatcher ------------------------------------------------------

// Technique window opened, page turned right and back, technique 2 taken
// against one of two enemies, the enemy cursor cancelled back to the list,
// technique 1 taken (no target) and the window closed: the input routine
// after every frame, with the pad of that frame.
TEST_F(ListWindows, TechniqueCommandFrameByFrame) {
  struct Frame {
    u8 pad;
    u16 input;
  };
  std::vector<Frame> script = {
      {0, 0x8007}, {0, 0x8007}, {0, 0x8007}, {0, 0x8007}, {0, 0x8007}, {0, 8},
      {kRight, 14}, {0, 14}, {0, 14}, {0, 14}, {0, 14}, {0, 14}, {0, 8},
      {kLeft, 15}, {0, 15}, {0, 15}, {0, 15}, {0, 15}, {0, 15}, {0, 8},
      {kDown, 8}, {kA, 12}, {kB, 8}, {kUp, 8}, {kC, 9},
      {0, 9}, {0, 9}, {0, 9}, {0, 9}, {0, 9}, {0, 6},
  };
  bkit::Vars::command(kMember + 1, Cmd_Technique);
  wr16(Battle_TechCursors + 2 * kMember, 0);
  wr16(Battle_InputRoutine, 7);
  std::vector<u16> got, want;
  for (const Frame& f : script) {
    if (rd16(Battle_InputRoutine) == 12) {
      // The enemy cursor object's first run, as the objects would do.
      wr16(Battle_TargetCursorObj + BattleObj_Type, 0x800C);
      wr16(Battle_TargetCursorObj + BattleObj_LastIndex, 1);
    }
    wr8(Joypad_Pressed, f.pad);
    kit::call_routine(F_000AE2);
    got.push_back(rd16(Battle_InputRoutine));
    want.push_back(f.input);
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(rd8(ikit::entry(kMember) + Command_Id), 1);
  EXPECT_EQ(rd16(Battle_WindowSize), 16);
  EXPECT_EQ(cell(PlaneABuf, kColumn, 12), saved(kColumn, 12)) << "the window is gone";
}

}  // namespace
