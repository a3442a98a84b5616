// The start screen's stars and emblem, computed from fixed numbers: the same
// sky on every run.
#include "runtime/host/starfield.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/xorshift.h"

BgStar bg_stars[BG_STAR_COUNT];
LauncherBackdrop launcher_backdrop;

namespace {

constexpr u32 kSeed = 625341585;

struct Xorshift {
  u32 x;
  float next() { return xorshift32_low_unit(xorshift32(x)); }
};

// The emblem's shapes in its own coordinates (-1 to 1, y downwards): the
// big star with the colour ramp, and two small flat ones.
struct EmblemShape {
  float cx, cy, rx, ry, weight;
  bool ramp;
};
const EmblemShape STARS[3] = {
    {0, 0, 0.525f, 0.63f, 1.0f, true},
    {0.375f, -0.39f, 0.12f, 0.15f, 0.95f, false},
    {-0.39f, 0.4125f, 0.0825f, 0.105f, 0.8f, false},
};

// The big star's colours from its centre (0) to its tips (1).
const float kRampT[5] = {0, 0.12f, 0.32f, 0.6f, 1};
const float kRampC[5][3] = {
    {255, 255, 255}, {255, 255, 255}, {255, 255, 182}, {255, 218, 72}, {255, 182, 0}};
const float kFlat[3] = {255, 255, 218};

void star_ramp(float d, float* rgb) {
  int i = 0;
  while (i < 3 && d > kRampT[i + 1]) i++;
  float f = (d - kRampT[i]) / (kRampT[i + 1] - kRampT[i]);
  f = std::clamp(f, 0.0f, 1.0f);
  for (int c = 0; c < 3; c++) rgb[c] = kRampC[i][c] + (kRampC[i + 1][c] - kRampC[i][c]) * f;
}

void quad(LauncherBackdrop* out, float x0, float y0, float x1, float y1, SDL_FColor colour) {
  SDL_Vertex* v = out->vertices + out->vertex_count;
  int* ix = out->indices + out->index_count;
  int base = out->vertex_count;
  v[0] = SDL_Vertex{{x0, y0}, colour, {0, 0}};
  v[1] = SDL_Vertex{{x1, y0}, colour, {0, 0}};
  v[2] = SDL_Vertex{{x1, y1}, colour, {0, 0}};
  v[3] = SDL_Vertex{{x0, y1}, colour, {0, 0}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; i++) ix[i] = base + order[i];
  out->vertex_count += 4;
  out->index_count += 6;
}

}  // namespace

void starfield_make(BgStar* stars) {
  Xorshift rng{kSeed};
  for (int i = 0; i < BG_STAR_COUNT; i++) {
    BgStar& s = stars[i];
    s.x = rng.next();
    s.y = rng.next();
    float l = rng.next();
    s.size = 0.25f + l * l * l;
    s.speed = 0.0012f + 0.004f * l;
    s.phase = 6.2831855f * rng.next();
    s.rate = 0.5f + 1.8f * rng.next();
    float q = rng.next();
    if (q < 0.12f) {
      s.r = 1, s.g = 0.89f, s.b = 0.63f;
    } else if (q > 0.55f) {
      s.r = 0.75f, s.g = 0.82f, s.b = 1;
    } else {
      s.r = s.g = s.b = 1;
    }
  }
}

void starfield_build(const BgStar* stars, int count, float t, float w, float h, float s,
                     LauncherBackdrop* out) {
  out->vertex_count = out->index_count = 0;
  for (int i = 0; i < std::min(count, BG_STAR_COUNT); i++) {
    const BgStar& st = stars[i];
    float fx = st.x - t * st.speed;
    float px = (fx - std::floor(fx)) * w, py = st.y * h;
    float z = 0.5f + 0.5f * std::sin(t * st.rate + st.phase);
    float half = std::max(0.32f * s * st.size, 0.6f);
    float a = (0.35f + 0.65f * std::min(st.size, 1.0f)) * (0.25f + 0.75f * z);
    quad(out, px - half, py - half, px + half, py + half, SDL_FColor{st.r, st.g, st.b, a});
    if (st.size <= 0.9f) continue;
    float arm = (0.7f + 0.3f * z) * 4 * half;
    float bar = std::max(0.3f * half, 0.5f);
    SDL_FColor flare{st.r, st.g, st.b, 0.55f * a};
    quad(out, px - arm, py - bar, px + arm, py + bar, flare);
    quad(out, px - bar, py - arm, px + bar, py + arm, flare);
  }
}

int emblem_size(float s) { return std::max((int)std::ceil(88.9f * s), 16); }

int glow_size(float s, int emblem) { return std::ceil(88.9f * s) < 128 ? 32 : emblem / 4; }

void emblem_make(int e, u32* out) {
  const float offsets[3] = {1.0f / 6, 0.5f, 5.0f / 6};
  for (int j = 0; j < e; j++) {
    for (int i = 0; i < e; i++) {
      float sum[3] = {0, 0, 0}, total = 0;
      for (float oy : offsets) {
        for (float ox : offsets) {
          float u = 2 * ((float)i + ox) / (float)e - 1;
          float v = 2 * ((float)j + oy) / (float)e - 1;
          for (const EmblemShape& sh : STARS) {
            float a = (u - sh.cx) / sh.rx, b = (v - sh.cy) / sh.ry;
            if (std::fabs(a) >= 1 || std::fabs(b) >= 1) continue;
            if (std::pow(std::fabs(a), 0.46f) + std::pow(std::fabs(b), 0.46f) >= 1) continue;
            float rgb[3] = {kFlat[0], kFlat[1], kFlat[2]};
            if (sh.ramp) {
              float d = std::clamp(std::pow(a * a + b * b, 0.4f), 0.0f, 1.0f);
              star_ramp(d, rgb);
            }
            for (int c = 0; c < 3; c++) sum[c] += rgb[c] * sh.weight;
            total += sh.weight;
            break;
          }
        }
      }
      u32 pixel = 0;
      if (total > 0) {
        u32 alpha = (u32)std::lround(255.0f * total / 9.0f);
        pixel = alpha << 24 | (u32)(sum[0] / total) << 16 | (u32)(sum[1] / total) << 8 |
                (u32)(sum[2] / total);
      }
      out[(size_t)j * e + i] = pixel;
    }
  }
}

void glow_make(int g, u32* out) {
  for (int j = 0; j < g; j++) {
    for (int i = 0; i < g; i++) {
      float u = 2 * ((float)i + 0.5f) / (float)g - 1;
      float v = 2 * ((float)j + 0.5f) / (float)g - 1;
      float r2 = u * u + v * v;
      float alpha = 0;
      if (r2 < 1) alpha = 0.42f * (std::exp(-r2 / 0.2592f) - 0.02110966f) / 0.97889036f;
      u32 a = (u32)std::clamp((int)std::lround(alpha * 255.0f), 0, 255);
      out[(size_t)j * g + i] = a << 24 | 0xFFD45A;
    }
  }
}
