// Custom music is not built yet: no folder is ever in use.
#include "runtime/audio/music.h"

int music_enabled() { return 0; }
void music_reset() {}
void music_tick() {}
int music_active() { return 0; }
u32 music_fx_fm() { return 0; }
u32 music_fx_psg() { return 0; }
void music_render(float* left, float* right) { *left = *right = 0.0f; }
