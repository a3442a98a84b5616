// The settings applied to the running system. "classic" mode switches every
// addition off; the display, volume, rewind and rumble settings stay in
// force.
#include <SDL3/SDL.h>
#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/audio/corvane.h"
#include "runtime/audio/music.h"
#include "runtime/audio/sfx.h"
#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/path_text.h"
#include "runtime/core/rewind.h"
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/depth.h"
#include "runtime/enhance/fpview.h"
#include "runtime/enhance/rumble.h"
#include "runtime/enhance/walkto.h"
#include "runtime/enhance/weather.h"
#include "runtime/host/audio_out.h"
#include "runtime/ui/hdtext_game.h"
#include "runtime/host/input_map.h"
#include "runtime/host/menu.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/present.h"
#include "runtime/host/settings.h"

int side_panels_on;

namespace {

// A copy of the instrument bank's environment value applied last (null:
// none yet), of any length: the path is named from the whole value.
char* bank_applied;

bool is(const char* key, const char* value) { return strcasecmp(setting_get(key), value) == 0; }

// The window's width follows the margin, so the picture keeps its height;
// a fullscreen or maximised window is left alone.
void apply_margin(int margin) {
  if (margin == frame_wide_margin) return;
  frame_wide_margin = margin;
  SDL_Window* w = platform_window;
  if (!w || (SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  float f = std::strcmp(setting_get("video.aspect"), "4:3") == 0 ? 0.93333334f : 1.0f;
  int wanted = (int)std::rint(f * (float)(320 + 2 * margin) * (float)height / 224.0f);
  SDL_SetWindowSize(w, wanted, height);
}

void apply_bank() {
  const char* env = std::getenv("ORBT_MUSIC_BANK");
  const char* value = env ? env : "";
  if (std::strcmp(value, bank_applied ? bank_applied : "") == 0) return;
  bool as_is = !value[0] || value[0] == '/' || value[0] == '\\' || (value[0] && value[1] == ':');
  std::string path = std::string(as_is ? "" : platform_home) + value;
  if (corvane_set_bank(path.c_str()))
    orbt_log("instruments: %s, from %s", corvane_bank_name(), path_shown(path).c_str());
  else if (value[0])
    orbt_log("instruments: %s is not a game the port knows; Corvane's own",
             path_shown(path).c_str());
  std::free(bank_applied);
  bank_applied = strdup(value);
}

}  // namespace

void apply_enhancements() {
  bool classic = classic_mode();
  int margin = wide_margin();
  apply_margin(margin);
  side_panels_on = margin != 0 && setting_int("video.widescreen") == 2;
  frame_wide_field = !side_panels_on;

  depth_set_level(classic ? 0 : setting_int("enhance.battle_depth"));
  depth_set_fog(classic ? 0 : setting_int("enhance.battle_fog"));
  depth_set_fx(classic ? 0 : setting_int("enhance.battle_fx"));
  weather_set_sound(!is("enhance.battle_weather_sound", "off"));
  weather_set_level(classic ? 0 : setting_int("enhance.battle_weather"));
  rewind_set_enabled(!is("enhance.rewind", "off"));
  int sfx = 1;
  if (classic || is("enhance.sfx", "original"))
    sfx = 0;
  else if (is("enhance.sfx", "custom"))
    sfx = 2;
  sfx_set_mode(sfx);
  hdtext_set_enabled(!classic && !is("enhance.text", "original"));
  battleui_set_enabled(!classic && !is("enhance.battle_ui", "original"));
  corvane_set_enabled(!classic && is("enhance.music", "corvane"));
  const char* first_person = std::getenv("ORBT_FIRST_PERSON");
  fpview_set_enabled(!classic && first_person && first_person[0] == '1');
  walkto_set_enabled(!classic && !is("enhance.click_walk", "off"));
  char music[1100] = "";
  if (!classic && !is("enhance.custom_music", "off")) platform_path(music, sizeof music, "music");
  music_set_folder(music);
  apply_bank();
}

void apply_video() {
  present_apply_filter();
  if (platform_window)
    SDL_SetWindowFullscreen(platform_window, setting_int("video.fullscreen") != 0);
}

void apply_audio() { audio_out_apply_volume(); }

void apply_rumble() {
  rumble_set_level(rumble_setting());
  rumble_test();
}
