// The tables of the system menu: settings pages and their items, the row
// labels of the other screens, and how an item reads its setting.
#pragma once

#include "runtime/core/types.h"

// One setting on a settings page. A list item stores one of up to four
// values (absent ones null) shown by the paired names; an item with a step
// other than 0 is numeric and has no stored values.
struct menu_item_desc {
  const char* label;
  const char* key;
  const char* values[4];
  const char* names[4];
  s32 min, max, step;
  s32 classic_locked;  // an addition: off and unchangeable in classic mode
  const char* help;
  void (*apply)();     // run after every change, or null
};

struct menu_page_desc {
  const char* title;
  const char* description;
  const menu_item_desc* items;
  int count;
  void (*draw)(float width);  // replaces the item list, or null
};

inline constexpr int MENU_PAGES = 6;
inline constexpr int MENU_PAGE_BUTTONS = 5;

extern const menu_page_desc PAGES[MENU_PAGES];
extern const menu_item_desc GAME_ITEMS[3];
extern const menu_item_desc DISPLAY_ITEMS[5];
extern const menu_item_desc SOUND_ITEMS[4];
extern const menu_item_desc BATTLE_ITEMS[5];
extern const menu_item_desc CONTROL_ITEMS[2];

extern const char* const MAIN_LABELS[4];
extern const char* const QUIT_LABELS[2];
extern const char* const LAUNCHER_LABELS[4];

// The "Mode" item of the Game page, which the start screen switches too.
inline const menu_item_desc& MODE_ITEM = GAME_ITEMS[0];

// The number of stored values of a list item (1-4).
int item_value_count(const menu_item_desc& item);
// The item is locked: classic-locked while classic mode is on.
bool item_locked(const menu_item_desc& item);
// The value as the menu shows it: "%d%%" for a numeric item; for a list
// item the name of the first stored value equal to the setting without
// regard to case, else the setting's text itself.
void item_value_text(const menu_item_desc& item, char* out, int size);

// Steps the item's setting by +1 or -1, saves "orbt.ini" and runs the
// item's apply function. Nothing happens for an item without a key, or
// for a locked one.
void item_change(const menu_item_desc& item, int step);

// Draws the Buttons page (the page's draw function).
void draw_buttons_page(float width);
