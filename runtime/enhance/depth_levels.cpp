// The three battle depth levels (depth, mist, lighting), their names, and
// the amounts they stand for, which glide towards a new level over a
// second or so instead of jumping.
#include "runtime/enhance/depth.h"
#include "runtime/enhance/depth_internal.h"

depth_levels depth_lv = {0, 1, 1, {}};

namespace {

// By depth level: sway x, sway y (pixels), zoom, pan, shake (pixels).
const float LEVEL_PARAMS[3][5] = {
    {0, 0, 0, 0, 0},
    {4.0f, 1.2f, 0.035f, 0.15f, 1.5f},
    {9.0f, 2.5f, 0.08f, 0.3f, 3.5f},
};
const float FOG_ALPHA[3] = {0, 0.42f, 0.68f};
const float FX_STRENGTH[3] = {0, 0.6f, 1.0f};
const char* const DEPTH_NAMES[3] = {"off", "subtle", "strong"};
const char* const FOG_NAMES[3] = {"off", "light", "heavy"};
constexpr float kEase = 0.054110706f;

int clamp_level(int v) { return v < 0 ? 0 : v > 2 ? 2 : v; }

}  // namespace

void depth_set_level(int level) { depth_lv.depth_level = clamp_level(level); }
int depth_get_level() { return depth_lv.depth_level; }
const char* depth_level_name(int level) {
  return (unsigned)level < 3 ? DEPTH_NAMES[level] : DEPTH_NAMES[0];
}
void depth_set_fog(int level) { depth_lv.mist_level = clamp_level(level); }
int depth_get_fog() { return depth_lv.mist_level; }
const char* depth_fog_name(int level) {
  return (unsigned)level < 3 ? FOG_NAMES[level] : FOG_NAMES[0];
}
void depth_set_fx(int level) { depth_lv.fx_level = clamp_level(level); }
int depth_get_fx() { return depth_lv.fx_level; }

void depth_ease_levels() {
  float target[EASE_COUNT];
  for (int i = 0; i < 5; i++) target[i] = LEVEL_PARAMS[depth_lv.depth_level][i];
  target[EASE_MIST] = FOG_ALPHA[depth_lv.mist_level];
  target[EASE_FX] = FX_STRENGTH[depth_lv.fx_level];
  for (int i = 0; i < EASE_COUNT; i++)
    depth_lv.eased[i] += (target[i] - depth_lv.eased[i]) * kEase;
}
