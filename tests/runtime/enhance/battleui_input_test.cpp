// Clicks on the battle menus driving the game's own cursors through
// synthetic pad presses, against a small fake of the game's command input;
// and the menus' record in rewind snapshots.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "runtime/core/recomp.h"
#include "runtime/core/rewind.h"
#include "runtime/core/routine_table.h"
#include "tests/runtime/enhance/battleui_fixture.h"

namespace {

using namespace bux;
using BattleUiDrive = Scene;
using BattleUiSnapshot = Scene;

// The game's command input as far as the driver sees it: a newly pressed
// direction moves the current menu's cursor (clamped), C opens the next
// menu. Main options (routine 1) -> member 0's commands (routine 4) ->
// its technique list (routine 7, `list_size` entries).
struct FakeGame {
  u8 held = 0;
  int list_size = 12;
  int confirms = 0;
  bool frozen = false;  // the cursor never moves (the game clamps it)

  void step(u8 pad) {
    u8 pressed = pad & ~held;
    held = pad;
    int routine = m68k_ram[Battle_InputRoutine & 0xFFFF] << 8 | m68k_ram[(Battle_InputRoutine + 1) & 0xFFFF];
    if (pressed & PAD_C) {
      confirms++;
      if (routine == 1) set_routine(4, 0);
      else if (routine == 4) set_routine(7, 0);
      return;
    }
    if (frozen) return;
    auto move = [&](u32 cell, int delta, int lo, int hi) {
      int v = (m68k_ram[cell & 0xFFFF] << 8 | m68k_ram[(cell + 1) & 0xFFFF]) + delta;
      if (v < lo) v = lo;
      if (v > hi) v = hi;
      put16(cell, (u32)v);
    };
    int dy = (pressed & PAD_DOWN) ? 1 : (pressed & PAD_UP) ? -1 : 0;
    int dx = (pressed & PAD_RIGHT) ? 1 : (pressed & PAD_LEFT) ? -1 : 0;
    if (routine == 1) move(Battle_MainCursor, dy, 0, 2);
    if (routine == 4) move(Battle_CommandCursors, dx, 0, 4);
    if (routine == 7) move(Battle_TechCursors, dy + 4 * dx, 0, list_size - 1);
  }
};

u16 word(u32 addr) { return (u16)(m68k_ram[addr & 0xFFFF] << 8 | m68k_ram[(addr + 1) & 0xFFFF]); }

// A battle with the menus active at main options.
void start() {
  reset();
  set_routine(1, 0);
  battleui_frame();
  ASSERT_TRUE(battleui_active());
}

// Runs host frames until the goal ends (at most `limit`); returns the pad
// bytes the driver produced.
std::vector<u8> drive(FakeGame& game, int limit = 400) {
  std::vector<u8> pads;
  for (int i = 0; i < limit && bui_in.click_goal.active; i++) {
    u8 pad = battleui_pad(0, 0);
    pads.push_back(pad);
    game.step(pad);
  }
  return pads;
}

TEST_F(BattleUiDrive, StepTowardsTheTarget) {
  struct Case {
    int kind, member;
    u32 cell;
    int cursor, target, step;
  };
  const Case cases[] = {
      {MENU_MAIN, 0, Battle_MainCursor, 0, 2, PAD_DOWN},
      {MENU_MAIN, 0, Battle_MainCursor, 2, 1, PAD_UP},
      {MENU_MAIN, 0, Battle_MainCursor, 5, 1, 0},  // only the low two bits count
      {MENU_COMMAND, 2, Battle_CommandCursors + 4, 1, 3, PAD_RIGHT},
      {MENU_COMMAND, 2, Battle_CommandCursors + 4, 8, 4, PAD_RIGHT},  // 8 is 3 modulo 5
      {MENU_COMMAND, 0, Battle_CommandCursors, 4, 4, 0},
      {MENU_TECHNIQUE, 1, Battle_TechCursors + 2, 1, 6, PAD_RIGHT},  // column 0 -> 1
      {MENU_TECHNIQUE, 1, Battle_TechCursors + 2, 9, 3, PAD_LEFT},
      {MENU_SKILL, 3, Battle_SkillCursors + 6, 5, 7, PAD_DOWN},  // same column
      {MENU_ITEM, 4, Battle_ItemCursors + 8, 7, 4, PAD_UP},
      {MENU_ITEM, 0, Battle_ItemCursors, 6, 6, 0},
      {MENU_ENEMY, 3, Battle_EnemyTargetCursor, 0, 2, PAD_RIGHT},
      {MENU_ALLY, 3, Battle_AllyTargetCursor, 4, 1, PAD_LEFT},
  };
  for (const Case& c : cases) {
    reset();
    put16(c.cell, (u32)c.cursor);
    bui_in.click_goal = bui_goal{1, c.kind, c.member, c.target, 1};
    EXPECT_EQ(drive_step(), c.step) << "kind " << c.kind << " cursor " << c.cursor;
  }
}

TEST_F(BattleUiDrive, ClickWalksTheCursorConfirmsAndTheNextMenuOpens) {
  start();
  FakeGame game;
  hit_boxes_clear();
  hit_box_add(10, 10, 60, 20, MENU_MAIN, 0, 1);
  hit_box_add(10, 20, 60, 30, MENU_MAIN, 2, 1);
  ASSERT_EQ(battleui_click(0, 30, 25), 1);
  std::vector<u8> pads = drive(game);
  EXPECT_FALSE(bui_in.click_goal.active);
  EXPECT_EQ(word(Battle_MainCursor), 2);
  EXPECT_EQ(game.confirms, 1);
  EXPECT_EQ(word(Battle_InputRoutine), 4) << "the game opened the command menu";
  // Two presses down and C, each held two frames then two frames free.
  const std::vector<u8> want = {2, 2, 0, 0, 2, 2, 0, 0, 64, 64, 0, 0, 0};
  EXPECT_EQ(pads, want);
  // With no goal the pad from the earlier filters passes through.
  EXPECT_EQ(battleui_pad(0, PAD_A), PAD_A);

  // In the command menu: a click on Technique, then the list opens.
  battleui_frame();
  hit_boxes_clear();
  for (int i = 0; i < 5; i++) hit_box_add(10.0f + 20 * i, 180, 30.0f + 20 * i, 190, MENU_COMMAND, i, 1);
  ASSERT_EQ(battleui_click(0, 35, 185), 1);
  drive(game);
  EXPECT_EQ(word(Battle_CommandCursors), 1);
  EXPECT_EQ(word(Battle_InputRoutine), 7);
}

TEST_F(BattleUiDrive, GoalEndings) {
  struct Case {
    const char* what;
    int routine;
    u32 cell;
    int cursor;
    bui_hit_box box;
    bool frozen;
    int presses;       // direction presses issued
    int confirms;      // C presses the game saw
    int final_cursor;
  };
  const Case cases[] = {
      {"selected button confirms at once", 4, Battle_CommandCursors, 3,
       {0, 0, 10, 10, MENU_COMMAND, 3, 1}, false, 0, 1, 3},
      {"scroll arrow stops without confirming", 7, Battle_TechCursors, 0,
       {0, 0, 10, 10, MENU_TECHNIQUE, 8, 0}, false, 2, 0, 8},
      {"clamped cursor gives up after 48 presses", 7, Battle_TechCursors, 0,
       {0, 0, 10, 10, MENU_TECHNIQUE, 3, 1}, true, 48, 0, 0},
  };
  for (const Case& c : cases) {
    start();
    set_routine(c.routine, 0);
    put16(c.cell, (u32)c.cursor);
    FakeGame game;
    game.frozen = c.frozen;
    hit_boxes_clear();
    hit_box_add(c.box.x0, c.box.y0, c.box.x1, c.box.y1, c.box.kind, c.box.target, c.box.confirm);
    ASSERT_EQ(battleui_click(0, 5, 5), 1) << c.what;
    std::vector<u8> pads = drive(game);
    EXPECT_FALSE(bui_in.click_goal.active) << c.what;
    int presses = 0;
    for (size_t i = 0; i < pads.size(); i++)
      if (pads[i] && pads[i] != PAD_C && (i == 0 || pads[i - 1] != pads[i])) presses++;
    EXPECT_EQ(presses, c.presses) << c.what;
    EXPECT_EQ(game.confirms, c.confirms) << c.what;
    EXPECT_EQ(word(c.cell), c.final_cursor) << c.what;
  }
}

TEST_F(BattleUiDrive, WaitsForTheMenuThenGivesUp) {
  start();
  hit_boxes_clear();
  hit_box_add(0, 0, 10, 10, MENU_COMMAND, 2, 1);
  ASSERT_EQ(battleui_click(0, 5, 5), 1);
  // The game is still in its main options (its window opening, say).
  for (int i = 0; i < 40; i++) ASSERT_EQ(battleui_pad(0, 0), 0) << i;
  EXPECT_TRUE(bui_in.click_goal.active);
  EXPECT_EQ(battleui_pad(0, 0), 0);
  EXPECT_FALSE(bui_in.click_goal.active);

  // A menu of the right kind for another member does not match either.
  start();
  set_routine(4, 1);
  hit_boxes_clear();
  hit_box_add(0, 0, 10, 10, MENU_COMMAND, 2, 1);
  battleui_click(0, 5, 5);
  set_routine(4, 2);
  EXPECT_EQ(battleui_pad(0, 0), 0);
  EXPECT_EQ(bui_in.click_goal.mismatch, 1);
}

TEST_F(BattleUiDrive, PlayerInputOrInactiveMenusCancel) {
  start();
  hit_boxes_clear();
  hit_box_add(0, 0, 10, 10, MENU_MAIN, 2, 1);
  battleui_click(0, 5, 5);
  EXPECT_EQ(battleui_pad(0, 0), PAD_DOWN);
  EXPECT_EQ(battleui_pad(PAD_UP, PAD_UP), PAD_UP) << "the player's own press goes through";
  EXPECT_FALSE(bui_in.click_goal.active);

  battleui_click(0, 5, 5);
  put16(Game_Mode, 0x0C);
  battleui_frame();
  EXPECT_EQ(battleui_pad(0, 0x10), 0x10);
  EXPECT_FALSE(bui_in.click_goal.active);
  EXPECT_EQ(battleui_click(0, 5, 5), 0) << "inactive menus leave clicks to the host";
  EXPECT_EQ(battleui_click(1, 5, 5), 0);
}

TEST_F(BattleUiDrive, Boxes) {
  start();
  hit_boxes_clear();
  hit_box_add(0, 0, 100, 100, MENU_MAIN, 0, 1);
  hit_box_add(50, 50, 60, 60, MENU_MAIN, 2, 0);
  ASSERT_EQ(battleui_click(0, 55, 55), 1);
  EXPECT_EQ(bui_in.click_goal.target, 2) << "the box drawn on top wins";
  EXPECT_EQ(bui_in.click_goal.confirm, 0);
  ASSERT_EQ(battleui_click(0, 60, 55), 1) << "the right edge is outside";
  EXPECT_EQ(bui_in.click_goal.target, 0);
  bui_in.click_goal.target = 7;
  EXPECT_EQ(battleui_click(0, 100, 5), 0);
  EXPECT_EQ(bui_in.click_goal.target, 7) << "a click on nothing leaves the goal";

  hit_boxes_clear();
  for (int i = 0; i < 70; i++) hit_box_add((float)i, 0, (float)i + 1, 1, MENU_MAIN, i, 1);
  EXPECT_EQ(bui_in.box_count, BUI_MAX_BOXES);
  EXPECT_EQ(battleui_click(0, 66.5f, 0.5f), 0);
  EXPECT_EQ(battleui_click(0, 63.5f, 0.5f), 1);
}

TEST_F(BattleUiDrive, RightClickPressesB) {
  start();
  hit_boxes_clear();
  hit_box_add(0, 0, 10, 10, MENU_MAIN, 2, 1);
  battleui_click(0, 5, 5);
  ASSERT_EQ(battleui_click(1, 200, 200), 1);
  EXPECT_FALSE(bui_in.click_goal.active) << "a right click ends the goal";
  std::vector<u8> pads;
  for (int i = 0; i < 4; i++) pads.push_back(battleui_pad(0, 0x10));
  EXPECT_EQ(pads, (std::vector<u8>{PAD_B, PAD_B, 0, 0x10}));

  battleui_click(1, 0, 0);
  EXPECT_EQ(battleui_pad(0, 0), PAD_B);
  EXPECT_EQ(battleui_pad(PAD_C, PAD_C), PAD_C) << "the player's buttons end the B press";
  EXPECT_EQ(battleui_pad(0, 0), 0);
}

// ---- snapshot record ----------------------------------------------------

TEST_F(BattleUiSnapshot, SizeAndLayout) {
  EXPECT_EQ(battleui_state_save(nullptr), 66708u);
  reset();
  bui.party_figures[1].column = 0x11223344;
  bui.party_figures[4].cells[16][5] = 0xBEEF;
  bui.figure_x[2] = 300;
  bui.restore_mask = 0x15;
  bui_glow.aura_level[0] = 0.5f;
  bui_glow.aura_tint[4] = 1.0f;
  bui.shadow[0] = 0x5A;
  bui.shadow[65535] = 0xA5;
  std::vector<u8> rec(66708 + 1, 0xEE);
  ASSERT_EQ(battleui_state_save(rec.data()), 66708u);
  EXPECT_EQ(rec[66708], 0xEE) << "nothing written past the record";
  auto i32_at = [&](size_t at) {
    s32 v;
    std::memcpy(&v, rec.data() + at, 4);
    return v;
  };
  auto f32_at = [&](size_t at) {
    float v;
    std::memcpy(&v, rec.data() + at, 4);
    return v;
  };
  EXPECT_EQ(i32_at(220 + 8), 0x11223344);
  u16 last;
  std::memcpy(&last, rec.data() + 4 * 220 + 16 + 2 * (16 * 6 + 5), 2);
  EXPECT_EQ(last, 0xBEEF);
  EXPECT_EQ(i32_at(1100 + 8), 300);
  EXPECT_EQ(i32_at(1124), 0x15);
  EXPECT_EQ(f32_at(1132), 0.5f);
  EXPECT_EQ(f32_at(1152 + 16), 1.0f);
  EXPECT_EQ(rec[1172], 0x5A);
  EXPECT_EQ(rec[1172 + 65535], 0xA5);
}

TEST_F(BattleUiSnapshot, RoundTrip) {
  // A tracked figure, glow levels and sparkles; then the battle moves on.
  reset();
  member(1, 0, 0x180, 232);
  figure(10, 0x180);
  set_routine(1);
  battleui_frame();
  bui_glow.aura_level[0] = 0.7f;
  bui_glow.aura_tint[0] = 0.25f;
  std::vector<u8> rec(battleui_state_save(nullptr));
  battleui_state_save(rec.data());
  bui_figure kept = bui.party_figures[0];

  hit_boxes_clear();
  hit_box_add(0, 0, 10, 10, MENU_MAIN, 2, 1);
  battleui_click(0, 5, 5);
  bui_clear_tracking();
  std::memset(bui.shadow, 0, sizeof bui.shadow);
  bui_glow.aura_level[0] = 0;
  bui_glow.sparkle_count = 12;

  ASSERT_EQ(battleui_state_load(rec.data()), 66708u);
  EXPECT_EQ(std::memcmp(&bui.party_figures[0], &kept, sizeof kept), 0);
  EXPECT_EQ(bui.figure_x[0], 232);
  EXPECT_EQ(bui.standing_mask, 1);
  EXPECT_EQ(bui.figure_mask, 1);
  EXPECT_EQ(bui.shadow[32 * 0x180], 0x80);
  EXPECT_EQ(bui_glow.aura_level[0], 0.7f) << "glow levels are kept";
  EXPECT_EQ(bui_glow.aura_tint[0], 0.25f);
  EXPECT_EQ(bui_glow.sparkle_count, 0) << "sparkles are not";
  EXPECT_TRUE(bui_in.click_goal.active) << "a running goal is not the record's";
  std::vector<u8> again(rec.size());
  battleui_state_save(again.data());
  EXPECT_EQ(again, rec);
}

// ---- through a rewind ---------------------------------------------------
// A small game on its own stack that only waits for frames; on its host
// frame a snapshot is kept, the menus' state changed, and the snapshot
// restored.

constexpr u32 kVIntPending = 0xFFEF12;

u32 rewind_vint() {
  wr8(kVIntPending, 0);
  return RTE();
}

u32 rewind_wait_vblank() {
  wr8(kVIntPending, 0xFF);
  while (rd8(kVIntPending)) orbt_wait_vblank();
  return RTS();
}

u32 rewind_main_loop() {
  for (;;) JSR(rewind_wait_vblank, RA_IN(0x001000));
}

const M68kRoutine kRewindRoutines[] = {
    {0x001000, rewind_main_loop, "Main"},
    {0x001100, rewind_wait_vblank, "WaitVBlank"},
    {0x001200, rewind_vint, "VInt"},
};

struct RewindSeen {
  bui_figure figure;
  s32 figure_x, restore;
  float level;
  int sparkles;
  u8 shadow;
} rewind_seen;

void rewind_host_frame(const u32*, int, int) {
  bui.party_figures[2].present = 1;
  bui.party_figures[2].column = 21;
  bui.party_figures[2].cells[3][4] = 0x8199;
  bui.figure_x[2] = 320;
  bui.restore_mask = 4;
  bui_glow.aura_level[2] = 0.6f;
  bui.shadow[32 * 0x199] = 0x77;
  rewind_keep_now();

  bui_clear_tracking();
  bui.shadow[32 * 0x199] = 0;
  bui_glow.sparkle_count = 9;
  rewind_restore_newest();

  rewind_seen = {bui.party_figures[2], bui.figure_x[2], bui.restore_mask, bui_glow.aura_level[2],
                 bui_glow.sparkle_count, bui.shadow[32 * 0x199]};
  game_stop_after_frame();
}

TEST_F(BattleUiSnapshot, ThroughARewind) {
  reset();
  battleui_set_enabled(0);  // the frame step leaves the test's state alone
  std::vector<u8> image(0x1000, 0);
  image[0x7A] = 0x12;  // level 6 vector: 0x001200
  bus_init(image.data(), (u32)image.size());
  m68k_use_table(kRewindRoutines, 3);
  m68k = M68kState{};
  m68k.S = 1;
  m68k.A[7] = 0xFFFE00;
  vdp.reg[1] = 0x64;
  rewind_set_enabled(1);
  game_set_platform_frame(rewind_host_frame);
  game_run([] {
    m68k.IPL = 0;
    PUSH32(0x00ABCD00);
    rewind_main_loop();
  });
  game_set_platform_frame(nullptr);
  rewind_reset();
  rewind_set_enabled(0);
  m68k_use_table(nullptr, 0);
  bus_init(nullptr, 0);

  EXPECT_EQ(rewind_seen.figure.present, 1);
  EXPECT_EQ(rewind_seen.figure.column, 21);
  EXPECT_EQ(rewind_seen.figure.cells[3][4], 0x8199);
  EXPECT_EQ(rewind_seen.figure_x, 320);
  EXPECT_EQ(rewind_seen.restore, 4);
  EXPECT_EQ(rewind_seen.level, 0.6f);
  EXPECT_EQ(rewind_seen.shadow, 0x77);
  EXPECT_EQ(rewind_seen.sparkles, 0);
}

}  // namespace
