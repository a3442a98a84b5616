// Cloud and storm bands: a tileable four-octave noise texture, built once,
// slid across the sky and thresholded into soft bands whose density is
// worked out once per source row and looked up per output pixel. The rocks
// of floating debris take their surface from the same texture.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/enhance/weather_internal.h"

u8 cloud_tex[256][256];

namespace {

constexpr int kBandCols = 640;  // source x -112..527
constexpr int kBandLeft = 112;
constexpr int kMaxOutW = 1792, kMaxOutH = 960, kMaxRows = 240;

bool clouds_made;
s16 band_col[kMaxOutW];
s32 band_row[kMaxOutH];
u8 band_density[kMaxRows][kBandCols];
u8 band_done[kMaxRows];
u8 band_any[kMaxRows];

float octave(int i, int j, int cell, u32 seed) {
  int lattice = 256 / cell;
  auto hash = [&](int row, int col) {
    u32 h = seed + (u32)row * 0x27D4EB2Fu + (u32)col * 0x165667B1u;
    h ^= h >> 13;
    h *= 0x4BF19F61u;
    return (float)(((h >> 16) ^ h) & 0xFFFF) / 65535.0f;
  };
  int r0 = (i / cell) % lattice, c0 = (j / cell) % lattice;
  int r1 = (r0 + 1) % lattice, c1 = (c0 + 1) % lattice;
  float ty = (float)(i % cell) / (float)cell, tx = (float)(j % cell) / (float)cell;
  float wy = ty * ty * (3 - 2 * ty), wx = tx * tx * (3 - 2 * tx);
  float top = hash(r0, c0) + (hash(r0, c1) - hash(r0, c0)) * wx;
  float bot = hash(r1, c0) + (hash(r1, c1) - hash(r1, c0)) * wx;
  return top + (bot - top) * wy;
}

float smoothstep01(float t) {
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return t * t * (3 - 2 * t);
}

struct band_look {
  float y_scale, x_scale, drift;
  int seed;
};

// The densities of source row r over the source columns in use: the
// texture thresholded at big_t with a soft ramp of 70 steps, times amp.
void band_row_density(int r, float profile, int amp, int big_t, int cmin, int cmax,
                      const band_look& look) {
  band_done[r] = 1;
  band_any[r] = 0;
  std::memset(band_density[r], 0, sizeof band_density[r]);
  if (profile <= 0.002f) return;
  float y_scale = look.y_scale, x_scale = look.x_scale, drift = look.drift;
  int seed = look.seed;
  float v = (float)r * y_scale + 37.0f * (float)seed;
  float fv0 = std::floor(v);
  int v0 = (int)fv0 & 255, v1 = (v0 + 1) & 255;
  int fv = (int)((v - fv0) * 255);
  float shift = drift * wx.elapsed + 61.0f * (float)seed;
  for (int col = cmin; col <= cmax; col++) {
    float u = (float)(col - kBandLeft) * x_scale + shift;
    float fu0 = std::floor(u);
    int u0 = (int)fu0 & 255, u1 = (u0 + 1) & 255;
    int fu = (int)((u - fu0) * 255);
    int a = cloud_tex[v0][u0], b = cloud_tex[v0][u1];
    int c = cloud_tex[v1][u0], d = cloud_tex[v1][u1];
    int top = a + (((b - a) * fu) >> 8);
    int bot = c + (((d - c) * fu) >> 8);
    int val = top + (((bot - top) * fv) >> 8);
    int t = val <= big_t + 1 ? 0 : val >= big_t + 71 ? 256 : (val - big_t - 1) * 256 / 70;
    int dens = std::min((((t * t) >> 8) * amp) >> 8, 255);
    band_density[r][col] = (u8)dens;
    if (dens) band_any[r] = 1;
  }
}

}  // namespace

void wx_make_clouds() {
  if (clouds_made) return;
  static float sums[256][256];
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 256; i++) {
    for (int j = 0; j < 256; j++) {
      float v = 0.5f * octave(i, j, 64, 0x85EBCA77u) + 0.27f * octave(i, j, 32, 0x0BD794EEu) +
                0.15f * octave(i, j, 16, 0x91C35F65u) + 0.08f * octave(i, j, 8, 0x17AF29DCu);
      sums[i][j] = v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  float span = hi > lo ? hi - lo : 1;
  for (int i = 0; i < 256; i++)
    for (int j = 0; j < 256; j++) cloud_tex[i][j] = (u8)(255.0f * (sums[i][j] - lo) / span);
  clouds_made = true;
}

void wx_cloud_band(const weather_canvas* c, int pass, u32 colour, int seed, float top,
                   float bottom, float threshold, float density, float drift, float x_scale,
                   float y_scale) {
  const float LF[2] = {0.25f, 0.6f};
  const int MASK[2] = {0x01, 0x11};
  float p = LF[pass];
  float z = 1 + p * (c->zoom - 1);
  float w = (float)c->w, h = (float)c->h, e = (float)c->e;
  int ow = std::min(c->w * c->e, kMaxOutW), oh = std::min(c->h * c->e, kMaxOutH);
  int cmin = kBandCols, cmax = -1;
  for (int x = 0; x < ow; x++) {
    int col = (int)std::floor(p * c->cam_x + w / 2 + (((float)x + 0.5f) / e - w / 2) / z);
    band_col[x] = (s16)(col < -kBandLeft ? 0 : col >= 527 ? kBandCols - 1 : col + kBandLeft);
    cmin = std::min<int>(cmin, band_col[x]);
    cmax = std::max<int>(cmax, band_col[x]);
  }
  for (int y = 0; y < oh; y++)
    band_row[y] = (s32)std::floor(p * c->cam_y + h / 2 + (((float)y + 0.5f) / e - h / 2) / z);
  std::memset(band_done, 0, sizeof band_done);
  const band_look look = {y_scale, x_scale, drift, seed};
  int big_t = (int)(255 * threshold);
  for (int y = 0; y < oh; y++) {
    int r = band_row[y];
    if (r < 0 || r >= kMaxRows) continue;
    if (!band_done[r]) {
      float fr = (float)r;
      float prof = smoothstep01((fr - top + 18) / 28) * (1 - smoothstep01((fr - bottom + 10) / 28));
      band_row_density(r, prof, (int)(prof * density * wx.fade * 256), big_t, cmin, cmax, look);
    }
    if (!band_any[r]) continue;
    const u8* dens = band_density[r];
    const u8* cls = c->cls + (size_t)y * (size_t)c->cls_stride;
    u32* out = c->out + (size_t)y * (size_t)c->stride;
    const int mask = MASK[pass];
    for (int x = 0; x < ow; x++) {
      int d = dens[band_col[x]];
      if (d > 0 && (mask >> cls[x] & 1)) wx_mix(out[x], colour, d);
    }
  }
}
