// Battle menu drawing on synthetic captures and RAM: which of the game's
// windows are redrawn and where their text goes, the main options, the
// command bar, the lists with their scroll arrows, and the target boxes,
// through the click boxes each layer records and the pixels it paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/battle/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/enhance/battleui_draw_internal.h"
#include "tests/kit/machine.h"
#include "tests/runtime/ui/test_font.h"

namespace {

constexpr int kW = 320, kH = 224;
constexpr u32 kBack = 0xFF000000u;

class BattleDraw : public ::testing::Test {
 protected:
  std::vector<u32> px = std::vector<u32>((size_t)kW * kH, kBack);
  bui_view v{};

  void SetUp() override {
    load_test_font();
    kit::reset_machine();
    // The states as the program starts them: zero apart from the members
    // with initialisers (the log switches, not read yet; the sparkle
    // generator's seed, which must not be 0).
    bui = battleui_capture{};
    bui_glow = battleui_glow{};
    hit_boxes_clear();
    bui_draw = battleui_draw_state{0, 1.0f, -1, -1, 1.0f, -1, 1.0f, {0, 0, 0, 1}, {0, 0, 0, 1}};
    bui_glow.bar_fade = 1;
    v.E = 1;
    v.origin = 0;
    v.p.canvas = ui_canvas{px.data(), kW, 0, 0, kW, kH};
    v.p.scale = 1;
    v.p.width = kW;
    v.p.height = kH;
    v.p.fade = 1;
    v.p.command_bar_ease = 1;
  }
  void kind(int k, int member = 0) {
    v.p.kind = k;
    v.p.member = member;
  }
  int painted(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += px[(size_t)y * kW + x] != kBack;
    return n;
  }
  // Rightmost painted column in the rows, -1 for none.
  int right_edge(int x0, int y0, int x1, int y1, u32 bg) const {
    for (int x = x1 - 1; x >= x0; x--)
      for (int y = y0; y < y1; y++)
        if (px[(size_t)y * kW + x] != bg) return x;
    return -1;
  }
  static std::vector<int> targets() {
    std::vector<int> t;
    for (int i = 0; i < bui_in.box_count; i++) t.push_back(bui_in.hit_boxes[i].target);
    return t;
  }
  static bui_window& add_window(int x, int y, int w, int h) {
    bui_window& win = bui.wins[bui.win_count++];
    std::memset(&win, 0, sizeof win);
    win.x = x, win.y = y, win.w = w, win.h = h, win.marker_row = -1;
    return win;
  }
  static void put_text(bui_window& w, int row, int col, const char* s) {
    for (int i = 0; s[i]; i++) w.text[row][col + i] = s[i] == ' ' ? 0 : s[i];
  }
};

TEST(BattleDrawText, CapitalsAreSoftenedExceptStatWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"ATTACK", "Attack"},         {"HP 12 TP 3", "HP 12 TP 3"},
      {"EXP LV", "EXP LV"},         {"FIRE-BALL", "Fire-Ball"},
      {"DR.X MONO", "Dr.X Mono"},   {"A B", "A B"},
      {"Mixed CASE", "Mixed Case"}, {"already fine", "already fine"},
      {"X2 99", "X2 99"},           {"HPS", "Hps"},
  };
  for (const auto& [in, out] : cases) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s", in);
    soften_capitals(buf);
    EXPECT_STREQ(buf, out) << in;
  }
}

TEST(BattleDrawFade, FollowsTheGamesFadesToBlackAndWhite) {
  struct Case {
    u16 c62, c63;
    float fade;
  };
  const Case cases[] = {
      {0x0000, 0x0EEE, 1.0f},          // normal: white ink, black paper
      {0x0000, 0x0000, 0.0f},          // faded to black
      {0x0000, 0x0006, 3.0f / 7},      // red 3 of 7 is the brightest component
      {0x0EEE, 0x0EEE, 0.0f},          // faded to white
      {0x0E44, 0x0EEE, 1.0f - 2.0f / 7},  // the darkest component of 62 counts
  };
  for (const Case& c : cases) {
    u16 cram[64] = {};
    cram[62] = c.c62;
    cram[63] = c.c63;
    EXPECT_NEAR(screen_fade_of(cram), c.fade, 1e-6) << std::hex << c.c62 << " " << c.c63;
  }
}

TEST_F(BattleDraw, CharacterIdsOutsideTheRecordsAreRefused) {
  const std::pair<u32, int> cases[] = {
      {0xFFF500, 0}, {0xFFFA00, 10}, {0xFFF580, 1},  {0xFFFA80, -1}, {0xFFFB00, -1},
      {0xFFF4F0, -1}, {0xFFF510, -1}, {0x00000000, -1}, {0xFF4200, -1},
  };
  for (const auto& [ptr, id] : cases) {
    kit::ram_longs(Battle_Fighters + Fighter_Stats, {ptr});
    EXPECT_EQ(member_character(0), id) << std::hex << ptr;
  }
  EXPECT_EQ(member_character(5), -1);
  EXPECT_EQ(member_character(-1), -1);
}

TEST_F(BattleDraw, PartySpanCoversTheShownFiguresOnly) {
  float x0, x1, top;
  EXPECT_EQ(party_span(&x0, &x1, &top), 0);
  bui.party_figures[1].present = 1;
  bui.party_figures[1].column = 20;
  bui.party_figures[1].cells[3][1] = 0x8180;
  bui.party_figures[1].cells[10][4] = 0x8181;
  bui.party_figures[3].present = 1;  // not in the mask: not shown
  bui.party_figures[3].column = 2;
  bui.party_figures[3].cells[0][0] = 0x8190;
  bui.figure_mask = 1 << 1;
  ASSERT_EQ(party_span(&x0, &x1, &top), 1);
  EXPECT_EQ(x0, 21 * 8 - 3);
  EXPECT_EQ(x1, 24 * 8 + 11);
  EXPECT_EQ(top, (4 + 3) * 8 - 3);
}

TEST_F(BattleDraw, WhichGameWindowsAreRedrawnByMenuKind) {
  struct Case {
    int y, w, kind;
    bool drawn;
  };
  const Case cases[] = {
      {2, 10, MENU_OTHER, true},   {2, 10, MENU_ITEM, true},   {8, 10, MENU_OTHER, true},
      {8, 10, MENU_COMMAND, false}, {20, 29, MENU_OTHER, true}, {20, 30, MENU_OTHER, false},
      {22, 10, MENU_MAIN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << " " << c.w << " " << c.kind);
    std::fill(px.begin(), px.end(), kBack);
    bui.win_count = 0;
    put_text(add_window(1, c.y, c.w, 3), 0, 0, "OK");
    kind(c.kind);
    draw_game_windows(v);
    EXPECT_EQ(painted(8, 8 * c.y + 2, 8 * (1 + c.w) - 2, 8 * (c.y + 3) - 2) > 0, c.drawn);
  }
}

TEST_F(BattleDraw, WindowNumbersEndAtTheirLastCellAndWordsStartAtTheirFirst) {
  // Interior row 0: "HP" at cells 0-1, "12/34" at cells 6-10.
  bui_window& w = add_window(2, 1, 16, 3);
  put_text(w, 0, 0, "HP    12/34");
  kind(MENU_OTHER);
  draw_game_windows(v);
  // Text pixels: red channel above 90 (the panel's red stays below 40).
  int first_x = kW, last_x = -1;
  for (int y = 8; y < 24; y++)
    for (int x = 0; x < kW; x++)
      if ((px[(size_t)y * kW + x] >> 16 & 0xFF) > 90) first_x = std::min(first_x, x), last_x = std::max(last_x, x);
  EXPECT_NEAR(first_x, 8 * (2 + 0 + 1) + 0.5, 2);
  EXPECT_NEAR(last_x, 8 * (2 + 10 + 2) - 1, 2);
}

TEST_F(BattleDraw, MainOptionsRecordThreeRowsAndHighlightTheGamesCursor) {
  kind(MENU_MAIN);
  kit::ram_words(Battle_MainCursor, {2});
  draw_main(v);
  ASSERT_EQ(bui_in.box_count, 3);
  for (int j = 0; j < 3; j++) {
    const bui_hit_box& b = bui_in.hit_boxes[j];
    EXPECT_EQ(b.kind, MENU_MAIN);
    EXPECT_EQ(b.target, j);
    EXPECT_EQ(b.confirm, 1);
    EXPECT_FLOAT_EQ(b.y0, 37.0f + 17 * j);
  }
  // The selection bar's gold lies on row 2 only.
  auto gold = [&](int y) { return (px[(size_t)y * kW + 16] >> 16 & 0xFF) > 0xE0; };
  EXPECT_FALSE(gold(37 + 8));
  EXPECT_FALSE(gold(54 + 8));
  EXPECT_TRUE(gold(71 + 8));
}

TEST_F(BattleDraw, CommandBarRecordsFiveButtonsOnlyWhileChoosingACommand) {
  kit::ram_longs(Battle_Fighters + Fighter_Stats, {0xFFF500});
  kit::ram_words(Battle_Fighters + Fighter_X, {128 + 160});
  bui_draw.character = 0;
  kind(MENU_COMMAND);
  draw_command_bar(v);
  EXPECT_EQ(targets(), (std::vector<int>{0, 1, 2, 3, 4}));
  for (int i = 1; i < 5; i++) EXPECT_GT(bui_in.hit_boxes[i].x0, bui_in.hit_boxes[i - 1].x1);
  hit_boxes_clear();
  kind(MENU_ENEMY);
  draw_command_bar(v);
  EXPECT_EQ(bui_in.box_count, 0);
}

TEST_F(BattleDraw, ListsShowThreeColumnsAroundTheCursorWithArrows) {
  struct Case {
    int items, cursor;
    std::vector<int> rows;  // row box targets in order
    int left_arrow, right_arrow;  // targets, -1 = none
  };
  std::vector<int> first12, mid12;
  for (int i = 0; i < 12; i++) first12.push_back(i);
  for (int i = 4; i < 16; i++) mid12.push_back(i);
  const Case cases[] = {
      {13, 5, first12, -1, 12},
      {16, 9, mid12, 0, -1},
      {3, 0, {0, 1, 2}, -1, -1},
      {0, 0, {}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, cursor " << c.cursor);
    std::memset(&m68k_ram[Battle_ItemList & 0xFFFF], 0, 44);
    for (int i = 0; i < c.items; i++) m68k_ram[(Battle_ItemList + (u32)i) & 0xFFFF] = (u8)(1 + i);
    kit::ram_words(Battle_ItemCursors, {(u16)c.cursor});
    hit_boxes_clear();
    std::fill(px.begin(), px.end(), kBack);
    kind(MENU_ITEM);
    draw_lists(v);
    // Arrows are the boxes without confirm, told apart by their side of
    // the panel.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < bui_in.box_count; i++)
      lo = std::min(lo, bui_in.hit_boxes[i].x0), hi = std::max(hi, bui_in.hit_boxes[i].x1);
    std::vector<int> rows;
    int left = -1, right = -1;
    for (int i = 0; i < bui_in.box_count; i++) {
      const bui_hit_box& b = bui_in.hit_boxes[i];
      EXPECT_EQ(b.kind, MENU_ITEM);
      if (b.confirm)
        rows.push_back(b.target);
      else
        (b.x0 + b.x1 < lo + hi ? left : right) = b.target;
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(left, c.left_arrow);
    EXPECT_EQ(right, c.right_arrow);
    EXPECT_GT(painted(0, 0, kW, kH), 0);  // the panel shows even when empty
  }
}

TEST_F(BattleDraw, EnemyTargetBoxesSplitTheFrameBetweenOccupiedSlots) {
  kind(MENU_ENEMY);
  target_boxes(v);
  EXPECT_EQ(bui_in.box_count, 0);
  // Enemies in slots 6 and 8 (fighters 5 and 7), X words 100 and 220 from
  // the picture's edge.
  kit::ram_words(Battle_Fighters + Fighter_Size * 5 + Fighter_Class, {1});
  kit::ram_words(Battle_Fighters + Fighter_Size * 5 + Fighter_X, {120 + 100});
  kit::ram_words(Battle_Fighters + Fighter_Size * 7 + Fighter_Class, {1});
  kit::ram_words(Battle_Fighters + Fighter_Size * 7 + Fighter_X, {120 + 220});
  target_boxes(v);
  ASSERT_EQ(bui_in.box_count, 2);
  EXPECT_EQ(targets(), (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(bui_in.hit_boxes[0].x0, 0);
  EXPECT_FLOAT_EQ(bui_in.hit_boxes[0].x1, 160);
  EXPECT_FLOAT_EQ(bui_in.hit_boxes[1].x0, 160);
  EXPECT_FLOAT_EQ(bui_in.hit_boxes[1].x1, kW);
  EXPECT_FLOAT_EQ(bui_in.hit_boxes[1].y1, 165);
}

TEST_F(BattleDraw, EnemyMarkerStandsUnderTheFlippedCursorWithTheEnemysName) {
  struct Case {
    const char* what;
    std::vector<bui_cursor> cursors;
    u32 stats;      // statistics pointer of the targeted enemy
    int mx, my;     // where the marker is expected, -1 = none
    int tag_top;    // top of the name tag, -1 = none
  };
  const Case cases[] = {
      {"no cursor", {}, 0xFF4200, -1, -1, -1},
      {"only an upright cursor", {{100, 80, 0}}, 0xFF4200, -1, -1, -1},
      {"the flipped one counts", {{40, 40, 0}, {100, 80, 1}}, 0xFF4200, 108, 90, 72},
      {"near the top the tag stays on screen", {{200, 8, 1}}, 0xFF4280, 208, 18, 2},
      {"no enemy record, no tag", {{100, 80, 1}}, 0xFF4400, 108, 90, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    std::fill(px.begin(), px.end(), kBack);
    bui_draw.menu_fade = 1;
    v.p.frame = 0;
    bui.cursor_count = (int)c.cursors.size();
    for (size_t i = 0; i < c.cursors.size(); i++) bui.cursor_sprites[i] = c.cursors[i];
    // The enemy in slot 6 is the first target; its record starts "SLIME".
    kit::ram_words(Battle_Fighters + Fighter_Size * 5 + Fighter_Class, {1});
    kit::ram_longs(Battle_Fighters + Fighter_Size * 5 + Fighter_Stats, {c.stats});
    kit::ram_bytes(c.stats & 0xFFFFFF, {19, 12, 9, 13, 5, 0xFF});
    kind(MENU_ENEMY);
    draw_enemy_marker(v);
    if (c.mx < 0) {
      EXPECT_EQ(painted(0, 0, kW, kH), 0);
      continue;
    }
    // A gold arrow on a dark one, centred on the point.
    EXPECT_EQ(px[(size_t)c.my * kW + c.mx], 0xFFFFE08Au);
    if (c.tag_top < 0 || c.tag_top + 11 < c.my - 5) {
      EXPECT_EQ(painted(c.mx - 5, c.my - 5, c.mx + 6, c.my + 6), painted(0, c.my - 5, kW, c.my + 6))
          << "nothing else on the arrow's rows";
    }
    if (c.tag_top < 0) {
      EXPECT_EQ(painted(0, 0, kW, c.my - 5), 0);
      continue;
    }
    EXPECT_EQ(painted(0, 0, kW, c.tag_top - 1), 0);
    EXPECT_GT(painted(0, c.tag_top, kW, c.tag_top + 10), 0);
    // The tag is centred over the arrow, and wider than it for the name.
    const int left = painted(0, c.tag_top + 1, c.mx, c.tag_top + 2);
    const int right = painted(c.mx, c.tag_top + 1, kW, c.tag_top + 2);
    EXPECT_NEAR(left, right, 1);
    EXPECT_GT(left + right, 20);
  }
}

TEST_F(BattleDraw, ListsStandBesideTheFiguresWhenThereIsRoomElseAbove) {
  // Three items make one column: a panel 76 wide. A figure at plane column
  // n spans 8n - 3 .. 8(n + 5) + 11 from row 1 (y 29) down.
  struct Case {
    const char* what;
    std::vector<int> columns;  // shown figures
    int fig;                   // the member's figure x
    float left, bottom;        // the panel expected
  };
  const Case cases[] = {
      {"member left of the figures", {20}, 100, 79, 162},
      {"member right of them", {20}, 250, 213, 162},
      {"member at the centre, more room left", {20}, 184, 79, 162},
      {"no room left", {2}, 10, 69, 162},
      {"room on neither side: above them", {5, 35}, 160, 122, 28},
      {"no figures: centred on the member", {}, 160, 122, 116},
      {"no figures, pulled in from the right edge", {}, 300, 240, 116},
      {"no figures, held off the left edge", {}, 0, 4, 116},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bui = battleui_capture{};
    for (size_t i = 0; i < c.columns.size(); i++) {
      bui_figure& f = bui.party_figures[i];
      f.present = 1;
      f.column = c.columns[i];
      for (auto& row : f.cells)
        for (u16& cell : row) cell = 0x8180;
      bui.figure_mask |= 1 << i;
    }
    kit::ram_words(Battle_Fighters + Fighter_X, {(u16)(c.fig + 128)});
    std::memset(&m68k_ram[Battle_ItemList & 0xFFFF], 0, 44);
    for (int i = 0; i < 3; i++) m68k_ram[(Battle_ItemList + (u32)i) & 0xFFFF] = (u8)(1 + i);
    kit::ram_words(Battle_ItemCursors, {0});
    std::fill(px.begin(), px.end(), kBack);
    bui_draw.shared_bar = bui_sel_bar{0, 0, 0, 1};  // a new menu: no easing from the last case
    kind(MENU_ITEM);
    draw_lists(v);
    int x0 = kW, x1 = -1, y1 = -1;
    for (int y = 0; y < kH; y++)
      for (int x = 0; x < kW; x++)
        if (px[(size_t)y * kW + x] != kBack) x0 = std::min(x0, x), x1 = std::max(x1, x), y1 = std::max(y1, y);
    EXPECT_NEAR(x0, c.left, 1.5f);
    EXPECT_NEAR(x1 + 1, c.left + 76, 1.5f);
    EXPECT_NEAR(y1 + 1, c.bottom, 1.5f);
  }
}

}  // namespace
