// Battle depth's shared state: the levels and their eased amounts, the
// camera and its motion, the layer planes of the frame being composed, the
// mist, the light, the particles and the sprite groups, used by the
// composition's several parts.
#pragma once

#include "runtime/core/frame_line.h"
#include "runtime/core/types.h"

inline constexpr int DP_MAX_W = 448;  // source columns
inline constexpr int DP_MAX_H = 240;  // source lines
inline constexpr int DP_MAX_E = 4;
inline constexpr int DP_OUT_W = DP_MAX_W * DP_MAX_E;  // 1792
inline constexpr int DP_OUT_H = DP_MAX_H * DP_MAX_E;  // 960
// One console frame at 59.92 frames a second: the battle presentation's step.
inline constexpr float DP_DT = 0.016688919f;
inline constexpr float DP_PI = 3.14159265f;

// ---- levels (depth_levels.cpp) ----
// The eased amounts: horizontal and vertical sway, zoom, pan and shake by
// the depth level, then the mist strength and the light strength.
enum { EASE_SWAY_X, EASE_SWAY_Y, EASE_ZOOM, EASE_PAN, EASE_SHAKE, EASE_MIST, EASE_FX, EASE_COUNT };
struct depth_levels {
  s32 depth_level, mist_level, fx_level;
  float eased[EASE_COUNT];
};
extern depth_levels depth_lv;
void depth_ease_levels();

// ---- the camera (depth_camera.cpp) ----
struct depth_cam_state {
  u8 active;  // this frame's camera is computed
  float zoom, w, h, cam_x, cam_y;
};
extern depth_cam_state depth_cam;

// Everything that lives from frame to frame.
struct depth_state_rec {
  // camera motion
  float t, fade, zoom_ease, pan_x, pan_y, shake_base, shake_time;
  s32 prev_popups, prev_busy;
  // mist
  u8 noise_built, mist_started;
  float mist_rgb[3];
  // light
  float energy, light_x, light_y, light_rgb[3];
  // particles
  s32 part_count, known_count;
  float known_x[8], known_y[8];
  float ember_acc;
  u32 rng;
  s32 fx_log;  // -1 not read yet
};
extern depth_state_rec depth_state;

// The frame being composed.
struct depth_frame {
  const frame_line* lines;
  s32 w, h, e;     // source size and scale
  s32 ow, oh;      // output size
  u32* out;
  s32 stride;
  s32 weather;     // the battle has weather
  float p[5];      // eased sway x, sway y, zoom, pan, shake
  float mist, fx;  // eased strengths
  // sprite pixels without priority: count and sums of their columns and lines
  s32 act_count;
  double act_sx, act_sy;
  s32 popup_pixels;
  s32 busy;
  s32 lit;          // the light grid is lit
  s32 mist_rgb[3];  // this frame's mist colour (graded when the weather grades)
  s32 mean_rgb[3];  // mean background colour
  s32 moved;        // some sprite group is moved towards the party
};
extern depth_frame df;

// The layer planes (source pixels; pixel bytes, 0 = empty).
enum { LY_BG, LY_ENEMY, LY_SPRITE, LY_PARTY, LY_FRONT, LY_PRIO, LY_COUNT };
extern u8 layer[LY_COUNT][DP_MAX_H][DP_MAX_W];
extern u8 party_under[DP_MAX_H][DP_MAX_W];

struct sprite_box_rec {
  s32 min_x, min_y, max_x, max_y;
  s32 prio, behind_party;
};
extern sprite_box_rec sprite_box[128];
extern s32 party_top[DP_MAX_W];
extern s32 pop_count[DP_MAX_W];
extern u64 pop_ysum[DP_MAX_W];

// The output's class map.
enum { CLS_BG, CLS_PARTY, CLS_PARTY_HOOK, CLS_FRONT, CLS_ENEMY };
extern u8 front[DP_OUT_H][DP_OUT_W];

// Palette by pixel byte & 0x7F (entries i and i + 64 alike), and graded.
extern u32 depth_palette[128];
extern u32 depth_graded[128];

// Projection tables: source column or line per output column or row; -1
// where the enemy or party side has no source.
extern s16 col_bg[DP_OUT_W], col_en[DP_OUT_W], col_pa[DP_OUT_W];
extern s16 row_bg[DP_OUT_H], row_en[DP_OUT_H], row_pa[DP_OUT_H];

// ---- camera (depth_camera.cpp) ----
void depth_camera_reset();
void depth_camera_advance();   // battle time and fade-in
void depth_camera_update();    // after the layer split
void depth_projection_tables();
float depth_enemy_x(float x);
float depth_enemy_y(float y);
float depth_party_x(float x);
float depth_party_y(float y);

// ---- mist (depth_mist.cpp) ----
extern u8 noise[256][256];
extern u8 mist_col1[DP_OUT_W], mist_col2[DP_OUT_W];
extern u8 mist_row1[DP_OUT_H], mist_row2[DP_OUT_H];
extern u16 mist_weight[DP_OUT_H];
void depth_mist_build_noise();
void depth_mist_colour();  // mean background colour and mist colour
void depth_mist_tables();
// The mist laid over one output pixel's channels: n1 and n2 are the two
// noise layers' texels there, weight the row's mist weight (1/256).
inline void depth_mist_mix(int& r, int& g, int& b, int n1, int n2, int weight) {
  int e = ((5 * n1 + 3 * n2) >> 2) & ~1;
  if (e < 161) return;
  int m = (((e < 415 ? e : 415) - 160) * weight) >> 8;
  r += (m * (df.mist_rgb[0] - r)) >> 8;
  g += (m * (df.mist_rgb[1] - g)) >> 8;
  b += (m * (df.mist_rgb[2] - b)) >> 8;
}

// ---- light (depth_light.cpp) ----
inline constexpr int LG_W = 112, LG_H = 60;
extern float light_grid[3][LG_H][LG_W];
extern u8 light_px[DP_MAX_H][DP_MAX_W][3];
void depth_light_clear();
void depth_light_gather();
void depth_light_glow();
void add_dot(u32* out, int stride, int out_w, int out_h, int scale, float x, float y,
             float radius, float r, float g, float b);

// ---- popups and particles (depth_particles.cpp) ----
inline constexpr int DP_MAX_PARTS = 600;
struct depth_particle {
  float x, y, vx, vy, life, life0, size;
  u8 r, g, b, kind;
};
enum { PK_SPARK, PK_EMBER, PK_GLINT, PK_FLASH };
extern depth_particle parts[DP_MAX_PARTS];
float depth_rand();
void depth_fx_log(int busy, int prev_busy, int popups, int prev_popups);
void depth_particles_update();
void depth_particles_draw();

// ---- sprite groups (depth_groups.cpp) ----
// Per root sprite number (union-find over the sprite numbers 0-127).
struct sprite_group_rec {
  s32 front_touch, behind_party;
  s32 min_x, min_y, max_x, max_y;
  float party_overlap;  // 0 stays with the enemy side, 1 moves fully with the party
};
extern s32 group_parent[128];
extern sprite_group_rec sprite_group[128];
extern s32 group_shift_x[128], group_shift_y[128];  // output pixels
int depth_group_of(int sprite_number);
void depth_groups_build();    // join, fold, priority placement, party overlap
void depth_groups_extract();  // shifts and the moved pixels
void depth_groups_draw();     // the second pass
