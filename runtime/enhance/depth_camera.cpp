// The battle camera: a slow sway, a lean and zoom towards busy effect
// sprites, a short shake when a hit's numbers pop up; and the per-output
// column and row source tables through which the background (a quarter of
// the motion), the enemy side (six tenths) and the party side (all of it)
// are seen.
#include <cmath>

#include "runtime/enhance/depth.h"
#include "runtime/enhance/depth_internal.h"

depth_cam_state depth_cam;
s16 col_bg[DP_OUT_W], col_en[DP_OUT_W], col_pa[DP_OUT_W];
s16 row_bg[DP_OUT_H], row_en[DP_OUT_H], row_pa[DP_OUT_H];

namespace {

constexpr float kPanEase = 0.046563685f;
constexpr float kFadeStep = 0.027814863f;  // the effects fade in over 36 frames
constexpr float kPartyPivot = 168;         // the party's row: zoomed about, never moved

// A background source position reflected back into 0..n-1.
int mirror(int v, int n) {
  int r = v >= 0 ? v : -v - 1;
  if (r >= n) r = 2 * n - 1 - r;
  return r < 0 ? 0 : r >= n ? n - 1 : r;
}

// Source line or column = floor(pivot + (s - pivot) / zoom + shift) for the
// screen position s of each output entry.
void fill(s16* table, int count, int scale, float pivot, float zoom, float shift, int size,
          bool mirrored) {
  for (int o = 0; o < count; o++) {
    float s = ((float)o + 0.5f) / (float)scale;
    int v = (int)std::floor(pivot + (s - pivot) / zoom + shift);
    if (mirrored)
      table[o] = (s16)mirror(v, size);
    else
      table[o] = (s16)(v >= 0 && v < size ? v : -1);
  }
}

}  // namespace

void depth_to_screen(int layer, float* x_out, float* y_out, float x, float y) {
  if (!depth_cam.active) {
    *x_out = x;
    *y_out = y;
    return;
  }
  float k = layer == 0 ? 0.6f : 1.0f;
  float zl = 1 + k * (depth_cam.zoom - 1);
  float hw = depth_cam.w / 2, hh = depth_cam.h / 2;
  *x_out = hw + zl * (x - k * depth_cam.cam_x - hw);
  if (layer == 0)
    *y_out = hh + zl * (y - 0.6f * depth_cam.cam_y - hh);
  else
    *y_out = kPartyPivot + zl * (y - kPartyPivot);
}

float depth_enemy_x(float x) {
  float zl = 1 + 0.6f * (depth_cam.zoom - 1);
  return depth_cam.w / 2 + zl * (x - 0.6f * depth_cam.cam_x - depth_cam.w / 2);
}
float depth_enemy_y(float y) {
  float zl = 1 + 0.6f * (depth_cam.zoom - 1);
  return depth_cam.h / 2 + zl * (y - 0.6f * depth_cam.cam_y - depth_cam.h / 2);
}
float depth_party_x(float x) {
  return depth_cam.w / 2 + depth_cam.zoom * (x - depth_cam.cam_x - depth_cam.w / 2);
}
float depth_party_y(float y) { return kPartyPivot + depth_cam.zoom * (y - kPartyPivot); }

void depth_camera_reset() {
  depth_state_rec& s = depth_state;
  s.t = s.fade = s.zoom_ease = s.pan_x = s.pan_y = s.shake_base = 0;
  s.prev_popups = 0;
}

void depth_camera_advance() {
  depth_state.t += DP_DT;
  depth_state.fade = std::fmin(1.0f, depth_state.fade + kFadeStep);
}

void depth_camera_update() {
  depth_state_rec& s = depth_state;
  float w = (float)df.w, h = (float)df.h;
  const float* p = df.p;
  df.busy = df.act_count > 40;
  float pan_x = 0, pan_y = 0, zoom = 0;
  if (df.busy) {
    pan_x = p[EASE_PAN] * ((float)(df.act_sx / df.act_count) - w / 2);
    pan_y = 0.5f * p[EASE_PAN] * ((float)(df.act_sy / df.act_count) - h / 2);
    zoom = p[EASE_ZOOM];
  }
  s.pan_x += (pan_x - s.pan_x) * kPanEase;
  s.pan_y += (pan_y - s.pan_y) * kPanEase;
  s.zoom_ease += (zoom - s.zoom_ease) * kPanEase;

  depth_fx_log(df.busy, s.prev_busy, df.popup_pixels, s.prev_popups);

  if (df.popup_pixels > 0 && s.prev_popups == 0) {
    s.shake_base = p[EASE_SHAKE];
    s.shake_time = DP_DT;
  } else {
    s.shake_time += DP_DT;
  }
  float a = s.shake_base * std::exp(-s.shake_time / 0.12f);
  float ease = s.fade * s.fade * (3 - 2 * s.fade);
  const float two_pi = 2 * DP_PI;
  float cam_x = ease * (p[EASE_SWAY_X] * std::sin(two_pi * s.t / 9) + s.pan_x +
                        a * std::sin(two_pi * 17 * s.shake_time));
  float cam_y = ease * (p[EASE_SWAY_Y] * std::sin(two_pi * s.t / 6.3f + 1) + s.pan_y +
                        0.5f * a * std::cos(two_pi * 13 * s.shake_time));
  depth_cam.active = 1;
  depth_cam.zoom = 1 + ease * s.zoom_ease;
  depth_cam.w = w;
  depth_cam.h = h;
  depth_cam.cam_x = cam_x;
  depth_cam.cam_y = cam_y;
  s.prev_busy = df.busy;
  s.prev_popups = df.popup_pixels;
}

void depth_projection_tables() {
  float z = depth_cam.zoom, w = (float)df.w, h = (float)df.h;
  float zb = 1 + 0.25f * (z - 1), ze = 1 + 0.6f * (z - 1);
  int e = df.e;
  fill(col_bg, df.ow, e, w / 2, zb, 0.25f * depth_cam.cam_x, df.w, true);
  fill(row_bg, df.oh, e, 0.45f * h, zb, 0.25f * depth_cam.cam_y, df.h, true);
  fill(col_en, df.ow, e, w / 2, ze, 0.6f * depth_cam.cam_x, df.w, false);
  fill(row_en, df.oh, e, h / 2, ze, 0.6f * depth_cam.cam_y, df.h, false);
  fill(col_pa, df.ow, e, w / 2, z, depth_cam.cam_x, df.w, false);
  fill(row_pa, df.oh, e, kPartyPivot, z, 0, df.h, false);
}
