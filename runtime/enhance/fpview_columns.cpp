// The first-person view's ray caster: one ray per image column through the
// map's cells, the dark background and the textured floor, then the walls
// (2 cells high, textured with their painted faces) and the props the ray
// met, drawn from the farthest to the nearest.
#include <cmath>

#include "runtime/enhance/fpview_internal.h"

namespace {

constexpr int kMaxSteps = 95;
constexpr int kMaxHits = 16;
constexpr float kMinStep = 0.05f;
constexpr float kFade = 0.12f;      // dimming per cell of distance
constexpr float kSideShade = 0.82f;  // walls crossed along a vertical cell edge

struct hit {
  float d;
  int prop;  // 0 a wall, 1 a prop
  int side;  // walls: 0 a vertical cell edge, 1 a horizontal one
  int cx, cy;
  float x;  // props: where the ray crossed the edge
  int e;    // props: the cell row below the edge
};

hit hits[kMaxHits];
// Per image row of the floor: its distance and its dimming (the same for
// every column).
float row_distance[FP_MAX_H];
float row_fade[FP_MAX_H];

void put(int x, int y, u32 c, float d) {
  int i = y * fpv.img_w + x;
  fp_buf[i] = c;
  fp_zpix[i] = d;
}

// The rows of a span whose pixel centres lie in [from, to), in the image.
void rows_of(float from, float to, int* y0, int* y1) {
  *y0 = (int)std::ceil(from - 0.5f);
  *y1 = (int)std::ceil(to - 0.5f);
  if (*y0 < 0) *y0 = 0;
  if (*y1 > fpv.img_h) *y1 = fpv.img_h;
}

// The map texels of the template face when a wall's own face is not found.
u32 template_rgb(int x, int y) { return fp_ground_rgb(x, y, FP_NO_PROP); }

void draw_wall(int column, float rx, float ry, const hit& h) {
  const float d = h.d;
  float along = h.side == 0 ? fpv.pos_y + d * ry : fpv.pos_x + d * rx;
  float frac = along - std::floor(along);
  if ((h.side == 0 && rx < 0) || (h.side == 1 && ry > 0)) frac = 1.0f - frac;
  int t = (int)std::floor(16.0f * frac);
  if (t > 15) t = 15;
  if (t < 0) t = 0;

  // The painted face: down the hit cell's column to the first free cell.
  int bottom = 0, line = 0;
  bool face = false;
  for (int k = 1; k <= 4; k++) {
    if (!solid(h.cx, h.cy + k)) {
      face = true;
      bottom = h.cy + k - 1;
      line = h.cy + k;
      break;
    }
  }
  int full = 1;
  if (face)
    while (full < 12 && solid(h.cx, bottom - full)) full++;
  const int shown = full < 2 ? full : 2;

  const float top = fpv.horizon - fpv.focal * FP_WALL_TOP / d;
  const float foot = fpv.horizon + fpv.focal * FP_EYE / d;
  const int tx = 16 * h.cx + t;
  float start = top;
  if (face && fp_props_enabled) {
    float extra = (float)(fp_face_px(line, tx >> 3) - 16 * shown) / 16.0f;
    if (extra > 0) start = fpv.horizon - fpv.focal * (FP_WALL_TOP + extra) / d;
  }
  const float dim = 1.0f / (1.0f + kFade * d) * (h.side == 0 ? kSideShade : 1.0f);
  int y0, y1;
  rows_of(start, foot, &y0, &y1);
  for (int y = y0; y < y1; y++) {
    float centre = (float)y + 0.5f;
    u32 c;
    if (centre >= top) {
      float v = (centre - top) / (foot - top);
      if (face)
        c = face_rgb(tx, 16 * (line - shown) + (int)std::floor(v * (float)shown * 16.0f), line);
      else
        c = template_rgb(16 * fp_template_x + t,
                         16 * fp_template_y - 16 + (int)std::floor(32.0f * v));
    } else {
      int r = 16 * (line - shown) - 1 - (int)std::floor(16.0f * d * (top - centre) / fpv.focal);
      c = r >= 16 * (line - full) ? face_rgb(tx, r, line) : prop_rgb(tx, r, line);
      if (!c) continue;
    }
    put(column, y, fp_dim(c, dim), d);
  }
}

void draw_prop(int column, const hit& h) {
  const float d = h.d;
  int tx = (int)std::floor(16.0f * h.x);
  int p = fp_face_px(h.e, tx >> 3);
  float foot = fpv.horizon + fpv.focal * FP_EYE / d;
  float from = foot - fpv.focal * ((float)p / 16.0f) / d;
  if (from < 0) from = 0;
  const float dim = 1.0f / (1.0f + kFade * d);
  int y0, y1;
  rows_of(from, foot, &y0, &y1);
  for (int y = y0; y < y1; y++) {
    int r = 16 * h.e - 1 - (int)std::floor(16.0f * d * (foot - ((float)y + 0.5f)) / fpv.focal);
    u32 c = prop_rgb(tx, r, h.e);
    if (c) put(column, y, fp_dim(c, dim), d);
  }
}

void draw_column(int x) {
  const float u = 2.0f * ((float)x + 0.5f) / (float)fpv.img_w - 1.0f;
  const float rx = fpv.dir_x + fpv.plane_x * u, ry = fpv.dir_y + fpv.plane_y * u;

  // 1. Walk the grid, collecting wall and prop hits.
  int mx = (int)std::floor(fpv.pos_x), my = (int)std::floor(fpv.pos_y);
  const float ddx = rx == 0 ? FP_FAR : std::fabs(1.0f / rx);
  const float ddy = ry == 0 ? FP_FAR : std::fabs(1.0f / ry);
  const int sx = rx < 0 ? -1 : 1, sy = ry < 0 ? -1 : 1;
  float side_x = rx < 0 ? (fpv.pos_x - (float)mx) * ddx : ((float)mx + 1.0f - fpv.pos_x) * ddx;
  float side_y = ry < 0 ? (fpv.pos_y - (float)my) * ddy : ((float)my + 1.0f - fpv.pos_y) * ddy;
  bool was_solid = solid(mx, my) != 0;
  float clip = (float)fpv.img_h, nearest = FP_FAR;
  int count = 0;
  for (int step = 0; step < kMaxSteps && count < kMaxHits; step++) {
    float d;
    int side, from_row = my;
    if (side_x < side_y) {
      d = side_x;
      side_x += ddx;
      mx += sx;
      side = 0;
    } else {
      d = side_y;
      side_y += ddy;
      my += sy;
      side = 1;
    }
    if (d < kMinStep) d = kMinStep;
    bool now_solid = solid(mx, my) != 0;
    if (side == 1 && fp_props_enabled) {
      int e = sy > 0 ? my : from_row;
      float hx = fpv.pos_x + rx * d;
      int col = (int)std::floor(hx);
      if (fp_face_px(e, (int)std::floor(2.0f * hx)) != 0 && !solid(col, e - 1))
        hits[count++] = {d, 1, 0, 0, 0, hx, e};
    }
    if (now_solid && !was_solid && count < kMaxHits) {
      hits[count++] = {d, 0, side, mx, my, 0, 0};
      float wall_top = fpv.horizon - fpv.focal * FP_WALL_TOP / d;
      if (wall_top < clip) clip = wall_top;
      if (d < nearest) nearest = d;
    }
    was_solid = now_solid;
    if (clip <= 0 || clip <= fpv.horizon - fpv.focal * (fp_tall - FP_EYE) / d) break;
  }

  // 2. The background down to the nearest wall's foot.
  int floor_start = fpv.img_h;
  if (nearest < FP_FAR) {
    float foot = fpv.horizon + fpv.focal * FP_EYE / nearest;
    if (foot < (float)fpv.img_h) floor_start = (int)foot;
  } else {
    floor_start = 0;
  }
  int after_horizon = (int)fpv.horizon + 1;
  if (floor_start < after_horizon) floor_start = after_horizon;
  if (floor_start > fpv.img_h) floor_start = fpv.img_h;
  for (int y = 0; y < floor_start; y++) {
    u32 v = (float)y < fpv.horizon ? 10 + (u32)(10.0f * (float)y / fpv.horizon) : 20;
    put(x, y, 0xFF000000u | v << 16 | (v - 2) << 8 | (v + 4), FP_FAR);
  }

  // 3. The floor.
  for (int y = floor_start; y < fpv.img_h; y++) {
    float rd = row_distance[y];
    int fx = (int)(16.0f * (fpv.pos_x + rx * rd));
    int fy = (int)(16.0f * (fpv.pos_y + ry * rd));
    put(x, y, fp_dim(fp_ground_rgb(fx, fy, FP_ANY_PROP), row_fade[y]), FP_FAR);
  }

  // 4. and 5. Walls and props, farthest first.
  for (int i = count - 1; i >= 0; i--) {
    if (hits[i].prop)
      draw_prop(x, hits[i]);
    else
      draw_wall(x, rx, ry, hits[i]);
  }
}

}  // namespace

void fp_draw_columns() {
  for (int y = (int)fpv.horizon; y < fpv.img_h; y++) {
    row_distance[y] = fpv.focal * FP_EYE / ((float)y + 0.5f - fpv.horizon);
    row_fade[y] = 1.0f / (1.0f + kFade * row_distance[y]);
  }
  for (int x = 0; x < fpv.img_w; x++) draw_column(x);
}
