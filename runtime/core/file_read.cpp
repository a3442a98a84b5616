#include "runtime/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const char* not_regular(mode_t mode) {
  return S_ISDIR(mode) ? std::strerror(EISDIR) : "Not a regular file";
}

}  // namespace

std::FILE* open_regular_file(const char* path, std::string* why, bool* missing) {
  if (missing) *missing = false;
  auto fail = [&](const char* reason) -> std::FILE* {
    if (why) *why = reason;
    return nullptr;
  };
  // Looked at before it is opened, so that a device is never opened at
  // all; the open itself does not wait (a FIFO without a writer would),
  // and what was opened is looked at again, in case the path changed.
  struct stat st;
  if (::stat(path, &st) != 0) {
    int err = errno;
    if (missing) *missing = err == ENOENT;
    return fail(std::strerror(err));
  }
  if (!S_ISREG(st.st_mode)) return fail(not_regular(st.st_mode));
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    if (missing) *missing = err == ENOENT;
    return fail(std::strerror(err));
  }
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return fail(std::strerror(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(not_regular(st.st_mode));
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    int err = errno;
    ::close(fd);
    return fail(std::strerror(err));
  }
  return f;
}

bool regular_file_opens(const char* path) {
  std::FILE* f = open_regular_file(path, nullptr);
  if (!f) return false;
  std::fclose(f);
  return true;
}
