// The crash side: the fatal stop with its report file, the orderly quit,
// and the watchdog that reports a hang when frames stop coming.
#pragma once

#include <cstddef>

#include "runtime/core/types.h"

// Writes "orbt-crash.txt" in the home folder (truncating) with the reason,
// the program's name, version and platform, the frame count and the text.
// The path goes to path_out (at least 1,100 bytes) even when the file
// cannot be opened or is not a regular file (then nothing is written, and
// nothing waits on what is there). Returns whether the whole report was
// written: false when the file could not be opened or a write failed on
// the way (a full disk).
bool write_report(const char* reason, const char* text, char* path_out);

// The fatal stop, installed as the core's fatal handler: flushes the save
// memory, waiting at most a few seconds for that write (a disk that stalls
// is left behind with a log line), writes the report, tells the user (a
// message box, or standard error with --no-dialogs) whether the report was
// saved or could not be written, and ends the process with status 1.
[[noreturn]] void platform_fatal(const char* text);

// Flushes the save memory, ends the helper processes of boxes and the file
// picker, ends the watchdog, shuts the platform down and ends the process:
// with the status, or by the termination signal that asked for the quit
// (signals.h). With --no-dialogs an end with status 0 whose flush failed
// (the save memory's last change is not on disk) ends with status 1: the
// status is all that a caller without boxes sees.
[[noreturn]] void quit(int status);

// The watchdog's state: the frame count and time last seen moving, and
// whether a report may still be written for the current stall.
struct WatchdogState {
  u64 frames;
  u64 since_ms;
  bool armed;
};

void watchdog_start_state(WatchdogState* w, u64 now_ms);
// One poll: re-arms while frames come or the game is held on purpose
// (pause, menu, background, a message box); after 8 s of stall writes one
// hang report. Returns true when it reported.
bool watchdog_poll(WatchdogState* w, u64 now_ms);

// Starts the thread "orbt-watchdog", which polls every 500 ms. Start-up
// calls it after the routine table is set; the table is not replaced while
// the thread runs.
void watchdog_start();

// Wakes the watchdog thread, waits until it has ended and frees what it
// used; nothing when it does not run. Called by quit before the platform
// is shut down, and at exit: after it returns the watchdog reads nothing
// more, so the routine table, the registers and RAM that a hang report
// reads outlive every read of them, whatever the timing. Main thread only.
void watchdog_stop();
