#include "runtime/host/log_file.h"

#include <SDL3/SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "runtime/core/file_read.h"
#include "runtime/core/log.h"
#include "runtime/core/path_text.h"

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
  struct Line {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    char text[1024];
  };
  auto line = std::make_shared<Line>();
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line->text, sizeof line->text, fmt, ap);
  va_end(ap);
  std::thread([line] {
    orbt_log("%s", line->text);
    // The platform layer's thread-local storage of a thread it did not
    // start is not released at the thread's end.
    SDL_CleanupTLS();
    std::lock_guard<std::mutex> hold(line->lock);
    line->done = true;
    line->ended.notify_all();
  }).detach();
  if (log_stalled.load()) return false;
  std::unique_lock<std::mutex> hold(line->lock);
  if (line->ended.wait_for(hold, std::chrono::milliseconds(LOG_LINE_LIMIT_MS),
                           [&] { return line->done; }))
    return true;
  log_stalled = true;
  return false;
}
