// The panels of the pause menu, the quit question and the settings pages,
// laid out in menu units.
#include <cstdio>

#include "runtime/core/version.h"
#include "runtime/host/menu.h"
#include "runtime/host/menu_items.h"
#include "runtime/host/menu_paint.h"
#include "runtime/host/platform.h"

namespace {

constexpr u32 kBackTop = 0x26346A, kBackBottom = 0x18214A;
constexpr u32 kTabTop = 0x3A4C8E, kTabBottom = 0x2A3870;
constexpr u32 kLockedTop = 0x56607E, kLockedBottom = 0x3E4766, kLockedText = 0xC8D0E8;
constexpr u32 kArrow = 0x3A2A08;

const char kLockedHelp[] =
    "Off in Classic mode. Set Mode to Enhanced, on the Game page, to use it.";

void panel_frame(float width, float height) {
  m_box(MENU_PANEL_TOP, MENU_PANEL_BOTTOM, 244, 0, 0, width, height, 7);
  m_outline(MENU_LINE, 150, 0, 0, width, height, 7);
}

void title(const char* text) { m_text(text, MENU_GOLD, MENU_LEFT, 12, 17, 6.4f); }

void hint(float y) {
  char text[200];
  menu_hint(text, sizeof text);
  m_text(text, MENU_HINT, MENU_LEFT, 12, y, 3.4f);
}

void pause_panel(float width, float height) {
  panel_frame(width, height);
  title("Paused");
  draw_rows(MAIN_LABELS, 4, width);
  hint(height - 15);
  char version[64];
  std::snprintf(version, sizeof version, "%s %s", PLATFORM_APP_NAME, ORBT_VERSION);
  m_text(version, MENU_DIM, MENU_LEFT, 12, height - 6.5f, 3.1f);
}

void quit_panel(float width, float height) {
  panel_frame(width, height);
  title("Quit the game?");
  draw_rows(QUIT_LABELS, 2, width);
  m_wrap("Anything since you last saved in the game is lost.", false, 12, 67.5f, width - 24,
         7.5f, 3.8f);
  hint(height - 6.5f);
}

void back_button(float right) {
  float left = right - m_text_width("Back", 4.2f) - 17;
  m_box(kBackTop, kBackBottom, 240, left, 7, right, 20, 6.5f);
  m_outline(MENU_LINE, 120, left, 7, right, 20, 6.5f);
  m_arrow(3, MENU_SECONDARY, left + 7.5f, 13.5f);
  m_text("Back", MENU_VALUE, MENU_LEFT, left + 12, 16.1f, 4.2f);
  m_hit(MENU_HIT_BACK, 0, left, 7, right, 20);
}

// The row of page tabs; the font shrinks until the row fits, but not below
// size 3.
void tabs(float width) {
  float size = 4.6f, allowance = 14;
  auto row_width = [&] {
    float total = 15;
    for (const menu_page_desc& p : PAGES) total += allowance + m_text_width(p.title, size);
    return total;
  };
  for (int step = 1; row_width() > width - 20 && step <= 8; step++) {
    size = 4.6f - 0.2f * (float)step;
    allowance = 10;
  }
  float x = 10;
  for (int i = 0; i < MENU_PAGES; i++) {
    const char* t = PAGES[i].title;
    float w = allowance + m_text_width(t, size);
    u32 colour = MENU_SECONDARY;
    if (i == menu_page) {
      bool on_tabs = menu_cursor == -1;
      m_box(on_tabs ? MENU_GOLD : kTabTop, on_tabs ? MENU_GOLD_LOW : kTabBottom, 255, x, 26, x + w,
            40, 7);
      colour = on_tabs ? MENU_ON_GOLD : MENU_WHITE;
    }
    m_text(t, colour, MENU_CENTRE, x + w / 2, 35.8f, size);
    m_hit(MENU_HIT_TAB, i, x, 26, x + w, 40);
    x += w + 3;
  }
}

void item_row(const menu_item_desc& item, int j, float width, float right) {
  float y = 48.5f + 15 * (float)j;
  bool locked = item_locked(item);
  bool current = menu_cursor == j;
  char value[320];
  item_value_text(item, value, sizeof value);
  float vw = m_text_width(value, 4.6f);
  u32 label_colour = locked ? MENU_DIM : MENU_WHITE;
  u32 value_colour = locked ? MENU_DIM : MENU_VALUE;
  if (current) {
    m_box(locked ? kLockedTop : MENU_GOLD, locked ? kLockedBottom : MENU_GOLD_LOW, 255, 10, y,
          right, y + 13.5f, 6.75f);
    label_colour = value_colour = locked ? kLockedText : MENU_ON_GOLD;
  }
  m_text(item.label, label_colour, MENU_LEFT, 18, y + 9.5f, 4.6f);
  m_text(value, value_colour, MENU_RIGHT, width - 23, y + 9.5f, 4.6f);
  if (current && !locked) {
    m_arrow(3, kArrow, width - 23 - vw - 6.5f, y + 6.75f);
    m_arrow(2, kArrow, width - 16.5f, y + 6.75f);
  }
  m_hit(MENU_HIT_STEP, j, width - 23 - vw - 14, y, width - 23 - vw / 2, y + 13.5f);
  m_hit(MENU_HIT_ROW, j, 10, y, right, y + 13.5f);
}

void settings_panel(float width, float height) {
  if (menu_page < 0 || menu_page >= MENU_PAGES) menu_page = 0;
  const menu_page_desc& page = PAGES[menu_page];
  float right = width - 10;
  panel_frame(width, height);
  title("Settings");
  back_button(right);
  tabs(width);
  m_rule(10, right, 44.5f);
  if (page.draw) {
    page.draw(width);
  } else {
    for (int j = 0; j < page.count; j++) item_row(page.items[j], j, width, right);
    m_rule(10, right, 127.5f);
    const char* text = page.description;
    if (menu_cursor >= 0 && menu_cursor < page.count) {
      const menu_item_desc& item = page.items[menu_cursor];
      text = item_locked(item) ? kLockedHelp : item.help;
    }
    m_wrap(text, false, 12, 138, width - 24, 8.6f, 4);
  }
  hint(height - 6.5f);
}

}  // namespace

void draw_rows(const char* const* labels, int count, float width) {
  for (int i = 0; i < count; i++) {
    float y = 26 + 16 * (float)i;
    bool current = menu_cursor == i;
    if (current) m_box(MENU_GOLD, MENU_GOLD_LOW, 255, 8, y, width - 8, y + 14, 7);
    m_text(labels[i], current ? MENU_ON_GOLD : MENU_WHITE, MENU_LEFT, 15, y + 9.8f, 5);
    m_hit(MENU_HIT_ROW, i, 8, y, width - 8, y + 14);
  }
}

void menu_layout(float width, float height) {
  switch (menu_state) {
    case 1:
      pause_panel(width, height);
      break;
    case 2:
      settings_panel(width, height);
      break;
    case 3:
      quit_panel(width, height);
      break;
    case 4:
      launcher_layout(width, height);
      break;
    default:
      break;
  }
}
