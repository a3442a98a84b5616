// Click-to-walk's state and the map reading the path search and the driver
// share. Everything is read from the game's RAM: the object plane's layout,
// the chunk definitions and the field object slots.
#pragma once

#include "runtime/core/types.h"

inline constexpr int WALK_WINDOW_MAX = 128;  // search window, cells a side
inline constexpr int WALK_WINDOW_CELLS = WALK_WINDOW_MAX * WALK_WINDOW_MAX;
inline constexpr int WALK_FAR = 0x40000000;  // score of a cell that is no goal

struct walk_state {
  int enabled = 1;
  u8 walking;
  u8 button;  // pad bit of a pending button click: 0x40 C or 0x20 B
  int button_frames;
  int grid_w, grid_h;  // the map in 16-pixel cells
  int goal_x, goal_y;  // goal cell, wrapped
  int goal_obj;        // field slot to walk up to, -1 for the cell
  int path_len, path_pos;
  int phase;  // 0 following the path, 1 turning to the object, 2 pressing C
  int replans;
  int still_frames, last_x, last_y;
  int walk_map;
  int face_tries, press_frames;
};
extern walk_state walk;

// The path of the last successful plan: map cells, index 0 = the start.
extern s16 walk_path_x[WALK_WINDOW_CELLS];
extern s16 walk_path_y[WALK_WINDOW_CELLS];

// A cell coordinate wrapped into the grid (floored modulo).
int walk_wrap(int v, int size);
// Refreshes walk.grid_w and walk.grid_h from the object plane's layout size.
void walk_refresh_grid();
// True on the wrap-around world maps (maps 0 and 1).
bool walk_world_map();
// The 4-bit collision code of a map cell (wrapped first).
int walk_collision(int mx, int my);
// A field slot's cell and the cell its current step ends in, wrapped.
void obj_cells(int slot, int* cx, int* cy, int* ex, int* ey);
// Breadth-first search from a map cell towards the goal in walk; 1 with a
// path, 0 when no cell can be reached or the goal is out of reach.
int plan(int start_x, int start_y);
