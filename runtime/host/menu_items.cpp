// The settings pages and their items, and the rule by which an item edits
// its setting: numbers step and stop at their limits, lists go round.
#include "runtime/host/menu_items.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "runtime/host/menu.h"
#include "runtime/host/settings.h"
#include "runtime/host/settings_save.h"

const menu_item_desc GAME_ITEMS[3] = {
    {"Mode", "enhance.mode", {"enhanced", "classic"}, {"Enhanced", "Classic"}, 0, 0, 0, 0,
     "Classic turns every addition off: the original game, unchanged.", apply_enhancements},
    {"Text", "enhance.text", {"modern", "original"}, {"Modern", "Original"}, 0, 0, 0, 1,
     "Dialogue and the game's windows in a modern font at full resolution, or the game's own "
     "pixel font.",
     apply_enhancements},
    {"Rewind", "enhance.rewind", {"on", "off"}, {"On", "Off"}, 0, 0, 0, 0,
     "Backspace or the left shoulder goes back about ten seconds: a fade to white and back.",
     apply_enhancements},
};

const menu_item_desc DISPLAY_ITEMS[5] = {
    {"Fullscreen", "video.fullscreen", {"0", "1"}, {"Off", "On"}, 0, 0, 0, 0,
     "Fill the screen. F11 switches it too.", apply_video},
    {"Widescreen", "video.widescreen", {"0", "1", "2"}, {"Off", "More map", "Side panels"}, 0, 0,
     0, 1,
     "16:9: more of the world on either side, or the party's cards in the margins while "
     "exploring. Battles are wide either way.",
     apply_enhancements},
    {"Pixel shape", "video.aspect", {"square", "4:3"}, {"Square", "4:3 TV"}, 0, 0, 0, 0,
     "4:3 TV: the slightly narrow pixels the console showed on a television.",
     apply_enhancements},
    {"Smoothing", "video.filter", {"nearest", "linear"}, {"Off", "On"}, 0, 0, 0, 0,
     "Off keeps every pixel sharp; on blends them where the picture is scaled.", apply_video},
    // The presentation reads this one every frame.
    {"Integer scaling", "video.integer_scaling", {"1", "0"}, {"On", "Off"}, 0, 0, 0, 0,
     "Scale by whole numbers only: the sharpest pixels, with a border round the picture.",
     nullptr},
};

const menu_item_desc SOUND_ITEMS[4] = {
    {"Volume", "audio.volume", {}, {}, 0, 200, 10, 0, "The music and the sound effects together.",
     apply_audio},
    {"Music", "enhance.music", {"original", "corvane"}, {"Original chip", "Corvane"}, 0, 0, 0, 1,
     "Corvane: the port's own modern sound chip plays the game's music on new instruments, with "
     "rock drums.",
     apply_enhancements},
    {"Your music", "enhance.custom_music", {"on", "off"}, {"On", "Off"}, 0, 0, 0, 1,
     "Audio files you put in the music folder play in place of the game's songs.",
     apply_enhancements},
    {"Sound effects", "enhance.sfx", {"modern", "custom", "original"},
     {"Modern", "Your samples", "Original"}, 0, 0, 0, 1,
     "Modern: the port's own. Your samples: the ones in the sfx folder. Original: the game's.",
     apply_enhancements},
};

const menu_item_desc BATTLE_ITEMS[5] = {
    {"Menus", "enhance.battle_ui", {"modern", "original"}, {"Modern", "Original"}, 0, 0, 0, 1,
     "Full names, descriptions and a party bar with portraits, or the game's own windows.",
     apply_enhancements},
    {"Depth", "enhance.battle_depth", {"0", "1", "2"}, {"Off", "Subtle", "Strong"}, 0, 0, 0, 1,
     "Battles drawn as layers at different depths under a gently moving camera. F9 switches it "
     "too.",
     apply_enhancements},
    {"Fog", "enhance.battle_fog", {"0", "1", "2"}, {"Off", "Light", "Heavy"}, 0, 0, 0, 1,
     "Drifting mist between the enemies and the party. F8 switches it too.", apply_enhancements},
    {"Weather", "enhance.battle_weather", {"0", "1", "2"}, {"Off", "Light", "Heavy"}, 0, 0, 0, 1,
     "Rain and storms on Varkesh, snow on Ilvanor, mist clouds on Sothen, debris in space. Heavy: "
     "more of it.",
     apply_enhancements},
    {"Effects", "enhance.battle_fx", {"0", "1", "2"}, {"Off", "Subtle", "Full"}, 0, 0, 0, 1,
     "Attacks and techniques light the scene: sparks, flashes, embers and lens flares.",
     apply_enhancements},
};

const menu_item_desc CONTROL_ITEMS[2] = {
    {"Click to walk", "enhance.click_walk", {"on", "off"}, {"On", "Off"}, 0, 0, 0, 1,
     "Click or tap the field to walk there, or a person or a chest to talk or open it. Battle "
     "menus take clicks too.",
     apply_enhancements},
    {"Rumble", "pad.rumble", {"off", "light", "normal", "strong"},
     {"Off", "Light", "Normal", "Strong"}, 0, 0, 0, 0,
     "Blows landing, critical hits, enemies destroyed and the field's big moments, on a gamepad "
     "or a phone's motor.",
     apply_rumble},
};

const menu_page_desc PAGES[MENU_PAGES] = {
    {"Game", "Classic or Enhanced, and the text.", GAME_ITEMS, 3, nullptr},
    {"Display", "Fullscreen, widescreen, and how the pixels are drawn.", DISPLAY_ITEMS, 5,
     nullptr},
    {"Sound", "The volume, the music and the sound effects.", SOUND_ITEMS, 4, nullptr},
    {"Battles", "The battle menus, and what's drawn over battles.", BATTLE_ITEMS, 5, nullptr},
    {"Controls", "Clicks and taps, and rumble.", CONTROL_ITEMS, 2, nullptr},
    {"Buttons", "What each button and key does.", nullptr, 0, draw_buttons_page},
};

const char* const MAIN_LABELS[4] = {"Resume", "Go back 10 seconds", "Settings", "Quit game"};
const char* const QUIT_LABELS[2] = {"Yes, quit", "No, keep playing"};
const char* const LAUNCHER_LABELS[4] = {"Start game", "Mode", "Settings", "Quit"};

int menu_page_item_count(int page) {
  return page >= 0 && page < MENU_PAGES ? PAGES[page].count : 0;
}

int item_value_count(const menu_item_desc& item) {
  int n = 0;
  while (n < 4 && item.values[n] && item.values[n][0]) n++;
  return n > 0 ? n : 1;
}

bool item_locked(const menu_item_desc& item) { return item.classic_locked && classic_mode(); }

void item_value_text(const menu_item_desc& item, char* out, int size) {
  const char* current = setting_get(item.key);
  if (item.step != 0) {
    std::snprintf(out, (size_t)size, "%d%%", setting_int(item.key));
    return;
  }
  for (int i = 0; i < item_value_count(item); i++) {
    if (item.values[i] && strcasecmp(item.values[i], current) == 0) {
      std::snprintf(out, (size_t)size, "%s", item.names[i]);
      return;
    }
  }
  std::snprintf(out, (size_t)size, "%s", current);
}

void item_change(const menu_item_desc& item, int step) {
  if (!item.key || !item.key[0] || item_locked(item)) return;
  const char* current = setting_get(item.key);
  char value[32];
  if (item.step != 0) {
    // Read wide and clamp first, so that a huge stored number cannot
    // overflow the step.
    long long v = std::clamp(std::strtoll(current, nullptr, 10), (long long)INT_MIN,
                             (long long)INT_MAX);
    v += (long long)item.step * step;
    if (v < item.min) v = item.min;
    if (v > item.max) v = item.max;
    std::snprintf(value, sizeof value, "%d", (int)v);
    setting_set(item.key, value);
  } else {
    int n = item_value_count(item);
    int i = 0;
    for (int j = 0; j < n; j++)
      if (strcasecmp(item.values[j], current) == 0) i = j;
    setting_set(item.key, item.values[((n + i + step) % n + n) % n]);
  }
  settings_save();
  if (item.apply) item.apply();
}
