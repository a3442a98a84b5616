#include "runtime/host/settings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "runtime/core/file_read.h"
#include "runtime/core/log.h"
#include "runtime/core/path_text.h"
#include "runtime/host/safe_file.h"

namespace {

struct Default {
  const char* key;
  const char* value;
  const char* comment;
};

const Default kDefaults[SETTINGS_COUNT] = {
    {"video.scale", "3", "window size at start, in multiples of the game's resolution"},
    {"video.fullscreen", "0", "1 = start fullscreen (F11 toggles)"},
    {"video.integer_scaling", "1", "1 = whole-number scaling only (sharpest); 0 = fill the screen"},
    {"video.widescreen", "1",
     "16:9 widescreen (other screens keep their shape): 0 off, 1 more map in exploration, 2 side "
     "panels with the party in exploration; battles are wide either way"},
    {"video.aspect", "square",
     "square = square pixels; 4:3 = the console's TV shape (pixels a bit narrower)"},
    {"video.filter", "nearest", "nearest = sharp pixels; linear = smoothed"},
    {"audio.volume", "100", "0-200 percent"},
    {"enhance.mode", "enhanced",
     "enhanced = the port's additions below are on; classic = the original game, unchanged (Esc "
     "menu > Settings)"},
    {"enhance.battle_depth", "1",
     "battles drawn as layers at different depths under a gently moving camera: 0 off, 1 subtle, "
     "2 strong (F9 cycles)"},
    {"enhance.battle_fog", "1",
     "drifting mist between the enemies and the party in battles: 0 off, 1 light, 2 heavy (F8 "
     "cycles)"},
    {"enhance.rewind", "on",
     "rewind: Backspace or the left shoulder fades to white and back to about ten seconds before "
     "(a state kept every ten seconds, the last two minutes): on / off"},
    {"enhance.battle_weather", "1",
     "battle weather by place: rain and storms on Varkesh's grass, beaches and sea, snow on "
     "Ilvanor, mist clouds on Sothen, debris in space: 0 off, 1 light, 2 heavy"},
    {"enhance.battle_weather_sound", "on",
     "the rain and thunder heard with the battle weather: on / off"},
    {"enhance.text", "modern",
     "text: modern = redrawn with the font below at full resolution; original = the game's pixel "
     "font"},
    {"enhance.text_font", "",
     "TrueType/OpenType font file for modern text; empty = the bundled Noto Sans, else an "
     "installed system sans font (such as DejaVu Sans)"},
    {"enhance.sfx", "modern",
     "sound effects: modern = the port's own, synthesized; custom = your samples, mapped in "
     "sfx/sfx.ini (the rest modern); original = the game's own"},
    {"enhance.music", "original",
     "music: corvane = the port's modern sound chip plays the game's music (new instruments, "
     "drums and reverb); original = the YM2612 and PSG"},
    {"enhance.click_walk", "on",
     "mouse: on = a click on the field walks the party there (a person or a chest: up to it, then "
     "C to talk or open); right click stops; with text up a click is C, a right click B; touch: a "
     "tap is a click; off = clicks and taps only work the system menu"},
    {"enhance.custom_music", "on",
     "your music: on = audio files in the music folder play in place of the game's songs "
     "(music/8F.wav, or named in music/music.ini; see runtime/music); off = the game's"},
    {"enhance.battle_ui", "modern",
     "battle menus: modern = full names, descriptions and a party bar with portraits; original = "
     "the game's windows"},
    {"enhance.battle_fx", "1",
     "attack and technique effects light the scene; sparks, flashes, embers, lens flares: 0 off, 1 "
     "subtle, 2 full"},
    {"keys.up", "Up", "keyboard keys use SDL key names (e.g. Up, Z, Return, Left Shift, Keypad 8)"},
    {"keys.down", "Down", ""},
    {"keys.left", "Left", ""},
    {"keys.right", "Right", ""},
    {"keys.a", "Z", ""},
    {"keys.b", "X", ""},
    {"keys.c", "C", ""},
    {"keys.start", "Return", ""},
    {"keys.fast_forward", "Tab", "hold to run unthrottled"},
    {"keys.rewind", "Backspace", "go back about ten seconds (enhance.rewind)"},
    {"pad.a", "x",
     "gamepad buttons use SDL names: a (south), b (east), x (west), y (north), start, back, "
     "leftshoulder, rightshoulder"},
    {"pad.b", "a", ""},
    {"pad.c", "b", ""},
    {"pad.start", "start", ""},
    {"pad.fast_forward", "rightshoulder", ""},
    {"pad.rewind", "leftshoulder", ""},
    {"pad.rumble", "normal",
     "rumble: off, light, normal, strong -- blows landing, critical hits, enemies destroyed, the "
     "field's doors and explosions; on the gamepad, or a phone's vibration motor"},
};

Setting* find_exact(const char* key) {
  for (Setting& s : settings)
    if (std::strcmp(s.key, key) == 0) return &s;
  return nullptr;
}

void store(Setting& s, const char* value) {
  std::snprintf(s.value, sizeof s.value, "%s", value);
}

bool is_trailing_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Trims in place: trailing spaces, tabs, CR and LF; leading spaces and tabs.
char* trim(char* s) {
  size_t n = std::strlen(s);
  while (n > 0 && is_trailing_space(s[n - 1])) s[--n] = 0;
  while (*s == ' ' || *s == '\t') s++;
  return s;
}

void read_line(char* line, char* section, size_t section_size) {
  char* s = trim(line);
  if (*s == 0 || *s == ';' || *s == '#') return;
  if (*s == '[') {
    char* close = std::strchr(s, ']');
    if (!close) return;
    *close = 0;
    std::snprintf(section, section_size, "%s", s + 1);
    return;
  }
  char* eq = std::strchr(s, '=');
  if (!eq) return;
  *eq = 0;
  char* name = trim(s);
  char* value = trim(eq + 1);
  char key[96];
  std::snprintf(key, sizeof key, "%s.%s", section, name);
  for (Setting& st : settings)
    if (strcasecmp(st.key, key) == 0) store(st, value);
}

// A settings file that exists but could not be read at start: its path and
// why. It is not written for the rest of the run, so the user's own file
// is never replaced by the defaults it could not be read over.
struct Held {
  std::string path;
  std::string why;
};
Held held;

struct InitDefaults {
  InitDefaults() { settings_reset_defaults(); }
};

}  // namespace

Setting settings[SETTINGS_COUNT];
static InitDefaults init_defaults;

void settings_reset_defaults() {
  held = Held{};
  for (int i = 0; i < SETTINGS_COUNT; i++) {
    settings[i].key = kDefaults[i].key;
    settings[i].comment = kDefaults[i].comment;
    store(settings[i], kDefaults[i].value);
  }
}

const char* setting_get(const char* key) {
  Setting* s = find_exact(key);
  return s ? s->value : "";
}

int setting_int(const char* key) {
  // Read wide, then held to the int range: a number beyond it is the
  // nearest end, never wrapped (4294967296 is not 0).
  long long v = std::strtoll(setting_get(key), nullptr, 10);
  return (int)std::clamp(v, (long long)INT_MIN, (long long)INT_MAX);
}

bool setting_set(const char* key, const char* value) {
  Setting* s = find_exact(key);
  if (!s) return false;
  store(*s, value);
  return true;
}

std::string settings_text() {
  std::string out = "; Orbwyn Tale port settings. Delete this file to restore the defaults.\n";
  std::string prev;
  for (int i = 0; i < SETTINGS_COUNT; i++) {
    const Setting& s = settings[i];
    const char* dot = std::strchr(s.key, '.');
    std::string section(s.key, (size_t)(dot - s.key));
    if (i == 0 || section != prev) out += "\n[" + section + "]\n";
    prev = section;
    if (s.comment[0]) out += std::string("; ") + s.comment + "\n";
    out += std::string(dot + 1) + " = " + s.value + "\n";
  }
  return out;
}

bool write_settings(const std::string& path, std::string* why) {
  if (!held.path.empty() && path == held.path) {
    if (why) *why = held.why;
    return false;
  }
  std::string text = settings_text();
  return safe_file_write(path, text.data(), text.size(), why);
}

bool settings_load(const std::string& path, std::string* why) {
  held = Held{};
  std::string reason;
  bool missing = false;
  std::FILE* f = open_regular_file(path.c_str(), &reason, &missing);
  if (!f && missing) return write_settings(path, why);
  if (f) {
    char line[600];
    char section[32] = "";
    while (std::fgets(line, sizeof line, f)) read_line(line, section, sizeof section);
    bool failed = std::ferror(f) != 0;
    if (failed) reason = std::strerror(errno);
    std::fclose(f);
    if (!failed) return true;
    settings_reset_defaults();
  }
  orbt_log("settings: %s can't be read (%s); the defaults are used, and the file is left as it is",
           path_shown(path).c_str(), reason.c_str());
  held.path = path;
  held.why = path_shown(path) + " couldn't be read at start: " + reason + "; it is left as it is";
  return true;
}
