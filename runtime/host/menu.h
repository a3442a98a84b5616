// The system menu and the start screen as the host frame, the presentation
// and start-up see them: the menu's state, the commands that steer it, the
// click routing, the functions that apply the settings, and the drawing.
#pragma once

#include "runtime/core/types.h"

// 0 closed, 1 pause menu, 2 settings, 3 quit question, 4 start screen.
extern int menu_state;
// The highlighted row. In the settings -1 is the row of page tabs and
// 0 to count - 1 the page's items; pause menu 0-3; quit question 0-1;
// start screen 0-3.
extern int menu_cursor;
// The settings page shown (0-5).
extern int menu_page;
// The start screen is showing: backing out of the settings returns there.
extern u8 launcher_active;
// Set by choosing "Start game"; the start screen's loop takes it.
extern u8 start_requested;
// When the pause menu was opened (ms; 0 = no fade-in).
extern u64 menu_opened_at;

// Kinds of clickable areas.
enum MenuHitKind : int {
  MENU_HIT_ROW = 0,    // a row, or a setting's row (index = row)
  MENU_HIT_STEP = 1,   // the left part of a setting's value: steps it back (index = item)
  MENU_HIT_TAB = 2,    // a page tab (index = page)
  MENU_HIT_BACK = 3,   // the Back button
  MENU_HIT_MODE = 4,   // one half of the start screen's mode switch (0 Enhanced, 1 Classic)
};

// One clickable area as last drawn, in output pixels; a point is inside
// when left <= x < right and top <= y < bottom.
struct MenuHit {
  float left, top, right, bottom;
  int kind, index;
};
inline constexpr int MENU_HITS_MAX = 24;
extern MenuHit menu_hits[MENU_HITS_MAX];
extern int menu_hit_count;

// The panel's rectangle in output pixels as last drawn.
struct MenuPanel {
  float left, top, width, height;
};
extern MenuPanel menu_panel;

// Widescreen side panels are wanted (margin not 0 and video.widescreen 2).
extern int side_panels_on;

// Items of a settings page (0-5); 0 for any other page.
int menu_page_item_count(int page);

// Keys, buttons and stick movements as the menu's six commands. Back alone
// is taken when set; else up, down, left/right and activate in that order.
void menu_input(bool up, bool down, bool left, bool right, bool activate, bool back);
// A click or a tap at a point in render-output pixels: the menu's areas
// while it is open, else the modern battle menus and click-to-walk.
void click_at(bool right_button, float x, float y);

// "enhance.mode" is exactly "classic".
bool classic_mode();

// Applies every addition's setting (start-up and the menu).
void apply_enhancements();
// Smoothing of the picture and fullscreen.
void apply_video();
// The audio stream's gain from "audio.volume".
void apply_audio();
// The rumble level from "pad.rumble", then a test pulse at it.
void apply_rumble();

// Draws the menu for the current state over whatever has been rendered.
void menu_draw();
// Forgets the menu's and the start screen's textures (the render device
// was reset); they are made again when next needed.
void menu_forget_textures();

// The start screen's loop: returns once the game may start with a
// verified cartridge.
void launcher_run();
// Draws and presents one frame of the start screen: start is the loop's
// start time (ms), darkness 0 to 1.
void launcher_present(u64 start, float darkness);
