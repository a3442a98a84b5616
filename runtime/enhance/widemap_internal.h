// The wider field map's plane models and prediction, shared by its frame
// step and its diagnostic log.
#pragma once

#include "runtime/core/types.h"

struct plane_model {
  int active;     // margins of this plane come from the prediction
  u32 layout;     // RAM offset of the layout
  u32 stride;     // layout row length in bytes
  int width;      // in 32-pixel chunks
  int height;
  int wraps;      // the wrap-around world maps
  u16 mask;       // applied to every predicted entry
  int camera_x;   // the plane's scroll, 0-65535
  int camera_y;
};

struct widemap_state {
  plane_model models[2];
  u8 chunks[8192];  // copy of the chunk definitions that matched the planes
  int cache_valid;
  int agree[2], total[2];  // the cached scores of this frame
  int row_fill[32];        // plane A entry per cell row, -1 = none
  int filled_rows;
  u64 frames;
  int log = -1;        // ORBT_WIDEMAP_LOG as read at the first frame, -1 before
  u16 last_types[64];  // the log's view of the field object slots
};
extern widemap_state widemap;

// The predicted name-table entry of map pixel (x, y), chunk definitions
// from `chunks` (8 KB in the console's byte order).
int map_entry(const plane_model& m, int x, int y, const u8* chunks);
// The map position shown at screen column c, line l whose plane pixel is
// (px, py).
void widemap_screen_to_map(const plane_model& m, int c, int l, int px, int py, int* mx, int* my);

// The log (ORBT_WIDEMAP_LOG): true when on; the objects that appeared
// since the last logged frame; one plane's line.
bool widemap_log_on();
void widemap_log_objects();
void widemap_log_plane(int plane);
