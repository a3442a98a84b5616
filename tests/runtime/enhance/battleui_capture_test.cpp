// The battle menus' capture: the input routine's menu kind, the game's
// windows read out of plane A, the hooks that hide them and the cursor
// sprites, and the party figures remembered and put back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/runtime/enhance/battleui_fixture.h"

namespace {

using namespace bux;
using BattleUiFigures = Scene;
using BattleUiFrame = Scene;
using BattleUiMenuOf = Scene;
using BattleUiWindows = Scene;

TEST_F(BattleUiMenuOf, RoutinesToKinds) {
  struct Case {
    int routine, kind;
  };
  const Case cases[] = {
      {0, 0},  {1, 1},  {3, 1},  {4, 2},  {6, 2},  {7, 3},  {8, 3},  {9, 2},  {10, 2},
      {11, 3}, {12, 6}, {13, 7}, {14, 3}, {15, 3}, {16, 4}, {17, 4}, {18, 2}, {19, 4},
      {21, 4}, {22, 5}, {23, 5}, {24, 2}, {25, 5}, {27, 5}, {28, 0}, {40, 0}, {56, 0},
      {57, 5}, {67, 5}, {68, 0}, {-1, 0}, {0x7FFF, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(menu_of(c.routine), c.kind) << "routine " << c.routine;
}

TEST_F(BattleUiMenuOf, NthFighterCountsOccupiedEnemySlots) {
  reset();
  for (int slot : {7, 9, 11}) put16(Battle_Fighters + Fighter_Size * (u32)(slot - 1), 1);
  EXPECT_EQ(nth_fighter(0), 6);
  EXPECT_EQ(nth_fighter(1), 8);
  EXPECT_EQ(nth_fighter(2), 10);
  EXPECT_EQ(nth_fighter(3), -1);
  // Party slots never count.
  put16(Battle_Fighters, 1);
  EXPECT_EQ(nth_fighter(0), 6);
}

// Which windows are found, by the frames drawn on an empty plane.
TEST_F(BattleUiWindows, FramesThatAreAndAreNotWindows) {
  struct Case {
    const char* what;
    void (*draw)();
    int count;
    int x, y, w, h;  // of the first window found
  };
  const Case cases[] = {
      {"plain", [] { window(2, 3, 10, 6); }, 1, 2, 3, 10, 6},
      {"smallest", [] { window(0, 0, 3, 3); }, 1, 0, 0, 3, 3},
      {"42 wide", [] { window(5, 1, 42, 4); }, 1, 5, 1, 42, 4},
      {"28 high", [] { window(1, 2, 5, 28); }, 1, 1, 2, 5, 28},
      {"2 wide", [] { window(4, 4, 2, 5); }, 0},
      {"43 wide", [] { window(5, 1, 43, 4); }, 0},
      {"29 high", [] { window(1, 1, 5, 29); }, 0},
      {"corner at column 40", [] { window(40, 2, 6, 4); }, 0},
      {"corner at row 28", [] { window(2, 28, 6, 4); }, 0},
      {"top edge runs off the plane",
       [] {
         window(30, 2, 6, 4);
         for (int c = 35; c < 64; c++) cell(2, c, 0x6EA);
       },
       0},
      {"left edge runs to the bottom",
       [] {
         window(3, 20, 6, 4);
         for (int r = 23; r < 32; r++) cell(r, 3, 0x6F3);
       },
       0},
      {"flipped top-left corner", [] { window(3, 3, 6, 4), cell(3, 3, 0x6E9 | HF); }, 0},
      {"bottom-left corner flipped both ways", [] { window(3, 3, 6, 4), cell(6, 3, 0x6E9 | HF | VF); }, 0},
      {"nested",
       [] {
         window(1, 1, 30, 12);
         window(4, 3, 8, 5);
       },
       2, 1, 1, 30, 12},
  };
  for (const Case& c : cases) {
    reset();
    c.draw();
    read_windows();
    ASSERT_EQ(bui.win_count, c.count) << c.what;
    if (!c.count) continue;
    const bui_window& w = bui.wins[0];
    EXPECT_EQ(w.x, c.x) << c.what;
    EXPECT_EQ(w.y, c.y) << c.what;
    EXPECT_EQ(w.w, c.w) << c.what;
    EXPECT_EQ(w.h, c.h) << c.what;
  }
}

TEST_F(BattleUiWindows, NinthWindowIsIgnored) {
  reset();
  for (int i = 0; i < 9; i++) window((i % 3) * 12, (i / 3) * 8, 10, 6);
  read_windows();
  EXPECT_EQ(bui.win_count, 8);
  EXPECT_EQ(bui.wins[7].x, 12);
  EXPECT_EQ(bui.wins[7].y, 16);
}

TEST_F(BattleUiWindows, TextMarkerAndHighlight) {
  reset();
  window(2, 3, 8, 5);
  cell(4, 3, 0x681);                  // 'A'
  cell(4, 4, 0x680 + 27 + 5);         // '5'
  cell(4, 5, 0x7BF + 2);              // second font's 'B'
  cell(5, 3, 0x6E8);                  // the marker
  cell(5, 4, 0x4000 | (0x680 + 58));  // 'b', palette line 2
  cell(6, 3, 0x6E7);                  // a tile with no character
  cell(6, 4, 0x0123);                 // not a font tile
  read_windows();
  ASSERT_EQ(bui.win_count, 1);
  const bui_window& w = bui.wins[0];
  EXPECT_EQ(w.text[0][0], 'A');
  EXPECT_EQ(w.text[0][1], '5');
  EXPECT_EQ(w.text[0][2], 'B');
  EXPECT_EQ(w.text[0][3], 0) << "blanks are stored as none";
  EXPECT_EQ(w.marker_row, 1);
  EXPECT_EQ(w.text[1][0], 0);
  EXPECT_EQ(w.text[1][1], 'b');
  EXPECT_EQ(w.highlight[1][1], 1);
  EXPECT_EQ(w.highlight[0][0], 0);
  EXPECT_EQ(w.text[2][0], 0);
  EXPECT_EQ(w.text[2][1], 0);
}

// The plane-A override: kept cells, window cells over the party's rows
// showing what the game saved under them, the rest blank.
TEST_F(BattleUiFrame, OverrideHidesWindows) {
  reset();
  window(1, 2, 10, 6);  // rows 2-7
  cell(10, 50, 0x6F4);  // a window tile at column 50
  cell(12, 20, 0x0042);
  auto saved = [](int row, int col, u16 v) {
    put16(Battle_WindowSave + Battle_WindowSaveRow * (u32)row + 2u * (u32)col, v);
  };
  saved(5, 3, 0x8123);  // figure under the window
  saved(6, 3, 0x0160);  // a window tile of the second range: blank
  saved(7, 3, 0x06A0);  // a font tile: blank
  saved(3, 3, 0x0111);  // row 3 is above the party rows: not used
  battleui_frame();
  ASSERT_TRUE(battleui_active());
  auto at = [](int row, int col) { return bui.override[col + 64 * row]; };
  EXPECT_EQ(at(12, 20), 0xFFFF);
  EXPECT_EQ(at(0, 0), 0xFFFF);
  EXPECT_EQ(at(5, 3), 0x8123);
  EXPECT_EQ(at(6, 3), 0);
  EXPECT_EQ(at(7, 3), 0);
  EXPECT_EQ(at(3, 3), 0);
  EXPECT_EQ(at(2, 1), 0);
  EXPECT_EQ(at(10, 50), 0);
  EXPECT_EQ(vdp_plane_a_override, bui.override);
  EXPECT_EQ(vdp_plane_a_flags, bui.plane_flags);
  EXPECT_EQ(vdp_plane_a_back, bui.back_cells);
  EXPECT_EQ(vdp_tile_shadow, bui.shadow);
  EXPECT_EQ(vdp_sprite_hidden, bui.sprite_hide);
  EXPECT_EQ(bui.back_cells[5], 0xFFFF);
}

TEST_F(BattleUiFrame, CursorSpritesHiddenAndRecorded) {
  reset();
  struct Case {
    int x, y;
    u16 pattern;
    bool hidden, recorded;
  };
  const Case cases[] = {
      {200, 200, 0xE17C, true, true},
      {113, 367, 0xF183, true, true},   // edges of the range, flipped
      {112, 200, 0xE180, true, false},  // left of the range
      {464, 200, 0xE180, true, false},
      {200, 368, 0xE180, true, false},
      {200, 200, 0xC17C, false, false},  // palette line 2
      {200, 200, 0x617C, false, false},  // no priority
      {200, 200, 0xE184, false, false},  // another tile
      {200, 200, 0xE17B, false, false},
  };
  const int n = (int)(sizeof cases / sizeof cases[0]);
  for (int i = 0; i < n; i++) sprite(i, cases[i].x, cases[i].y, cases[i].pattern, i + 1);
  battleui_frame();
  int recorded = 0;
  for (int i = 0; i < n; i++) {
    EXPECT_EQ(bui.sprite_hide[i], cases[i].hidden) << i;
    if (cases[i].recorded) {
      ASSERT_LT(recorded, bui.cursor_count);
      EXPECT_EQ(bui.cursor_sprites[recorded].x, cases[i].x - 128);
      EXPECT_EQ(bui.cursor_sprites[recorded].y, cases[i].y - 128);
      EXPECT_EQ(bui.cursor_sprites[recorded].vflip, (cases[i].pattern >> 12) & 1);
      recorded++;
    }
  }
  EXPECT_EQ(bui.cursor_count, recorded);

  // Only the first eight are recorded; every one is hidden.
  reset();
  for (int i = 0; i < 10; i++) sprite(i, 150 + i, 200, 0xE180, i + 1);
  battleui_frame();
  EXPECT_EQ(bui.cursor_count, 8);
  EXPECT_EQ(bui.cursor_sprites[7].x, 150 + 7 - 128);
  EXPECT_EQ(bui.sprite_hide[9], 1);
}

TEST_F(BattleUiFrame, Gates) {
  struct Case {
    const char* what;
    void (*spoil)();
    bool keeps_figures;
  };
  const Case cases[] = {
      {"switch off", [] { battleui_set_enabled(0); }, false},
      {"font not ready", [] { hdtext.font_loaded = 0; }, false},
      {"field", [] { put16(Game_Mode, 0x0C); }, false},
      {"vehicle battle", [] { put16(Vehicle_Mode, 1); }, false},
      {"display off", [] { vdp.reg[1] = 0x04; }, true},
      {"plane 32 wide", [] { vdp.reg[16] = 0x00; }, true},
  };
  for (const Case& c : cases) {
    reset();
    member(1, 0, 0x180, 232);
    figure(10, 0x180);
    set_routine(4);
    battleui_frame();
    ASSERT_TRUE(bui.party_figures[0].present) << c.what;
    bui_glow.aura_level[0] = 0.5f;
    c.spoil();
    battleui_frame();
    EXPECT_FALSE(battleui_active()) << c.what;
    EXPECT_EQ(vdp_plane_a_override, nullptr) << c.what;
    EXPECT_EQ(vdp_sprite_hidden, nullptr) << c.what;
    EXPECT_EQ(bui.party_figures[0].present != 0, c.keeps_figures) << c.what;
    EXPECT_EQ(bui.figure_x[0] != 0, c.keeps_figures) << c.what;
    EXPECT_EQ(bui_glow.aura_level[0] != 0, c.keeps_figures) << c.what;
  }
  hdtext.font_loaded = 1;
}

// ---- party figures --------------------------------------------------------

// Member 1 (character 0) stands at sprite X 232: plane column 10.
void one_member() {
  reset();
  member(1, 0, 0x180, 232);
  figure(10, 0x180);
}

TEST_F(BattleUiFigures, CapturedWhileAMenuIsOpen) {
  one_member();
  set_routine(0);
  battleui_frame();
  EXPECT_FALSE(bui.party_figures[0].present) << "nothing is recorded mid-turn";

  set_routine(1);  // main options
  battleui_frame();
  const bui_figure& f = bui.party_figures[0];
  ASSERT_TRUE(f.present);
  EXPECT_EQ(f.first_tile, 0x180);
  EXPECT_EQ(f.column, 10);
  EXPECT_EQ(f.x, 232 - 128);
  EXPECT_EQ(bui.figure_x[0], 232);
  EXPECT_EQ(f.cells[2][0], 0x8180);  // plane row 6
  EXPECT_EQ(f.cells[5][5], 0x8180 + 23);
  EXPECT_EQ(f.cells[0][0], 0);
  EXPECT_EQ(f.cells[6][0], 0);
  EXPECT_EQ(bui.shadow[32 * 0x180 + 5], 0x80);
  EXPECT_EQ(bui.shadow[32 * (0x180 + 23) + 31], (0x180 + 23) & 0xFF);
  EXPECT_EQ(bui.standing_mask, 1);
  EXPECT_EQ(bui.figure_mask & 1, 1);
}

TEST_F(BattleUiFigures, WindowOverAFigureIsRestored) {
  one_member();
  set_routine(1);
  battleui_frame();
  // The command window opens over the figure's top rows.
  set_routine(4);
  for (int c = 10; c < 16; c++) cell(6, c, 0x6F4);
  cell(7, 12, 0x0155);  // something of the game's own
  battleui_frame();
  const bui_figure& f = bui.party_figures[0];
  EXPECT_EQ(f.cells[2][0], 0x8180) << "a window tile keeps the remembered cell";
  EXPECT_EQ(f.cells[3][2], 0) << "any other tile clears it";
  EXPECT_EQ(bui.restore_mask, 1);
  EXPECT_EQ(bui.override[10 + 64 * 6], 0x8180);
  EXPECT_EQ(bui.plane_flags[10 + 64 * 6], 3);
  EXPECT_EQ(bui.override[11 + 64 * 7], 0xFFFF);
  EXPECT_EQ(bui.back_cells[11 + 64 * 7], 0x8180 + 7) << "behind a figure tile that shows";
}

TEST_F(BattleUiFigures, RestoreMasksMidTurn) {
  struct Case {
    const char* what;
    void (*set)();
    int restore, figure;
  };
  const Case cases[] = {
      {"figure shows", [] {}, 0, 1},
      {"figure hidden", [] { figure(10, 0, 4); }, 1, 1},
      {"hidden while it acts as sprites",
       [] {
         figure(10, 0, 4);
         put16(Battle_Actor, 1);
         sprite(0, 300, 80, 0x0200, 1);  // above the range
         sprite(1, 200, 200, 0x0200, 0);
       },
       0, 0},
      {"acting sprites in front of plane A do not count",
       [] {
         figure(10, 0, 4);
         put16(Battle_Actor, 1);
         sprite(0, 200, 200, 0x8200, 0);
       },
       1, 1},
      {"acting during a routine that keeps it",
       [] {
         figure(10, 0, 4);
         put16(Battle_Actor, 1);
         sprite(0, 200, 200, 0x0200, 0);
         put16(Battle_InputRoutine, 46);
       },
       1, 1},
      {"down member",
       [] {
         figure(10, 0, 4);
         put16(CharStats + CharStat_HP, 0);
       },
       0, 0},
      {"poisoned but standing",
       [] {
         figure(10, 0, 4);
         put8(CharStats + CharStat_Status, 0x01);
       },
       1, 1},
  };
  for (const Case& c : cases) {
    one_member();
    set_routine(1);
    battleui_frame();
    set_routine(0);
    c.set();
    battleui_frame();
    EXPECT_EQ(bui.restore_mask, c.restore) << c.what;
    EXPECT_EQ(bui.figure_mask, c.figure) << c.what;
  }
}

TEST_F(BattleUiFigures, RecordsFollowTheFightersTiles) {
  // A second member's tiles end the first one's range.
  reset();
  member(1, 0, 0x180, 232);
  member(2, 1, 0x190, 296);  // column 18
  figure(10, 0x180, 4);      // tiles 0x180-0x197: only 0x180-0x18F are member 1's
  set_routine(2);
  battleui_frame();
  EXPECT_EQ(bui.party_figures[0].cells[2][0], 0x8180);
  EXPECT_EQ(bui.party_figures[0].cells[4][3], 0x818F);
  EXPECT_EQ(bui.party_figures[0].cells[5][3], 0) << "tile 0x195 is member 2's";
  EXPECT_EQ(bui.party_figures[0].cells[3][3], 0x8180 + 9);
  EXPECT_FALSE(bui.party_figures[1].present);

  // New art for the member drops the record; a member that moved while a
  // menu is open is recaptured at its new column.
  one_member();
  set_routine(2);
  battleui_frame();
  put16(Battle_Fighters + Fighter_Vram, 0x1C0 * 32);
  figure(10, 0x1C0);
  battleui_frame();
  EXPECT_EQ(bui.party_figures[0].first_tile, 0x1C0);
  EXPECT_EQ(bui.party_figures[0].cells[2][0], 0x81C0);

  one_member();
  set_routine(2);
  battleui_frame();
  figure(10, 0, 4);
  figure(14, 0x180);
  put16(Battle_Fighters + Fighter_X, 232 + 32);
  battleui_frame();
  EXPECT_EQ(bui.party_figures[0].column, 14);
  EXPECT_EQ(bui.figure_x[0], 264);
}

TEST_F(BattleUiFigures, MidTurnMoveIsFoundBySearch) {
  one_member();
  set_routine(1);
  battleui_frame();
  set_routine(0);
  // The game moved the figure 9 columns left without changing X.
  figure(10, 0, 4);
  figure(1, 0x180);
  battleui_frame();
  EXPECT_EQ(bui.restore_mask, 0) << "found, so not restored";
  EXPECT_EQ(bui.figure_mask, 1);
  EXPECT_EQ(bui.party_figures[0].column, 10) << "the record stays as it was mid-turn";
}

TEST_F(BattleUiFigures, LogLinePrintedOnChange) {
  one_member();
  set_routine(1);
  ::setenv("ORBT_BUI_LOG", "1", 1);
  bui.log_on = -1;
  testing::internal::CaptureStdout();
  battleui_frame();
  battleui_frame();
  set_routine(4, 0);
  battleui_frame();
  std::string out = testing::internal::GetCapturedStdout();
  ::unsetenv("ORBT_BUI_LOG");
  bui.log_on = 0;
  EXPECT_EQ(out,
            "battleui: routine 01 fighter 0 actor 0000 present 01 moved 00 standing 01 restore 01\n"
            "battleui: routine 04 fighter 0 actor 0000 present 01 moved 00 standing 01 restore 01\n");
}

}  // namespace
