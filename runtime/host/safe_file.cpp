#include "runtime/host/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/core/path_text.h"

namespace {

// How many symbolic links are followed before the chain counts as a loop
// (the limit the system's own look-ups use).
constexpr int kMaxLinks = 40;

// The file a write to path lands in: path itself, or, when path is a
// symbolic link, the end of its chain of links (which need not exist yet:
// a dangling link's target is created). A link's relative target counts
// from the link's own folder. False with *err = ELOOP for a chain that
// does not end.
bool link_target(const std::string& path, std::string* out, int* err) {
  std::string p = path;
  for (int i = 0; i <= kMaxLinks; i++) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *out = p;
      return true;
    }
    char target[4096];
    ssize_t n = ::readlink(p.c_str(), target, sizeof target);
    if (n <= 0 || n == (ssize_t)sizeof target) {
      *err = n < 0 ? errno : n == 0 ? ENOENT : ENAMETOOLONG;
      return false;
    }
    std::string t(target, (size_t)n);
    if (t[0] == '/') {
      p = t;
    } else {
      size_t slash = p.rfind('/');
      p = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + t;
    }
  }
  *err = ELOOP;
  return false;
}

}  // namespace

bool safe_file_write(const std::string& path, const void* data, size_t size, std::string* why) {
  // A symbolic link stays a link: its target is what is written, the
  // temporary file beside the target and renamed onto it.
  std::string target;
  int link_err = 0;
  if (!link_target(path, &target, &link_err)) {
    if (why) *why = "cannot follow " + path_shown(path) + ": " + std::strerror(link_err);
    return false;
  }
  std::string tmp = target + ".tmp";
  auto fail = [&](const char* step, int err) {
    if (why) *why = std::string(step) + " " + path_shown(tmp) + ": " + std::strerror(err);
    return false;
  };
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create", errno);
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int err = n < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("cannot write", err);
    }
    p += n;
    left -= (size_t)n;
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail("cannot flush", err);
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return fail("cannot close", err);
  }
  if (std::rename(tmp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    if (why) *why = "cannot replace " + path_shown(target) + ": " + std::strerror(err);
    return false;
  }
  return true;
}
