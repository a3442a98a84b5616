// The side panels are not built yet: no portraits, never shown.
#include "runtime/enhance/panels.h"

int panels_init() { return 0; }
bool panels_field() { return false; }
void panels_draw(u32*, int, int, int, int, int) {}
