// Painting the battle weather over the composed battle picture, in three
// depth layers that follow the battle camera at different strengths and may
// cover only some kinds of pixels: lightning, cloud bands, debris rocks and
// motes, rain streaks with splashes, snow flakes. Also the weather's colour
// grade for the composition.
#include <algorithm>
#include <cmath>

#include "runtime/enhance/weather_internal.h"

namespace {

// Per depth layer: the pixel classes it may cover and its parallax.
const int MASK[3] = {0x01, 0x11, 0x17};
const float LF[3] = {0.25f, 0.6f, 1.15f};
constexpr float kSkyParallax = 0.25f;  // lightning and motes
const float SNOW_OPACITY[3] = {0.62f, 0.82f, 0.92f};
const int TONE[4][3] = {{104, 96, 90}, {92, 90, 96}, {116, 104, 92}, {82, 80, 84}};

float smoothstep(float t) { return t * t * (3 - 2 * t); }
float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
int clamp255(float v) { return v < 0 ? 0 : v > 255 ? 255 : (int)v; }
u32 rgb(int r, int g, int b) { return (u32)r << 16 | (u32)g << 8 | (u32)b; }
float layer_zoom(const weather_canvas* c, float p) { return 1 + p * (c->zoom - 1); }

// A pixel brightened towards white (lightning's core) or by a glow.
u32* class0_pixel(const weather_canvas* c, int x, int y) {
  if ((unsigned)x >= (unsigned)(c->w * c->e) || (unsigned)y >= (unsigned)(c->h * c->e))
    return nullptr;
  if (c->cls[(size_t)y * (size_t)c->cls_stride + (size_t)x] != 0) return nullptr;
  return &c->out[(size_t)y * (size_t)c->stride + (size_t)x];
}

void draw_bolt_path(const weather_canvas* c, const float* xs, const float* ys, int count,
                    float a, float width) {
  int v = (int)((float)c->e * width);
  int core = std::min((int)(a * 256), 256);
  for (int i = 0; i + 1 < count; i++) {
    wx_point p0 = wx_project(c, kSkyParallax, xs[i], ys[i]);
    wx_point p1 = wx_project(c, kSkyParallax, xs[i + 1], ys[i + 1]);
    float dx = p1.x - p0.x, dy = p1.y - p0.y;
    int n = (int)std::max(std::fabs(dx), std::fabs(dy));
    for (int k = 0; k <= n + 1; k++) {
      float t = (float)k / (float)(n + 1);
      int px = (int)(p0.x + dx * t), py = (int)(p0.y + dy * t);
      for (int o = -v; o <= v; o++) {
        float d = 1 - (float)std::abs(o) / (float)(v + 1);
        int q = (int)(a * 150 * d * d);
        if (q <= 0) continue;
        u32* p = class0_pixel(c, px + o, py);
        if (!p) continue;
        int r = std::min(255, (int)((*p >> 16) & 0xFF) + q);
        int g = std::min(255, (int)((*p >> 8) & 0xFF) + q);
        int b = std::min(255, (int)(*p & 0xFF) + q + 25);
        *p = 0xFF000000u | rgb(r, g, b);
      }
      if (core < 1) continue;
      for (int j = 0; j < (c->e >= 2 ? 2 : 1); j++) {
        u32* p = class0_pixel(c, px + j, py);
        if (!p) continue;
        int ch[3] = {(int)((*p >> 16) & 0xFF), (int)((*p >> 8) & 0xFF), (int)(*p & 0xFF)};
        for (int& x : ch) x += ((255 - x) * core) >> 8;
        *p = 0xFF000000u | rgb(ch[0], ch[1], ch[2]);
      }
    }
  }
}

void dot(const weather_canvas* c, u32 colour, int mask, float x, float y, float radius,
         float opacity) {
  float r = std::max(radius, 0.6f);
  float lim_w = (float)(c->w * c->e), lim_h = (float)(c->h * c->e);
  if (!(x + r + 1 >= 0 && x - r - 1 < lim_w && y + r + 1 >= 0 && y - r - 1 < lim_h)) return;
  int y0 = (int)std::floor(y - r - 1), y1 = (int)std::ceil(y + r + 1);
  int x0 = (int)std::floor(x - r - 1), x1 = (int)std::ceil(x + r + 1);
  for (int py = y0; py <= y1; py++) {
    for (int px = x0; px <= x1; px++) {
      float dx = (float)px + 0.5f - x, dy = (float)py + 0.5f - y;
      float q = std::sqrt(dx * dx + dy * dy) / (r + 0.5f);
      if (q >= 1) continue;
      float e = clamp01(2 * (q - 0.5f));
      int w = (int)((1 - smoothstep(e)) * opacity * 256);
      if (w > 0) wx_blend(c, px, py, colour, std::min(w, 256), mask);
    }
  }
}

void draw_rock(const weather_canvas* c, const wx_rock& k, float f) {
  int layer = k.layer;
  float z = layer_zoom(c, LF[layer]);
  wx_point ctr = wx_project(c, LF[layer], k.x, k.y);
  float big_r = z * (float)c->e * k.radius;
  float lim_w = (float)(c->w * c->e), lim_h = (float)(c->h * c->e);
  if (!(ctr.x + big_r + 1 >= 0 && ctr.x - big_r - 1 < lim_w && ctr.y + big_r + 1 >= 0 &&
        ctr.y - big_r - 1 < lim_h))
    return;
  const int mean[3] = {c->mean_r, c->mean_g, c->mean_b};
  const float hl[3] = {0.3f * (float)mean[0] + 164.5f, 0.3f * (float)mean[1] + 155.4f,
                       0.3f * (float)mean[2] + 140};
  const float haze = layer == 0 ? 0.5f : layer == 1 ? 0.2f : 0;
  float ca = std::cos(k.angle), sa = std::sin(k.angle);
  float ze = z * (float)c->e;
  int y0 = (int)std::floor(ctr.y - big_r - 1), y1 = (int)std::ceil(ctr.y + big_r + 1);
  int x0 = (int)std::floor(ctr.x - big_r - 1), x1 = (int)std::ceil(ctr.x + big_r + 1);
  for (int py = y0; py <= y1; py++) {
    for (int px = x0; px <= x1; px++) {
      float dx = (float)px + 0.5f - ctr.x, dy = (float)py + 0.5f - ctr.y;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > big_r + 1) continue;
      float u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
      float a = std::atan2(v, u) / (2 * WX_PI);
      if (a < 0) a += 1;
      float kk = a * (float)k.verts;
      int i = (int)kk % k.verts;
      float fr = kk - std::trunc(kk);
      float rho = big_r * (k.fac[i] + (k.fac[(i + 1) % k.verts] - k.fac[i]) * fr);
      if (d > rho + 0.5f) continue;
      float cover = clamp01(rho + 0.5f - d);
      float light = std::clamp(-0.62f * dx / (rho + 0.001f) - 0.78f * dy / (rho + 0.001f), -1.0f,
                               1.0f);
      int tu = ((int)(4 * u / ze) + 50 * k.tone) & 255, tv = (int)(4 * v / ze) & 255;
      float tex = (float)cloud_tex[tu][tv] / 255;
      float shade = 0.42f + 0.38f * light + 0.28f * (tex - 0.5f);
      float q = d / (rho + 0.001f);
      if (q > 0.86f) shade *= 0.72f;
      float h = q > 0.66f && light > 0.3f ? std::clamp((q - 0.66f) * (light - 0.3f) * 4.2f, 0.0f, 0.85f)
                                          : 0.0f;
      int ch[3];
      for (int j = 0; j < 3; j++) {
        float val = (float)TONE[k.tone][j] * shade * 1.4f;
        val += (hl[j] - val) * h;
        val += (0.8f * (float)mean[j] - val) * haze;
        ch[j] = clamp255(val);
      }
      int w = std::min((int)(cover * f * 256), 256);
      if (w > 0) wx_blend(c, px, py, rgb(ch[0], ch[1], ch[2]), w, MASK[layer]);
    }
  }
}

void draw_rain(const weather_canvas* c, int layer, bool storm, float f) {
  u32 colour = storm ? 0xD8E2F2 : 0xC8D4E6;
  const float base[3] = {0.26f, 0.38f, 0.5f};
  float strength = (base[layer] + (storm ? 0.06f : 0)) * f;
  bool wide = layer == 2 && c->e >= 2;
  int mask = MASK[layer];
  for (int i = 0; i < wx.drops; i++) {
    const wx_drop& d = drops[i];
    if (d.layer != layer) continue;
    wx_point head = wx_project(c, LF[layer], d.x, d.y);
    wx_point tail = wx_project(c, LF[layer], d.x - wx.wind * d.length, d.y - d.length);
    float dx = head.x - tail.x, dy = head.y - tail.y;
    int n = (int)std::max(std::fabs(dx), std::fabs(dy));
    for (int k = 0; k <= n + 1; k++) {
      float t = (float)k / (float)(n + 1);
      float a = tail.x + dx * t, y = tail.y + dy * t;
      if (!(a > -4 && a < (float)(c->w * c->e) + 4 && y >= 0 && y < (float)(c->h * c->e)))
        continue;
      int col = (int)std::floor(a), row = (int)std::floor(y);
      int big_i = (int)(strength * (0.15f + 0.85f * t) * 256);
      int left = (int)(((float)col - a + 1) * (float)big_i);
      if (left > 0) wx_blend(c, col, row, colour, std::min(left, 256), mask);
      if (wide && big_i > 0) wx_blend(c, col + 1, row, colour, std::min(big_i, 256), mask);
      int right = big_i - left;
      if (right > 0) wx_blend(c, col + (wide ? 2 : 1), row, colour, std::min(right, 256), mask);
    }
  }
  float v = layer == 0 ? 0.6f : 1.0f;
  float e = (float)c->e;
  for (int i = 0; i < wx.splashes; i++) {
    const wx_splash& s = splashes[i];
    if (s.layer != layer) continue;
    float h = s.age / 0.18f;
    float op = (1 - h) * 0.45f * f;
    int w = std::min((int)(op * 256), 256);
    wx_point ctr = wx_project(c, LF[layer], s.x, s.y);
    float l = v * (1 + 5 * h) * e;
    if (w > 0) {
      for (int k = 0; k < 10; k++) {
        float ang = (float)k * 0.6283185f;
        wx_blend(c, (int)(ctr.x + std::cos(ang) * l), (int)(ctr.y + std::sin(ang) * 0.28f * l),
                 colour, w, mask);
      }
    }
    if ((int)(op * 300) > 0 && w > 0) {
      float up = v * (9 * h - 9 * h * h) * e;
      wx_blend(c, (int)(ctr.x - 2 * h * v * e), (int)(ctr.y - up), colour, w, mask);
      wx_blend(c, (int)(ctr.x + 2 * h * v * e), (int)(ctr.y - up), colour, w, mask);
    }
  }
}

void draw_snow(const weather_canvas* c, int layer, float f) {
  float z = layer_zoom(c, LF[layer]);
  for (int i = 0; i < wx.flakes; i++) {
    const wx_flake& k = flakes[i];
    if (k.layer != layer) continue;
    wx_point p = wx_project(c, LF[layer], k.x + k.amp * std::sin(k.phase), k.y);
    float fade = 1 - smoothstep(clamp01((k.y - k.ground + 6) / 6));
    dot(c, 0xF4F8FF, MASK[layer], p.x, p.y, z * k.size * (float)c->e,
        SNOW_OPACITY[layer] * f * fade);
  }
}

void draw_layer(const weather_canvas* c, int layer, float f) {
  if (wx.kind == WK_RAIN || wx.kind == WK_STORM) draw_rain(c, layer, wx.kind == WK_STORM, f);
  if (wx.kind == WK_SNOW) draw_snow(c, layer, f);
}

void draw_rocks(const weather_canvas* c, int layer, float f) {
  if (wx.kind != WK_DEBRIS) return;
  for (int i = 0; i < wx.rocks; i++)
    if (rocks[i].layer == layer) draw_rock(c, rocks[i], f);
}

}  // namespace

wx_point wx_project(const weather_canvas* c, float p, float x, float y) {
  float z = layer_zoom(c, p);
  float hw = (float)c->w / 2, hh = (float)c->h / 2, e = (float)c->e;
  return {((x - p * c->cam_x - hw) * z + hw) * e, ((y - p * c->cam_y - hh) * z + hh) * e};
}

int weather_tint(int* r_mul, int* g_mul, int* b_mul, int* r_add, int* g_add, int* b_add) {
  if (wx.kind == WK_CLEAR) return 0;
  float f = wx.fade;
  float g = f * wx.flash * (wx_level == 2 ? 0.7f : 0.5f);
  if (wx_tint[0] > 0.995f && g <= 0.01f) return 0;
  *r_mul = (int)((1 + (wx_tint[0] - 1) * f) * 256);
  *g_mul = (int)((1 + (wx_tint[1] - 1) * f) * 256);
  *b_mul = (int)((1 + (wx_tint[2] - 1) * f) * 256);
  *r_add = (int)(g * 105);
  *g_add = (int)(g * 112);
  *b_add = (int)(g * 140);
  return 1;
}

void weather_draw(const weather_canvas* canvas) {
  if (wx.kind == WK_CLEAR || !canvas || !canvas->out || !canvas->cls) return;
  wx.canvas = *canvas;
  const weather_canvas* c = &wx.canvas;
  wx_make_clouds();
  weather_step(c);
  float f = wx.fade;
  bool storm = wx.kind == WK_STORM;
  if (storm && wx.flash > 0.2f) {
    draw_bolt_path(c, wx.path_x, wx.path_y, wx.path_count, wx.flash * f, 2.5f);
    if (wx.branch_count >= 2)
      draw_bolt_path(c, wx.branch_x, wx.branch_y, wx.branch_count, wx.flash * f * 0.6f, 1.5f);
  }
  float mr = (float)c->mean_r, mg = (float)c->mean_g, mb = (float)c->mean_b;
  u32 light = rgb(clamp255(172 + 0.3f * mr), clamp255(174 + 0.3f * mg), clamp255(184 + 0.3f * mb));
  u32 dark = rgb(clamp255(52 + 0.25f * mr), clamp255(56 + 0.25f * mg), clamp255(68 + 0.25f * mb));
  bool heavy = wx_level == 2;
  if (wx.kind == WK_CLOUDS)
    wx_cloud_band(c, 0, light, 1, 8, 108, 0.34f, heavy ? 0.72f : 0.6f, 10, 0.5f, 1.0f);
  if (storm) wx_cloud_band(c, 0, dark, 5, -20, 46, 0.38f, 0.6f, 22, 0.5f, 1.3f);
  if (wx.kind == WK_DEBRIS) {
    for (int i = 0; i < wx.motes; i++) {
      const wx_mote& m = motes[i];
      wx_point p = wx_project(c, kSkyParallax, m.x, m.y);
      float op = f * (0.55f + 0.45f * std::sin(2 * WX_PI * m.rate * wx.elapsed + m.phase)) *
                 (m.bright ? 0.95f : 0.7f);
      dot(c, 0xFFFFF4, 0x01, p.x, p.y, (m.bright ? 0.9f : 0.5f) * (float)c->e, op);
    }
  }
  draw_rocks(c, 0, f);
  draw_layer(c, 0, f);
  if (wx.kind == WK_CLOUDS)
    wx_cloud_band(c, 1, light, 3, 92, 182, 0.4f, heavy ? 0.75f : 0.62f, 24, 0.4f, 0.85f);
  draw_rocks(c, 1, f);
  draw_layer(c, 1, f);
  draw_rocks(c, 2, f);
  draw_layer(c, 2, f);
}
