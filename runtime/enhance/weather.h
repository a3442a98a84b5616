// Battle weather: rain, storms with lightning and thunder, snow, clouds and
// floating debris, chosen from the battle's background when a battle
// begins, painted over the composed battle picture in three depth layers,
// and heard as a rain loop and thunder claps.
#pragma once

#include "runtime/core/types.h"

// What the battle composition hands to the weather each frame.
struct weather_canvas {
  u32* out;          // the composed picture, 0xAARRGGBB
  s32 stride;        // its row length in pixels
  const u8* cls;     // per output pixel: 0 background, 1 party, 2 party
                     // restored by the battle menus, 3 front, 4 enemy or sprite
  s32 cls_stride;    // row length of cls
  s32 w, h;          // the battle picture in source pixels
  s32 e;             // output pixels per source pixel
  float cam_x, cam_y, zoom;  // the battle camera
  float dt;          // seconds per composed frame
  s32 mean_r, mean_g, mean_b;  // mean colour of the background, 0-255
};

// 0 off, 1 light, 2 heavy (stored clamped). A level of 1 or more with the
// sound switched on makes the weather's sounds once, the first time.
void weather_set_level(int level);
int weather_get_level();
// Whether rain and thunder are heard (apply it before the level).
void weather_set_sound(int on);
int weather_get_sound();

// 1 while the current battle has weather; the first call of a battle
// chooses it from the battle's background.
int weather_active();
// Back to clear weather; the next battle chooses again.
void weather_battle_end();
// The weather's colour grade for this frame: per-channel multipliers (256 =
// 1) and additions; 0 when there is none.
int weather_tint(int* r_mul, int* g_mul, int* b_mul, int* r_add, int* g_add, int* b_add);
// Advances the weather by one frame and paints it over the canvas.
void weather_draw(const weather_canvas* canvas);

// 1 when weather sound is to be mixed into this frame's audio.
int weather_sound_on();
// Adds the rain loop and the thunder claps to frames stereo frames of a
// float block in 16-bit scale at 53,267 Hz.
void weather_mix(float* block, int frames);
