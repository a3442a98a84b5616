// The log "orbt.log" in the home folder, fed through SDL's log output.
#pragma once

#include <SDL3/SDL_log.h>

// Opens (replaces) the log file at path and makes log_to_file SDL's log
// output and every orbt_log line go through SDL's log. Only a regular file
// is written (or created), and nothing waits on what is there: without a
// file the lines are dropped, and standard error says why.
void log_open(const char* path);

// Whether log_open has run: from then on log lines go to the file (or
// nowhere) instead of standard error.
bool log_started();

// The file the log is written to; null when there is none (before
// log_open, or when the file could not be created).
const char* log_file_path();

// SDL's log output: writes the message and a line feed to the file and
// flushes at once, so the log survives a crash.
void log_to_file(void* userdata, int category, SDL_LogPriority priority, const char* message);

// How long log_within waits for its line.
inline constexpr int LOG_LINE_LIMIT_MS = 1000;

// For the end of the process by a termination signal: logs the line (as
// orbt_log) from a thread of its own and waits at most LOG_LINE_LIMIT_MS
// for it, since the log lives in the home folder and a folder that stops
// answering stalls its writes. A line that has not ended by then is left
// to itself, and from then on no line is waited for (the log stalls).
// Returns whether the line was written in time.
bool log_within(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
