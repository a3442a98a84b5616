#include "runtime/host/crash.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "runtime/core/diag.h"
#include "runtime/core/file_read.h"
#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/version.h"
#include "runtime/host/log_file.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/signals.h"
#include "runtime/host/sram_file.h"

namespace {

constexpr u64 kHangMs = 8000;
constexpr u32 kPollMs = 500;
// How long the fatal stop waits for its write of the save memory.
constexpr int kFatalSaveWriteMs = 3000;

// The game thread writes frame_count; the watchdog only needs a recent
// value, so a plain atomic read of the aligned counter does.
u64 frames_now() { return __atomic_load_n(&frame_count, __ATOMIC_RELAXED); }

// The watchdog thread and the semaphore it sleeps on between polls. Both
// are made and ended on the main thread only (watchdog_start,
// watchdog_stop).
SDL_Thread* dog_thread;
SDL_Semaphore* dog_wake;

int watchdog_main(void*) {
  WatchdogState w;
  watchdog_start_state(&w, SDL_GetTicks());
  // A signal instead of the timeout is watchdog_stop's request to end.
  while (!SDL_WaitSemaphoreTimeout(dog_wake, (Sint32)kPollMs)) watchdog_poll(&w, SDL_GetTicks());
  return 0;
}

// The message's first lines: the headline, then where the report was
// saved, or that it could not be written and where the log is (when there
// is one). Returns the length written.
size_t told_report(char* out, size_t size, const char* headline, bool written, const char* path) {
  int n;
  if (written)
    n = std::snprintf(out, size, "%s\n\nA report was saved to:\n%s", headline, path);
  else if (const char* log = log_file_path())
    n = std::snprintf(out, size,
                      "%s\n\nA report couldn't be written to:\n%s\n\nThe log is at:\n%s", headline,
                      path, log);
  else
    n = std::snprintf(out, size, "%s\n\nA report couldn't be written to:\n%s", headline, path);
  return n < 0 ? 0 : std::min((size_t)n, size - 1);
}

// Every end of the process: claimed by this thread (signals.h), the save
// memory flushed (unless the caller has written it already), the helper
// processes, the watchdog and the platform layer ended, then the status.
[[noreturn]] void end_run(int status, bool flush) {
  exit_claim();
  if (signals_received()) signals_note();
  if (flush) {
    sram_flush();
    // Without boxes the status is all a script or launcher sees: an end
    // that leaves the player's last games unwritten is no success.
    if (status == 0 && platform_no_dialogs && sram_write_failed()) status = 1;
  }
  // Before the watchdog is waited for: a hang box it shows holds its thread
  // until the box's process has ended.
  end_child_processes();
  watchdog_stop();
  SDL_Quit();
  process_end(status);
}

}  // namespace

bool write_report(const char* reason, const char* text, char* path_out) {
  platform_path(path_out, 1100, "orbt-crash.txt");
  // Only a regular file is written, and nothing waits on what is there:
  // the fatal stop must reach its message and its end.
  std::FILE* f = create_regular_file(path_out, nullptr);
  if (!f) return false;
  bool written = std::fprintf(f, "Orbwyn Tale port: %s\n%s %s on %s\nframe %llu\n\n%s\n", reason,
                              PLATFORM_APP_NAME, ORBT_VERSION, SDL_GetPlatform(),
                              (unsigned long long)frames_now(), text) >= 0;
  if (std::fputs("\nPlease send this file along with what you were doing in the game.\n", f) < 0)
    written = false;
  if (std::ferror(f)) written = false;
  // What is still buffered reaches the file only when it is closed.
  if (std::fclose(f) != 0) written = false;
  return written;
}

void platform_fatal(const char* text) {
  // The save first: whatever becomes of the report, the player's games are
  // on disk. The game stands still from here on, so the copy the write is
  // made from is taken now and stays current. The write runs on a thread
  // of its own and is waited for only so long: a disk that stalls must not
  // keep the report and the message from the player. A write that failed
  // is told here, as the main thread tells its own.
  sram_capture();
  if (sram_flush_within(kFatalSaveWriteMs)) sram_tell_unwritten();
  char path[1100];
  bool written = write_report("fatal error", text, path);
  char message[3000];
  size_t n = told_report(message, sizeof message,
                         "The game hit an error the port can't continue from.", written, path);
  std::snprintf(message + n, sizeof message - n, "\n\n%.400s", text);
  platform_stop_message(message);
  // The save memory was written above, or its write is left behind: the
  // end does not flush again (a stalled write would hold it for good).
  end_run(1, false);
}

void quit(int status) { end_run(status, true); }

void watchdog_start_state(WatchdogState* w, u64 now_ms) {
  w->frames = frames_now();
  w->since_ms = now_ms;
  w->armed = true;
}

bool watchdog_poll(WatchdogState* w, u64 now_ms) {
  u64 f = frames_now();
  if (f != w->frames || paused.load() || menu_loop_active.load() || app_in_background.load() ||
      main_in_box.load()) {
    watchdog_start_state(w, now_ms);
    return false;
  }
  if (!w->armed || now_ms - w->since_ms <= kHangMs) return false;
  u32 found = 0;
  u32 at = diag_callstack(&found, 1) > 0 ? found - 2 : 0;
  static char text[8192];
  diag_report(text, sizeof text, "the game stopped producing frames (hang)", at, 0);
  char path[1100];
  bool written = write_report("hang", text, path);
  char message[2600];
  told_report(message, sizeof message, "The game has stopped responding.", written, path);
  orbt_log("warning: %s", message);
  if (!platform_no_dialogs)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Orbwyn Tale", message, nullptr);
  w->armed = false;
  return true;
}

void watchdog_start() {
  if (dog_thread) return;
  dog_wake = SDL_CreateSemaphore(0);
  if (!dog_wake) return;
  dog_thread = SDL_CreateThread(watchdog_main, "orbt-watchdog", nullptr);
  if (!dog_thread) {
    SDL_DestroySemaphore(dog_wake);
    dog_wake = nullptr;
    return;
  }
  // Whichever way the process ends, the watchdog is ended before the exit
  // handlers registered earlier (the routine table's among them) run.
  static bool registered = false;
  if (!registered) registered = std::atexit(watchdog_stop) == 0;
}

void watchdog_stop() {
  if (!dog_thread) return;
  SDL_SignalSemaphore(dog_wake);
  SDL_WaitThread(dog_thread, nullptr);
  SDL_DestroySemaphore(dog_wake);
  dog_thread = nullptr;
  dog_wake = nullptr;
}
