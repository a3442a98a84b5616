// Keys and gamepad buttons to the console's pad byte, and the settings the
// input side reads.
#pragma once

#include "runtime/core/types.h"

struct SDL_Gamepad;

// The ten actions, in the order of key_map and pad_map.
enum InputAction : int {
  INPUT_UP,
  INPUT_DOWN,
  INPUT_LEFT,
  INPUT_RIGHT,
  INPUT_A,
  INPUT_B,
  INPUT_C,
  INPUT_START,
  INPUT_FAST_FORWARD,
  INPUT_REWIND,
  INPUT_ACTIONS
};

// Keyboard scancodes (0 = none) and gamepad buttons (-1 = none).
extern s32 key_map[INPUT_ACTIONS];
extern s32 pad_map[INPUT_ACTIONS];

// Builds both maps from the "keys.*" and "pad.*" settings; the pad's four
// directions are always the D-pad.
void input_build_maps();

// The left stick's threshold for the pad byte's directions.
inline constexpr int INPUT_STICK_PAD = 12000;

// The user's own pad bits: keys held (state indexed by scancode, count
// entries), the gamepad's mapped buttons and its left stick.
u8 input_user_bits(const bool* keys, int count, SDL_Gamepad* gp);

// Up with Down, or Left with Right, never reach the game together (a pad
// cannot press both, and the game's direction tables index past their end
// on such values): both of a pair are dropped.
u8 input_cancel_opposites(u8 pad);

// Whether the action's key (or, with a gamepad, its button) is down.
bool input_action_held(InputAction a, const bool* keys, int count, SDL_Gamepad* gp);

// Rumble level 0-3 from "pad.rumble": a level's name in any letter case,
// else a leading digit 0-3, else 2.
int rumble_setting();

// The widescreen margin per side: 0 in classic mode or with
// "video.widescreen" 0, else 52 for "4:3" pixels and 40 otherwise.
int wide_margin();
