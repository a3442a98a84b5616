#include "runtime/host/log_file.h"

#include <SDL3/SDL.h>

#include <cstdio>

#include "runtime/core/log.h"

namespace {

std::FILE* log_file;

void through_sdl(const char* line) { SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line); }

}  // namespace

void log_to_file(void*, int, SDL_LogPriority, const char* message) {
  if (!log_file) return;
  std::fputs(message, log_file);
  std::fputc('\n', log_file);
  std::fflush(log_file);
}

void log_open(const char* path) {
  if (log_file) std::fclose(log_file);
  log_file = std::fopen(path, "w");
  SDL_SetLogOutputFunction(log_to_file, nullptr);
  orbt_set_log_sink(through_sdl);
}
