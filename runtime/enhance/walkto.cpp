// Click-to-walk's clicks and its per-frame driver: turning a click into a
// walk or a button press, and the walk into one d-pad bit a frame.
#include "runtime/enhance/walkto.h"

#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/enhance/walkto_internal.h"
#include "runtime/ui/ui_data.h"

namespace {

constexpr u16 kFieldMode = 0x0C;
constexpr u16 kEventRoutine = 0x0C;  // GameMode_RoutineIndex while an event runs
constexpr u32 kNoWindow = Window_Backups & 0xFFFF;
constexpr u8 kPadC = 0x40, kPadB = 0x20;
constexpr int kButtonFrames = 3;
constexpr int kFirstClickSlot = 5;  // the party's slots 0-4 are not clicked at

// Up, down, left, right: pad bits and the facing words that look that way.
constexpr u8 PADS[4] = {0x01, 0x02, 0x04, 0x08};
constexpr u16 FACING[4] = {4, 0, 12, 8};

u32 slot_addr(int slot) { return Field_ObjectTable + FieldObj_Size * (u32)slot; }

bool window_open() { return ui_ram16(Window_BackupNext) > kNoWindow; }

bool free_walking() {
  return walk.enabled && ui_ram16(Game_Mode) == kFieldMode &&
         ui_ram16(GameMode_RoutineIndex) != kEventRoutine && ui_ram16(Vehicle_Mode) == 0 &&
         !window_open();
}

// The object plane's scroll: the map position of the picture's top-left pixel.
void plane_scroll(int* x, int* y) {
  bool bg = ui_ram8(Field_ObjPlane) != 0;
  *x = ui_ram16(bg ? PlaneB_ScrollX : PlaneA_ScrollX);
  *y = ui_ram16(bg ? PlaneB_ScrollY : PlaneA_ScrollY);
}

u8 end_walk(u8 pad) {
  walk.walking = 0;
  return pad;
}

// Replans from the leader's cell after the leader left the path or stood
// still; false (the walk over) when the limit is passed or no path is left.
bool replan(int limit, int cx, int cy) {
  if (walk.replans++ > limit) return false;
  return plan(cx, cy) != 0;
}

u8 press() {
  if (walk.phase != 2) {
    walk.phase = 2;
    walk.press_frames = 1;
    return kPadC;
  }
  if (walk.press_frames++ < kButtonFrames) return kPadC;
  return end_walk(0);
}

u8 turn_to_object(int cx, int cy, bool idle) {
  if (ui_ram16(slot_addr(walk.goal_obj) + FieldObj_Type) == 0) return end_walk(0);
  int ox, oy, ex, ey;
  obj_cells(walk.goal_obj, &ox, &oy, &ex, &ey);
  const int gw = walk.grid_w, gh = walk.grid_h;
  int dir = -1;
  if (ox == cx && oy == walk_wrap(cy - 1, gh)) dir = 0;
  if (ox == cx && oy == walk_wrap(cy + 1, gh)) dir = 1;
  if (ox == walk_wrap(cx - 1, gw) && oy == cy) dir = 2;
  if (ox == walk_wrap(cx + 1, gw) && oy == cy) dir = 3;
  if (dir < 0) {
    if (!replan(7, cx, cy)) return end_walk(0);
    walk.phase = 0;
    return 0;
  }
  if (!idle) return PADS[dir];
  if (ui_ram16(Field_ObjectTable + FieldObj_AnimOffset) == FACING[dir]) return press();
  if (walk.face_tries++ <= 11) return PADS[dir];
  return press();
}

u8 follow(int cx, int cy, bool idle) {
  int at = -1;
  for (int i = walk.path_pos; i < walk.path_len; i++) {
    if (walk_path_x[i] == cx && walk_path_y[i] == cy) {
      at = i;
      break;
    }
  }
  if (at < 0) {
    if (!replan(7, cx, cy)) return end_walk(0);
    at = 0;
  }
  walk.path_pos = at;
  if (at + 1 < walk.path_len) {
    const int gw = walk.grid_w, gh = walk.grid_h;
    int x = walk_path_x[at], y = walk_path_y[at];
    int nx = walk_path_x[at + 1], ny = walk_path_y[at + 1];
    if (nx == x && ny == walk_wrap(y - 1, gh)) return PADS[0];
    if (nx == x && ny == walk_wrap(y + 1, gh)) return PADS[1];
    if (nx == walk_wrap(x - 1, gw) && ny == y) return PADS[2];
    if (nx == walk_wrap(x + 1, gw) && ny == y) return PADS[3];
    return end_walk(0);
  }
  if (!idle) return 0;
  if (walk.goal_obj < 0) return end_walk(0);
  walk.phase = 1;
  walk.face_tries = 0;
  return turn_to_object(cx, cy, idle);
}

}  // namespace

int walkto_set_enabled(int on) {
  walk.enabled = on != 0;
  if (!walk.enabled) walk.walking = 0;
  return walk.enabled;
}

int walkto_enabled() { return walk.enabled; }
bool walkto_active() { return walk.walking != 0; }
void walkto_cancel() { walk.walking = 0; }

int walkto_click_button(int right_button) {
  if (!walk.enabled || ui_ram16(Game_Mode) != kFieldMode) return 0;
  if (!window_open() && ui_ram16(GameMode_RoutineIndex) != kEventRoutine) return 0;
  walk.walking = 0;
  walk.button = right_button ? kPadB : kPadC;
  walk.button_frames = kButtonFrames;
  return 1;
}

int walkto_go(int cell_x, int cell_y, int slot) {
  walk.walking = 0;
  if (!free_walking()) return 0;
  walk_refresh_grid();
  walk.goal_x = walk_wrap(cell_x, walk.grid_w);
  walk.goal_y = walk_wrap(cell_y, walk.grid_h);
  walk.goal_obj = slot;
  int cx, cy, ex, ey;
  obj_cells(0, &cx, &cy, &ex, &ey);
  if (!plan(ex, ey)) return 0;
  if (slot < 0 && walk.path_len == 1) return 0;
  walk.still_frames = 0;
  walk.last_x = ui_ram16(Field_ObjectTable + FieldObj_PosX);
  walk.last_y = ui_ram16(Field_ObjectTable + FieldObj_PosY);
  walk.walk_map = ui_ram16(Field_MapNumber);
  walk.phase = 0;
  walk.replans = 0;
  walk.walking = 1;
  return 1;
}

int walkto_click_screen(int x, int y) {
  if (!free_walking()) return 0;
  walk_refresh_grid();
  const int map_w = 16 * walk.grid_w, map_h = 16 * walk.grid_h;
  int sx, sy;
  plane_scroll(&sx, &sy);
  int px = walk_wrap(x + sx, map_w), py = walk_wrap(y + sy, map_h);
  int hit = -1, hit_score = 0;
  for (int slot = kFirstClickSlot; slot < (int)FieldObj_Count; slot++) {
    u32 s = slot_addr(slot);
    if (ui_ram16(s + FieldObj_Type) == 0 || (ui_ram8(s + FieldObj_Flags) & 3) != 0) continue;
    int dx = walk_wrap(px - ui_ram16(s + FieldObj_PosX), map_w);
    int dy = walk_wrap(py - ui_ram16(s + FieldObj_PosY), map_h);
    if (dx > 15 || dy > 31) continue;
    int score = (dx < 8 ? 8 - dx : dx - 8) + (dy < 24 ? 24 - dy : dy - 24);
    if (hit < 0 || score < hit_score) {
      hit = slot;
      hit_score = score;
    }
  }
  return walkto_go(px >> 4, py >> 4, hit);
}

bool walkto_target(int* x, int* y) {
  if (!walk.walking) return false;
  if (walk.goal_obj < 0) {
    *x = 16 * walk.goal_x + 8;
    *y = 16 * walk.goal_y + 8;
  } else {
    u32 s = slot_addr(walk.goal_obj);
    *x = ui_ram16(s + FieldObj_PosX) + 8;
    *y = ui_ram16(s + FieldObj_PosY) + 24;
  }
  return true;
}

bool walkto_target_screen(int* x, int* y) {
  if (!walk.walking || ui_ram16(Game_Mode) != kFieldMode) return false;
  int tx, ty, sx, sy;
  walkto_target(&tx, &ty);
  plane_scroll(&sx, &sy);
  const int map_w = 16 * walk.grid_w, map_h = 16 * walk.grid_h;
  int rx = walk_wrap(tx - sx, map_w), ry = walk_wrap(ty - sy, map_h);
  if (rx > 8 * walk.grid_w) rx -= map_w;
  if (ry > 8 * walk.grid_h) ry -= map_h;
  *x = rx;
  *y = ry;
  return true;
}

u8 walkto_pad(u8 user, u8 pad) {
  if (walk.button_frames >= 1) {
    if (user == 0) {
      walk.button_frames--;
      return walk.button;
    }
    walk.button_frames = 0;
  }
  if (walk.walking != 1) return pad;
  if (user != 0 || !free_walking() || ui_ram16(Field_MapNumber) != walk.walk_map)
    return end_walk(pad);

  int cx, cy, ex, ey;
  obj_cells(0, &cx, &cy, &ex, &ey);
  u32 leader = Field_ObjectTable;
  bool idle = ui_ram16(leader + FieldObj_StepX) == 0 && ui_ram16(leader + FieldObj_StepY) == 0;
  int x = ui_ram16(leader + FieldObj_PosX), y = ui_ram16(leader + FieldObj_PosY);
  if (x == walk.last_x && y == walk.last_y) {
    if (walk.still_frames++ >= 40) {
      walk.still_frames = 0;
      if (!replan(3, ex, ey)) return end_walk(0);
      walk.phase = 0;
      return follow(ex, ey, idle);
    }
  } else {
    walk.still_frames = 0;
    walk.last_x = x;
    walk.last_y = y;
  }
  switch (walk.phase) {
    case 0:
      return follow(ex, ey, idle);
    case 1:
      return turn_to_object(ex, ey, idle);
    default:
      return press();
  }
}
