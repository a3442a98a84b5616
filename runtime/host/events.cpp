#include "runtime/host/events.h"

#include <SDL3/SDL.h>

#include <cstdio>

#include "runtime/core/log.h"
#include "runtime/enhance/depth.h"
#include "runtime/host/crash.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/input_map.h"
#include "runtime/host/menu.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/present.h"
#include "runtime/host/settings.h"
#include "runtime/host/settings_save.h"
#include "runtime/host/signals.h"
#include "runtime/host/test_aids.h"
#include "runtime/host/touch.h"

namespace {

constexpr int kStickMove = 20000;
u8 touch_prev;
// The fullscreen state F11 asked for and the window has not reported
// reaching yet: 1 fullscreen, 0 windowed, -1 none.
int fullscreen_wanted = -1;

bool is_key(SDL_Scancode s, InputAction a) { return key_map[a] != 0 && (s32)s == key_map[a]; }
bool is_button(int b, InputAction a) { return pad_map[a] >= 0 && b == pad_map[a]; }

void change_page(int step) {
  if (menu_state != 2) return;
  menu_page = (menu_page + step) % 6;
  int count = menu_page_item_count(menu_page);
  if (menu_cursor > count - 1) menu_cursor = count - 1;
}

// F11 only asks: many platforms change the window later (after the window
// manager's answer), and a window manager may not change it at all. The
// setting follows when the platform reports the state reached.
void toggle_fullscreen() {
  bool full = (SDL_GetWindowFlags(platform_window) & SDL_WINDOW_FULLSCREEN) == 0;
  fullscreen_wanted = full ? 1 : 0;
  if (!SDL_SetWindowFullscreen(platform_window, full)) {
    fullscreen_wanted = -1;
    orbt_log("video: fullscreen %s refused: %s", full ? "on" : "off", SDL_GetError());
  }
}

// The window reached fullscreen (1) or left it (0): when F11 asked for
// that, the setting records it and the settings file is written.
void fullscreen_reached(int full) {
  if (fullscreen_wanted != full) return;
  fullscreen_wanted = -1;
  setting_set("video.fullscreen", full ? "1" : "0");
  settings_save();
}

void cycle_battle_level(bool fog) {
  if (classic_mode()) {
    SDL_SetWindowTitle(platform_window,
                       "Orbwyn Tale - Classic mode: additions are off (Esc > Settings > Mode)");
    return;
  }
  char value[8];
  if (fog) {
    depth_set_fog((depth_get_fog() + 1) % 3);
    std::snprintf(value, sizeof value, "%d", depth_get_fog());
    setting_set("enhance.battle_fog", value);
  } else {
    depth_set_level((depth_get_level() + 1) % 3);
    std::snprintf(value, sizeof value, "%d", depth_get_level());
    setting_set("enhance.battle_depth", value);
  }
  settings_save();
  char title[128];
  std::snprintf(title, sizeof title, "Orbwyn Tale - battle depth: %s, fog: %s",
                depth_level_name(depth_get_level()), depth_fog_name(depth_get_fog()));
  SDL_SetWindowTitle(platform_window, title);
  orbt_log("%s", title);
}

void key_down(const SDL_KeyboardEvent& k) {
  SDL_Scancode s = k.scancode;
  if (s == SDL_SCANCODE_F11 && !k.repeat) {
    toggle_fullscreen();
    return;
  }
  if (menu_state != 0) {
    bool tab = s == SDL_SCANCODE_TAB && !k.repeat;
    if (tab || s == SDL_SCANCODE_PAGEUP || s == SDL_SCANCODE_PAGEDOWN) {
      bool back = s == SDL_SCANCODE_PAGEUP || (tab && (k.mod & SDL_KMOD_SHIFT));
      change_page(back ? 5 : 1);
      return;
    }
    bool once = !k.repeat;
    menu_input(s == SDL_SCANCODE_UP || is_key(s, INPUT_UP),
               s == SDL_SCANCODE_DOWN || is_key(s, INPUT_DOWN),
               s == SDL_SCANCODE_LEFT || is_key(s, INPUT_LEFT),
               s == SDL_SCANCODE_RIGHT || is_key(s, INPUT_RIGHT),
               once && (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_SPACE ||
                        s == SDL_SCANCODE_KP_ENTER || is_key(s, INPUT_C) ||
                        is_key(s, INPUT_START)),
               once && (s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_BACKSPACE ||
                        s == SDL_SCANCODE_AC_BACK || is_key(s, INPUT_B)));
    return;
  }
  if (k.repeat) return;
  if (s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_AC_BACK) {
    open_pause_menu();
  } else if (s == SDL_SCANCODE_F12) {
    present_screenshot();
  } else if (s == SDL_SCANCODE_F10) {
    paused = !paused.load();
  } else if (is_key(s, INPUT_REWIND)) {
    rewind_now();
  } else if (s == SDL_SCANCODE_F9 || s == SDL_SCANCODE_F8) {
    cycle_battle_level(s == SDL_SCANCODE_F8);
  }
}

void stick_moved(const SDL_GamepadAxisEvent& a) {
  if (a.axis != SDL_GAMEPAD_AXIS_LEFTX && a.axis != SDL_GAMEPAD_AXIS_LEFTY) return;
  int v = a.value;
  int& latch = stick_latch[a.axis == SDL_GAMEPAD_AXIS_LEFTX ? 0 : 1];
  if (v > -INPUT_STICK_PAD && v < INPUT_STICK_PAD) {
    latch = 0;
    return;
  }
  int dir = v > kStickMove ? 1 : v < -kStickMove ? -1 : latch;
  if (dir == latch) return;
  latch = dir;
  if (dir == 0 || menu_state == 0) return;
  last_input_gamepad = 1;
  if (a.axis == SDL_GAMEPAD_AXIS_LEFTX)
    menu_input(false, false, dir < 0, dir > 0, false, false);
  else
    menu_input(dir < 0, dir > 0, false, false, false, false);
}

void button_down(int b) {
  touch_hide();
  last_input_gamepad = 1;
  if (b == SDL_GAMEPAD_BUTTON_BACK || b == SDL_GAMEPAD_BUTTON_GUIDE) {
    if (launcher_active) {
      menu_input(false, false, false, false, false, true);
    } else if (menu_state == 0) {
      open_pause_menu();
    } else {
      release_latch = 1;
      menu_state = 0;
    }
    return;
  }
  if (menu_state != 0) {
    if (menu_state == 2 && (b == SDL_GAMEPAD_BUTTON_LEFT_SHOULDER ||
                            b == SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER)) {
      change_page(b == SDL_GAMEPAD_BUTTON_LEFT_SHOULDER ? 5 : 1);
      return;
    }
    menu_input(b == SDL_GAMEPAD_BUTTON_DPAD_UP, b == SDL_GAMEPAD_BUTTON_DPAD_DOWN,
               b == SDL_GAMEPAD_BUTTON_DPAD_LEFT, b == SDL_GAMEPAD_BUTTON_DPAD_RIGHT,
               is_button(b, INPUT_C) || is_button(b, INPUT_START), is_button(b, INPUT_B));
    return;
  }
  if (!launcher_active && is_button(b, INPUT_REWIND)) rewind_now();
}

void gamepad_added(SDL_JoystickID id) {
  if (!gamepad) {
    gamepad = SDL_OpenGamepad(id);
    if (gamepad) {
      SDL_PropertiesID props = SDL_GetGamepadProperties(gamepad);
      bool rumble = SDL_GetBooleanProperty(props, SDL_PROP_GAMEPAD_CAP_RUMBLE_BOOLEAN, false);
      const char* name = SDL_GetGamepadName(gamepad);
      orbt_log("gamepad: %s (rumble: %s)", name ? name : "?", rumble ? "yes" : "no");
    }
  }
  touch_hide();
}

void gamepad_removed(SDL_JoystickID id) {
  if (gamepad && SDL_GetGamepadID(gamepad) == id) {
    SDL_CloseGamepad(gamepad);
    gamepad = nullptr;
    rumble_sent = 0;
  }
}

void output_size(int* w, int* h) {
  *w = *h = 0;
  if (platform_renderer) SDL_GetRenderOutputSize(platform_renderer, w, h);
}

}  // namespace

void open_pause_menu() {
  menu_state = 1;
  menu_cursor = 0;
  menu_opened_at = SDL_GetTicks();
}

void handle_event(SDL_Event* e) {
  switch (e->type) {
    case SDL_EVENT_QUIT:
      quit(0);
    case SDL_EVENT_KEY_DOWN:
      touch_hide();
      last_input_gamepad = 0;
      key_down(e->key);
      break;
    case SDL_EVENT_MOUSE_MOTION:
      if (e->motion.which == SDL_TOUCH_MOUSEID || menu_state == 0) break;
      if (platform_renderer) SDL_ConvertEventToRenderCoordinates(platform_renderer, e);
      for (int i = 0; i < menu_hit_count; i++) {
        const MenuHit& h = menu_hits[i];
        if (h.kind == 0 && h.left <= e->motion.x && e->motion.x < h.right &&
            h.top <= e->motion.y && e->motion.y < h.bottom) {
          menu_cursor = h.index;
          break;
        }
      }
      break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
      if (e->button.button != SDL_BUTTON_LEFT && e->button.button != SDL_BUTTON_RIGHT) break;
      last_input_gamepad = 0;
      if (platform_renderer) SDL_ConvertEventToRenderCoordinates(platform_renderer, e);
      click_at(e->button.button == SDL_BUTTON_RIGHT, e->button.x, e->button.y);
      break;
    case SDL_EVENT_FINGER_DOWN:
    case SDL_EVENT_FINGER_UP:
    case SDL_EVENT_FINGER_MOTION:
    case SDL_EVENT_FINGER_CANCELED: {
      int w, h;
      output_size(&w, &h);
      float x, y;
      if (touch_event(e->tfinger, w, h, &x, &y)) click_at(false, x, y);
      break;
    }
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
      stick_moved(e->gaxis);
      break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
      button_down(e->gbutton.button);
      break;
    case SDL_EVENT_GAMEPAD_ADDED:
      gamepad_added(e->gdevice.which);
      break;
    case SDL_EVENT_GAMEPAD_REMOVED:
      gamepad_removed(e->gdevice.which);
      break;
    case SDL_EVENT_WINDOW_ENTER_FULLSCREEN:
      fullscreen_reached(1);
      break;
    case SDL_EVENT_WINDOW_LEAVE_FULLSCREEN:
      fullscreen_reached(0);
      break;
    case SDL_EVENT_RENDER_DEVICE_RESET:
      present_forget_textures();
      menu_forget_textures();
      break;
    default:
      break;
  }
}

void handle_events(const u32*, int, int) {
  if (signals_received()) quit(0);
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle_event(&e);
  if (touch_take_menu()) {
    if (menu_state == 0)
      open_pause_menu();
    else
      menu_input(false, false, false, false, false, true);
  }
  u8 t = touch_pad();
  u8 fresh = t & (u8)~touch_prev;
  touch_prev = t;
  if (menu_state != 0 && fresh)
    menu_input(fresh & 0x01, fresh & 0x02, fresh & 0x04, fresh & 0x08, fresh & 0xC0, fresh & 0x20);
}
