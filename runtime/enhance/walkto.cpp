// Click-to-walk is not built yet: no walk is ever in progress and the pad
// byte passes through unchanged.
#include "runtime/enhance/walkto.h"

namespace {
int enabled;
}

void walkto_cancel() {}
void walkto_set_enabled(int on) { enabled = on != 0; }
int walkto_enabled() { return enabled; }
bool walkto_active() { return false; }
u8 walkto_pad(u8, u8 so_far) { return so_far; }
bool walkto_target(int*, int*) { return false; }
bool walkto_target_screen(int*, int*) { return false; }
int walkto_click_button(int) { return 0; }
int walkto_go(int, int, int) { return 0; }
int walkto_click_screen(int, int) { return 0; }
