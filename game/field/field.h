// What the field's routines are written with: the field's memory map and
// the kernel's cells and steps they share.
#pragma once

#include "game/field/memory_map.h"
#include "game/kernel/kernel.h"
#include "game/kernel/portrait_panels.h"
#include "game/kernel/save_memory.h"
#include "game/kernel/text_engine.h"
#include "game/kernel/window_stack.h"
#include "runtime/core/recomp.h"

// ---- the wrap-around maps -------------------------------------------------------
// Maps 0 and 1 (the two world maps) wrap around in both directions; every
// routine that wraps tests the map number with bit 0 cleared against 0.
inline bool field_map_wraps() { return (rd16(Field_MapNumber) & 0xFFFE) == 0; }

// ---- the camera following its steps ----------------------------------------------
// Both planes' camera moved by the steps set for this frame (foreground X
// and Y, then background X and Y), then the tiles the move brings into view
// streamed in, foreground first.
#define FOLLOW_CAMERA()                        \
  do {                                         \
    JSR(UpdateCameraXPosFG, RA_SELF);          \
    JSR(UpdateCameraYPosFG, RA_SELF);          \
    JSR(UpdateCameraXPosBG, RA_SELF);          \
    JSR(UpdateCameraYPosBG, RA_SELF);          \
    JSR(RefreshTilesAsYouMoveFG, RA_SELF);     \
    JSR(RefreshTilesAsYouMoveBG, RA_SELF);     \
  } while (0)
