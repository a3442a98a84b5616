// The battle weather's shared state: the choice, the particles and the
// lightning that the simulation moves, the drawing reads and the sound
// follows.
#pragma once

#include "runtime/core/types.h"
#include "runtime/enhance/weather.h"

enum { WK_CLEAR, WK_RAIN, WK_STORM, WK_SNOW, WK_CLOUDS, WK_DEBRIS };

inline constexpr int WX_MAX_DROPS = 720;
inline constexpr int WX_MAX_SPLASHES = 200;
inline constexpr int WX_MAX_FLAKES = 420;
inline constexpr int WX_MAX_ROCKS = 48;
inline constexpr int WX_MAX_MOTES = 140;
inline constexpr int WX_MAX_PATH = 64;
inline constexpr int WX_MAX_BRANCH = 16;
inline constexpr float WX_PI = 3.14159265f;

struct wx_drop {
  float x, y, speed, length, ground;
  u8 layer;
};
struct wx_splash {
  float x, y, age;
  u8 layer;
};
struct wx_flake {
  float x, y, speed, phase, freq, amp, size, ground;
  u8 layer;
};
struct wx_rock {
  float x, y, vx, vy, angle, spin, radius;
  float fac[8];
  s32 verts;
  u8 layer, tone;
};
struct wx_mote {
  float x, y, phase, rate;
  u8 bright;
};

struct weather_state_rec {
  u8 chosen;
  s32 kind;
  float fade;     // 0..1
  float elapsed;  // s since the choice
  float rain_target;
  s32 motes, rocks, flakes, splashes, drops;
  float flash;  // 0..1
  s32 path_count, branch_count;
  float thunder_delay, thunder_volume;
  float wind;
  float countdown;  // s to the next strike
  weather_canvas canvas;
  float path_x[WX_MAX_PATH], path_y[WX_MAX_PATH];
  float branch_x[WX_MAX_BRANCH], branch_y[WX_MAX_BRANCH];
};
extern weather_state_rec wx;

extern s32 wx_level;          // 0 off, 1 light, 2 heavy
extern s32 wx_sound;          // the sound switch
extern s32 wx_background;     // the battle background of the current battle
extern float wx_tint[3];
extern float wx_since_flash;  // s since the last lightning flash
extern s32 wx_pending;        // thunder variant waiting for its delay, -1 none
extern u32 wx_rng;
extern s32 wx_log;            // the choice is logged (-1: not read from ORBT_FX_LOG yet)

extern wx_drop drops[WX_MAX_DROPS];
extern wx_splash splashes[WX_MAX_SPLASHES];
extern wx_flake flakes[WX_MAX_FLAKES];
extern wx_rock rocks[WX_MAX_ROCKS];
extern wx_mote motes[WX_MAX_MOTES];

// The next uniform value in [0, 1) of the weather's own generator.
float wx_rand();
// The battle background as the game chooses it for the coming battle.
int weather_background();
// The kind's and the background's names ("?" past the known backgrounds).
const char* weather_kind_name(int kind);
const char* weather_background_name(int background);

// ---- simulation (weather_state.cpp) ----
void weather_step(const weather_canvas* c);

// ---- drawing (weather_draw.cpp, weather_clouds.cpp) ----
// Where a source point shows in the output with parallax p.
struct wx_point {
  float x, y;
};
wx_point wx_project(const weather_canvas* c, float p, float x, float y);
// A pixel blended towards colour with weight w (0..256).
inline void wx_mix(u32& p, u32 colour, int w) {
  int r = (int)((p >> 16) & 0xFF), g = (int)((p >> 8) & 0xFF), b = (int)(p & 0xFF);
  r += (((int)((colour >> 16) & 0xFF) - r) * w) >> 8;
  g += (((int)((colour >> 8) & 0xFF) - g) * w) >> 8;
  b += (((int)(colour & 0xFF) - b) * w) >> 8;
  p = 0xFF000000u | (u32)r << 16 | (u32)g << 8 | (u32)b;
}
// Blends the output pixel (x, y) towards colour with weight w where it lies
// inside the output and the mask allows the pixel's class.
inline void wx_blend(const weather_canvas* c, int x, int y, u32 colour, int w, int mask) {
  if ((unsigned)x >= (unsigned)(c->w * c->e) || (unsigned)y >= (unsigned)(c->h * c->e)) return;
  if (!(mask >> c->cls[(size_t)y * (size_t)c->cls_stride + (size_t)x] & 1)) return;
  wx_mix(c->out[(size_t)y * (size_t)c->stride + (size_t)x], colour, w);
}
void wx_make_clouds();
extern u8 cloud_tex[256][256];
void wx_cloud_band(const weather_canvas* c, int pass, u32 colour, int seed, float top,
                   float bottom, float threshold, float density, float drift, float x_scale,
                   float y_scale);

// ---- sound (weather_sound.cpp) ----
struct wx_sound_buf {
  s16* pcm;  // interleaved stereo
  s32 frames;
};
struct wx_clap_player {
  s32 variant;  // -1 free
  s32 pos;      // frames played
  float volume;
};
struct weather_audio {
  u8 made;  // the sounds were rendered
  wx_sound_buf rain, thunder[4];
  double rain_pos;  // frames
  float rain_loud;
  wx_clap_player players[2];
};
extern weather_audio wx_audio;
// Renders the rain loop and the four thunder claps, once per run.
void weather_make_sounds();
// Frees the rendered sounds so the next switch-on renders them again.
void weather_forget_sounds();
