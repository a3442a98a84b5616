#include "runtime/host/touch.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSlots = 10;
constexpr u8 kZoneBits[8] = {0, 0, 0x10, 0x20, 0x40, 0x80, 0, 0};

struct Finger {
  SDL_FingerID id;
  bool active;
  int zone;
  float down_x, down_y, x, y;
  u64 down_ms;
};

struct Touch {
  Finger fingers[kSlots];
  int visible;
  int suspended;
  int menu_request;
  u8 bits;
};
Touch tc;

float dist(float x0, float y0, float x1, float y1) { return std::hypot(x1 - x0, y1 - y0); }

void free_all() {
  for (Finger& f : tc.fingers) f.active = false;
  tc.bits = 0;
}

void recompute(const TouchLayout& l) {
  u8 bits = 0;
  for (const Finger& f : tc.fingers) {
    if (!f.active) continue;
    if (f.zone == TOUCH_PAD) {
      float dx = f.x - l.pad_x, dy = f.y - l.pad_y;
      float r = std::hypot(dx, dy);
      if (r < 0.18f * l.pad_drawn) continue;
      if (dx > 0.38f * r) bits |= 0x08;
      if (dx < -0.38f * r) bits |= 0x04;
      if (dy > 0.38f * r) bits |= 0x02;
      if (dy < -0.38f * r) bits |= 0x01;
    } else {
      bits |= kZoneBits[f.zone];
    }
  }
  tc.bits = bits;
}

Finger* slot_for(SDL_FingerID id, bool take_free) {
  for (Finger& f : tc.fingers)
    if (f.active && f.id == id) return &f;
  if (!take_free) return nullptr;
  for (Finger& f : tc.fingers)
    if (!f.active) return &f;
  return nullptr;
}

// Geometry for drawing: a triangle fan disc or a ring, white at alpha a.
void disc(SDL_Renderer* r, float cx, float cy, float radius, float a) {
  constexpr int n = 48;
  SDL_Vertex v[n + 1];
  int idx[n * 3];
  SDL_FColor c{1, 1, 1, a};
  v[0] = SDL_Vertex{{cx, cy}, c, {0, 0}};
  for (int i = 0; i < n; i++) {
    float t = 6.2831853f * (float)i / n;
    v[i + 1] = SDL_Vertex{{cx + radius * std::cos(t), cy + radius * std::sin(t)}, c, {0, 0}};
    idx[i * 3] = 0;
    idx[i * 3 + 1] = 1 + i;
    idx[i * 3 + 2] = 1 + (i + 1) % n;
  }
  SDL_RenderGeometry(r, nullptr, v, n + 1, idx, n * 3);
}

void ring(SDL_Renderer* r, float cx, float cy, float inner, float outer, float a) {
  constexpr int n = 64;
  SDL_Vertex v[n * 2];
  int idx[n * 6];
  SDL_FColor c{1, 1, 1, a};
  for (int i = 0; i < n; i++) {
    float t = 6.2831853f * (float)i / n;
    float cs = std::cos(t), sn = std::sin(t);
    v[i * 2] = SDL_Vertex{{cx + inner * cs, cy + inner * sn}, c, {0, 0}};
    v[i * 2 + 1] = SDL_Vertex{{cx + outer * cs, cy + outer * sn}, c, {0, 0}};
    int j = (i + 1) % n;
    int* q = idx + i * 6;
    q[0] = i * 2, q[1] = i * 2 + 1, q[2] = j * 2 + 1;
    q[3] = i * 2, q[4] = j * 2 + 1, q[5] = j * 2;
  }
  SDL_RenderGeometry(r, nullptr, v, n * 2, idx, n * 6);
}

void bar(SDL_Renderer* r, float x, float y, float w, float h, float a) {
  SDL_SetRenderDrawColorFloat(r, 1, 1, 1, a);
  SDL_FRect rect{x, y, w, h};
  SDL_RenderFillRect(r, &rect);
}

void text(SDL_Renderer* r, float x, float y, int k, const char* s, float a) {
  SDL_SetRenderDrawColorFloat(r, 1, 1, 1, a);
  SDL_SetRenderScale(r, (float)k, (float)k);
  SDL_RenderDebugText(r, x / (float)k, y / (float)k, s);
  SDL_SetRenderScale(r, 1, 1);
}

}  // namespace

TouchLayout touch_layout(int w, int h) {
  TouchLayout l{};
  float W = (float)w, H = (float)h;
  float u = std::min(W, H) / 6;
  l.u = u;
  l.pad_x = 1.35f * u;
  l.pad_y = H - 1.35f * u;
  l.pad_drawn = 0.95f * u;
  l.pad_touch = 1.3f * l.pad_drawn;
  const float bx[3] = {W - 2.55f * u, W - 1.6f * u, W - 0.7f * u};
  const float by[3] = {H - 0.8f * u, H - 1.15f * u, H - 1.55f * u};
  for (int i = 0; i < 3; i++) {
    l.btn_x[i] = bx[i];
    l.btn_y[i] = by[i];
    l.btn_drawn[i] = 0.42f * u;
    l.btn_touch[i] = 1.25f * l.btn_drawn[i];
  }
  l.btn_x[3] = W / 2;
  l.btn_y[3] = H - 0.42f * u;
  l.btn_drawn[3] = 0.3f * u;
  l.btn_touch[3] = 1.25f * l.btn_drawn[3];
  l.menu_x = l.menu_y = 0.55f * u;
  l.menu_drawn = 0.3f * u;
  l.menu_touch = 1.6f * l.menu_drawn;
  return l;
}

int touch_button_at(const TouchLayout& l, float x, float y) {
  int best = TOUCH_NONE;
  float best_d = 0;
  for (int i = 0; i < 4; i++) {
    float d = dist(x, y, l.btn_x[i], l.btn_y[i]);
    if (d <= l.btn_touch[i] && (best == TOUCH_NONE || d < best_d)) {
      best = TOUCH_A + i;
      best_d = d;
    }
  }
  return best;
}

int touch_zone_at(const TouchLayout& l, float x, float y) {
  if (dist(x, y, l.pad_x, l.pad_y) <= l.pad_touch) return TOUCH_PAD;
  int b = touch_button_at(l, x, y);
  if (b != TOUCH_NONE) return b;
  if (dist(x, y, l.menu_x, l.menu_y) <= l.menu_touch) return TOUCH_MENU;
  return TOUCH_FREE;
}

void touch_init(int visible) {
  tc = Touch{};
  tc.visible = visible;
}

int touch_event(const SDL_TouchFingerEvent& e, int w, int h, float* x, float* y) {
  if (w <= 0 || h <= 0) return 0;
  TouchLayout l = touch_layout(w, h);
  float px = e.x * (float)w, py = e.y * (float)h;
  u64 now = e.timestamp / 1000000;
  int tap = 0;
  if (e.type == SDL_EVENT_FINGER_DOWN) {
    bool was_visible = tc.visible != 0;
    tc.visible = 1;
    Finger* f = slot_for(e.fingerID, true);
    if (!f) return 0;
    *f = Finger{e.fingerID, true, TOUCH_FREE, px, py, px, py, now};
    if (was_visible && !tc.suspended) f->zone = touch_zone_at(l, px, py);
    if (f->zone == TOUCH_MENU) tc.menu_request = 1;
  } else if (e.type == SDL_EVENT_FINGER_MOTION) {
    Finger* f = slot_for(e.fingerID, false);
    if (!f) return 0;
    f->x = px;
    f->y = py;
    if (f->zone >= TOUCH_A && f->zone <= TOUCH_C) {
      int b = touch_button_at(l, px, py);
      if (b >= TOUCH_A && b <= TOUCH_C) f->zone = b;
    }
  } else if (e.type == SDL_EVENT_FINGER_UP || e.type == SDL_EVENT_FINGER_CANCELED) {
    Finger* f = slot_for(e.fingerID, false);
    if (!f) return 0;
    f->active = false;
    if (e.type == SDL_EVENT_FINGER_UP && f->zone == TOUCH_FREE &&
        dist(f->down_x, f->down_y, f->x, f->y) < 0.05f * (float)std::min(w, h) &&
        now - f->down_ms < 500) {
      *x = f->down_x;
      *y = f->down_y;
      tap = 1;
    }
  }
  recompute(l);
  return tap;
}

u8 touch_pad() { return tc.visible ? tc.bits : 0; }

int touch_take_menu() {
  int r = tc.menu_request;
  tc.menu_request = 0;
  return r;
}

int touch_visible() { return tc.visible; }

void touch_hide() {
  tc.visible = 0;
  free_all();
}

void touch_suspend(int on) {
  tc.suspended = on;
  free_all();
}

void touch_draw(SDL_Renderer* r, int w, int h) {
  if (!tc.visible || !r || w <= 0 || h <= 0) return;
  TouchLayout l = touch_layout(w, h);
  float u = l.u;
  float t = std::max(0.035f * u, 2.0f);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

  float cx = l.pad_x, cy = l.pad_y, R = l.pad_drawn;
  disc(r, cx, cy, R, 0.1f);
  ring(r, cx, cy, R - t, R, 0.3f);
  float a = 0.3f * R, b = 0.78f * R;
  bar(r, cx - a, cy - b, 2 * a, 2 * b, 0.16f);
  bar(r, cx - b, cy - a, 2 * b, 2 * a, 0.16f);
  if (tc.bits & 0x01) bar(r, cx - a, cy - b, 2 * a, b - a, 0.35f);
  if (tc.bits & 0x02) bar(r, cx - a, cy + a, 2 * a, b - a, 0.35f);
  if (tc.bits & 0x04) bar(r, cx - b, cy - a, b - a, 2 * a, 0.35f);
  if (tc.bits & 0x08) bar(r, cx + a, cy - a, b - a, 2 * a, 0.35f);

  int k = std::max(1, (int)std::floor(u / 45));
  static const char* const kLetters[3] = {"A", "B", "C"};
  for (int i = 0; i < 4; i++) {
    bool on = (tc.bits & kZoneBits[TOUCH_A + i]) != 0;
    float bx = l.btn_x[i], by = l.btn_y[i], br = l.btn_drawn[i];
    disc(r, bx, by, br, on ? 0.4f : 0.14f);
    ring(r, bx, by, br - t, br, 0.35f);
    if (i < 3) {
      text(r, bx - 4.0f * k, by - 4.0f * k, k, kLetters[i], on ? 0.95f : 0.6f);
    } else {
      float centre_y = by - br - 0.18f * u;
      text(r, bx - 4.0f * k * 5, centre_y - 4.0f * k, k, "START", 0.55f);
    }
  }

  float mx = l.menu_x, my = l.menu_y, mr = l.menu_drawn;
  disc(r, mx, my, mr, 0.12f);
  ring(r, mx, my, mr - t, mr, 0.3f);
  for (int i = -1; i <= 1; i++)
    bar(r, mx - 0.15f * u, my + (float)i * 0.36f * mr - t / 2, 0.3f * u, t, 0.6f);
}
