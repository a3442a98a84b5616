#include "runtime/core/log.h"

#include <cstdio>

namespace {
void stderr_sink(const char* line) { std::fprintf(stderr, "%s\n", line); }
orbt_log_sink log_sink = stderr_sink;
}  // namespace

void orbt_set_log_sink(orbt_log_sink sink) { log_sink = sink ? sink : stderr_sink; }

void orbt_vlog(const char* fmt, va_list ap) {
  char line[1024];
  std::vsnprintf(line, sizeof line, fmt, ap);
  log_sink(line);
}

void orbt_log(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  orbt_vlog(fmt, ap);
  va_end(ap);
}
