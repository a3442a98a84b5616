#include "runtime/host/home.h"

#include <SDL3/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "runtime/core/file_read.h"
#include "runtime/core/path_text.h"
#include "runtime/host/platform.h"

char platform_home[1024];
char platform_exe_dir[1024];

void platform_path(char* out, size_t size, const char* name) {
  std::snprintf(out, size, "%s%s", platform_home, name);
}

namespace {

// Whether a file can be made in the folder (it is removed at once). The
// open does not wait: a FIFO of that name without a reader would hold it.
bool writable_folder(const char* dir) {
  char probe[1100];
  std::snprintf(probe, sizeof probe, "%s.orbt-write-test", dir);
  int fd = ::open(probe, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  std::remove(probe);
  return true;
}

}  // namespace

void home_choose(const char* exe_dir, char* out, size_t size) {
  std::snprintf(out, size, "%s", exe_dir[0] ? exe_dir : "./");
  char probe[1100];
  std::snprintf(probe, sizeof probe, "%s../../CMakeLists.txt", out);
  if (regular_file_opens(probe)) {
    // Named without the "../../", so the paths the user is shown are clean.
    char root[1100];
    std::snprintf(root, sizeof root, "%s../../", out);
    std::snprintf(out, size, "%s", path_shown(root).c_str());
    return;
  }
  if (exe_dir[0] && !std::strstr(exe_dir, ".app/Contents/") && writable_folder(exe_dir)) return;
  char* pref = SDL_GetPrefPath("", PLATFORM_APP_NAME);
  if (pref) {
    std::snprintf(out, size, "%s", pref);
    SDL_free(pref);
  }
}

void home_find() {
  const char* base = SDL_GetBasePath();
  std::snprintf(platform_exe_dir, sizeof platform_exe_dir, "%s", base ? base : "");
  home_choose(platform_exe_dir, platform_home, sizeof platform_home);
}
