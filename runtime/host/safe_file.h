// Writing a file so that a failure never destroys the old one: the bytes go
// to a temporary file beside it, every write and the close are checked, and
// only then is the temporary renamed over the old file. A symbolic link
// is written through: its target (at the end of a chain of links, created
// when missing) is the file replaced, and the link stays.
#pragma once

#include <cstddef>
#include <string>

// Returns true on success; on failure the old file is untouched and *why
// (when given) says what went wrong (a chain of links that loops is such a
// failure).
bool safe_file_write(const std::string& path, const void* data, size_t size, std::string* why);
