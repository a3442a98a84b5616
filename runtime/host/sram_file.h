// The battery save memory on disk: "saves/orbt.srm" in the home folder, or
// the file named by --save, kept in the layout it was read in.
//
// The game writes the save memory on the main thread; the application
// event watch and the termination signals may ask for a flush on another
// thread. So the file is always written from a copy that the main thread
// keeps under a lock: every write of the game to the save memory updates
// it at once, and the whole save memory is copied again between frames and
// before a message box holds the main thread. Only the main thread reads
// the save memory itself.
// The lock is held only while the copy is read or changed, never while the
// file is written: a disk that stalls holds up only the thread writing to
// it. Writes themselves take turns.
#pragma once

#include <string>

// Sets the file (custom = given with --save: its folder is not created);
// nothing is owed to it until the save memory changes.
void sram_set_path(const std::string& path, bool custom);
const std::string& sram_path();

// Records the calling thread as the main thread (the one the game runs on)
// and follows the game's writes to the save memory from there on
// (bus_sram_watch).
void sram_set_main_thread();

// Reads the file (at most 16,384 bytes) into the save memory and keeps its
// layout; a missing file leaves the save memory empty and the layout 0. A
// file that exists but cannot be read (no permission, a FIFO, a folder, a
// read error) or is longer than any save (16,384 bytes) is never written
// over: the save memory starts empty and stays in memory only for the rest
// of the run, and the player is told (a box, standard error too with
// dialogs off, and the log): to make the file readable, or, for one too
// long, that it is no save and is left alone.
void sram_load();

// On the main thread between frames, and before a message box holds it:
// takes a copy of the save memory when it changed, for a flush from another
// thread.
void sram_capture();

// Writes the file if the save memory changed since the last write. A
// failure keeps the old file and the change pending (retried by the next
// call), logs "cannot write %s" and, on the main thread and once per run of
// failures, tells the user (without holding the lock; a box, and standard
// error too with dialogs off). From another thread it writes the copy kept
// by the main thread (current up to the game's last write, and taken again
// when a message box opened). A file held by sram_load is not written. A
// file the user may not write (made read-only) is such a failure, and is
// not replaced.
void sram_flush();

// Whether the last write of the file failed, so that the save memory's
// last change is not on disk (the file held by sram_load is no such
// failure: nothing is written to it).
bool sram_write_failed();

// At the end of a run whose last write ran on another thread (the fatal
// stop's), on the main thread: tells the user that the write failed, as
// sram_flush does on the main thread, unless they were told already.
void sram_tell_unwritten();

// For the end of the process by a termination signal: sram_flush, waited
// for at most ms milliseconds. A write that has not ended by then (a
// stalled disk, or another write that stalls) is left to itself and logged
// (log_within: a log that stalls too is not waited for without limit);
// returns whether the flush ended in time.
bool sram_flush_within(int ms);
