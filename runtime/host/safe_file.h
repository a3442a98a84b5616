// Writing a file so that a failure never destroys the old one: the bytes go
// to a temporary file beside it, every write and the close are checked, and
// only then is the temporary renamed over the old file and the folder
// synced, so that the new file survives a power cut that follows.
//
// The temporary file has a name of its own for each write (the file's name
// and ".tmp.<pid>.<n>", the name shortened when the whole would be longer
// than the folder allows), created only when nothing is at that name
// (never through a link, a FIFO or anyone's file left there). It stays
// private (0600) while it is written when it replaces a file, then gets
// that file's permissions (a new file: 0644 less the umask). A file the
// user may not write (a save made read-only) is not replaced: that is a
// failure.
//
// A symbolic link is written through: its target (at the end of a chain of
// links, created when missing) is the file replaced, and the link stays.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// Returns true on success; on failure the old file is untouched and *why
// (when given) says what went wrong (a chain of links that loops is such a
// failure).
bool safe_file_write(const std::string& path, const void* data, size_t size, std::string* why);

// The call that writes the temporary file's bytes: write(2). Tests and the
// test build put a stand-in here for a disk that is full or that stalls.
extern ssize_t (*safe_file_write_call)(int fd, const void* data, size_t size);
