// Files as a user's machine may hold them, for the tests of what the
// program reads and writes: FIFOs, symbolic links, files that cannot be
// read, a full disk, and a user who is not root.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// A FIFO at path, open to all users; false when it cannot be made.
bool make_fifo(const std::string& path);

// Something at a path that exists and yet cannot be read, with the reason
// the program gives for it: a file without any permission, a FIFO and a
// folder.
struct unreadable_file {
  const char* name;
  const char* reason;
  // Puts it at path; the bytes are the file's (when it is a file).
  void (*make)(const std::string& path, const std::string& bytes);
};
extern const unreadable_file kUnreadableFiles[3];

// The file's type and permission bits as lstat sees them (a link is a
// link); 0 when nothing is there.
mode_t file_mode(const std::string& path);

// Runs fn on a thread of its own and tells whether it returned within a
// few seconds. A fn that waits in opening the FIFO at fifo (for reading or
// for writing) is then released by opening its other end, so that the
// test ends either way.
bool returns_without_waiting(const std::function<void()>& fn, const std::string& fifo);

// While it lives, the calling thread reaches files as an ordinary user: a
// file of mode 000 cannot be read, as for its owner. Under root the thread
// takes the file-system identity of the user "nobody" (Linux setfsuid,
// which also drops root's right to open any file); the folders the test
// uses must then be open to all (open_to_all).
class as_ordinary_user {
 public:
  as_ordinary_user();
  ~as_ordinary_user();
  as_ordinary_user(const as_ordinary_user&) = delete;
  as_ordinary_user& operator=(const as_ordinary_user&) = delete;

 private:
  int uid_ = -1, gid_ = -1;
};

// Read, write and search permission for everyone on the folder.
void open_to_all(const std::string& folder);

// The user "nobody" that as_ordinary_user and the program runs of the
// end-to-end tests take under root.
inline constexpr uid_t kNobody = 65534;

// While it lives, every write of the safe writer fails as on a full disk
// (ENOSPC), for any user.
class full_disk {
 public:
  full_disk();
  ~full_disk();
  full_disk(const full_disk&) = delete;
  full_disk& operator=(const full_disk&) = delete;
};
