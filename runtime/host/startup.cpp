#include "runtime/host/startup.h"

#include <SDL3/SDL.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/audio/sfx.h"
#include "runtime/core/bus.h"
#include "runtime/core/call.h"
#include "runtime/core/diag.h"
#include "runtime/core/file_read.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "runtime/core/log.h"
#include "runtime/core/m68k.h"
#include "runtime/core/path_text.h"
#include "runtime/core/routine_table.h"
#include "runtime/core/version.h"
#include "runtime/enhance/panels.h"
#include "runtime/enhance/rumble.h"
#include "runtime/host/audio_out.h"
#include "runtime/host/core_wiring.h"
#include "runtime/host/crash.h"
#include "runtime/host/home.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/input_map.h"
#include "runtime/host/intake.h"
#include "runtime/host/log_file.h"
#include "runtime/host/menu.h"
#include "runtime/host/message.h"
#include "runtime/host/options.h"
#include "runtime/host/platform.h"
#include "runtime/ui/hdtext.h"
#include "runtime/host/rom_ensure.h"
#include "runtime/host/rom_format.h"
#include "runtime/host/settings.h"
#include "runtime/host/signals.h"
#include "runtime/host/sram_file.h"
#include "runtime/host/test_aids.h"
#include "runtime/host/touch.h"
#include "runtime/host/window_icon.h"

SDL_Renderer* platform_renderer;
SDL_Gamepad* gamepad;
std::atomic<int> app_in_background{0};
std::atomic<int> paused{0};
std::atomic<int> menu_loop_active{0};
std::atomic<u64> frame_deadline{0};
std::atomic<u32> rumble_sent{0};
std::atomic<u64> platform_main_thread{0};
std::atomic<int> main_in_box{0};
u64 rumble_sent_at;

namespace {

// Installed system sans fonts tried after the bundled one, in order.
#if defined(__APPLE__)
const char* const kSystemFonts[] = {"/System/Library/Fonts/Supplemental/Arial.ttf"};
#else
const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};
#endif

// Through quit, like every end of the process (signals.h).
[[noreturn]] void error_stop() {
  // A copy: logging it goes through the platform, which may set its error.
  char text[1024];
  std::snprintf(text, sizeof text, "%s", SDL_GetError());
  platform_stop_message(text);
  quit(1);
}

std::string home_file(const char* name) { return std::string(platform_home) + name; }

void load_settings() {
  std::string why;
  if (settings_load(home_file("orbt.ini"), &why)) return;
  char text[1500];
  std::snprintf(text, sizeof text,
                "The settings file couldn't be written (%s).\n\nThe game starts with the "
                "default settings.",
                why.c_str());
  platform_message(message_kind::error, text);
}

void load_font() {
  const char* chosen = setting_get("enhance.text_font");
  if (chosen[0]) {
    if (try_font(chosen)) return;
    orbt_log("modern text: font %s not loaded; trying the defaults", path_shown(chosen).c_str());
  }
  const char* candidates[16];
  char bundled[1100];
  int n = font_fallbacks(platform_exe_dir, candidates, 16, bundled, sizeof bundled);
  for (int i = 0; i < n; i++)
    if (try_font(candidates[i])) return;
  orbt_log("modern text: no font found; text stays original");
}

void attach_test_pad() {
  SDL_VirtualJoystickDesc desc;
  SDL_INIT_INTERFACE(&desc);
  desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
  desc.naxes = 6;
  desc.nbuttons = 26;
  desc.name = "ORBT test pad";
  desc.Rumble = test_pad_rumble;
  if (!SDL_AttachVirtualJoystick(&desc)) orbt_log("rumble: no test pad: %s", SDL_GetError());
}

bool open_window() {
  int width = 0, height = 0;
  start_window_size(setting_int("video.scale"), wide_margin(), &width, &height);
  SDL_Window* window = nullptr;
  if (!SDL_CreateWindowAndRenderer("Orbwyn Tale", width, height, SDL_WINDOW_RESIZABLE, &window,
                                   &platform_renderer))
    return false;
  platform_window = window;
  touch_init(0);
  SDL_SetRenderVSync(platform_renderer, 0);
  static u32 icon[WINDOW_ICON_SIZE * WINDOW_ICON_SIZE];
  window_icon_pixels(icon);
  SDL_Surface* s = SDL_CreateSurfaceFrom(WINDOW_ICON_SIZE, WINDOW_ICON_SIZE,
                                         SDL_PIXELFORMAT_ARGB8888, icon, WINDOW_ICON_SIZE * 4);
  if (s) {
    SDL_SetWindowIcon(window, s);
    SDL_DestroySurface(s);
  }
  if (setting_int("video.fullscreen") != 0) SDL_SetWindowFullscreen(window, true);
  return true;
}

void find_cartridge() {
  const PlatformOptions& o = platform_opts;
  std::string installed = home_file("rom/orbt.bin");
  const char* path = o.rom ? o.rom : installed.c_str();
  if (read_rom_named(path, path_shown(path).c_str(), rom_problem)) {
    rom_ready = 1;
    return;
  }
  if (o.rom) return;
  // A missing image is nothing to report. One that exists but cannot be
  // opened is no installed cartridge either; why is kept for the case that
  // the search finds none.
  bool missing = false;
  if (!regular_file_opens(path, &missing)) {
    if (!missing) std::snprintf(rom_search_problem, sizeof rom_search_problem, "%s", rom_problem);
    rom_problem[0] = 0;
  }
  std::string rom_folder = home_file("rom/");
  if (rom_search_folder(platform_home) || rom_search_folder(rom_folder.c_str())) return;
  if (platform_exe_dir[0] && std::strcmp(platform_exe_dir, platform_home) != 0)
    rom_search_folder(platform_exe_dir);
}

}  // namespace

void start_window_size(int scale, int margin, int* width, int* height) {
  if (scale < 2) scale = 1;
  // A scale whose window would not fit the platform's integer sizes is
  // taken as the largest that does.
  int widest = 320 + 2 * margin;
  if (scale > INT_MAX / widest) scale = INT_MAX / widest;
  *width = widest * scale;
  *height = 224 * scale;
}

int font_fallbacks(const char* exe_dir, const char** out, int max, char* bundled, size_t size) {
  int n = 0;
  if (exe_dir[0] && n < max) {
    std::snprintf(bundled, size, "%sfonts/NotoSans-Regular.ttf", exe_dir);
    out[n++] = bundled;
  }
  for (const char* f : kSystemFonts)
    if (n < max) out[n++] = f;
  return n;
}

bool app_events(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_EVENT_TERMINATING:
    case SDL_EVENT_LOW_MEMORY:
      sram_flush();
      break;
    case SDL_EVENT_WILL_ENTER_BACKGROUND:
      app_in_background = 1;
      sram_flush();
      rumble_stop();
      if (gamepad && rumble_sent.load() != 0) SDL_RumbleGamepad(gamepad, 0, 0, 0);
      rumble_sent = 0;
      break;
    case SDL_EVENT_DID_ENTER_FOREGROUND:
      app_in_background = 0;
      frame_deadline = SDL_GetTicksNS();
      break;
    default:
      break;
  }
  return true;
}

void game_reset() { m68k_call(rd32(4)); }

int platform_main(int argc, char** argv) {
  PlatformOptions& o = platform_opts;
  options_parse(argc, argv, &o);
  int answered = options_answer(o, stdout, stderr);
  if (answered >= 0) return answered;
  signals_install();
  platform_main_thread = SDL_GetCurrentThreadID();
  platform_no_dialogs = o.no_dialogs;
  rom_set_test_pick(o.test_pick);
  rom_set_quit_flush(sram_flush);
  message_set_before_box(sram_capture);
  sram_set_main_thread();

  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint("SDL_ANDROID_TRAP_BACK_BUTTON", "1");
  SDL_SetAppMetadata(PLATFORM_APP_NAME, ORBT_VERSION, PLATFORM_APP_ID);
  if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) error_stop();
  // Without a sound device the system runs silently: the audio subsystem is
  // brought up on its own so its failure is not a failure of the whole.
  char audio_error[300] = "";
  if (!SDL_InitSubSystem(SDL_INIT_AUDIO))
    std::snprintf(audio_error, sizeof audio_error, "%s", SDL_GetError());
  SDL_AddEventWatch(app_events, nullptr);

  home_find();
  log_open(home_file("orbt.log").c_str());
  orbt_log("home: %s", path_shown(platform_home).c_str());
  orbt_log("%s %s on %s", PLATFORM_APP_NAME, ORBT_VERSION, SDL_GetPlatform());
  m68k_set_fatal_handler(platform_fatal);
  host_wire_core();
  sram_set_path(o.save ? o.save : home_file("saves/orbt.srm"), o.save != nullptr);

  load_settings();
  int synthesized = sfx_synth_load();
  std::string sfx_folder = home_file("sfx");
  int yours = sfx_load(sfx_folder.c_str());
  orbt_log("sound effects: %d synthesized; %d of yours (%s/sfx.ini)", synthesized, yours,
           path_shown(sfx_folder).c_str());
  load_font();
  apply_enhancements();
  input_build_maps();
  rumble_set_level(rumble_setting());
  orbt_log("rumble: %s", rumble_level_name(rumble_get_level()));
  if (o.rumble_frame != 0) attach_test_pad();

  if (!open_window()) error_stop();

  find_cartridge();
  if (options_skip_start_screen(o)) {
    if (!rom_ensure()) no_cartridge_quit();
  } else {
    launcher_run();
  }

  audio_out_reset(nullptr);
  if (audio_error[0])
    orbt_log("no audio: %s", audio_error);
  else
    audio_out_open();
  frame_set_audio_sink(platform_audio);

  bus_init(rom_buf, rom_verified ? rom_image_size : 0);
  const char* why = nullptr;
  if (!m68k_use_game_table(orbt_game_routines, &why)) platform_fatal(why ? why : "routine table");
  sram_load();
  orbt_log("side panels: %d portraits from the ROM", panels_init());

  frame_deadline = SDL_GetTicksNS();
  watchdog_start();
  m68k_reset();
  diag_stack_top = m68k.A[7];
  game_set_platform_frame(platform_frame);
  game_run(game_reset);
  quit(1);
}
