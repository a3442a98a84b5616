// The start screen's content over the star field: the title, the card with
// its four choices and the mode switch, the help of the chosen row, the
// version and the hint.
#include <cstdio>

#include "runtime/core/version.h"
#include "runtime/host/intake.h"
#include "runtime/host/menu.h"
#include "runtime/host/menu_items.h"
#include "runtime/host/menu_paint.h"
#include "runtime/host/platform.h"

namespace {

constexpr u32 kTrackOnTop = 0x6A4A12, kTrackOnBottom = 0x5A3C0C;
constexpr u32 kTrackTop = 0x101830, kTrackBottom = 0x0A1024;
constexpr u32 kPillOnTop = 0xFFFFFF, kPillOnBottom = 0xF4F0E6;
constexpr u32 kOtherOn = 0xF2D8A0;

const char* row_help(int row) {
  switch (row) {
    case 0:
      if (rom_ready) return "Your Orbwyn Tale (USA), checked and ready.";
      if (rom_problem[0])
        return "The ROM that's installed can't be used: Start game says why, then asks for "
               "another.";
      return "Start game asks for your copy of Orbwyn Tale (USA): a .bin, .ks, .hcn or .smd "
             "file, or the .zip it came in.";
    case 1:
      return classic_mode() ? "Classic: the original game, unchanged. Every addition is off."
                            : "Enhanced: modern text and battle menus, widescreen, battle depth "
                              "and effects, and the port's other additions.";
    case 2:
      return "The display, sound, battles and controls, and what each button does.";
    default:
      return "Leave the game.";
  }
}

// The "Enhanced" | "Classic" switch against the card's right edge.
void mode_switch(float right, float y, bool current) {
  const char* names[2] = {"Enhanced", "Classic"};
  float w[2] = {m_text_width(names[0], 4.1f) + 10, m_text_width(names[1], 4.1f) + 10};
  float x1 = right - 8, x0 = x1 - w[0] - w[1];
  float top = y + 1.8f, bottom = y + 12.2f, radius = (bottom - top) / 2;
  m_box(current ? kTrackOnTop : kTrackTop, current ? kTrackOnBottom : kTrackBottom, 200, x0, top,
        x1, bottom, radius);
  int mode = classic_mode() ? 1 : 0;
  float x = x0;
  for (int i = 0; i < 2; i++) {
    u32 text = current ? kOtherOn : MENU_SECONDARY;
    if (i == mode) {
      m_box(current ? kPillOnTop : MENU_GOLD, current ? kPillOnBottom : MENU_GOLD_LOW, 255,
            x + 0.6f, top + 0.6f, x + w[i] - 0.6f, bottom - 0.6f, radius - 0.6f);
      text = MENU_ON_GOLD;
    }
    m_text(names[i], text, MENU_CENTRE, x + w[i] / 2, y + 9.1f, 4.1f);
    m_hit(MENU_HIT_MODE, i, x, y, x + w[i], y + 14);
    x += w[i];
  }
}

}  // namespace

void launcher_layout(float width, float height) {
  float cx = width / 2, top = (height - 224) / 2;
  m_text(PLATFORM_APP_NAME, MENU_GOLD, MENU_CENTRE, cx, top + 98, 12.5f);
  m_text("A native port of Orbwyn Tale", MENU_SECONDARY, MENU_CENTRE, cx, top + 108.5f, 4.2f);

  float left = cx - 79, right = cx + 79, card_top = top + 116, card_bottom = top + 186;
  m_box(MENU_PANEL_TOP, MENU_PANEL_BOTTOM, 236, left, card_top, right, card_bottom, 7);
  m_outline(MENU_LINE, 150, left, card_top, right, card_bottom, 7);
  for (int i = 0; i < 4; i++) {
    float y = top + 119 + 16 * (float)i;
    bool current = menu_cursor == i;
    if (current) m_box(MENU_GOLD, MENU_GOLD_LOW, 255, left + 3, y, right - 3, y + 14, 7);
    m_text(LAUNCHER_LABELS[i], current ? MENU_ON_GOLD : MENU_WHITE, MENU_LEFT, left + 11,
           y + 9.6f, 5.2f);
    if (i == 1) mode_switch(right, y, current);
    m_hit(MENU_HIT_ROW, i, left + 3, y, right - 3, y + 14);
  }
  m_wrap(row_help(menu_cursor), true, cx - 95, card_bottom + 9.5f, 190, 7.6f, 3.8f);

  char version[64];
  std::snprintf(version, sizeof version, "%s %s", PLATFORM_APP_NAME, ORBT_VERSION);
  m_text(version, MENU_DIM, MENU_LEFT, 6, height - 5, 3.2f);
  char hint[200];
  menu_hint(hint, sizeof hint);
  m_text(hint, MENU_HINT, MENU_RIGHT, width - 6, height - 5, 3.4f);
}
