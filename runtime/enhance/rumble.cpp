// Rumble is not built yet: the level is kept, but no pulses are ever
// queued, so the motors always stand still.
#include "runtime/enhance/rumble.h"

namespace {
int level = 2;
const char* const kLevelNames[4] = {"off", "light", "normal", "strong"};
}  // namespace

int rumble_frame() { return 0; }
void rumble_after_vint() {}
void rumble_stop() {}

void rumble_set_level(int l) {
  level = l < 0 ? 0 : l > 3 ? 3 : l;
  if (level == 0) rumble_stop();
}

int rumble_get_level() { return level; }

const char* rumble_level_name(int l) { return kLevelNames[(l >= 0 && l <= 3) ? l : 0]; }

void rumble_motors(u64, float* low, float* high) { *low = *high = 0.0f; }

void rumble_test() {}
