// The battle mist: two layers of one tileable value-noise image sliding at
// different speeds over the background and the enemy side, tinted from the
// background's colours, strongest between the horizon and the party's row.
// Sampling the background also gives the weather its mean colour.
#include <cmath>

#include "runtime/enhance/depth_internal.h"

u8 noise[256][256];
u8 mist_col1[DP_OUT_W], mist_col2[DP_OUT_W];
u8 mist_row1[DP_OUT_H], mist_row2[DP_OUT_H];
u16 mist_weight[DP_OUT_H];

namespace {

constexpr float kMistEase = 0.03282696f;

float lattice(u32 seed, u32 i, u32 j) {
  u32 h = seed + i * 0x165667B1u + j * 0x27D4EB2Fu;
  h ^= h >> 13;
  h *= 0x4BF19F61u;
  h ^= h >> 16;
  return (float)(h & 0xFFFF) / 65535.0f;
}

float lerp(float w, float a, float b) { return a + w * (b - a); }

// Value noise of lattice spacing c, tiling every 256 pixels.
float value_noise(int x, int y, int c, u32 seed) {
  int cells = 256 / c;
  float fx = (float)x / (float)c, fy = (float)y / (float)c;
  float flx = std::floor(fx), fly = std::floor(fy);
  u32 i0 = (u32)((int)flx % cells), i1 = (i0 + 1) % (u32)cells;
  u32 j0 = (u32)((int)fly % cells), j1 = (j0 + 1) % (u32)cells;
  float tx = fx - flx, ty = fy - fly;
  float wx = tx * tx * (3 - 2 * tx), wy = ty * ty * (3 - 2 * ty);
  return lerp(wy, lerp(wx, lattice(seed, i0, j0), lattice(seed, i1, j0)),
              lerp(wx, lattice(seed, i0, j1), lattice(seed, i1, j1)));
}

float smooth(float x) { return x < 0 ? 0 : x > 1 ? 1 : x * x * (3 - 2 * x); }

}  // namespace

void depth_mist_build_noise() {
  for (int y = 0; y < 256; y++) {
    for (int x = 0; x < 256; x++) {
      float v = 0.55f * value_noise(x, y, 64, 0x85EBCA77u) +
                0.3f * value_noise(x, y, 32, 0x0BD794EEu) +
                0.15f * value_noise(x, y, 16, 0x91C35F65u);
      v = v < 0 ? 0 : v > 1 ? 1 : v;
      noise[y][x] = (u8)(255.0f * v);
    }
  }
  depth_state.noise_built = 1;
}

void depth_mist_colour() {
  for (int c = 0; c < 3; c++) df.mist_rgb[c] = df.mean_rgb[c] = 0;
  bool mist = df.mist > 0.005f;
  if (!mist && !df.weather) return;
  long sum[3] = {0, 0, 0};
  long count = 0;
  if (df.h >= 2) {
    int last = 6 * df.h / 7;
    for (int y = 0; y < last; y += 4) {
      for (int x = 0; x < df.w; x += 4) {
        u32 c = depth_palette[layer[LY_BG][y][x] & 0x7F];
        sum[0] += (c >> 16) & 0xFF;
        sum[1] += (c >> 8) & 0xFF;
        sum[2] += c & 0xFF;
        count++;
      }
    }
  }
  if (count < 1) count = 1;
  for (int c = 0; c < 3; c++) df.mean_rgb[c] = (s32)(sum[c] / count);
  if (!mist) return;
  const float add[3] = {105, 105, 112};
  float* m = depth_state.mist_rgb;
  for (int c = 0; c < 3; c++) {
    float target = (float)sum[c] / (float)count / 2 + add[c];
    m[c] = depth_state.mist_started ? m[c] + (target - m[c]) * kMistEase : target;
  }
  depth_state.mist_started = 1;
  for (int c = 0; c < 3; c++) df.mist_rgb[c] = (s32)m[c];
}

void depth_mist_tables() {
  float zm = 1 + 0.8f * (depth_cam.zoom - 1);
  float w = (float)df.w, h = (float)df.h, t = depth_state.t;
  for (int o = 0; o < df.ow; o++) {
    float s = ((float)o + 0.5f) / (float)df.e;
    float ux = w / 2 + (s - w / 2) / zm + 0.8f * depth_cam.cam_x;
    mist_col1[o] = (u8)((int)std::floor(0.8f * ux + 5 * t) & 255);
    mist_col2[o] = (u8)((int)std::floor(1.6f * ux - 9 * t + 97) & 255);
  }
  for (int o = 0; o < df.oh; o++) {
    float s = ((float)o + 0.5f) / (float)df.e;
    float uy = h / 2 + (s - h / 2) / zm + 0.8f * depth_cam.cam_y;
    mist_row1[o] = (u8)((int)std::floor(0.8f * uy) & 255);
    mist_row2[o] = (u8)((int)std::floor(1.6f * uy + 2 * t + 41) & 255);
    mist_weight[o] = (u16)(256.0f * df.mist * smooth((s - 20) / 100) * smooth((195 - s) / 20));
  }
}
