#include "runtime/core/log.h"

#include <cstdio>
#include <string>

namespace {
void stderr_sink(const char* line) { std::fprintf(stderr, "%s\n", line); }
orbt_log_sink log_sink = stderr_sink;
}  // namespace

void orbt_set_log_sink(orbt_log_sink sink) { log_sink = sink ? sink : stderr_sink; }

std::string orbt_vformat(const char* fmt, va_list ap) {
  va_list again;
  va_copy(again, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  std::string text(n > 0 ? (size_t)n : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, again);
  va_end(again);
  return text;
}

// A line that fits the buffer is formatted there; a longer one (a long
// path in it) is formatted again at its whole length, never cut.
void orbt_vlog(const char* fmt, va_list ap) {
  char line[1024];
  va_list again;
  va_copy(again, ap);
  int n = std::vsnprintf(line, sizeof line, fmt, ap);
  if (n >= (int)sizeof line)
    log_sink(orbt_vformat(fmt, again).c_str());
  else
    log_sink(line);
  va_end(again);
}

void orbt_log(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  orbt_vlog(fmt, ap);
  va_end(ap);
}
