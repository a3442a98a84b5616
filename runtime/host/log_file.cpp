#include "runtime/host/log_file.h"

#include <SDL3/SDL.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "runtime/core/file_read.h"
#include "runtime/core/log.h"
#include "runtime/core/path_text.h"
#include "runtime/host/within.h"

namespace {

std::FILE* log_file;
bool log_opened = false;
std::string log_path;  // the file's, while log_file is open

void through_sdl(const char* line) { SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line); }

// Set when a line of log_within did not end within its limit.
std::atomic<bool> log_stalled{false};

}  // namespace

void log_to_file(void*, int, SDL_LogPriority, const char* message) {
  if (!log_file) return;
  std::fputs(message, log_file);
  std::fputc('\n', log_file);
  std::fflush(log_file);
}

void log_open(const char* path) {
  if (log_file) std::fclose(log_file);
  std::string why;
  log_file = create_regular_file(path, &why);
  log_path = log_file ? path : "";
  // The log is where the program would say this: only standard error is
  // left to tell it.
  if (!log_file)
    std::fprintf(stderr, "warning: %s can't be written (%s); the program runs without a log\n",
                 path_shown(path).c_str(), why.c_str());
  SDL_SetLogOutputFunction(log_to_file, nullptr);
  orbt_set_log_sink(through_sdl);
  log_opened = true;
}

bool log_started() { return log_opened; }

const char* log_file_path() { return log_file ? log_path.c_str() : nullptr; }

bool log_within(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string line = orbt_vformat(fmt, ap);
  va_end(ap);
  // Once a line has stalled, the next is still handed to a thread (the log
  // may answer again) but not waited for.
  bool stalled = log_stalled.load();
  bool ended = run_within(stalled ? 0 : LOG_LINE_LIMIT_MS,
                          [line = std::move(line)] { orbt_log("%s", line.c_str()); });
  if (stalled) return false;
  if (!ended) log_stalled = true;
  return ended;
}
