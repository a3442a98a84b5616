#include "runtime/host/message.h"

#include <SDL3/SDL.h>

#include <cstdio>

#include "runtime/core/log.h"
#include "runtime/host/log_file.h"
#include "runtime/host/platform.h"

bool platform_no_dialogs = false;
SDL_Window* platform_window = nullptr;

namespace {

void (*before_box)() = nullptr;

}  // namespace

void message_set_before_box(void (*fn)()) { before_box = fn; }

void platform_message(message_kind kind, const char* text) {
  const char* word = "note";
  SDL_MessageBoxFlags flags = SDL_MESSAGEBOX_INFORMATION;
  if (kind == message_kind::warning) {
    word = "warning";
    flags = SDL_MESSAGEBOX_WARNING;
  } else if (kind == message_kind::error) {
    word = "error";
    flags = SDL_MESSAGEBOX_ERROR;
  }
  orbt_log("%s: %s", word, text);
  if (platform_no_dialogs) return;
  u64 main = platform_main_thread.load();
  bool on_main = main != 0 && SDL_GetCurrentThreadID() == main;
  if (on_main) {
    // The game stands still in the box, which the user may leave open.
    if (before_box) before_box();
    main_in_box.store(1);
  }
  SDL_ShowSimpleMessageBox(flags, "Orbwyn Tale", text, platform_window);
  if (on_main) main_in_box.store(0);
}

void platform_stop_message(const char* text) {
  platform_message(message_kind::error, text);
  if (platform_no_dialogs && log_started()) std::fprintf(stderr, "%s\n", text);
}
