// The party bar and the figure glow of the battle menus: card layout, the
// glow levels that follow the menus, the blur, and the drawn pictures at
// every internal scale.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/enhance/depth_internal.h"
#include "tests/runtime/enhance/battleui_fixture.h"
#include "tests/runtime/enhance/depth_fixture.h"
#include "tests/runtime/ui/test_font.h"

namespace {

using namespace bux;
using BattleUiGlow = Scene;
using BattleUiPartyBar = Scene;
using BattleUiPictures = Scene;

TEST_F(BattleUiGlow, BoxBlurSpreadsEvenlyAndLosesAtTheEdges) {
  struct Case {
    int row, col, radius;
    int probe_row, probe_col;
    float want;
  };
  const Case cases[] = {
      {5, 30, 1, 5, 30, 1.0f / 9},  {5, 30, 1, 6, 31, 1.0f / 9}, {5, 30, 1, 7, 30, 0},
      {5, 30, 2, 3, 28, 1.0f / 25}, {5, 30, 2, 5, 33, 0},        {0, 0, 1, 0, 0, 1.0f / 9},
      {0, 71, 1, 1, 70, 1.0f / 9},  {9, 0, 4, 9, 4, 1.0f / 81},
  };
  for (const Case& c : cases) {
    static float field[AURA_ROWS][AURA_COLS];
    std::memset(field, 0, sizeof field);
    field[c.row][c.col] = 1;
    box_blur(field, 10, c.radius);
    EXPECT_NEAR(field[c.probe_row][c.probe_col], c.want, 1e-6f)
        << "impulse " << c.row << "," << c.col << " radius " << c.radius;
  }
  // Rows past the given count are left alone.
  static float field[AURA_ROWS][AURA_COLS];
  std::memset(field, 0, sizeof field);
  field[9][10] = 1;
  field[10][10] = 5;
  box_blur(field, 10, 1);
  EXPECT_EQ(field[10][10], 5);
  EXPECT_NEAR(field[8][10], 1.0f / 9, 1e-6f);
}

TEST_F(BattleUiPartyBar, CardsOrderedByFigureAndCentred) {
  struct Case {
    const char* what;
    int view_x0, width;
    std::vector<int> xs;         // sprite X of members 1..n (0 = no member)
    std::vector<int> figure_xs;  // remembered X (0 = never captured)
    std::vector<int> order;      // fighter slots in bar order
    float u, first_x0;
  };
  const Case cases[] = {
      {"one member", 0, 320, {240}, {0}, {1}, 118, 101},
      {"two, right to left", 0, 320, {300, 200}, {0, 0}, {2, 1}, 118, 40},
      {"remembered x counts, equal x keeps slot order", 0, 320, {300, 200, 200}, {200, 0, 0}, {1, 2, 3},
       (308 - 8) / 3.0f, 6},
      {"five members", 0, 320, {200, 210, 220, 230, 240}, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}, 58.4f, 6},
      {"widened", -64, 448, {240}, {0}, {1}, 118, -64 + 6 + (436 - 118) / 2.0f},
  };
  for (const Case& c : cases) {
    reset();
    bui.view_origin = c.view_x0;
    for (size_t i = 0; i < c.xs.size(); i++) {
      member((int)i + 1, (int)i + 2, 0x180, c.xs[i]);
      bui.figure_x[i] = c.figure_xs[i];
    }
    party_slots_update(c.width, 0);
    ASSERT_EQ(bui_glow.slot_count, (int)c.order.size()) << c.what;
    for (size_t j = 0; j < c.order.size(); j++) {
      const bui_party_slot& s = bui_glow.slots[j];
      EXPECT_EQ(s.fighter, c.order[j]) << c.what << " card " << j;
      EXPECT_EQ(s.character, c.order[j] + 1) << c.what;
      EXPECT_NEAR(s.x1 - s.x0, c.u, 1e-3f) << c.what;
      EXPECT_NEAR(s.x0, c.first_x0 + (float)j * (c.u + 4), 1e-3f) << c.what;
    }
    EXPECT_NEAR(bui_glow.bar_fade, 0.1f, 1e-6f) << c.what;
  }

  // A slot whose statistics pointer names no character record is no card.
  reset();
  member(1, 0, 0x180, 240);
  put32(Battle_Fighters + Fighter_Stats, 0xFFF540);
  party_slots_update(320, 0);
  EXPECT_EQ(bui_glow.slot_count, 0);
  EXPECT_EQ(bui_glow.bar_fade, 0);
}

TEST_F(BattleUiPartyBar, TargetedAllyFollowsTheCursor) {
  reset();
  member(1, 4, 0x180, 300);
  member(2, 7, 0x1B0, 200);
  struct Case {
    int kind, cursor, character;
  };
  const Case cases[] = {{MENU_ALLY, 0, 7}, {MENU_ALLY, 1, 4}, {MENU_ALLY, 2, -1}, {MENU_COMMAND, 0, -1}};
  for (const Case& c : cases) {
    put16(Battle_AllyTargetCursor, (u32)c.cursor);
    party_slots_update(320, c.kind);
    EXPECT_EQ(bui_glow.target_character, c.character) << c.kind << " " << c.cursor;
  }
}

// ---- drawing scenes --------------------------------------------------------

// A canvas over a picture of the whole frame at scale e, filled grey.
struct Canvas {
  dpx::Picture pic;
  bui_paint paint{};
  Canvas(int e, int kind, int member, int frame = 0) {
    pic.w = 320 * e;
    pic.h = 224 * e;
    pic.stride = pic.w;
    pic.px.assign((size_t)pic.w * (size_t)pic.h, 0xFF303030);
    paint.canvas = {pic.px.data(), pic.stride, 0, 0, pic.w, pic.h};
    paint.scale = e;
    paint.width = 320;
    paint.height = 224;
    paint.fade = 1;
    paint.frame = frame;
    paint.command_bar_ease = 1;
    paint.kind = kind;
    paint.member = member;
  }
  int count(u32 rgb) const {
    int n = 0;
    for (u32 v : pic.px) n += (v & 0xFFFFFF) == rgb;
    return n;
  }
};

// Two members: slot 1 (character 2) at X 232 with its figure captured at
// plane column 10, slot 2 (character 5) at X 296. The figure's pixels are
// in the frame's plane-A record.
void two_members() {
  reset();
  depth_cam = depth_cam_state{};
  for (frame_line& l : frame_lines) std::memset(&l, 0, sizeof l);
  member(1, 2, 0x180, 232, 60);
  member(2, 5, 0x1B0, 296, 30);
  put16(CharStats + CharStats_Size * 2 + 0x12, 12);  // TP
  put16(CharStats + CharStats_Size * 2 + 0x14, 40);
  figure(10, 0x180);
  set_routine(1, 0);  // seen standing at the main options
  battleui_frame();
  set_routine(4, 0);
  battleui_frame();
  ASSERT_TRUE(bui.party_figures[0].present);
  // The figure's rendered pixels: rows 48-79, columns 80-127, an outline
  // of transparent pixels left round a solid body.
  for (int y = 50; y < 78; y++)
    for (int x = 84; x < 124; x++) {
      frame_lines[y].a_pixel[x] = 0x85;
      frame_lines[y].a_entry[x] = (u16)(0x8000 | (0x180 + ((y - 48) / 8) * 6 + (x - 80) / 8));
    }
}

TEST_F(BattleUiGlow, LevelsFollowTheMenus) {
  struct Case {
    const char* what;
    int routine, member, ally_cursor;
    float level0, tint0, level1, tint1;
  };
  const Case cases[] = {
      {"choosing a technique", 7, 0, 0, 1, 0, 0, 0},
      {"main options", 1, 0, 0, 0, 0, 0, 0},
      {"targeting the other member", 13, 0, 1, 0.45f, 0, 1, 1},
      {"targeting oneself", 13, 0, 0, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    two_members();
    figure(18, 0x1B0);
    set_routine(1, 0);
    battleui_frame();  // both standing
    set_routine(c.routine, c.member);
    put16(Battle_AllyTargetCursor, (u32)c.ally_cursor);
    battleui_frame();
    for (int f = 0; f < 120; f++) {
      Canvas cv(1, bui_current_kind(), c.member, f);
      party_slots_update(320, cv.paint.kind);
      draw_glow(cv.paint);
    }
    EXPECT_NEAR(bui_glow.aura_level[0], c.level0, 1e-3f) << c.what;
    EXPECT_NEAR(bui_glow.aura_tint[0], c.tint0, 1e-3f) << c.what;
    EXPECT_NEAR(bui_glow.aura_level[1], c.level1, 1e-3f) << c.what;
    EXPECT_NEAR(bui_glow.aura_tint[1], c.tint1, 1e-3f) << c.what;
  }
}

TEST_F(BattleUiGlow, GlowsAroundTheFigureNotOnIt) {
  two_members();
  set_routine(7, 0);
  battleui_frame();
  bui_glow.aura_level[0] = 1;
  bui_glow.bar_fade = 1;
  Canvas cv(2, MENU_TECHNIQUE, 0, 30);
  party_slots_update(320, MENU_TECHNIQUE);
  draw_glow(cv.paint);
  auto px = [&](int x, int y) { return cv.pic.at(2 * x, 2 * y); };
  EXPECT_EQ(px(100, 60), 0x303030u) << "the figure itself is left alone";
  u32 near = px(82, 60);
  EXPECT_GT((near >> 16) & 0xFF, 0x30u) << "warm glow beside it";
  EXPECT_GT((near >> 16) & 0xFF, near & 0xFF) << "more red than blue";
  EXPECT_EQ(px(40, 60), 0x303030u) << "nothing far away";
  EXPECT_EQ(px(200, 60), 0x303030u);

  // Covered by the window layer, the figure has no pixels to glow round.
  two_members();
  set_routine(7, 0);
  battleui_frame();
  for (frame_line& l : frame_lines) std::memset(l.win_flag, 1, sizeof l.win_flag);
  bui_glow.aura_level[0] = 1;
  Canvas covered(1, MENU_TECHNIQUE, 0);
  party_slots_update(320, MENU_TECHNIQUE);
  draw_glow(covered.paint);
  EXPECT_EQ(covered.count(0x303030), 320 * 224);
}

TEST_F(BattleUiGlow, SparklesRiseAndFade) {
  two_members();
  set_routine(7, 0);
  battleui_frame();
  bui_glow.rng = 0x2545F491u;
  int most = 0;
  for (int f = 0; f < 200; f++) {
    Canvas cv(1, MENU_TECHNIQUE, 0, f);
    party_slots_update(320, MENU_TECHNIQUE);
    draw_glow(cv.paint);
    most = std::max(most, bui_glow.sparkle_count);
    for (int i = 0; i < bui_glow.sparkle_count; i++) {
      const bui_sparkle& s = bui_glow.sparkles[i];
      ASSERT_LT(s.speed, 0);
      ASSERT_GT(s.life, 0);
      ASSERT_LE(s.life, s.total);
      ASSERT_GE(s.x, 68);  // within the field round the figure
      ASSERT_LT(s.x, 140);
    }
  }
  EXPECT_GT(most, 5);
  EXPECT_LE(most, MAX_SPARKLES);
  // A cool (targeted) glow has none.
  bui_glow.sparkle_count = 0;
  bui_glow.aura_tint[0] = 1;
  Canvas cv(1, MENU_TECHNIQUE, 0, 0);
  bui_glow.spawn_acc = 0.99f;
  draw_glow(cv.paint);
  EXPECT_EQ(bui_glow.sparkle_count, 0);
}

TEST_F(BattleUiPartyBar, GaugeColoursAndTpLine) {
  load_test_font();
  struct Case {
    int hp, max_tp;
    u32 hp_colour;
    bool tp_bar;
  };
  const Case cases[] = {
      {60, 40, 0x4CD07D, true},
      {30, 0, 0xF2C84B, false},
      {20, 40, 0xF0524F, true},
  };
  for (const Case& c : cases) {
    reset();
    member(1, 3, 0x180, 240, c.hp);
    put16(CharStats + CharStats_Size * 3 + 0x12, 20);
    put16(CharStats + CharStats_Size * 3 + 0x14, (u32)c.max_tp);
    bui_glow.bar_fade = 0.95f;
    Canvas cv(2, MENU_OTHER, 0);
    party_slots_update(320, MENU_OTHER);
    draw_party_bar(cv.paint);
    EXPECT_GT(cv.count(c.hp_colour), 20) << c.hp;
    EXPECT_EQ(cv.count(0x47A6F2) > 20, c.tp_bar) << c.hp;
  }
}

// Pictures of the bar and the glow at E = 1-4: a poisoned member entering
// a command with TP, a down one, a third who chose a skill.
TEST_F(BattleUiPictures, PartyBarAndGlow) {
  load_test_font();
  for (int e = 1; e <= 4; e++) {
    two_members();
    member(3, 8, 0x1E0, 360, 45);
    put8(CharStats + CharStats_Size * 2 + CharStat_Status, 0x01);
    put16(CharStats + CharStats_Size * 5 + CharStat_HP, 0);
    put8(CharStats + CharStats_Size * 5 + CharStat_Status, 0x04);
    // Names at the start of the statistics records, in the game's text code.
    const struct {
      int id;
      u8 code[6];
    } names[] = {{2, {14, 21, 16, 1, 0xFF}}, {5, {19, 9, 11, 15, 0xFF}}, {8, {15, 13, 21, 0xFF}}};
    for (const auto& n : names)
      for (int i = 0; i < 6; i++) put8(CharStats + CharStats_Size * (u32)n.id + (u32)i, n.code[i]);
    put8(Battle_Commands + 8, 3);  // slot 3: skill 5
    put8(Battle_Commands + 9, 0x85);
    set_routine(4, 0);
    battleui_frame();
    bui_glow.bar_fade = 1;
    bui_glow.aura_level[0] = 1;
    bui_glow.aura_tint[0] = 0;
    bui_glow.sparkle_count = 0;
    bui_glow.spawn_acc = 0;
    Canvas cv(e, MENU_COMMAND, 0, 17);
    cv.paint.command_bar_ease = 0.5f;
    party_slots_update(320, MENU_COMMAND);
    draw_glow(cv.paint);
    draw_party_bar(cv.paint);
    dpx::expect_picture("battleui_bar_e" + std::to_string(e), cv.pic);
  }
}

}  // namespace
