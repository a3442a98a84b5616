// Effect sprite groups: nearby sprites are joined into groups (union-find)
// that decide together where their pixels go. Priority sprites touching
// the windows stay fixed with them, other priority sprites float above the
// enemy side, and groups reaching down to the party are moved partway or
// fully from the enemy side's camera to the party side's.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/enhance/depth_internal.h"

s32 group_parent[128];
sprite_group_rec sprite_group[128];
s32 group_shift_x[128], group_shift_y[128];

namespace {

u8 near_obj[DP_MAX_H][DP_MAX_W];  // group root + 1 of a moved sprite pixel, 0 none
u8 near_px[DP_MAX_H][DP_MAX_W];

int find(int n) {
  while (group_parent[n] != n) {
    group_parent[n] = group_parent[group_parent[n]];
    n = group_parent[n];
  }
  return n;
}

bool present(int n) { return sprite_box[n].max_x >= 0; }

bool front_near(const sprite_box_rec& b) {
  int y0 = std::max(0, b.min_y - 4), y1 = std::min(df.h - 1, b.max_y + 4);
  int x0 = std::max(0, b.min_x - 4), x1 = std::min(df.w - 1, b.max_x + 4);
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++)
      if (layer[LY_FRONT][y][x]) return true;
  return false;
}

// Rounded to the nearest integer, halves away from zero.
int round_away(float v) { return (int)std::round(v); }

}  // namespace

int depth_group_of(int sprite_number) { return find(sprite_number & 0x7F); }

void depth_groups_build() {
  for (int n = 0; n < 128; n++) {
    group_parent[n] = n;
    sprite_group[n] = {0, 0, 0x100000, 0x100000, 0, 0, 0.0f};
  }
  // Join sprites whose boxes come within 5 pixels of each other.
  for (int i = 0; i < 128; i++) {
    if (!present(i)) continue;
    const sprite_box_rec& a = sprite_box[i];
    for (int j = i + 1; j < 128; j++) {
      if (!present(j)) continue;
      const sprite_box_rec& b = sprite_box[j];
      if (a.min_x <= b.max_x + 5 && b.min_x <= a.max_x + 5 && a.min_y <= b.max_y + 5 &&
          b.min_y <= a.max_y + 5) {
        int ri = find(i), rj = find(j);
        if (ri != rj) group_parent[rj] = ri;
      }
    }
  }
  // Fold the boxes and flags into the roots.
  for (int n = 0; n < 128; n++) {
    if (!present(n)) continue;
    const sprite_box_rec& b = sprite_box[n];
    sprite_group_rec& g = sprite_group[find(n)];
    g.min_x = std::min(g.min_x, b.min_x);
    g.min_y = std::min(g.min_y, b.min_y);
    g.max_x = std::max(g.max_x, b.max_x);
    g.max_y = std::max(g.max_y, b.max_y);
    if (b.behind_party) g.behind_party = 1;
    if (b.prio && !g.front_touch && front_near(b)) g.front_touch = 1;
  }
  // Priority sprite pixels: fixed with the front, or floating above all.
  for (int y = 0; y < df.h; y++) {
    const frame_line& line = df.lines[y];
    for (int x = 0; x < df.w; x++) {
      u8 s = line.spr_pixel[x];
      if (!(s & 0x80)) continue;
      bool fixed = sprite_group[find(line.spr_num[x] & 0x7F)].front_touch != 0;
      layer[fixed ? LY_FRONT : LY_PRIO][y][x] = s;
    }
  }
  // How far each group reaches down towards the party.
  df.moved = 0;
  for (int r = 0; r < 128; r++) {
    sprite_group_rec& g = sprite_group[r];
    if (g.front_touch || g.min_x > g.max_x) continue;
    int x0 = std::max(g.min_x, 0), x1 = std::min(g.max_x, df.w - 1);
    if (x0 >= df.w) continue;
    int m = df.h;
    for (int x = x0; x <= x1; x++) m = std::min(m, party_top[x]);
    if (m >= df.h) continue;
    float overlap = g.behind_party ? 1.0f : (float)(g.max_y - m + 17) / 16;
    g.party_overlap = std::clamp(overlap, 0.0f, 1.0f);
    if (g.party_overlap > 0) df.moved = 1;
  }
}

void depth_groups_extract() {
  float e = (float)df.e;
  for (int r = 0; r < 128; r++) {
    const sprite_group_rec& g = sprite_group[r];
    if (!(g.party_overlap > 0)) continue;
    float cx = (float)(g.min_x + g.max_x + 1) / 2, cy = (float)(g.min_y + g.max_y + 1) / 2;
    group_shift_x[r] = round_away((depth_party_x(cx) - depth_enemy_x(cx)) * g.party_overlap * e);
    group_shift_y[r] = round_away((depth_party_y(cy) - depth_enemy_y(cy)) * g.party_overlap * e);
  }
  std::memset(near_obj, 0, sizeof near_obj);
  for (int y = 0; y < df.h; y++) {
    const frame_line& line = df.lines[y];
    for (int x = 0; x < df.w; x++) {
      u8 s = line.spr_pixel[x];
      if (!s) continue;
      int r = find(line.spr_num[x] & 0x7F);
      if (!(sprite_group[r].party_overlap > 0)) continue;
      u8& plane = layer[(s & 0x80) ? LY_PRIO : LY_SPRITE][y][x];
      if (plane != s) continue;
      near_obj[y][x] = (u8)(r + 1);
      near_px[y][x] = s;
      plane = 0;
    }
  }
}

void depth_groups_draw() {
  for (int r = 0; r < 128; r++) {
    const sprite_group_rec& g = sprite_group[r];
    if (!(g.party_overlap > 0)) continue;
    int sx = group_shift_x[r], sy = group_shift_y[r];
    float e = (float)df.e;
    int x0 = (int)std::floor(e * depth_enemy_x((float)g.min_x)) + sx - df.e;
    int x1 = (int)std::ceil(e * depth_enemy_x((float)(g.max_x + 1))) + sx + df.e;
    int y0 = (int)std::floor(e * depth_enemy_y((float)g.min_y)) + sy - df.e;
    int y1 = (int)std::ceil(e * depth_enemy_y((float)(g.max_y + 1))) + sy + df.e;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, df.ow), y1 = std::min(y1, df.oh);
    for (int oy = y0; oy < y1; oy++) {
      int ty = oy - sy;
      if (ty < 0 || ty >= df.oh || row_en[ty] < 0) continue;
      int src_y = row_en[ty];
      u32* line = df.out + (size_t)oy * (size_t)df.stride;
      for (int ox = x0; ox < x1; ox++) {
        int tx = ox - sx;
        if (tx < 0 || tx >= df.ow || col_en[tx] < 0) continue;
        int src_x = col_en[tx];
        if (near_obj[src_y][src_x] != r + 1) continue;
        u8 p = near_px[src_y][src_x];
        u8& cls = front[oy][ox];
        if (cls == CLS_FRONT || (!(p & 0x80) && cls == CLS_PARTY)) continue;
        line[ox] = depth_graded[p & 0x7F];
        cls = CLS_PARTY;
      }
    }
  }
}
