// Action lighting: the light of bright effect sprites gathered on a coarse
// grid, blurred and smoothed over frames, added to the scene; a glow streak
// and lens flares while it is strong; and the soft disc that draws them and
// the particles.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/enhance/depth_internal.h"

float light_grid[3][LG_H][LG_W];
u8 light_px[DP_MAX_H][DP_MAX_W][3];

namespace {

float light_acc[3][LG_H][LG_W];
float light_blur[LG_H][LG_W];

void blur(float (*plane)[LG_W], int gw, int gh) {
  for (int j = 0; j < gh; j++) {
    for (int i = 0; i < gw; i++) {
      float s = 0;
      for (int k = std::max(0, i - 4); k <= std::min(gw - 1, i + 4); k++) s += plane[j][k];
      light_blur[j][i] = s / 9;
    }
  }
  for (int j = 0; j < gh; j++) {
    for (int i = 0; i < gw; i++) {
      float s = 0;
      for (int k = std::max(0, j - 4); k <= std::min(gh - 1, j + 4); k++) s += light_blur[k][i];
      plane[j][i] = s / 9;
    }
  }
}

// The light colour scaled to its largest channel; white when it is dark.
void light_hue(float* n) {
  const float* c = depth_state.light_rgb;
  float m = std::max(c[0], std::max(c[1], c[2]));
  for (int k = 0; k < 3; k++) n[k] = m > 0 ? c[k] / m : 1.0f;
}

int add_channel(int c, int add) { return std::min(255, c + add); }

}  // namespace

void depth_light_clear() {
  std::memset(light_grid, 0, sizeof light_grid);
  depth_state.energy = 0;
}

void depth_light_gather() {
  df.lit = 0;
  if (df.fx <= 0.005f) return;
  int gw = df.w / 4, gh = df.h / 4;
  std::memset(light_acc, 0, sizeof light_acc);
  double tw = 0, tx = 0, ty = 0, tr = 0, tg = 0, tb = 0;
  for (int y = 0; y < df.h; y++) {
    for (int x = 0; x < df.w; x++) {
      u8 p = layer[LY_SPRITE][y][x];
      if (!p) continue;
      u32 c = depth_palette[p & 0x3F];
      float r = (float)((c >> 16) & 0xFF), g = (float)((c >> 8) & 0xFF), b = (float)(c & 0xFF);
      float m = std::max(r, std::max(g, b));
      if (m < 170) continue;
      float w = (m - 150) / 105;
      w *= w;
      if (x / 4 < gw && y / 4 < gh) {
        light_acc[0][y / 4][x / 4] += r * w;
        light_acc[1][y / 4][x / 4] += g * w;
        light_acc[2][y / 4][x / 4] += b * w;
      }
      tw += w, tx += x * w, ty += y * w, tr += r * w, tg += g * w, tb += b * w;
    }
  }
  float top = 0;
  for (int c = 0; c < 3; c++) {
    blur(light_acc[c], gw, gh);
    for (int j = 0; j < gh; j++) {
      for (int i = 0; i < gw; i++) {
        float v = 0.55f * light_grid[c][j][i] + 0.45f * light_acc[c][j][i];
        light_grid[c][j][i] = v;
        top = std::max(top, v);
      }
    }
  }
  df.lit = top > 4.0f;

  depth_state_rec& s = depth_state;
  s.energy = 0.7f * s.energy + 0.3f * (float)tw;
  if (tw > 0) {
    s.light_x = 0.7f * s.light_x + 0.3f * (float)(tx / tw);
    s.light_y = 0.7f * s.light_y + 0.3f * (float)(ty / tw);
    s.light_rgb[0] = 0.7f * s.light_rgb[0] + 0.3f * (float)(tr / tw);
    s.light_rgb[1] = 0.7f * s.light_rgb[1] + 0.3f * (float)(tg / tw);
    s.light_rgb[2] = 0.7f * s.light_rgb[2] + 0.3f * (float)(tb / tw);
  }
  if (!df.lit) return;

  // Bilinear lookups: the cells and weights of each column and line.
  static int x0[DP_MAX_W], x1[DP_MAX_W], y0[DP_MAX_H], y1[DP_MAX_H];
  static float xw[DP_MAX_W], yw[DP_MAX_H];
  auto cells = [](int n, int cells_n, int* lo, int* hi, float* wt) {
    for (int v = 0; v < n; v++) {
      float g = ((float)v + 0.5f) / 4 - 0.5f;
      float f = std::floor(g);
      int i = (int)f;
      lo[v] = std::clamp(i, 0, cells_n - 1);
      hi[v] = std::min(i + 1, cells_n - 1);
      wt[v] = g - f;
    }
  };
  cells(df.w, gw, x0, x1, xw);
  cells(df.h, gh, y0, y1, yw);
  float k = 0.075f * df.fx;
  for (int y = 0; y < df.h; y++) {
    for (int x = 0; x < df.w; x++) {
      for (int c = 0; c < 3; c++) {
        float top_v = light_grid[c][y0[y]][x0[x]] +
                      (light_grid[c][y0[y]][x1[x]] - light_grid[c][y0[y]][x0[x]]) * xw[x];
        float bot_v = light_grid[c][y1[y]][x0[x]] +
                      (light_grid[c][y1[y]][x1[x]] - light_grid[c][y1[y]][x0[x]]) * xw[x];
        float v = top_v + (bot_v - top_v) * yw[y];
        light_px[y][x][c] = (u8)std::min(160.0f, k * v);
      }
    }
  }
}

void add_dot(u32* out, int stride, int out_w, int out_h, int scale, float x, float y,
             float radius, float r, float g, float b) {
  // (Also keeps far-off or non-finite positions out of the integer bounds.)
  if (!(radius > 0) || !(x + radius >= 0 && x - radius < (float)out_w) ||
      !(y + radius >= 0 && y - radius < (float)out_h))
    return;
  int c0 = std::max(0, (int)std::floor(x - radius));
  int c1 = std::min((int)std::ceil(x + radius), out_w - 1);
  int r0 = std::max(0, (int)std::floor(y - radius));
  int r1 = std::min((int)std::ceil(y + radius), out_h - 1);
  float inv = 1 / (radius * radius);
  for (int row = r0; row <= r1; row++) {
    const u8* fl = layer[LY_FRONT][row / scale];
    u32* line = out + (size_t)row * (size_t)stride;
    float dy = (float)row + 0.5f - y;
    for (int col = c0; col <= c1; col++) {
      if (fl[col / scale]) continue;
      float dx = (float)col + 0.5f - x;
      float d = (dx * dx + dy * dy) * inv;
      if (d >= 1) continue;
      float f = (1 - d) * (1 - d);
      u32 p = line[col];
      int pr = add_channel((int)((p >> 16) & 0xFF), (int)(r * f));
      int pg = add_channel((int)((p >> 8) & 0xFF), (int)(g * f));
      int pb = add_channel((int)(p & 0xFF), (int)(b * f));
      line[col] = 0xFF000000u | (u32)pr << 16 | (u32)pg << 8 | (u32)pb;
    }
  }
}

void depth_light_glow() {
  const depth_state_rec& s = depth_state;
  if (df.fx <= 0.005f || !(s.energy > 40)) return;
  float g = std::min(1.0f, (s.energy - 40) / 160);
  float big_f = 0.8f * df.fx * g;
  float e = (float)df.e;
  float lx = e * depth_enemy_x(s.light_x), ly = e * depth_enemy_y(s.light_y);
  float n[3];
  light_hue(n);
  float hx = 150 * e, ry = 1.4f * e;
  int row0 = std::max(0, (int)(ly - 4 * ry)), row1 = std::min((int)(ly + 4 * ry), df.oh - 1);
  int col0 = std::max(0, (int)(lx - hx)), col1 = std::min((int)(lx + hx), df.ow - 1);
  for (int row = row0; row <= row1; row++) {
    const u8* fl = layer[LY_FRONT][row / df.e];
    u32* line = df.out + (size_t)row * (size_t)df.stride;
    float q = ((float)row - ly) / ry;
    float fr = big_f * std::exp(-q * q) * 110;
    for (int col = col0; col <= col1; col++) {
      if (fl[col / df.e]) continue;
      float a = 1 - std::fabs((float)col - lx) / hx;
      float f = fr * a * a;
      u32 p = line[col];
      int pr = add_channel((int)((p >> 16) & 0xFF), (int)((0.5f + 0.5f * n[0]) * f));
      int pg = add_channel((int)((p >> 8) & 0xFF), (int)((0.5f + 0.5f * n[1]) * f));
      int pb = add_channel((int)(p & 0xFF), (int)((0.6f + 0.4f * n[2]) * f));
      line[col] = 0xFF000000u | (u32)pr << 16 | (u32)pg << 8 | (u32)pb;
    }
  }
  float dx = (float)df.ow / 2 - lx, dy = (float)df.oh / 2 - ly, l = 38 * big_f;
  float fr = 0.8f * n[0] * l, fg = n[1] * l, fb = (0.5f + 0.5f * n[2]) * l;
  add_dot(df.out, df.stride, df.ow, df.oh, df.e, lx + 1.1f * dx, ly + 1.1f * dy, 9 * e, fr, fg, fb);
  add_dot(df.out, df.stride, df.ow, df.oh, df.e, lx + 2.5f * dx, ly + 2.5f * dy, 15 * e, fr, fg, fb);
  add_dot(df.out, df.stride, df.ow, df.oh, df.e, lx + 3.4f * dx, ly + 3.4f * dy, 5 * e, fr, fg, fb);
}
