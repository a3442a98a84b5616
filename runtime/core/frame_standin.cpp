// Stand-in for the frame loop's counter until the frame loop is attached:
// nothing advances it yet, so the VDP's register log reports frame 0.
// Replaced as a whole by the frame loop.
#include "runtime/core/frame.h"

u64 frame_count = 0;
