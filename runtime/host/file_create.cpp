#include "runtime/host/file_create.h"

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

std::FILE* create_regular_file(const char* path, std::string* why) {
  auto fail = [&](const char* reason) -> std::FILE* {
    if (why) *why = reason;
    return nullptr;
  };
  // Looked at first (through a symbolic link, as the write would go), so
  // that a device is never opened at all and a FIFO is named as what it
  // is (opening one without a reader fails with a reason that says
  // nothing to the user).
  struct stat st;
  if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return fail(not_regular(st.st_mode));
  // The open itself does not wait (a FIFO put there meanwhile) and empties
  // nothing yet: what was opened is looked at again before a byte of it
  // changes.
  int fd = ::open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    int err = errno;
    // A FIFO without a reader put there since the look.
    if (err == ENXIO) return fail("Not a regular file");
    return fail(std::strerror(err));
  }
  auto fail_fd = [&](const char* reason) -> std::FILE* {
    ::close(fd);
    return fail(reason);
  };
  if (::fstat(fd, &st) != 0) return fail_fd(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail_fd(not_regular(st.st_mode));
  int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (::ftruncate(fd, 0) != 0) return fail_fd(std::strerror(errno));
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) return fail_fd(std::strerror(errno));
  return f;
}
