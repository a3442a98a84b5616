// Replacement sound effects are not built yet: the game's own driver plays
// every effect.
#include "runtime/audio/sfx.h"

int sfx_enabled() { return 0; }
int sfx_request(u8) { return 0; }
void sfx_mix(float*, int) {}
void sfx_stop_all() {}
