// Rewind: machine snapshots kept every 600 frames of the rewind clock (at
// most 12), and going back behind a fade to white.
#pragma once

#include <cstddef>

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

// A layer above the core that takes part in rewind: its record in every
// snapshot, kept after the bus's and the sound side's (save writes it and
// returns its size, writing nothing when given no buffer; load reads it and
// returns the bytes consumed), and what it silences or resets after a
// restore, for what the snapshot does not hold. A null member does nothing.
struct RewindParticipant {
  size_t (*save)(u8* buffer);
  size_t (*load)(const u8* buffer);
  void (*after_restore)();
};
// Makes a caller-owned list the participants, in order: their records lie
// in the snapshot in this order, and after a restore they reset in this
// order. Set at start-up, before any snapshot is kept: a kept snapshot
// holds the records of the list it was taken with.
void rewind_set_participants(const RewindParticipant* list, int count);

// Introspection for tests.
int rewind_kept_count();
u64 rewind_kept_frame(int index);
u64 rewind_next_due();
int rewind_fade_state();
