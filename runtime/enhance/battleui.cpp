// The modern battle menus' drawing is not built yet: nothing is painted
// over the picture and no click boxes are recorded.
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/battleui_internal.h"

void battleui_draw(u32*, int, int, int, int) { hit_boxes_clear(); }
