// Reading the user's sound files (instrument cartridges, music) whole.
#pragma once

#include <cstddef>

#include "runtime/core/types.h"

// Reads the regular file at `path` into a malloc'd buffer when its size lies
// in [min_size, max_size]. Returns -1 when the file does not open (missing,
// not a regular file, no permission), 0 when it opened but its size is out
// of range, it cannot be read whole or memory runs out, and 1 with the
// buffer and its size on success.
int audio_file_read(const char* path, size_t min_size, size_t max_size, u8** data, size_t* size);
