// Rewind: machine snapshots kept every 600 frames of the rewind clock (at
// most 12), and going back behind a fade to white.
#pragma once

#include "runtime/core/types.h"

int rewind_request();            // asks to go back; 1 when a fade starts or runs
int rewind_enabled();            // setting on and the game on its own stack
void rewind_set_enabled(int on);
float rewind_white();            // white overlay level 0-1
float rewind_volume();           // 1 - white level
int rewind_note_seconds();       // seconds gone back while the note shows, else 0

// The host loop's per-frame step: note countdown, fade, keeping snapshots.
void rewind_host_step();

// Forgets every kept snapshot and the fade (a new game runner).
void rewind_reset();

// Keeps a snapshot at once, and goes back to the newest kept one at once,
// without the fade; on the host side of a frame only (the benchmarks time
// them).
void rewind_keep_now();
void rewind_restore_newest();

// Introspection for tests.
int rewind_kept_count();
u64 rewind_kept_frame(int index);
u64 rewind_next_due();
int rewind_fade_state();
