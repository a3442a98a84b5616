// Stand-in for the system menu and the start screen until they are built.
// It keeps the menu's state and interfaces so the host frame can open,
// steer and close it, but draws nothing: any activate or back command, and
// any click, closes the menu. The start screen goes straight to the
// cartridge intake. apply_enhancements applies only what the host itself
// needs: the widescreen margin and the rewind switch.
#include <cstring>

#include "runtime/core/frame.h"
#include "runtime/core/rewind.h"
#include "runtime/host/crash.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/input_map.h"
#include "runtime/host/menu.h"
#include "runtime/host/rom_ensure.h"
#include "runtime/host/settings.h"

int menu_state;
int menu_cursor;
int menu_page;
u8 launcher_active;
u64 menu_opened_at;
MenuHit menu_hits[MENU_HITS_MAX];
int menu_hit_count;
int side_panels_on;

namespace {
const int kPageItems[6] = {3, 5, 4, 5, 2, 0};
}

int menu_page_item_count(int page) { return page >= 0 && page < 6 ? kPageItems[page] : 0; }

void menu_input(bool up, bool down, bool, bool, bool activate, bool back) {
  if (back || activate) {
    release_latch = 1;
    menu_state = 0;
    return;
  }
  if (up) menu_cursor = (menu_cursor + 3) % 4;
  if (down) menu_cursor = (menu_cursor + 1) % 4;
}

void click_at(bool, float, float) {
  if (menu_state != 0) menu_input(false, false, false, false, false, true);
}

void menu_draw() {}

void apply_enhancements() {
  int margin = wide_margin();
  frame_wide_margin = margin;
  side_panels_on = margin != 0 && setting_int("video.widescreen") == 2;
  frame_wide_field = !side_panels_on;
  rewind_set_enabled(std::strcmp(setting_get("enhance.rewind"), "off") != 0);
}

void launcher_run() {
  if (!rom_ensure()) quit(0);
  release_latch = 1;
}
