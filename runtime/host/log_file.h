// The log "orbt.log" in the home folder, fed through SDL's log output.
#pragma once

#include <SDL3/SDL_log.h>

// Opens (replaces) the log file at path and makes log_to_file SDL's log
// output and every orbt_log line go through SDL's log. Without a file the
// lines are dropped.
void log_open(const char* path);

// SDL's log output: writes the message and a line feed to the file and
// flushes at once, so the log survives a crash.
void log_to_file(void* userdata, int category, SDL_LogPriority priority, const char* message);
