#include "runtime/host/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

// How many names are tried for the temporary file before giving up: a name
// is taken only when nothing is there yet.
constexpr int kTempNameTries = 100;

// The folder that holds path.
std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The longest file name the folder takes (255, the common limit, when it
// cannot be asked).
size_t name_max_in(const std::string& folder) {
  long n = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return n > 0 ? (size_t)n : 255;
}

// The temporary name for target with the given suffix. A target whose own
// name leaves no room for the suffix lends only its first part (not cut
// inside a character of several bytes), so the temporary file is still
// made beside it.
std::string temp_name(const std::string& target, const char* suffix, size_t name_max) {
  size_t slash = target.rfind('/');
  size_t base = slash == std::string::npos ? 0 : slash + 1;
  size_t length = std::strlen(suffix);
  if (target.size() - base + length <= name_max) return target + suffix;
  size_t keep = name_max > length ? name_max - length : 0;
  while (keep > 0 && (static_cast<unsigned char>(target[base + keep]) & 0xC0) == 0x80) keep--;
  return target.substr(0, base + keep) + suffix;
}

// Creates the temporary file beside target under a name nothing else has,
// never opening what is already there (a link, a FIFO, a file of someone's
// left behind): the descriptor, or -1 with errno set. *tmp is the name
// (the last one tried on failure).
int create_temp(const std::string& target, mode_t mode, std::string* tmp) {
  static std::atomic<unsigned> counter{0};
  size_t name_max = name_max_in(folder_of(target));
  for (int i = 0; i < kTempNameTries; i++) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".tmp.%ld.%u", (long)::getpid(), counter++);
    *tmp = temp_name(target, suffix, name_max);
    int fd = ::open(tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Syncs the folder that holds path, so that a rename in it is on the disk.
// A file system that cannot sync a folder has nothing more to do: the file
// itself is already written and in place, so a failure here is no failure
// of the write.
void sync_folder_of(const std::string& path) {
  int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ssize_t (*safe_file_write_call)(int fd, const void* data, size_t size) = ::write;

bool safe_file_write(const std::string& path, const void* data, size_t size, std::string* why) {
  // A symbolic link stays a link: its target is what is written, the
  // temporary file beside the target and renamed onto it.
  std::string target;
  int link_err = 0;
  if (!link_target(path, &target, &link_err)) {
    if (why) *why = "cannot follow " + path_shown(path) + ": " + std::strerror(link_err);
    return false;
  }
  // The file replaced keeps its permissions, and one the user may not
  // write is not replaced (a rename would, as the folder allows it).
  struct stat old;
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    if (why) *why = "cannot write " + path_shown(target) + ": " + std::strerror(errno);
    return false;
  }
  std::string tmp;
  auto fail = [&](const char* step, int err) {
    if (why) *why = std::string(step) + " " + path_shown(tmp) + ": " + std::strerror(err);
    return false;
  };
  // Private until it has the old file's permissions.
  int fd = create_temp(target, exists ? 0600 : 0644, &tmp);
  if (fd < 0) return fail("cannot create", errno);
  auto drop = [&](const char* step, int err) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(step, err);
  };
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    ssize_t n = safe_file_write_call(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return drop("cannot write", n < 0 ? errno : ENOSPC);
    p += n;
    left -= (size_t)n;
  }
  if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) return drop("cannot write", errno);
  if (::fsync(fd) != 0) return drop("cannot flush", errno);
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
  sync_folder_of(target);
  return true;
}
