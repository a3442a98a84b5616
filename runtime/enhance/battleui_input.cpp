// Clicks on the modern battle menus. A click never changes the game's state
// itself: it becomes a goal (menu, member, cursor target, confirm) and the
// pad filter then presses the directions that walk the game's own cursor
// there, one press at a time, and finally C, so the game's input routines
// do the rest as if the player had used the pad. Also the menus' record in
// rewind snapshots.
#include <cstring>

#include "game/battle/memory_map.h"
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/battleui_internal.h"
#include "runtime/ui/ui_data.h"

battleui_input bui_in;

namespace {

constexpr int kMaxPresses = 48;    // a goal the cursor never reaches gives up
constexpr int kMaxMismatch = 40;   // frames to wait for the goal's menu to open

void clear_goal() { bui_in.click_goal = bui_goal{}; }

// Horizontal step on a cursor that runs left to right.
int across(int c, int t) { return c < t ? PAD_RIGHT : c > t ? PAD_LEFT : 0; }

}  // namespace

void hit_boxes_clear() { bui_in.box_count = 0; }

void hit_box_add(float x0, float y0, float x1, float y1, int kind, int target, int confirm) {
  if (bui_in.box_count >= BUI_MAX_BOXES) return;
  bui_in.hit_boxes[bui_in.box_count++] = {x0, y0, x1, y1, kind, target, confirm};
}

int drive_step() {
  const bui_goal& g = bui_in.click_goal;
  u32 m = 2u * (u32)g.member;
  int t = g.target;
  switch (g.kind) {
    case MENU_MAIN: {
      int c = ui_ram16(Battle_MainCursor) & 3;
      return c < t ? PAD_DOWN : c > t ? PAD_UP : 0;
    }
    case MENU_COMMAND:
      return across(ui_ram16(Battle_CommandCursors + m) % 5, t);
    case MENU_ENEMY:
      return across(ui_ram16(Battle_EnemyTargetCursor), t);
    case MENU_ALLY:
      return across(ui_ram16(Battle_AllyTargetCursor), t);
    default:
      break;
  }
  u32 cell = g.kind == MENU_TECHNIQUE ? Battle_TechCursors
             : g.kind == MENU_SKILL   ? Battle_SkillCursors
                                      : Battle_ItemCursors;
  int c = ui_ram16(cell + m);
  // Lists run in columns of four rows.
  int col = c >> 2, row = c & 3, tcol = t >> 2, trow = t & 3;
  if (col != tcol) return col < tcol ? PAD_RIGHT : PAD_LEFT;
  return row < trow ? PAD_DOWN : row > trow ? PAD_UP : 0;
}

int battleui_click(int right_button, float x, float y) {
  if (!bui.active) return 0;
  if (right_button) {
    clear_goal();
    bui_in.b_press = 3;
    return 1;
  }
  for (int i = bui_in.box_count - 1; i >= 0; i--) {
    const bui_hit_box& b = bui_in.hit_boxes[i];
    if (x < b.x0 || x >= b.x1 || y < b.y0 || y >= b.y1) continue;
    clear_goal();
    bui_goal& g = bui_in.click_goal;
    g.active = 1;
    g.kind = b.kind;
    g.member = ui_ram16(Battle_InputMember);
    g.target = b.target;
    g.confirm = b.confirm;
    return 1;
  }
  return 0;
}

u8 battleui_pad(u8 user, u8 so_far) {
  if (bui_in.b_press > 0) {
    if (user) {
      bui_in.b_press = 0;
    } else {
      // B held for two frames, then one frame without any button.
      return --bui_in.b_press ? PAD_B : 0;
    }
  }
  bui_goal& g = bui_in.click_goal;
  if (!g.active) return so_far;
  if (user || !bui.active) {
    clear_goal();
    return so_far;
  }
  if (g.hold > 0) {
    g.hold--;
    return g.last_press;
  }
  if (g.release > 0) {
    g.release--;
    return 0;
  }
  if (g.last_press == PAD_C) {
    clear_goal();
    return 0;
  }
  int routine = ui_ram16(Battle_InputRoutine) & 0x7FFF;
  if (menu_of(routine) != g.kind || (int)ui_ram16(Battle_InputMember) != g.member) {
    if (g.mismatch < kMaxMismatch) {
      g.mismatch++;
      return 0;
    }
    clear_goal();
    return 0;
  }
  g.mismatch = 0;
  int d = drive_step();
  if (d == 0) {
    if (!g.confirm) {
      clear_goal();
      return 0;
    }
    d = PAD_C;
  }
  if (g.steps >= kMaxPresses) {
    clear_goal();
    return 0;
  }
  g.steps++;
  g.last_press = (u8)d;
  g.hold = 1;
  g.release = 2;
  return (u8)d;
}

// ---- rewind record ----------------------------------------------------------
// The figure tracking and glow levels, in a fixed order; goals, boxes and
// counters are not kept.

namespace {

static_assert(sizeof bui.party_figures + sizeof bui.figure_x + 3 * 4 + sizeof bui_glow.aura_level +
                      sizeof bui_glow.aura_tint + sizeof bui.shadow ==
                  BATTLEUI_STATE_SIZE,
              "the rewind record's layout is fixed");

template <typename F>
size_t walk_record(F&& part) {
  size_t at = 0;
  auto add = [&](void* p, size_t n) {
    part(at, p, n);
    at += n;
  };
  add(bui.party_figures, sizeof bui.party_figures);
  add(bui.figure_x, sizeof bui.figure_x);
  add(&bui.standing_mask, 4);
  add(&bui.restore_mask, 4);
  add(&bui.figure_mask, 4);
  add(bui_glow.aura_level, sizeof bui_glow.aura_level);
  add(bui_glow.aura_tint, sizeof bui_glow.aura_tint);
  add(bui.shadow, sizeof bui.shadow);
  return at;
}

}  // namespace

size_t battleui_state_save(u8* buf) {
  if (!buf) return BATTLEUI_STATE_SIZE;
  walk_record([&](size_t at, void* p, size_t n) { std::memcpy(buf + at, p, n); });
  return BATTLEUI_STATE_SIZE;
}

size_t battleui_state_load(const u8* buf) {
  walk_record([&](size_t at, void* p, size_t n) { std::memcpy(p, buf + at, n); });
  bui_glow.sparkle_count = 0;
  return BATTLEUI_STATE_SIZE;
}
