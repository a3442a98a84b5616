// Battle depth is not built yet: the levels are kept, but nothing is ever
// composed.
#include "runtime/enhance/depth.h"

namespace {
int depth_level, fog_level, fx_level;
const char* const kDepthNames[3] = {"off", "subtle", "strong"};
const char* const kFogNames[3] = {"off", "light", "heavy"};
int clamp2(int v) { return v < 0 ? 0 : v > 2 ? 2 : v; }
}  // namespace

void depth_set_level(int level) { depth_level = clamp2(level); }
int depth_get_level() { return depth_level; }
const char* depth_level_name(int level) { return kDepthNames[clamp2(level)]; }
void depth_set_fog(int level) { fog_level = clamp2(level); }
int depth_get_fog() { return fog_level; }
const char* depth_fog_name(int level) { return kFogNames[clamp2(level)]; }
void depth_set_fx(int level) { fx_level = clamp2(level); }
int depth_get_fx() { return fx_level; }
int depth_compose(const frame_line*, int, int, u32*, int, int) { return 0; }
