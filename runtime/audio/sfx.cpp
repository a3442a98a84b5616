// Replacement sound effects are not built yet: nothing is rendered or
// loaded (the mode is only kept), and the game's own driver plays every effect.
#include "runtime/audio/sfx.h"

int sfx_enabled() { return 0; }
int sfx_request(u8) { return 0; }
void sfx_mix(float*, int) {}
void sfx_stop_all() {}
int sfx_synth_load() { return 0; }
int sfx_load(const char*) { return 0; }
namespace {
int mode = 1;
}

void sfx_set_mode(int m) { mode = m; }
int sfx_get_mode() { return mode; }
