// The window steps: the opening and closing animation frame by frame with
// the return two bytes further when done, the red cursor's moves, tiles
// and blink, and the plane routines that find and restore the member's
// windows.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

using ikit::cell;

constexpr u32 kRet = 0x00ABCD00;
constexpr u16 kSentinel = 0x7777;
constexpr u16 kCorner = 0xE6E9;  // the frame's corner on foot

class WindowSteps : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
  }
  // Calls a window step as a JSR would; returns how far past the pushed
  // address it came back (0 or 2), with the stack balanced.
  int step(m68k_func* fn) {
    u32 sp = A7;
    PUSH32(kRet);
    fn();
    EXPECT_EQ(A7, sp);
    return (int)(m68k_last_ret - kRet);
  }
  static void fill_plane(u16 v) {
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, v);
  }
};

// A 8- or 9-wide window at row 5, column 3: each opening frame shows an
// empty frame of the width reached, centred, and the full image last.
TEST_F(WindowSteps, OpeningGrowsTwoCellsAFrameThenContinuesPastTheCall) {
  struct Case {
    u16 width, height;
    std::vector<std::pair<u16, u16>> frames;  // (width shown, columns from the left)
    u16 size_after;
  } cases[] = {
      {8, 7, {{2, 3}, {4, 2}, {6, 1}}, 8},
      {9, 3, {{2, 3}, {4, 2}, {6, 1}, {8, 0}}, 10},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < (u32)c.width * c.height; i++)
      wr16(Battle_MainWindowImage + 2 * i, (u16)(0x1000 + i));
    wr16(Battle_WindowSize, 0);
    for (const auto& [shown, left] : c.frames) {
      fill_plane(kSentinel);
      A0 = Battle_MainWindowImage;
      A1 = plane_cell(PlaneABuf, 3, 5);
      D1 = c.width;
      D2 = c.height;
      EXPECT_EQ(step(F_000FBE), 0) << c.width << " at " << shown;
      for (u32 r = 0; r < c.height; r++)
        for (u32 col = 0; col < 12; col++) {
          bool in = col >= 3u + left && col < 3u + left + shown;
          bool inner = r > 0 && r + 1 < c.height && col > 3u + left && col + 1 < 3u + left + shown;
          if (!in) {
            EXPECT_EQ(cell(PlaneABuf, col, 5 + r), kSentinel) << shown << " " << col;
          } else if (inner) {
            EXPECT_EQ(cell(PlaneABuf, col, 5 + r), 0xE680) << "the frame is empty";
          }
        }
      EXPECT_EQ(cell(PlaneABuf, 3 + left, 5), kCorner);
    }
    fill_plane(kSentinel);
    A0 = Battle_MainWindowImage;
    A1 = plane_cell(PlaneABuf, 3, 5);
    D1 = c.width;
    D2 = c.height;
    EXPECT_EQ(step(F_000FBE), 2) << "done: two bytes past the call";
    for (u32 r = 0; r < c.height; r++)
      for (u32 col = 0; col < c.width; col++)
        EXPECT_EQ(cell(PlaneABuf, 3 + col, 5 + r), 0x1000 + r * c.width + col);
    EXPECT_EQ(cell(PlaneABuf, 3 + c.width, 5), kSentinel);
    EXPECT_EQ(rd16(Battle_WindowSize), c.size_after);
  }
}

TEST_F(WindowSteps, ClosingShrinksAndEndsWithoutDrawing) {
  struct Case {
    u16 size;
    std::vector<std::pair<u16, u16>> frames;  // (width shown, columns from the left)
  } cases[] = {
      {8, {{6, 1}, {4, 2}, {2, 3}}},
      {2, {}},
  };
  for (const Case& c : cases) {
    wr16(Battle_WindowSize, c.size);
    for (const auto& [shown, left] : c.frames) {
      fill_plane(kSentinel);
      A1 = plane_cell(PlaneABuf, 3, 5);
      D1 = 8;
      D2 = 7;
      EXPECT_EQ(step(F_000FF8), 0) << shown;
      EXPECT_EQ(cell(PlaneABuf, 3 + left, 5), kCorner) << shown;
      EXPECT_EQ(cell(PlaneABuf, 3 + left - 1, 5), kSentinel) << shown;
      EXPECT_EQ(cell(PlaneABuf, 3 + left + shown, 5), kSentinel) << shown;
    }
    fill_plane(kSentinel);
    A1 = plane_cell(PlaneABuf, 3, 5);
    D1 = 8;
    D2 = 7;
    kit::RamSnapshot snap;
    EXPECT_EQ(step(F_000FF8), 2) << c.size;
    EXPECT_EQ(rd16(Battle_WindowSize), 0);
    for (u32 a : bkit::changed_outside_stack(snap))
      EXPECT_TRUE(a == Battle_WindowSize || a == Battle_WindowSize + 1) << std::hex << a;
  }
}

// ---- the red cursor -----------------------------------------------------------------------
constexpr u32 kCursorCell = PlaneABuf + 6 * 128 + 2 * 4;
constexpr u32 kCursorWord = Battle_MainCursor;

struct CursorRun {
  u16 word;
  u8 sound;
  u32 d0, d2;
};

class RedCursor : public WindowSteps {
 protected:
  CursorRun run(m68k_func* fn, u16 word, u16 last, u8 pad) {
    wr16(kCursorWord, word);
    wr8(Sound_Queue, 0);
    A0 = kCursorCell;
    A1 = kCursorWord;
    D1 = last;
    D5 = 0x12345600 | pad;
    M68kState before = m68k;
    kit::call_routine(fn);
    kit::expect_regs_kept(before, "d0 d2 d3 d4");
    return {rd16(kCursorWord), rd8(Sound_Queue), D0 & 0xFFFF, D2 & 0xFFFF};
  }
};

TEST_F(RedCursor, UpAndDownMoveTheLineWithWrapAndSound) {
  using ktest::kDown;
  using ktest::kUp;
  struct Case {
    const char* what;
    m68k_func* fn;
    u16 word, last;
    u8 pad;
    u16 after;
    u8 sound;
  } cases[] = {
      {"up from line 0 wraps", F_000EE2, 0, 2, kUp, 2, 0xF2},
      {"up with one line stays", F_000EE2, 0, 0, kUp, 0, 0xF2},
      {"down past the last wraps", F_000EE2, 2, 2, kDown, 0, 0xF2},
      {"up and down: up only", F_000EE2, 1, 2, kUp | kDown, 0, 0xF2},
      {"no direction", F_000EE2, 1, 2, ktest::kLeft, 1, 0},
      {"a page keeps its bits", F_000EE2, 0x0006, 3, kDown, 0x0007, 0xF2},
      {"a page wraps within itself", F_000EE2, 0x0007, 3, kDown, 0x0004, 0xF2},
      {"the vehicle's cursor", F_000ED8, 0x0005, 2, kUp, 0x0004, 0xF2},
      {"the whole word is the line", F_000F78, 0x0005, 7, kDown, 0x0006, 0xF2},
      {"the whole word wraps", F_000F78, 0x0000, 5, kUp, 0x0005, 0xF2},
  };
  for (const Case& c : cases) {
    CursorRun r = run(c.fn, c.word, c.last, c.pad);
    EXPECT_EQ(r.word, c.after) << c.what;
    EXPECT_EQ(r.sound, c.sound) << c.what;
    u16 old_line = c.fn == F_000F78 ? c.word : (c.word & 3);
    u16 new_line = c.fn == F_000F78 ? c.after : (c.after & 3);
    EXPECT_EQ(r.d2, (u32)(old_line << 8) & 0xFFFF) << c.what;
    EXPECT_EQ(r.d0, (u32)(new_line << 8) & 0xFFFF) << c.what;
  }
}

TEST_F(RedCursor, TilesOfEachCursorAndTheOldLineDimmed) {
  struct Case {
    m68k_func* fn;
    u16 bright, dim;
  } cases[] = {{F_000ED8, 0xE197, 0xE196}, {F_000EE2, 0xE6E8, 0xE6E7}, {F_000F78, 0xE6E8, 0xE6E7}};
  for (const Case& c : cases) {
    wr16(kCursorCell, 0);
    wr16(kCursorCell + 0x100, 0);
    // Confirming shows the bright tile at once, whatever the phase, and
    // leaves the blink alone.
    wr16(Battle_RedCursorPhase, 1);
    wr16(Battle_RedCursorTimer, 9);
    run(c.fn, 0, 2, ktest::kDown | ktest::kA);
    EXPECT_EQ(rd16(kCursorCell), c.dim) << "the old line";
    EXPECT_EQ(rd16(kCursorCell + 0x100), c.bright);
    EXPECT_EQ(rd16(Battle_RedCursorTimer), 9);
    EXPECT_EQ(D3 & 0xFFFF, c.bright);
    EXPECT_EQ(D4 & 0xFFFF, c.dim);
  }
}

TEST_F(RedCursor, BlinksTwentyFiveFramesBrightAndFifteenDim) {
  wr16(Battle_RedCursorTimer, 0);
  wr16(Battle_RedCursorPhase, 0);
  std::vector<bool> bright;
  for (int f = 0; f < 200; f++) {
    run(F_000EE2, 1, 2, 0);
    bright.push_back(rd16(kCursorCell + 0x100) == 0xE6E8);
  }
  std::vector<int> runs{1};
  for (size_t i = 1; i < bright.size(); i++) {
    if (bright[i] == bright[i - 1])
      runs.back()++;
    else
      runs.push_back(1);
  }
  ASSERT_GE(runs.size(), 5u);
  EXPECT_FALSE(bright[0]) << "a timer of 0 turns the phase at once";
  for (size_t i = 1; i + 1 < runs.size(); i++) {
    bool run_bright = bright[0] != (i % 2 == 1);
    EXPECT_EQ(runs[i], run_bright ? 25 : 15) << "run " << i;
  }

  // Any button held shows the bright tile in the dim phase.
  wr16(Battle_RedCursorPhase, 1);
  wr16(Battle_RedCursorTimer, 9);
  wr8(Joypad_Held, ktest::kStart);
  run(F_000EE2, 1, 2, 0);
  EXPECT_EQ(rd16(kCursorCell + 0x100), 0xE6E8);
  wr8(Joypad_Held, 0);
  run(F_000EE2, 1, 2, 0);
  EXPECT_EQ(rd16(kCursorCell + 0x100), 0xE6E7);
}

// ---- the plane routines -------------------------------------------------------------------
class PlaneSteps : public WindowSteps {
 protected:
  void SetUp() override {
    WindowSteps::SetUp();
    fill_plane(kSentinel);
    for (u32 r = 0; r < 21; r++)
      for (u32 c = 0; c < 40; c++)
        wr16(Battle_WindowSave + Battle_WindowSaveRow * r + 2 * c, (u16)(r << 8 | c));
  }
};

TEST_F(PlaneSteps, RowsClearedOrBroughtBackFromTheCleanPicture) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 first, last;  // plane rows
    bool copied;
  } cases[] = {
      {"clear rows 4-20", F_000E4C, 4, 20, false},
      {"clear rows 12-20", F_000E58, 12, 20, false},
      {"restore rows 4-20", F_000E64, 4, 20, true},
      {"restore rows 12-20", F_000E78, 12, 20, true},
  };
  for (const Case& c : cases) {
    fill_plane(kSentinel);
    kit::call_routine(c.fn);
    for (u32 r = c.first - 1; r <= c.last + 1; r++)
      for (u32 col : {0u, 39u, 40u, 63u}) {
        bool in = r >= c.first && r <= c.last && (!c.copied || col < 40);
        u16 want = !in ? kSentinel : c.copied ? (u16)(r << 8 | col) : 0;
        EXPECT_EQ(cell(PlaneABuf, col, r), want) << c.what << " row " << r << " col " << col;
      }
  }
}

TEST_F(PlaneSteps, MembersWindowPlacesAndPages) {
  cart.b(Battle_ListWindowX_Techs, {0, 2, 0x1A, 4, 6});
  cart.b(Battle_ListWindowX_Skills, {0, 8, 0x1C, 10, 12});
  cart.longs(Battle_ListPageTbl_Techs, {0xFF3600, 0xFF3700, 0xFF3800, 0xFF3900});
  cart.longs(Battle_ListPageTbl_Skills, {0xFF3A00, 0xFF3B00});
  wr16(Battle_InputMember, 2);
  wr16(Battle_TechCursors + 4, 0x0009);  // page 2, line 1
  wr16(Battle_SkillCursors + 4, 0x0006);
  D1 = 0xFFFFFFFF;

  kit::call_routine(F_00178A);
  EXPECT_EQ(A1, plane_cell(PlaneABuf, 0, 17) + ikit::kComdWindowX[2]);
  EXPECT_EQ(A0, Battle_ComdWindowX);
  EXPECT_EQ(D0 & 0xFFFF, 2u);
  EXPECT_EQ(D1, ikit::kComdWindowX[2]);

  kit::call_routine(F_00199E);
  EXPECT_EQ(A1, plane_cell(PlaneABuf, 0, 12) + 0x1A);
  EXPECT_EQ(A0, 0xFF3800u);
  EXPECT_EQ(D0 & 0xFFFF, 2u);
  EXPECT_EQ(D1 & 0xFFFF, 8u);

  kit::call_routine(F_001D2C);
  EXPECT_EQ(A1, plane_cell(PlaneABuf, 0, 12) + 0x1C);
  EXPECT_EQ(A0, 0xFF3B00u);
  EXPECT_EQ(D1 & 0xFFFF, 4u);
}

TEST_F(PlaneSteps, RedrawsTheCommandWindowAndTheListPages) {
  cart.b(Battle_ListWindowX_Techs, {0, 0, 0x10, 0, 0});
  cart.b(Battle_ListWindowX_Skills, {0, 0, 0x12, 0, 0});
  cart.longs(Battle_ListPageTbl_Techs, {0xFF3600, 0, 0, 0});
  cart.longs(Battle_ListPageTbl_Skills, {0xFF3700, 0});
  for (u32 i = 0; i < 0x200; i++) wr16(0xFF3600 + 2 * i, (u16)(0x2000 + i));
  for (u32 i = 0; i < 0x40; i++) wr16(0xFF3580 + 2 * i, (u16)(0x3000 + i));
  for (u32 i = 0; i < 0x80; i++) wr16(0xFF3E00 + 2 * i, (u16)(0x4000 + i));
  wr16(Battle_InputMember, 2);
  // The item window's place is the item window's own routine's.
  m68k_set_double(0x002122, [] {
    A0 = 0xFF3E00;
    A1 = plane_cell(PlaneABuf, 0, 12) + 0x14;
    return RTS();
  });
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 col, row, width, height, image;
    u16 first;
  } cases[] = {
      {"command window", F_000E38, ikit::kComdWindowX[2] / 2, 17, 16, 4, 0xFF3580, 0x3000},
      {"technique page", F_000E8C, 8, 12, 12, 9, 0xFF3600, 0x2000},
      {"skill page", F_000E9A, 9, 12, 15, 9, 0xFF3700, 0x2080},
      {"item page", F_000EA8, 10, 12, 14, 9, 0xFF3E00, 0x4000},
  };
  for (const Case& c : cases) {
    fill_plane(kSentinel);
    kit::call_routine(c.fn);
    for (u32 r = 0; r < c.height; r++)
      for (u32 col = 0; col < c.width; col++)
        ASSERT_EQ(cell(PlaneABuf, c.col + col, c.row + r), (u16)(c.first + r * c.width + col))
            << c.what << " " << r << " " << col;
    EXPECT_EQ(cell(PlaneABuf, c.col + c.width, c.row), kSentinel) << c.what;
    EXPECT_EQ(cell(PlaneABuf, c.col, c.row + c.height), kSentinel) << c.what;
  }
}

TEST_F(PlaneSteps, MembersRoutineIsJumpedTo) {
  static u32 seen_a0, seen_d0;
  constexpr u32 kRoutine = 0x2F0000;
  kit::ScopedTable table(ktest::game_table_plus({{kRoutine,
                                                  [] {
                                                    seen_a0 = A0;
                                                    seen_d0 = D0;
                                                    return RTS();
                                                  },
                                                  "member routine"}}));
  cart.l(Battle_MemberRoutineTbl + 4 * 3, kRoutine);
  wr16(Battle_InputMember, 3);
  D0 = 0xABCD0000;
  kit::call_routine(F_000EB6);
  EXPECT_EQ(seen_a0, kRoutine);
  EXPECT_EQ(seen_d0, 0xABCD000Cu);
}

}  // namespace
