#include "runtime/host/sram_file.h"

#include <SDL3/SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "runtime/core/bus.h"
#include "runtime/core/file_read.h"
#include "runtime/core/log.h"
#include "runtime/core/path_text.h"
#include "runtime/host/log_file.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/safe_file.h"
#include "runtime/host/within.h"

namespace {

struct SramFile {
  std::string path;
  bool custom = false;
  SDL_ThreadID main_thread = 0;
  // Guards the copy and the state below; held only for moments, never
  // while a file is read or written or a box is open.
  std::mutex lock;
  // The copy a write is made from: the save memory as of the game's last
  // write to it, and whether it holds a change not yet on disk.
  u8 copy[BUS_SRAM_SIZE];
  bool copy_pending = false;
  // Counts the changes of the copy, so that a write that ends knows
  // whether the copy changed while it ran (and is still owed to the file).
  u64 copy_changes = 0;
  bool failing = false;  // the last write failed
  // The user has been told of the failures since the last write that
  // worked (only the main thread tells); why the last one failed.
  bool told = false;
  std::string failed_why;
  // Why the file, which exists, could not be read at start; empty when it
  // was read or is missing. Such a file is never written over.
  std::string held;
  bool held_logged = false;
  // One write at a time: held by the thread that writes the file, across
  // the write. The termination signal's flush never waits for it without
  // limit (sram_flush_within).
  std::mutex write_lock;
  u8 file[BUS_SRAM_FILE_MAX];  // the copy in the file's layout (under write_lock)
};
SramFile sf;

bool on_main_thread() { return sf.main_thread == 0 || SDL_GetCurrentThreadID() == sf.main_thread; }

// Caller holds the lock, on the main thread (the game's own): only that
// thread reads the save memory, which the game writes. Another thread's
// flush writes the copy.
void take_copy() {
  if (!bus_sram_dirty) return;
  std::memcpy(sf.copy, bus_sram, sizeof sf.copy);
  sf.copy_pending = true;
  sf.copy_changes++;
}

// Every write of the game that changes a save byte, on the main thread:
// the copy follows it at once, so a flush from another thread while the
// game runs (or hangs) writes everything the game wrote before it.
void on_sram_written(u32 index) {
  std::lock_guard<std::mutex> hold(sf.lock);
  sf.copy[index] = bus_sram[index];
  sf.copy_pending = true;
  sf.copy_changes++;
}

// A failure of the save file the player has to know of: a box, and with
// dialogs off standard error too, where whoever started the program
// without boxes looks for it (the log has it either way).
void tell_error(const char* text) {
  if (platform_no_dialogs) std::fprintf(stderr, "error: %s\n", text);
  platform_message(message_kind::error, text);
}

// The file exists but cannot be read, or is too long to be a save (no_save):
// the save memory stays in memory only, and the player is told.
void hold_file(const std::string& why, bool no_save) {
  {
    std::lock_guard<std::mutex> hold(sf.lock);
    sf.held = why;
    sf.held_logged = false;
  }
  std::string shown = path_shown(sf.path);
  orbt_log("save memory: %s can't be read (%s); it is left as it is, and the save memory is kept "
           "in memory only",
           shown.c_str(), why.c_str());
  const char* after =
      no_save ? "The file is no save, and it is left alone: nothing is written to it while the "
                "game runs, so games saved now are kept in memory only and are lost when the "
                "game ends."
              : "The file is left as it is, and nothing is written to it while the game runs: "
                "games saved now are kept in memory only and are lost when the game ends. Make "
                "the file readable, then start the game again.";
  char text[1600];
  std::snprintf(text, sizeof text, "Your saved games couldn't be read:\n%s: %s\n\n%s",
                shown.c_str(), why.c_str(), after);
  tell_error(text);
}

// A write of the file failed: the old file is kept. On the main thread
// while the game runs, writing is tried again; at the end of the run it is
// not (retried false).
void tell_unwritten(const std::string& why, bool retried) {
  char text[1400];
  std::snprintf(text, sizeof text,
                "Your saved games couldn't be written to disk:\n%s\n\nThe previous save file "
                "is kept%s",
                why.c_str(), retried ? ", and writing is tried again while you play." : ".");
  tell_error(text);
}

}  // namespace

void sram_set_path(const std::string& path, bool custom) {
  std::lock_guard<std::mutex> hold(sf.lock);
  sf.path = path;
  sf.custom = custom;
  // A new file: nothing is owed to it yet.
  std::memcpy(sf.copy, bus_sram, sizeof sf.copy);
  sf.copy_pending = false;
  sf.failing = false;
  sf.told = false;
  sf.held.clear();
  sf.held_logged = false;
}

const std::string& sram_path() { return sf.path; }

void sram_set_main_thread() {
  sf.main_thread = SDL_GetCurrentThreadID();
  bus_sram_watch = on_sram_written;
}

void sram_load() {
  std::string why;
  bool missing = false;
  bool read = false;
  // One byte more than the largest layout: a longer file is no save (a
  // cartridge image named by mistake, say) and is never written over.
  static u8 buf[BUS_SRAM_FILE_MAX + 1];
  size_t n = 0;
  if (std::FILE* f = open_regular_file(sf.path.c_str(), &why, &missing)) {
    n = std::fread(buf, 1, sizeof buf, f);
    read = std::ferror(f) == 0;
    if (!read) why = std::strerror(errno);
    std::fclose(f);
  }
  bool too_long = read && n > BUS_SRAM_FILE_MAX;
  if (too_long) {
    read = false;
    char text[96];
    std::snprintf(text, sizeof text, "longer than %u bytes, too long to be a save",
                  (unsigned)BUS_SRAM_FILE_MAX);
    why = text;
  }
  if (read) {
    int layout = bus_sram_import(buf, (u32)n);
    orbt_log("loaded %s (%u bytes, %s layout)", path_shown(sf.path).c_str(), (unsigned)n,
             bus_sram_format_name(layout));
  }
  {
    std::lock_guard<std::mutex> hold(sf.lock);
    std::memcpy(sf.copy, bus_sram, sizeof sf.copy);
    sf.held.clear();
  }
  if (!read && !missing) hold_file(why, too_long);
}

void sram_capture() {
  if (!bus_sram_dirty) return;
  std::lock_guard<std::mutex> hold(sf.lock);
  take_copy();
}

void sram_flush() {
  bool main = on_main_thread();
  std::unique_lock<std::mutex> writing(sf.write_lock);
  u32 length = 0;
  u64 changes = 0;
  bool custom = false;
  bool log_held = false;
  std::string path;
  {
    std::lock_guard<std::mutex> hold(sf.lock);
    // Only the main thread copies the save memory: a box that holds it
    // took the copy before it opened (platform_message), and the game may
    // write again the moment the box closes.
    if (main) take_copy();
    if (!sf.copy_pending) return;
    path = sf.path;
    if (!sf.held.empty()) {
      log_held = !sf.held_logged;
      sf.held_logged = true;
    } else {
      length = bus_sram_export_from(sf.copy, sram_layout, sf.file);
      changes = sf.copy_changes;
      custom = sf.custom;
    }
  }
  if (log_held)
    orbt_log("save memory: not written to %s, which couldn't be read at start",
             path_shown(path).c_str());
  if (!length) return;
  // The file is written without the save lock: the game's writes to the
  // save memory (which update the copy under it) and a flush from another
  // thread are not held up by a disk that stalls.
  if (!custom) {
    char folder[1100];
    platform_path(folder, sizeof folder, "saves");
    SDL_CreateDirectory(folder);  // an existing folder is fine; a failure shows at the write
  }
  std::string why;
  bool written = safe_file_write(path, sf.file, length, &why);
  bool told = false;
  {
    std::lock_guard<std::mutex> hold(sf.lock);
    if (written) {
      // A change the game made while the file was written is still owed.
      if (sf.copy_changes == changes) sf.copy_pending = false;
      sf.failing = false;
      sf.told = false;
      // On the main thread the copy was taken just now and the game stood
      // still since, so the file matches the save memory; a flush from
      // elsewhere leaves the flag to the main thread, which writes again
      // from a fresh copy.
      if (main) bus_sram_dirty = 0;
      return;
    }
    sf.failing = true;
    sf.failed_why = why;
    told = sf.told;
    if (main) sf.told = true;
  }
  orbt_log("cannot write %s", path_shown(path).c_str());
  orbt_log("save memory: %s", why.c_str());
  if (!main || told) return;
  // The box is shown without either lock, so a flush from another thread
  // (a termination signal's) is not held up while it is open.
  writing.unlock();
  tell_unwritten(why, true);
}

bool sram_write_failed() {
  std::lock_guard<std::mutex> hold(sf.lock);
  return sf.failing;
}

void sram_tell_unwritten() {
  std::string why;
  {
    std::lock_guard<std::mutex> hold(sf.lock);
    if (!sf.failing || sf.told) return;
    sf.told = true;
    why = sf.failed_why;
  }
  tell_unwritten(why, false);
}

bool sram_flush_within(int ms) {
  // The flush runs on a thread of its own, so that this one can stop
  // waiting: a write that stalls (a network folder that no longer
  // answers) or another write that holds the file keeps only that thread.
  if (run_within(ms, sram_flush)) return true;
  // The log may stall with the disk: this line is not waited for either.
  log_within("save memory: the write to %s did not end within %d ms; not waiting for it",
             path_shown(sf.path).c_str(), ms);
  return false;
}
