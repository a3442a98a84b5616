#include "runtime/host/message.h"

#include <SDL3/SDL.h>

#include "runtime/core/log.h"

bool platform_no_dialogs = false;
SDL_Window* platform_window = nullptr;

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
  if (!platform_no_dialogs) SDL_ShowSimpleMessageBox(flags, "Orbwyn Tale", text, platform_window);
}
