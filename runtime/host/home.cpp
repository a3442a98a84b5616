#include "runtime/host/home.h"

#include <SDL3/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/core/file_read.h"
#include "runtime/core/path_text.h"
#include "runtime/host/platform.h"

char platform_home[1024];
char platform_exe_dir[1024];

void platform_path(char* out, size_t size, const char* name) {
  std::snprintf(out, size, "%s%s", platform_home, name);
}

namespace {

// Whether a file can be made in the folder. The probe is a file of its
// own, created only where nothing is yet (never through a link, never
// opening a FIFO or anyone's file), and only that file is removed again.
bool writable_folder(const std::string& dir) {
  static std::atomic<unsigned> counter{0};
  for (int tries = 0; tries < 100; tries++) {
    std::string probe = dir + ".orbt-write-test." + std::to_string((long)::getpid()) + "." +
                        std::to_string(counter++);
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // someone's name: the next one
      return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }
  return false;
}

// Copies text into out when it fits whole; a path is never cut short.
bool copy_whole(const std::string& text, char* out, size_t size) {
  if (text.size() >= size) return false;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

void home_choose(const char* exe_dir, char* out, size_t size) {
  std::string start = exe_dir[0] ? exe_dir : "./";
  if (regular_file_opens((start + "../../CMakeLists.txt").c_str())) {
    // Named without the "../../", so the paths the user is shown are clean.
    // A root whose name does not fit is passed over like any other folder
    // the files cannot be kept in.
    if (copy_whole(path_shown(start + "../../"), out, size)) return;
  }
  // A program folder whose name does not fit counts as one that cannot be
  // written: its files would land under a cut name in another folder.
  if (exe_dir[0] && std::strlen(exe_dir) < size && !std::strstr(exe_dir, ".app/Contents/") &&
      writable_folder(exe_dir)) {
    copy_whole(exe_dir, out, size);
    return;
  }
  char* pref = SDL_GetPrefPath("", PLATFORM_APP_NAME);
  bool taken = pref && copy_whole(pref, out, size);
  SDL_free(pref);
  if (taken) return;
  // No per-user folder: the program's folder, or the current one when the
  // program's is unknown or too long to be named.
  if (!(exe_dir[0] && copy_whole(exe_dir, out, size))) copy_whole("./", out, size);
}

void home_find() {
  // A program folder too long for the buffer is unknown, never cut short.
  const char* base = SDL_GetBasePath();
  if (!base || !copy_whole(base, platform_exe_dir, sizeof platform_exe_dir))
    platform_exe_dir[0] = 0;
  home_choose(base ? base : "", platform_home, sizeof platform_home);
}
