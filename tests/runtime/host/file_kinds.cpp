#include "file_kinds.h"

#include <SDL3/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/fsuid.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "runtime/host/safe_file.h"

bool make_fifo(const std::string& path) {
  // Open to all, so that a test running as an ordinary user can still
  // open either end to release a program waiting on it.
  return ::mkfifo(path.c_str(), 0666) == 0 && ::chmod(path.c_str(), 0666) == 0;
}

const unreadable_file kUnreadableFiles[3] = {
    {"no permission", "Permission denied",
     [](const std::string& path, const std::string& bytes) {
       std::ofstream(path, std::ios::binary) << bytes;
       ::chmod(path.c_str(), 0);
     }},
    {"a FIFO", "Not a regular file",
     [](const std::string& path, const std::string&) { make_fifo(path); }},
    {"a folder", "Is a directory",
     [](const std::string& path, const std::string&) {
       std::filesystem::create_directory(path);
     }},
};

mode_t file_mode(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

bool returns_without_waiting(const std::function<void()>& fn, const std::string& fifo) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread t([fn, done] {
    fn();
    // The platform layer's thread-local storage of a thread it did not
    // start is not released at the thread's end.
    SDL_CleanupTLS();
    *done = true;
  });
  for (int i = 0; i < 500 && !*done; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  bool in_time = *done;
  if (!in_time) {
    // A reader waits for a writer and a writer for a reader: both ends are
    // opened once, which ends either wait (the reader then reads nothing).
    int r = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
    t.join();
    if (r >= 0) ::close(r);
  } else {
    t.join();
  }
  return in_time;
}

as_ordinary_user::as_ordinary_user() {
#if defined(__linux__)
  if (::geteuid() != 0) return;
  gid_ = ::setfsgid(kNobody);
  uid_ = ::setfsuid(kNobody);
#endif
}

as_ordinary_user::~as_ordinary_user() {
#if defined(__linux__)
  if (uid_ >= 0) ::setfsuid((uid_t)uid_);
  if (gid_ >= 0) ::setfsgid((gid_t)gid_);
#endif
}

void open_to_all(const std::string& folder) { ::chmod(folder.c_str(), 0777); }

full_disk::full_disk() {
  safe_file_write_call = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
}

full_disk::~full_disk() { safe_file_write_call = ::write; }
