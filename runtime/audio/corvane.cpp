// The Corvane synthesizer is not built yet: it is always off and silent,
// and no instrument bank ever loads.
#include "runtime/audio/corvane.h"

int corvane_enabled() { return 0; }
void corvane_reset() {}
void corvane_driver_tick() {}
void corvane_ym_write(int, u8, u8) {}
void corvane_psg_write(u8) {}
void corvane_dac_hit(int, u8, u8, u8) {}
u32 corvane_fm_effects() { return 0; }
u32 corvane_psg_effects() { return 0; }
void corvane_render(float* left, float* right) { *left = *right = 0.0f; }
void corvane_set_enabled(int) {}
int corvane_set_bank(const char*) { return 0; }
const char* corvane_bank_name() { return ""; }
