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

// Opens path for reading, or for writing in place (created when nothing is
// there, emptied only once it is known to be a regular file).
std::FILE* open_regular(const char* path, bool write, std::string* why, bool* missing) {
  if (missing) *missing = false;
  auto fail = [&](const char* reason) -> std::FILE* {
    if (why) *why = reason;
    return nullptr;
  };
  // Looked at before it is opened (through a symbolic link, as the open
  // goes), so that a device is never opened at all; the open itself does
  // not wait (a FIFO without a writer, or without a reader, would), and
  // what was opened is looked at again, in case the path changed. Nothing
  // there is no failure for a write, which creates the file; any other
  // trouble shows at its open.
  struct stat st;
  if (::stat(path, &st) != 0) {
    int err = errno;
    if (!write) {
      if (missing) *missing = err == ENOENT;
      return fail(std::strerror(err));
    }
  } else if (!S_ISREG(st.st_mode)) {
    return fail(not_regular(st.st_mode));
  }
  int fd = write ? ::open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644)
                 : ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    // A FIFO without a reader put there since the look.
    if (write && err == ENXIO) return fail("Not a regular file");
    if (missing) *missing = err == ENOENT;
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
  if (write && ::ftruncate(fd, 0) != 0) return fail_fd(std::strerror(errno));
  std::FILE* f = ::fdopen(fd, write ? "wb" : "rb");
  if (!f) return fail_fd(std::strerror(errno));
  return f;
}

}  // namespace

std::FILE* open_regular_file(const char* path, std::string* why, bool* missing) {
  return open_regular(path, false, why, missing);
}

std::FILE* create_regular_file(const char* path, std::string* why) {
  return open_regular(path, true, why, nullptr);
}

bool regular_file_opens(const char* path, bool* missing) {
  std::FILE* f = open_regular_file(path, nullptr, missing);
  if (!f) return false;
  std::fclose(f);
  return true;
}
