#include "runtime/host/crash.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/core/diag.h"
#include "runtime/core/file_read.h"
#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/version.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/signals.h"
#include "runtime/host/sram_file.h"

namespace {

constexpr u64 kHangMs = 8000;
constexpr u32 kPollMs = 500;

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

}  // namespace

void write_report(const char* reason, const char* text, char* path_out) {
  platform_path(path_out, 1100, "orbt-crash.txt");
  // Only a regular file is written, and nothing waits on what is there:
  // the fatal stop must reach its message and its end.
  std::FILE* f = create_regular_file(path_out, nullptr);
  if (!f) return;
  std::fprintf(f, "Orbwyn Tale port: %s\n%s %s on %s\nframe %llu\n\n%s\n", reason,
               PLATFORM_APP_NAME, ORBT_VERSION, SDL_GetPlatform(),
               (unsigned long long)frames_now(), text);
  std::fputs("\nPlease send this file along with what you were doing in the game.\n", f);
  std::fclose(f);
}

void platform_fatal(const char* text) {
  // The save first: whatever becomes of the report, the player's games are
  // on disk.
  sram_flush();
  char path[1100];
  write_report("fatal error", text, path);
  char message[2000];
  std::snprintf(message, sizeof message,
                "The game hit an error the port can't continue from.\n\nA report was saved "
                "to:\n%s\n\n%.400s",
                path, text);
  platform_stop_message(message);
  quit(1);
}

void quit(int status) {
  exit_claim();
  if (signals_received()) signals_note();
  sram_flush();
  // Before the watchdog is waited for: a hang box it shows holds its thread
  // until the box's process has ended.
  end_child_processes();
  watchdog_stop();
  SDL_Quit();
  process_end(status);
}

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
  write_report("hang", text, path);
  char message[1300];
  std::snprintf(message, sizeof message,
                "The game has stopped responding.\n\nA report was saved to:\n%s", path);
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
