// The first-person view is not built yet: the switch is kept, but the view
// never applies.
#include "runtime/enhance/fpview.h"

namespace {
int enabled;
}

void fpview_set_enabled(int on) { enabled = on != 0; }
int fpview_enabled() { return enabled; }
int fpview_pick(int, int, int*, int*, int*, float, float) { return 0; }
bool fpview_active() { return false; }
u8 fpview_remap_pad(u8 pad) { return pad; }
bool fpview_compose(const frame_line*, const u32*, int, int, u32*, int, int) { return false; }
bool fpview_project(int, int, float*, float*, int, int) { return false; }
