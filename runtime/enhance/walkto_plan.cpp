// Click-to-walk's map reading and path search: the cell grid of the object
// plane's layout, the collision code of a cell, where field objects stand,
// and a breadth-first search over a window of the map around the leader.
#include "game/field/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/enhance/walkto_internal.h"
#include "runtime/ui/ui_data.h"

walk_state walk;
s16 walk_path_x[WALK_WINDOW_CELLS];
s16 walk_path_y[WALK_WINDOW_CELLS];

namespace {

constexpr int kWorldWindow = 48;
constexpr int kFirstObstacleSlot = 12;  // map objects are placed from slot 12 on
constexpr int kMaxSteps = 0x4000;

// Search order: up, down, left, right.
constexpr int DX[4] = {0, 0, -1, 1};
constexpr int DY[4] = {-1, 1, 0, 0};

u8 occupied[WALK_WINDOW_CELLS];
u8 seen[WALK_WINDOW_CELLS];  // 0 unseen, 1-4 reached by direction + 1, 5 the start
u16 steps[WALK_WINDOW_CELLS];
s32 queue[WALK_WINDOW_CELLS];

// The object plane's layout: its RAM base and its width byte.
void object_layout(u32* base, int* width_byte, int* height_byte) {
  bool bg = ui_ram8(Field_ObjPlane) != 0;
  *base = bg ? Map_LayoutBG : Map_LayoutFG;
  *width_byte = ui_ram8(bg ? Map_WidthBG : Map_WidthFG);
  *height_byte = ui_ram8(bg ? Map_HeightBG : Map_HeightFG);
}

bool impassable(int code) { return code >= 8 && code <= 12; }

}  // namespace

int walk_wrap(int v, int size) {
  if (size <= 0) return 0;
  int r = v % size;
  return r < 0 ? r + size : r;
}

bool walk_world_map() { return ui_ram16(Field_MapNumber) < 2; }

void walk_refresh_grid() {
  u32 base;
  int w, h;
  object_layout(&base, &w, &h);
  walk.grid_w = 2 * (w + 1);
  walk.grid_h = 2 * (h + 1);
}

int walk_collision(int mx, int my) {
  u32 base;
  int w, h;
  object_layout(&base, &w, &h);
  mx = walk_wrap(mx, 2 * (w + 1));
  my = walk_wrap(my, 2 * (h + 1));
  int row = my >> 1;
  if (walk_world_map()) row &= 31;
  u32 chunk = ui_ram8(base + (u32)(row * (w + 1) + (mx >> 1)));
  u32 at = Map_ChunkDefs + chunk * ChunkDef_Size + (u32)(my & 1) * 16 + (u32)(mx & 1) * 4;
  const u32 corners[4] = {at, at + 2, at + 8, at + 10};
  int code = 0;
  for (int i = 0; i < 4; i++)
    if (ui_ram8(corners[i]) & 0x40) code |= 1 << i;
  return code;
}

void obj_cells(int slot, int* cx, int* cy, int* ex, int* ey) {
  u32 s = Field_ObjectTable + FieldObj_Size * (u32)slot;
  int x = ui_ram16(s + FieldObj_PosX);
  int y = ui_ram16(s + FieldObj_PosY);
  int sx = ui_ram8(s + FieldObj_StepX);
  int sy = ui_ram8(s + FieldObj_StepY);
  if (ui_ram8(s + FieldObj_VelX) & 0x80) sx = -sx;
  if (ui_ram8(s + FieldObj_VelY) & 0x80) sy = -sy;
  *cx = walk_wrap(x >> 4, walk.grid_w);
  *cy = walk_wrap((y + 16) >> 4, walk.grid_h);
  *ex = walk_wrap((x + sx) >> 4, walk.grid_w);
  *ey = walk_wrap((y + 16 + sy) >> 4, walk.grid_h);
}

int plan(int start_x, int start_y) {
  walk_refresh_grid();
  const int gw = walk.grid_w, gh = walk.grid_h;
  const bool world = walk_world_map();
  const int n = world ? kWorldWindow : WALK_WINDOW_MAX;
  const int ww = gw < n ? gw : n, hh = gh < n ? gh : n;
  const int ox = start_x - ww / 2, oy = start_y - hh / 2;
  // Along an axis where the window spans the whole map, its last column
  // (row) and its first are neighbouring map cells: the window's seam lies
  // half a map from the start, in the middle of the room, and is no wall.
  // Where the window is smaller than the map, its edges are walls.
  const bool join_x = ww == gw, join_y = hh == gh;
  // A map cell's place in the window, or -1 outside it.
  auto local = [&](int mx, int my) {
    int i = walk_wrap(mx - ox, gw), j = walk_wrap(my - oy, gh);
    return i < ww && j < hh ? j * ww + i : -1;
  };
  auto mark = [&](int mx, int my) {
    int at = local(mx, my);
    if (at >= 0) occupied[at] = 1;
    return at;
  };

  for (int i = 0; i < ww * hh; i++) occupied[i] = 0;
  if (!world) {
    for (int slot = kFirstObstacleSlot; slot < (int)FieldObj_Count; slot++) {
      u32 s = Field_ObjectTable + FieldObj_Size * (u32)slot;
      bool solid_flag = ui_ram8(s + FieldObj_Flags) & 1 << FieldObjFlag_Solid;
      if (ui_ram16(s + FieldObj_Type) == 0 || !solid_flag) continue;
      int cx, cy, ex, ey;
      obj_cells(slot, &cx, &cy, &ex, &ey);
      mark(cx, cy);
      mark(ex, ey);
    }
  }

  int goal = -1, obj_a = -1, obj_b = -1;
  if (walk.goal_obj < 0) {
    goal = local(walk.goal_x, walk.goal_y);
  } else {
    int cx, cy, ex, ey;
    obj_cells(walk.goal_obj, &cx, &cy, &ex, &ey);
    obj_a = mark(cx, cy);
    obj_b = mark(ex, ey);
  }
  // The Manhattan distance between two window cells. A cell goal's score
  // counts window columns and rows, never round the window's edges, whether
  // or not the search steps across them. "Beside the object" is about map
  // cells: along an axis where the window spans the map, that distance goes
  // the short way round the seam, so a neighbour across it counts.
  auto distance = [&](int a, int b, bool round_seam) {
    int d = a % ww - b % ww, e = a / ww - b / ww;
    d = d < 0 ? -d : d;
    e = e < 0 ? -e : e;
    if (round_seam && join_x && ww - d < d) d = ww - d;
    if (round_seam && join_y && hh - e < e) e = hh - e;
    return d + e;
  };

  for (int i = 0; i < ww * hh; i++) seen[i] = 0;
  int start = (hh / 2) * ww + ww / 2;
  seen[start] = 5;
  steps[start] = 0;
  int head = 0, tail = 0;
  queue[tail++] = start;
  int best = -1, best_score = WALK_FAR;
  while (head < tail) {
    int at = queue[head++];
    int score = WALK_FAR;
    if (walk.goal_obj < 0) {
      if (goal >= 0) score = steps[at] + 4096 * distance(goal, at, false);
    } else if ((obj_a >= 0 && distance(obj_a, at, true) == 1) ||
               (obj_b >= 0 && distance(obj_b, at, true) == 1)) {
      score = steps[at];
    }
    if (score < best_score) {
      best_score = score;
      best = at;
    }
    int i = at % ww, j = at / ww;
    for (int d = 0; d < 4; d++) {
      int ni = i + DX[d], nj = j + DY[d];
      if (ni < 0 || ni >= ww) {
        if (!join_x) continue;
        ni = walk_wrap(ni, ww);
      }
      if (nj < 0 || nj >= hh) {
        if (!join_y) continue;
        nj = walk_wrap(nj, hh);
      }
      int next = nj * ww + ni;
      if (seen[next] || occupied[next]) continue;
      int code = walk_collision(ox + ni, oy + nj);
      if (impassable(code) || (code == 1 && next != goal)) continue;
      seen[next] = (u8)(d + 1);
      steps[next] = (u16)(steps[at] + 1);
      queue[tail++] = next;
    }
  }
  if (best < 0 || best_score > 0x3FFFFFFF || steps[best] >= kMaxSteps) return 0;

  int len = steps[best] + 1;
  int at = best;
  for (int k = len - 1; k >= 0; k--) {
    int i = at % ww, j = at / ww;
    walk_path_x[k] = (s16)walk_wrap(ox + i, gw);
    walk_path_y[k] = (s16)walk_wrap(oy + j, gh);
    if (k > 0) {
      int d = seen[at] - 1;
      // The step that reached this cell may have crossed the seam.
      at = walk_wrap(j - DY[d], hh) * ww + walk_wrap(i - DX[d], ww);
    }
  }
  walk.path_len = len;
  walk.path_pos = 0;
  return 1;
}
