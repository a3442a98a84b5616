// Rumble is not built yet: no pulses are ever queued.
#include "runtime/enhance/rumble.h"

int rumble_frame() { return 0; }
void rumble_after_vint() {}
void rumble_stop() {}
