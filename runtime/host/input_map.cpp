#include "runtime/host/input_map.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>

#include "runtime/enhance/rumble.h"
#include "runtime/host/menu.h"
#include "runtime/host/settings.h"

s32 key_map[INPUT_ACTIONS];
s32 pad_map[INPUT_ACTIONS];

namespace {

const char* const kActionNames[INPUT_ACTIONS] = {"up", "down", "left",  "right",        "a",
                                                  "b",  "c",    "start", "fast_forward", "rewind"};

bool key_down(s32 scancode, const bool* keys, int count) {
  return scancode > 0 && scancode < count && keys[scancode];
}

bool button_down(s32 button, SDL_Gamepad* gp) {
  return gp && button >= 0 && SDL_GetGamepadButton(gp, (SDL_GamepadButton)button);
}

}  // namespace

void input_build_maps() {
  for (int i = 0; i < INPUT_ACTIONS; i++) {
    char key[64];
    std::snprintf(key, sizeof key, "keys.%s", kActionNames[i]);
    const char* name = setting_get(key);
    key_map[i] = name[0] ? (s32)SDL_GetScancodeFromName(name) : 0;
    std::snprintf(key, sizeof key, "pad.%s", kActionNames[i]);
    name = setting_get(key);
    pad_map[i] = name[0] ? (s32)SDL_GetGamepadButtonFromString(name) : -1;
  }
  pad_map[INPUT_UP] = SDL_GAMEPAD_BUTTON_DPAD_UP;
  pad_map[INPUT_DOWN] = SDL_GAMEPAD_BUTTON_DPAD_DOWN;
  pad_map[INPUT_LEFT] = SDL_GAMEPAD_BUTTON_DPAD_LEFT;
  pad_map[INPUT_RIGHT] = SDL_GAMEPAD_BUTTON_DPAD_RIGHT;
}

bool input_action_held(InputAction a, const bool* keys, int count, SDL_Gamepad* gp) {
  return key_down(key_map[a], keys, count) || button_down(pad_map[a], gp);
}

u8 input_user_bits(const bool* keys, int count, SDL_Gamepad* gp) {
  u8 p = 0;
  for (int i = INPUT_UP; i <= INPUT_START; i++)
    if (input_action_held((InputAction)i, keys, count, gp)) p |= (u8)(1 << i);
  if (gp) {
    int x = SDL_GetGamepadAxis(gp, SDL_GAMEPAD_AXIS_LEFTX);
    int y = SDL_GetGamepadAxis(gp, SDL_GAMEPAD_AXIS_LEFTY);
    if (y < -INPUT_STICK_PAD) p |= 0x01;
    if (y > INPUT_STICK_PAD) p |= 0x02;
    if (x < -INPUT_STICK_PAD) p |= 0x04;
    if (x > INPUT_STICK_PAD) p |= 0x08;
  }
  return p;
}

u8 input_cancel_opposites(u8 pad) {
  if ((pad & 0x03) == 0x03) pad &= (u8)~0x03;
  if ((pad & 0x0C) == 0x0C) pad &= (u8)~0x0C;
  return pad;
}

int rumble_setting() {
  const char* v = setting_get("pad.rumble");
  for (int level = 0; level <= 3; level++)
    if (SDL_strcasecmp(v, rumble_level_name(level)) == 0) return level;
  if (v[0] >= '0' && v[0] <= '3') return v[0] - '0';
  return 2;
}

int wide_margin() {
  if (classic_mode()) return 0;
  if (setting_int("video.widescreen") == 0) return 0;
  return std::strcmp(setting_get("video.aspect"), "4:3") == 0 ? 52 : 40;
}
