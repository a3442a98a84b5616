// The first-run flow: a welcome note, the platform's open-file dialog, and
// the retry loop until the user gives a usable cartridge file or gives up.
#pragma once

#include <atomic>

// Picker hand-over, filled by on_pick (on whatever thread the platform
// chooses) and read by the main thread once it sees pick_done set: the
// texts are written before pick_done is stored with release order.
extern std::atomic<int> pick_done;
extern char pick_path[1024];   // empty = cancelled
extern char pick_error[300];   // empty = no error

// The file taken in place of the dialog ("--test-pick"); null for none.
void rom_set_test_pick(const char* path);

// Called before the process ends on a quit request while the dialog is
// open; start-up gives it the save-memory flush.
void rom_set_quit_flush(void (*flush)());

// Returns 1 once a verified cartridge is loaded (at once when rom_ready is
// set), 0 when the user cancelled or no dialog can be shown. Blocks while
// the dialog is open; ends the process with status 0 on a quit request.
int rom_ensure();

// The last error text the latest rom_ensure showed (the installed image's
// or the --rom file's problem, a refused pick, a picker that could not
// open); empty when it showed none (a cancel, or nothing to choose from).
const char* rom_ensure_error();

// The open-file dialog's callback.
void on_pick(void* userdata, const char* const* filelist, int filter);

// Drains platform events until pick_done is set, sleeping 10 ms whenever
// none is pending; a quit request (or a termination signal, signals.h)
// flushes, ends the picker's process, shuts the platform down and ends the
// process with status 0 (or by the signal).
void rom_pick_wait();

// The first-run flow (rom_ensure) gave up. With dialogs that was the user's
// choice (a cancel): an ordinary end, status 0. With "--no-dialogs" nothing
// could be chosen, whether the start screen was skipped or not: the reason
// a box would have shown (or, when there was none, that no cartridge was
// found, with why the search passed over a file it looked at) goes to
// standard error, and the status tells the caller the run failed
// (OPTIONS_NO_CARTRIDGE_STATUS).
[[noreturn]] void no_cartridge_quit();
