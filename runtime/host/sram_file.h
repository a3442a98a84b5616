// The battery save memory on disk: "saves/orbt.srm" in the home folder, or
// the file named by --save, kept in the layout it was read in.
//
// The game writes the save memory on the main thread between frames; the
// application event watch may ask for a flush on another thread. So the
// file is always written from a copy that the main thread takes while the
// game stands between frames, under a lock that also keeps two writes from
// running at once.
#pragma once

#include <string>

// Sets the file (custom = given with --save: its folder is not created).
void sram_set_path(const std::string& path, bool custom);
const std::string& sram_path();

// Records the calling thread as the main thread (the one the game runs on).
void sram_set_main_thread();

// Reads the file (at most 16,384 bytes) into the save memory and keeps its
// layout; a missing or unreadable file leaves the save memory empty and
// the layout 0.
void sram_load();

// On the main thread between frames: takes a copy of the save memory when
// it changed, for a flush from another thread.
void sram_capture();

// Writes the file if the save memory changed since the last write. A
// failure keeps the old file and the change pending (retried by the next
// call), logs "cannot write %s" and, on the main thread and once per run of
// failures, tells the user (without holding the lock). From another thread
// it writes the copy last taken on the main thread, or a fresh one while
// the main thread waits in a message box (main_in_box).
void sram_flush();
