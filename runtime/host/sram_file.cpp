#include "runtime/host/sram_file.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "runtime/core/bus.h"
#include "runtime/core/log.h"
#include "runtime/core/path_text.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/safe_file.h"

namespace {

struct SramFile {
  std::string path;
  bool custom = false;
  SDL_ThreadID main_thread = 0;
  std::mutex lock;
  // The copy a write is made from: the file's bytes in the kept layout,
  // and whether it holds a change not yet on disk.
  u8 copy[BUS_SRAM_FILE_MAX];
  u32 copy_len = 0;
  bool copy_pending = false;
  bool failing = false;  // the last write failed (the user has been told)
};
SramFile sf;

bool on_main_thread() { return sf.main_thread == 0 || SDL_GetCurrentThreadID() == sf.main_thread; }

// Caller holds the lock and runs on the main thread.
void take_copy() {
  if (!bus_sram_dirty) return;
  sf.copy_len = bus_sram_export(sram_layout, sf.copy);
  sf.copy_pending = true;
}

}  // namespace

void sram_set_path(const std::string& path, bool custom) {
  sf.path = path;
  sf.custom = custom;
}

const std::string& sram_path() { return sf.path; }

void sram_set_main_thread() { sf.main_thread = SDL_GetCurrentThreadID(); }

void sram_load() {
  std::FILE* f = std::fopen(sf.path.c_str(), "rb");
  if (!f) return;
  static u8 buf[BUS_SRAM_FILE_MAX];
  size_t n = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  int layout = bus_sram_import(buf, (u32)n);
  orbt_log("loaded %s (%u bytes, %s layout)", path_shown(sf.path).c_str(), (unsigned)n,
           bus_sram_format_name(layout));
}

void sram_capture() {
  if (!bus_sram_dirty) return;
  std::lock_guard<std::mutex> hold(sf.lock);
  take_copy();
}

void sram_flush() {
  bool main = on_main_thread();
  std::string why;
  {
    std::lock_guard<std::mutex> hold(sf.lock);
    // While the main thread waits in a message box the game stands still,
    // so its save memory can be copied from here too.
    if (main || main_in_box.load()) take_copy();
    if (!sf.copy_pending) return;
    if (!sf.custom) {
      char folder[1100];
      platform_path(folder, sizeof folder, "saves");
      SDL_CreateDirectory(folder);  // an existing folder is fine; a failure shows at the write
    }
    if (safe_file_write(sf.path, sf.copy, sf.copy_len, &why)) {
      sf.copy_pending = false;
      sf.failing = false;
      // On the main thread the copy was taken just now, so the file matches
      // the save memory; a flush from elsewhere leaves the flag to the main
      // thread, which writes again from a fresh copy.
      if (main) bus_sram_dirty = 0;
      return;
    }
    orbt_log("cannot write %s", path_shown(sf.path).c_str());
    orbt_log("save memory: %s", why.c_str());
    bool told = sf.failing;
    sf.failing = true;
    if (!main || told) return;
  }
  // The box is shown without the lock, so a flush from another thread (a
  // termination signal's) is not held up while it is open.
  char text[1400];
  std::snprintf(text, sizeof text,
                "Your saved games couldn't be written to disk:\n%s\n\nThe previous save file "
                "is kept, and writing is tried again while you play.",
                why.c_str());
  platform_message(message_kind::error, text);
}
