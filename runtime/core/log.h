// The log. Lines are lower-case and begin with their area and a colon
// ("rom: ...", "audio: ..."). Until the host installs its sink (which feeds
// SDL's log output and the file "orbt.log"), lines go to standard error.
#pragma once

#include <cstdarg>
#include <string>

using orbt_log_sink = void (*)(const char* line);

void orbt_log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void orbt_vlog(const char* fmt, va_list ap);
// The text of fmt and its arguments, whole however long it is (for a line
// made on one thread and logged on another).
std::string orbt_vformat(const char* fmt, va_list ap);
void orbt_set_log_sink(orbt_log_sink sink);
