// Click-to-walk is not built yet: no walk is ever in progress.
#include "runtime/enhance/walkto.h"

void walkto_cancel() {}
