// The system menu and the start screen as the host frame, the presentation
// and start-up see them.
#pragma once

#include "runtime/core/types.h"

// 0 closed, 1 pause menu, 2 settings, 3 quit question, 4 start screen.
extern int menu_state;
extern int menu_cursor;
extern int menu_page;
// The start screen is showing.
extern u8 launcher_active;
// When the menu was opened (ms; 0 = no fade-in).
extern u64 menu_opened_at;

// The menu's clickable areas as last drawn.
struct MenuHit {
  float left, top, right, bottom;
  int kind, index;
};
inline constexpr int MENU_HITS_MAX = 24;
extern MenuHit menu_hits[MENU_HITS_MAX];
extern int menu_hit_count;

// Items of a settings page (0-5).
int menu_page_item_count(int page);

// Keys, buttons and stick movements as the menu's six commands.
void menu_input(bool up, bool down, bool left, bool right, bool activate, bool back);
// A click or a tap at a point in render-output pixels.
void click_at(bool right_button, float x, float y);
// Draws the menu over the output.
void menu_draw();
// Applies every addition's setting (start-up and the menu).
void apply_enhancements();
// Widescreen side panels are wanted.
extern int side_panels_on;

// The start screen's loop: returns once the game may start with a
// verified cartridge.
void launcher_run();
