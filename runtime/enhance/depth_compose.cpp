// The battle depth composition: the frame's layer records are split into
// six depth layers (background, enemies, effect sprites, party, front,
// floating priority sprites), seen through the battle camera at different
// strengths, graded, misted and lit, and handed to the battle weather.
#include <algorithm>
#include <cstring>

#include "game/kernel/memory_map.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/depth.h"
#include "runtime/enhance/depth_internal.h"
#include "runtime/enhance/weather.h"
#include "runtime/ui/ui_data.h"

depth_state_rec depth_state = {.rng = 0x9E3779B9u, .fx_log = -1};
depth_frame df;
u8 layer[LY_COUNT][DP_MAX_H][DP_MAX_W];
u8 party_under[DP_MAX_H][DP_MAX_W];
sprite_box_rec sprite_box[128];
s32 party_top[DP_MAX_W];
s32 pop_count[DP_MAX_W];
u64 pop_ysum[DP_MAX_W];
u8 front[DP_OUT_H][DP_OUT_W];
u32 depth_palette[128];
u32 depth_graded[128];

namespace {

bool in_battle() { return (ui_ram16(Game_Mode) & 0xFFFC) == 0x14; }

void leave_battle() {
  depth_camera_reset();
  depth_state.part_count = 0;
  depth_state.known_count = 0;
  depth_state.mist_started = 0;
  depth_light_clear();
  weather_battle_end();
}

bool idle(bool widened) {
  const float* e = depth_lv.eased;
  return !widened && !df.weather && depth_lv.depth_level == 0 && e[EASE_SWAY_X] < 0.02f &&
         e[EASE_ZOOM] < 0.0005f && e[EASE_MIST] < 0.005f && e[EASE_FX] < 0.005f;
}

void reset_frame_tables() {
  for (sprite_box_rec& b : sprite_box) b = {0x100000, 0x100000, -1, -1, 0, 0};
  for (int x = 0; x < df.w; x++) party_top[x] = df.h;
  std::memset(pop_count, 0, sizeof pop_count);
  std::memset(pop_ysum, 0, sizeof pop_ysum);
  df.act_count = 0;
  df.act_sx = df.act_sy = 0;
  df.popup_pixels = 0;
}

void split_layers() {
  for (int y = 0; y < df.h; y++) {
    const frame_line& line = df.lines[y];
    u8 backdrop = (u8)(0x40 | (line.backdrop & 0x3F));
    for (auto& plane : layer) std::memset(plane[y], 0, (size_t)df.w);
    std::memset(party_under[y], 0, (size_t)df.w);
    for (int x = 0; x < df.w; x++) {
      u8 b = line.b_pixel[x];
      bool win = line.win_flag[x] != 0;
      u8 a = win ? line.win_pixel[x] : line.a_pixel[x];
      u8 s = line.spr_pixel[x];
      layer[LY_BG][y][x] = b ? b : backdrop;
      bool party = false;
      if (a) {
        int tile = line.a_entry[x] & 0x7FF;
        if (win) {
          layer[LY_FRONT][y][x] = a;
        } else if (!(a & 0x80)) {
          layer[LY_ENEMY][y][x] = a;
        } else if (tile >= 0x180 && tile <= 0x27F) {
          layer[LY_PARTY][y][x] = a;
          party_under[y][x] = line.a_shadow[x] ? 1 : 0;
          party_top[x] = std::min(party_top[x], y);
          party = true;
        } else if (tile >= 0x280 && tile <= 0x67F) {
          layer[LY_ENEMY][y][x] = a;
          pop_count[x]++;
          pop_ysum[x] += (u64)y;
          df.popup_pixels++;
        } else {
          layer[LY_FRONT][y][x] = a;
        }
      }
      if (s) {
        sprite_box_rec& box = sprite_box[line.spr_num[x] & 0x7F];
        box.min_x = std::min(box.min_x, x);
        box.min_y = std::min(box.min_y, y);
        box.max_x = std::max(box.max_x, x);
        box.max_y = std::max(box.max_y, y);
        if (party) box.behind_party = 1;
        if (s & 0x80) {
          box.prio = 1;
        } else {
          layer[LY_SPRITE][y][x] = s;
          df.act_count++;
          df.act_sx += x;
          df.act_sy += y;
        }
      }
    }
  }
}

// Widened view: a line whose margins are (nearly) empty in plane B shows the
// background mirrored there instead.
void mirror_margins(int m) {
  int w = df.w;
  if (m <= 0 || 2 * m > w) return;
  for (int y = 0; y < df.h; y++) {
    const u8* b = df.lines[y].b_pixel;
    int empty = 0;
    for (int x = 0; x < m; x++) empty += b[x] == 0;
    for (int x = w - m; x < w; x++) empty += b[x] == 0;
    if (10 * empty < 18 * m) continue;
    u8* bg = layer[LY_BG][y];
    for (int i = 0; i < m; i++) bg[i] = bg[2 * m - 1 - i];
    for (int c = w - m; c < w; c++) bg[c] = bg[2 * (w - m) - 1 - c];
  }
}

void read_palette() {
  for (int i = 0; i < 64; i++) depth_palette[i] = depth_palette[i + 64] = vdp_color(i);
}

void grade() {
  int mul[3] = {256, 256, 256}, add[3] = {0, 0, 0};
  bool graded = df.weather && weather_tint(&mul[0], &mul[1], &mul[2], &add[0], &add[1], &add[2]);
  if (!graded) {
    std::memcpy(depth_graded, depth_palette, sizeof depth_graded);
    return;
  }
  auto channel = [&](int c, int v) { return std::min(255, add[c] + ((v * mul[c]) >> 8)); };
  for (int i = 0; i < 128; i++) {
    u32 p = depth_palette[i];
    int r = channel(0, (int)((p >> 16) & 0xFF)), g = channel(1, (int)((p >> 8) & 0xFF)),
        b = channel(2, (int)(p & 0xFF));
    depth_graded[i] = 0xFF000000u | (u32)r << 16 | (u32)g << 8 | (u32)b;
  }
  if (df.mist > 0.005f)
    for (int c = 0; c < 3; c++) df.mist_rgb[c] = channel(c, df.mist_rgb[c]);
}

inline u32 pack(int r, int g, int b) {
  return 0xFF000000u | (u32)std::min(r, 255) << 16 | (u32)std::min(g, 255) << 8 |
         (u32)std::min(b, 255);
}

// Source column of each output column without projection (the front).
s16 col_front[DP_OUT_W];

// Every output pixel from the first layer that holds a pixel there: the
// floating priority sprites and the front unmoved, then the party, then the
// enemy side's sprites and bodies, then the background; mist and light on
// the enemy side and the background, a third of the light on the party.
void first_pass() {
  const bool mist = df.mist > 0.005f;
  for (int ox = 0; ox < df.ow; ox++) col_front[ox] = (s16)(ox / df.e);
  for (int oy = 0; oy < df.oh; oy++) {
    u32* out = df.out + (size_t)oy * (size_t)df.stride;
    u8* cls = front[oy];
    const int ry_en = row_en[oy], ry_pa = row_pa[oy];
    const bool en_row = ry_en >= 0, pa_row = ry_pa >= 0;
    const u8* front_row = layer[LY_FRONT][oy / df.e];
    const u8* prio_row = layer[LY_PRIO][en_row ? ry_en : 0];
    const u8* sprite_row = layer[LY_SPRITE][en_row ? ry_en : 0];
    const u8* enemy_row = layer[LY_ENEMY][en_row ? ry_en : 0];
    const u8* party_row = layer[LY_PARTY][pa_row ? ry_pa : 0];
    const u8* under_row = party_under[pa_row ? ry_pa : 0];
    const u8* bg_row = layer[LY_BG][row_bg[oy]];
    const u8(*light_row)[3] = df.lit && en_row ? light_px[ry_en] : nullptr;
    const int weight = mist ? mist_weight[oy] : 0;
    const u8* n1 = noise[mist_row1[oy]];
    const u8* n2 = noise[mist_row2[oy]];
    for (int ox = 0; ox < df.ow; ox++) {
      const int cx_en = en_row ? col_en[ox] : -1;
      const bool en = cx_en >= 0;
      if (en && prio_row[cx_en]) {
        out[ox] = depth_palette[prio_row[cx_en] & 0x7F];
        cls[ox] = CLS_FRONT;
        continue;
      }
      if (u8 f = front_row[col_front[ox]]) {
        out[ox] = depth_palette[f & 0x7F];
        cls[ox] = CLS_FRONT;
        continue;
      }
      const u8* light = light_row && en ? light_row[cx_en] : nullptr;
      const int cx_pa = col_pa[ox];
      if (pa_row && cx_pa >= 0) {
        u8 p = party_row[cx_pa];
        bool under = under_row[cx_pa] != 0;
        if (p && !(under && en && sprite_row[cx_en])) {
          u32 c = depth_graded[p & 0x7F];
          int r = (int)((c >> 16) & 0xFF), g = (int)((c >> 8) & 0xFF), b = (int)(c & 0xFF);
          if (light) {
            r += (light[0] * 171) >> 9;
            g += (light[1] * 171) >> 9;
            b += (light[2] * 171) >> 9;
          }
          out[ox] = pack(r, g, b);
          cls[ox] = under ? CLS_PARTY_HOOK : CLS_PARTY;
          continue;
        }
      }
      u8 p = 0;
      if (en) {
        p = sprite_row[cx_en];
        if (!p) p = enemy_row[cx_en];
      }
      u8 k = CLS_ENEMY;
      if (!p) {
        p = bg_row[col_bg[ox]];
        k = CLS_BG;
      }
      u32 c = depth_graded[p & 0x7F];
      int r = (int)((c >> 16) & 0xFF), g = (int)((c >> 8) & 0xFF), b = (int)(c & 0xFF);
      if (weight) depth_mist_mix(r, g, b, n1[mist_col1[ox]], n2[mist_col2[ox]], weight);
      if (light) {
        r += light[0];
        g += light[1];
        b += light[2];
      }
      out[ox] = pack(r, g, b);
      cls[ox] = k;
    }
  }
}

void draw_weather() {
  weather_canvas c = {};
  c.out = df.out;
  c.stride = df.stride;
  c.cls = &front[0][0];
  c.cls_stride = DP_OUT_W;
  c.w = df.w;
  c.h = df.h;
  c.e = df.e;
  c.cam_x = depth_cam.cam_x;
  c.cam_y = depth_cam.cam_y;
  c.zoom = depth_cam.zoom;
  c.dt = DP_DT;
  c.mean_r = df.mean_rgb[0];
  c.mean_g = df.mean_rgb[1];
  c.mean_b = df.mean_rgb[2];
  weather_draw(&c);
}

}  // namespace

int depth_compose(const frame_line* lines, int width, int height, u32* out, int stride,
                  int scale) {
  depth_ease_levels();
  depth_cam.active = 0;
  if (!in_battle()) {
    leave_battle();
    return 0;
  }
  df.weather = weather_active();
  int e = std::clamp(scale, 1, DP_MAX_E);
  if (!lines || !out || width <= 0 || width > DP_MAX_W || height <= 0 || height > DP_MAX_H ||
      stride < width * e)
    return 0;
  bool widened = vdp_view_x0 < 0;
  if (idle(widened)) return 0;

  if (!depth_state.noise_built) depth_mist_build_noise();
  depth_camera_advance();
  df.lines = lines;
  df.w = width;
  df.h = height;
  df.e = e;
  df.ow = width * e;
  df.oh = height * e;
  df.out = out;
  df.stride = stride;
  for (int i = 0; i < 5; i++) df.p[i] = depth_lv.eased[i];
  df.mist = depth_lv.eased[EASE_MIST];
  df.fx = depth_lv.eased[EASE_FX];

  reset_frame_tables();
  split_layers();
  if (widened) mirror_margins(-vdp_view_x0);
  depth_groups_build();

  depth_camera_update();
  read_palette();
  depth_light_gather();
  depth_particles_update();

  depth_projection_tables();
  depth_mist_colour();
  depth_mist_tables();
  if (df.moved) depth_groups_extract();

  grade();
  first_pass();
  if (df.moved) depth_groups_draw();
  if (df.weather) draw_weather();
  depth_particles_draw();
  depth_light_glow();
  return 1;
}
