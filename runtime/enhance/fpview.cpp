// The first-person view is not built yet: it never applies.
#include "runtime/enhance/fpview.h"

void fpview_set_enabled(int) {}
bool fpview_active() { return false; }
u8 fpview_remap_pad(u8 pad) { return pad; }
bool fpview_compose(const frame_line*, const u32*, int, int, u32*, int, int) { return false; }
bool fpview_project(int, int, float*, float*, int, int) { return false; }
