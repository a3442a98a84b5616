// The wider field map is not built yet: it never installs a margin hook.
#include "runtime/enhance/widemap.h"

int widemap_frame(int) { return 0; }
