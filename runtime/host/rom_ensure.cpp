#include "runtime/host/rom_ensure.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/host/crash.h"
#include "runtime/host/intake.h"
#include "runtime/host/message.h"
#include "runtime/host/options.h"
#include "runtime/host/platform.h"
#include "runtime/host/rom_format.h"
#include "runtime/host/signals.h"

std::atomic<int> pick_done{0};
char pick_path[1024];
char pick_error[300];

namespace {

const char* test_pick = nullptr;
void (*quit_flush)() = nullptr;
// The last error the current rom_ensure showed.
char last_error[rom_message_size];

void show_error(const char* text) {
  std::snprintf(last_error, sizeof last_error, "%s", text);
  platform_message(message_kind::error, text);
}

const SDL_DialogFileFilter pick_filters[] = {
    {"Kestrel / Halcyon ROM", "zip;smd;bin;ks;hcn;68k"},
    {"All files", "*"},
};

}  // namespace

void rom_set_test_pick(const char* path) { test_pick = path; }

void rom_set_quit_flush(void (*flush)()) { quit_flush = flush; }

const char* rom_ensure_error() { return last_error; }

void on_pick(void* userdata, const char* const* filelist, int filter) {
  if (!filelist) {
    std::snprintf(pick_error, sizeof pick_error, "%s", SDL_GetError());
  } else if (filelist[0]) {
    std::snprintf(pick_path, sizeof pick_path, "%s", filelist[0]);
  }
  pick_done.store(1, std::memory_order_release);
}

void rom_pick_wait() {
  while (!pick_done.load(std::memory_order_acquire)) {
    SDL_Event event;
    bool any = false;
    bool quit = signals_received() != 0;
    while (!quit && SDL_PollEvent(&event)) {
      any = true;
      quit = event.type == SDL_EVENT_QUIT;
    }
    if (quit) {
      exit_claim();
      if (signals_received()) signals_note();
      if (quit_flush) quit_flush();
      end_child_processes();  // the picker's own process, where it has one
      SDL_Quit();
      process_end(0);
    }
    if (!any) SDL_Delay(10);
  }
}

int rom_ensure() {
  if (rom_ready) return 1;
  last_error[0] = 0;
  if (rom_problem[0]) show_error(rom_problem);

  char text[rom_message_size];
  std::snprintf(text, sizeof text,
                "Welcome! This port plays your own copy of Orbwyn Tale (USA), the Kestrel / "
                "Halcyon cartridge, and ships none of the game.\n\nChoose your ROM file next "
                "(.bin, .ks, .hcn or .smd, or the .zip it came in). It's checked, then kept here "
                "with your saves:\n%srom/orbt.bin\n\nYou can also put the file in that folder "
                "before starting the game.",
                platform_home);
  platform_message(message_kind::note, text);

  for (int attempt = 0;; attempt++) {
    pick_done.store(0, std::memory_order_relaxed);
    pick_path[0] = 0;
    pick_error[0] = 0;
    if (test_pick || platform_no_dialogs) {
      if (attempt == 0 && test_pick) std::snprintf(pick_path, sizeof pick_path, "%s", test_pick);
      pick_done.store(1, std::memory_order_release);
    } else {
      SDL_ShowOpenFileDialog(on_pick, nullptr, platform_window, pick_filters, 2, nullptr, false);
    }
    rom_pick_wait();

    if (pick_error[0]) {
      std::snprintf(text, sizeof text,
                    "A file picker couldn't open (%s).\n\nPut your ROM file in this folder and "
                    "start the game again:\n%s",
                    pick_error, platform_home);
      show_error(text);
      return 0;
    }
    if (!pick_path[0]) return 0;

    if (read_rom_named(pick_path, "That file", text)) {
      install_rom(rom_verified ? rom_image_size : 0);
      rom_ready = 1;
      rom_problem[0] = 0;
      return 1;
    }
    show_error(text);
  }
}

[[noreturn]] void no_cartridge_quit() {
  if (!platform_no_dialogs) quit(0);
  const char* why = rom_ensure_error();
  std::string text;
  if (!why[0]) {
    text = std::string("No usable ROM file was found, and with --no-dialogs there is no file "
                       "picker to choose one.\n\nPut your ROM file at\n") +
           platform_home + "rom/orbt.bin\nor name it with --rom.";
    // What the search passed over, and why.
    if (rom_search_problem[0]) text = text + "\n\n" + rom_search_problem;
    platform_message(message_kind::error, text.c_str());
    why = text.c_str();
  }
  std::fprintf(stderr, "%s\n", why);
  quit(OPTIONS_NO_CARTRIDGE_STATUS);
}
