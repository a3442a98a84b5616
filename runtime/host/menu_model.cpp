// The system menu's state machine: the pause menu, the settings pages, the
// quit question and the start screen's four choices, steered by six
// commands.
#include <cstring>

#include "runtime/host/crash.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/menu.h"
#include "runtime/host/menu_items.h"
#include "runtime/host/settings.h"

int menu_state;
int menu_cursor;
int menu_page;
u8 launcher_active;
u8 start_requested;
u64 menu_opened_at;
MenuHit menu_hits[MENU_HITS_MAX];
int menu_hit_count;
MenuPanel menu_panel;

namespace {

int wrap(int cursor, int step, int n) { return (cursor + step + n) % n; }

// Back to the game, or to the start screen while it shows.
void close_menu() {
  if (launcher_active) {
    menu_state = 4;
    return;
  }
  release_latch = 1;
  menu_state = 0;
}

void open_settings() {
  menu_state = 2;
  menu_cursor = menu_page == MENU_PAGE_BUTTONS ? -1 : 0;
}

void pause_input(bool up, bool down, bool activate) {
  if (up) menu_cursor = wrap(menu_cursor, -1, 4);
  if (down) menu_cursor = wrap(menu_cursor, 1, 4);
  if (!activate) return;
  switch (menu_cursor) {
    case 0:
      close_menu();
      break;
    case 1:
      close_menu();
      rewind_now();
      break;
    case 2:
      open_settings();
      break;
    default:
      menu_state = 3;
      menu_cursor = 1;
      break;
  }
}

void quit_input(bool up, bool down, bool sideways, bool activate) {
  if (up) menu_cursor = wrap(menu_cursor, -1, 2);
  if (down) menu_cursor = wrap(menu_cursor, 1, 2);
  if (sideways) menu_cursor ^= 1;
  if (!activate) return;
  if (menu_cursor == 0) quit(0);
  menu_state = 1;
  menu_cursor = 3;
}

void settings_input(bool up, bool down, bool left, bool right, bool activate) {
  const menu_page_desc& page = PAGES[menu_page];
  int n = page.count;
  // The mouse sets the cursor from the areas last drawn, which may be
  // those of a page with more items (changed since by a key).
  if (menu_cursor >= n) menu_cursor = n - 1;
  if (menu_cursor < -1) menu_cursor = -1;
  if (up && n > 0) menu_cursor = menu_cursor == -1 ? n - 1 : menu_cursor - 1;
  if (down && n > 0) menu_cursor = menu_cursor == n - 1 ? -1 : menu_cursor + 1;
  if (left || right) {
    if (menu_cursor == -1)
      menu_page = (menu_page + (right ? 1 : MENU_PAGES - 1)) % MENU_PAGES;
    else
      item_change(page.items[menu_cursor], right ? 1 : -1);
  }
  if (activate) {
    if (menu_cursor >= 0)
      item_change(page.items[menu_cursor], 1);
    else if (n > 0)
      menu_cursor = 0;
  }
}

void launcher_input(bool up, bool down, bool left, bool right, bool activate) {
  if (up) menu_cursor = wrap(menu_cursor, -1, 4);
  if (down) menu_cursor = wrap(menu_cursor, 1, 4);
  if ((left || right) && menu_cursor == 1) item_change(MODE_ITEM, right ? 1 : -1);
  if (!activate) return;
  switch (menu_cursor) {
    case 0:
      start_requested = 1;
      break;
    case 1:
      item_change(MODE_ITEM, 1);
      break;
    case 2:
      open_settings();
      break;
    default:
      quit(0);
  }
}

void back_action() {
  switch (menu_state) {
    case 1:
      close_menu();
      break;
    case 2:
      menu_state = launcher_active ? 4 : 1;
      menu_cursor = 2;
      break;
    case 3:
      menu_state = 1;
      menu_cursor = 3;
      break;
    case 4:
      menu_cursor = 3;
      break;
    default:
      break;
  }
}

}  // namespace

bool classic_mode() { return std::strcmp(setting_get("enhance.mode"), "classic") == 0; }

void menu_input(bool up, bool down, bool left, bool right, bool activate, bool back) {
  if (back) {
    back_action();
    return;
  }
  switch (menu_state) {
    case 1:
      pause_input(up, down, activate);
      break;
    case 2:
      if (menu_page < 0 || menu_page >= MENU_PAGES) menu_page = 0;
      settings_input(up, down, left, right, activate);
      break;
    case 3:
      quit_input(up, down, left || right, activate);
      break;
    case 4:
      launcher_input(up, down, left, right, activate);
      break;
    default:
      break;
  }
}
