// Writing a file so that a failure never destroys the old one: the bytes go
// to a temporary file beside it, every write and the close are checked, and
// only then is the temporary renamed over the old file.
#pragma once

#include <cstddef>
#include <string>

// Returns true on success; on failure the old file is untouched and *why
// (when given) says what went wrong.
bool safe_file_write(const std::string& path, const void* data, size_t size, std::string* why);
