#include "runtime/core/frame_wait.h"

#include "runtime/core/call.h"

namespace {
frame_wait_fn wait_override;
}

void frame_set_wait_override(frame_wait_fn fn) { wait_override = fn; }

void orbt_wait_vblank() {
  if (wait_override) {
    wait_override();
    return;
  }
  m68k_fatal("the frame loop is not part of this build yet", 0, 0);
}
