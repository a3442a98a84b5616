// What the buttons are called: the Buttons page, the names of gamepad
// buttons as printed on the user's gamepad, and the hint lines that name
// the keys, the gamepad's buttons or the touch gestures.
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>

#include "runtime/host/host_frame.h"
#include "runtime/host/input_map.h"
#include "runtime/host/menu.h"
#include "runtime/host/menu_items.h"
#include "runtime/host/menu_paint.h"
#include "runtime/host/platform.h"
#include "runtime/host/touch.h"

namespace {

constexpr u32 kStripeTop = 0x26346A, kStripeBottom = 0x22305F;

bool is_switch(int type) {
  return type == SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO ||
         type == SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_LEFT ||
         type == SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT ||
         type == SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR;
}

bool is_xbox(int type) {
  return type == SDL_GAMEPAD_TYPE_XBOX360 || type == SDL_GAMEPAD_TYPE_XBOXONE;
}

bool is_playstation(int type) {
  return type == SDL_GAMEPAD_TYPE_PS3 || type == SDL_GAMEPAD_TYPE_PS4 ||
         type == SDL_GAMEPAD_TYPE_PS5;
}

int pad_type() { return gamepad ? (int)SDL_GetGamepadType(gamepad) : SDL_GAMEPAD_TYPE_STANDARD; }

// The names of the page-switch shoulder pair by gamepad type.
const char* page_pair() {
  int type = pad_type();
  if (is_xbox(type)) return "LB / RB";
  if (type == SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO ||
      type == SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR)
    return "L / R";
  return "L1 / R1";
}

bool face_button(int button) { return button >= 0 && button <= 3; }

// A key's name as the platform gives it, with "Return" shown as "Enter".
const char* key_name(s32 scancode) {
  if (scancode <= 0) return m_dash();
  const char* name = SDL_GetScancodeName((SDL_Scancode)scancode);
  if (!name || !name[0]) return m_dash();
  return std::strcmp(name, "Return") == 0 ? "Enter" : name;
}

void move_keys(char* out, size_t size) {
  if (key_map[INPUT_UP] == SDL_SCANCODE_UP && key_map[INPUT_DOWN] == SDL_SCANCODE_DOWN &&
      key_map[INPUT_LEFT] == SDL_SCANCODE_LEFT && key_map[INPUT_RIGHT] == SDL_SCANCODE_RIGHT) {
    std::snprintf(out, size, "Arrow keys");
    return;
  }
  // Each name is copied before the next lookup, which may reuse the
  // platform's buffer.
  char up[64], left[64], down[64];
  std::snprintf(up, sizeof up, "%s", key_name(key_map[INPUT_UP]));
  std::snprintf(left, sizeof left, "%s", key_name(key_map[INPUT_LEFT]));
  std::snprintf(down, sizeof down, "%s", key_name(key_map[INPUT_DOWN]));
  std::snprintf(out, size, "%s %s %s %s", up, left, down, key_name(key_map[INPUT_RIGHT]));
}

struct ButtonRow {
  const char* action;
  const char* console;  // the console's button, or null
  int action_index;     // INPUT_* whose bindings are shown, or -1
};

const ButtonRow kRows[9] = {
    {"Move", nullptr, -1},
    {"Talk, check, OK", "C", INPUT_C},
    {"Cancel, back", "B", INPUT_B},
    {"The game's menu", "A", INPUT_A},
    {"Start", nullptr, INPUT_START},
    {"This menu", nullptr, -1},
    {"Fast forward (hold)", nullptr, INPUT_FAST_FORWARD},
    {"Go back 10 seconds", nullptr, INPUT_REWIND},
    {"Pause, fullscreen, screenshot", nullptr, -1},
};

}  // namespace

const char* pad_label_for(int type, int face, int button, bool plain) {
  static const char* const kFace[] = {"",       "A",      "B",      "X",       "Y",
                                      "Cross",  "Circle", "Square", "Triangle"};
  static const char* const kDirections[] = {"South", "East", "West", "North"};
  if (button < 0) return plain ? "-" : "\xE2\x80\x94";
  if (face_button(button)) return face >= 1 && face <= 8 ? kFace[face] : kDirections[button];
  switch (button) {
    case SDL_GAMEPAD_BUTTON_BACK:
      if (type == SDL_GAMEPAD_TYPE_PS3 || type == SDL_GAMEPAD_TYPE_PS4) return "Share";
      if (type == SDL_GAMEPAD_TYPE_PS5) return "Create";
      if (is_switch(type)) return "-";
      if (type == SDL_GAMEPAD_TYPE_XBOX360) return "Back";
      if (type == SDL_GAMEPAD_TYPE_XBOXONE) return "View";
      return "Select";
    case SDL_GAMEPAD_BUTTON_START:
      if (is_playstation(type)) return "Options";
      return is_switch(type) ? "+" : "Start";
    case SDL_GAMEPAD_BUTTON_LEFT_STICK:
      return "L3";
    case SDL_GAMEPAD_BUTTON_RIGHT_STICK:
      return "R3";
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER:
      return is_switch(type) ? "L" : is_xbox(type) ? "LB" : "L1";
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER:
      return is_switch(type) ? "R" : is_xbox(type) ? "RB" : "R1";
    default: {
      const char* name = SDL_GetGamepadStringForButton((SDL_GamepadButton)button);
      return name && name[0] ? name : "?";
    }
  }
}

const char* pad_label(int button) {
  int face = 0;
  if (face_button(button))
    face = gamepad ? (int)SDL_GetGamepadButtonLabel(gamepad, (SDL_GamepadButton)button)
                   : (int)SDL_GetGamepadButtonLabelForType(SDL_GAMEPAD_TYPE_STANDARD,
                                                           (SDL_GamepadButton)button);
  return pad_label_for(pad_type(), face, button, !menu_painter.modern);
}

bool hint_gamepad() { return last_input_gamepad && gamepad; }

const char* pad_choose_label() {
  int c = pad_map[INPUT_C];
  if (face_button(c)) return pad_label(c);
  return c == pad_map[INPUT_B] ? "B" : "C";
}

const char* pad_back_label() {
  int b = pad_map[INPUT_B];
  return gamepad && face_button(b) ? pad_label(b) : "B";
}

void menu_hint(char* out, int size) {
  size_t n = (size_t)(size < 200 ? size : 200);
  const char* sep = m_separator();
  bool touch = touch_visible();
  bool pad = hint_gamepad();
  if (menu_state == 4) {
    if (touch)
      std::snprintf(out, n, "Tap to choose");
    else
      std::snprintf(out, n, "%s select%sLeft / Right switch the mode",
                    pad ? pad_choose_label() : "Enter", sep);
    return;
  }
  if (menu_state == 2 && menu_page == MENU_PAGE_BUTTONS) {
    if (touch)
      std::snprintf(out, n, "Tap a page's name%sTap outside to go back", sep);
    else if (pad)
      std::snprintf(out, n, "Left / Right or %s page%s%s back", page_pair(), sep,
                    pad_back_label());
    else
      std::snprintf(out, n, "Left / Right or Tab page%sEsc back", sep);
    return;
  }
  if (menu_state == 2) {
    if (touch)
      std::snprintf(out, n, "Tap a setting to change it%sTap outside to go back", sep);
    else if (pad)
      std::snprintf(out, n, "Left / Right change%s%s page%s%s back", sep, page_pair(), sep,
                    pad_back_label());
    else
      std::snprintf(out, n, "Left / Right change%sTab page%sEsc back", sep, sep);
    return;
  }
  if (touch)
    std::snprintf(out, n, "Tap to choose%sTap outside to go back", sep);
  else if (pad)
    std::snprintf(out, n, "%s choose%s%s back", pad_choose_label(), sep, pad_back_label());
  else
    std::snprintf(out, n, "Enter choose%sEsc back", sep);
}

void draw_buttons_page(float width) {
  m_text("Gamepad", MENU_SECONDARY, MENU_LEFT, 150, 54, 3.6f);
  m_text("Keyboard", MENU_SECONDARY, MENU_LEFT, 220, 54, 3.6f);
  for (int i = 0; i < 9; i++) {
    const ButtonRow& row = kRows[i];
    float y = 57.5f + 7.6f * (float)i;
    if (i % 2 == 1) m_box(kStripeTop, kStripeBottom, 110, 10, y, width - 10, y + 7.6f, 3);
    float ty = y + 5.548f;
    float w = m_text(row.action, MENU_WHITE, MENU_LEFT, 17, ty, 4.2f);
    if (row.console) {
      char console[8];
      std::snprintf(console, sizeof console, "(%s)", row.console);
      m_text(console, MENU_DIM, MENU_LEFT, 17 + w + 2.5f, ty, 3.6f);
    }
    char pad[64], keys[200];
    if (i == 0) {
      std::snprintf(pad, sizeof pad, "D-pad, left stick");
      move_keys(keys, sizeof keys);
    } else if (i == 5) {
      std::snprintf(pad, sizeof pad, "%s", pad_label(SDL_GAMEPAD_BUTTON_BACK));
      std::snprintf(keys, sizeof keys, "Esc");
    } else if (i == 8) {
      std::snprintf(pad, sizeof pad, "%s", m_dash());
      std::snprintf(keys, sizeof keys, "F10, F11, F12");
    } else {
      std::snprintf(pad, sizeof pad, "%s", pad_label(pad_map[row.action_index]));
      std::snprintf(keys, sizeof keys, "%s", key_name(key_map[row.action_index]));
    }
    m_text(pad, MENU_GOLD, MENU_LEFT, 150, ty, 4.2f);
    m_text(keys, MENU_VALUE, MENU_LEFT, 220, ty, 4.2f);
  }
  m_rule(10, width - 10, 127.5f);
  m_wrap("Mouse: click the field to walk there, or a person to talk; a right click is Cancel. "
         "Change the keys and buttons in orbt.ini, under [keys] and [pad].",
         false, 12, 138, width - 24, 8.6f, 4);
}
