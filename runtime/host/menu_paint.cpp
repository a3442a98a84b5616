// The menu's drawing primitives on both paths, the word wrap and the
// recording of clickable areas.
#include "runtime/host/menu_paint.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/host/menu.h"
#include "runtime/ui/ui_text.h"

MenuPainter menu_painter;

namespace {

const MenuPainter& mp = menu_painter;

void set_colour(u32 rgb, int alpha) {
  SDL_SetRenderDrawColor(mp.renderer, (u8)(rgb >> 16), (u8)(rgb >> 8), (u8)rgb,
                         (u8)std::clamp(alpha, 0, 255));
}

SDL_FRect out_rect(float x0, float y0, float x1, float y1) {
  return SDL_FRect{mp.ox + x0 * mp.s, mp.oy + y0 * mp.s, (x1 - x0) * mp.s, (y1 - y0) * mp.s};
}

// The debug font's magnification for a text size.
float plain_k(float size) { return std::max(1.0f, std::floor(mp.s * size / 7.0f + 0.3f)); }

float frame_width() { return std::max(0.35f * mp.s, 1.0f); }

}  // namespace

float m_text_width(const char* text, float size) {
  if (mp.modern) return ui_text_width(text, size * mp.s) / mp.s;
  return plain_k(size) * 8.0f * (float)std::strlen(text) / mp.s;
}

float m_text(const char* text, u32 colour, int align, float x, float y, float size) {
  float w = m_text_width(text, size);
  float left = align == MENU_RIGHT ? x - w : align == MENU_CENTRE ? x - w / 2 : x;
  if (mp.modern) {
    ui_text(mp.canvas, text, colour, 255, left * mp.s, y * mp.s, size * mp.s);
    return w;
  }
  float k = plain_k(size);
  set_colour(colour, 255);
  SDL_SetRenderScale(mp.renderer, k, k);
  SDL_RenderDebugText(mp.renderer, (mp.ox + left * mp.s) / k, (mp.oy + y * mp.s - 7 * k) / k,
                      text);
  SDL_SetRenderScale(mp.renderer, 1, 1);
  return w;
}

int m_wrap_line(const char* text, float width, float size) {
  char buf[256];
  int taken = 0;
  for (int end = 0;;) {
    while (text[end] && text[end] != ' ') end++;
    if (end > 255) break;
    if (taken > 0) {
      std::memcpy(buf, text, (size_t)end);
      buf[end] = 0;
      if (m_text_width(buf, size) > width) break;
    }
    taken = end;
    while (text[end] == ' ') end++;
    if (!text[end]) break;
  }
  return taken;
}

void m_wrap(const char* text, bool centred, float x, float y, float width, float line_height,
            float size) {
  const char* p = text;
  for (int line = 0; line < 2; line++) {
    while (*p == ' ') p++;
    int n = m_wrap_line(p, width, size);
    if (n == 0) return;
    char buf[256];
    std::memcpy(buf, p, (size_t)n);
    buf[n] = 0;
    float ly = y + (float)line * line_height;
    if (centred)
      m_text(buf, MENU_VALUE, MENU_CENTRE, x + width / 2, ly, size);
    else
      m_text(buf, MENU_VALUE, MENU_LEFT, x, ly, size);
    p += n;
  }
}

void m_box(u32 top, u32 bottom, int alpha, float x0, float y0, float x1, float y1, float radius) {
  if (mp.modern) {
    float s = mp.s;
    ui_round_rect_v(mp.canvas, top, bottom, alpha, x0 * s, y0 * s, x1 * s, y1 * s, radius * s);
    return;
  }
  set_colour(top, alpha);
  SDL_FRect r = out_rect(x0, y0, x1, y1);
  SDL_RenderFillRect(mp.renderer, &r);
}

void m_outline(u32 rgb, int alpha, float x0, float y0, float x1, float y1, float radius) {
  if (mp.modern) {
    float s = mp.s;
    ui_round_frame(mp.canvas, rgb, alpha, x0 * s, y0 * s, x1 * s, y1 * s, radius * s,
                   frame_width());
    return;
  }
  set_colour(rgb, alpha);
  SDL_FRect r = out_rect(x0, y0, x1, y1);
  SDL_RenderRect(mp.renderer, &r);
}

void m_rule(float x0, float x1, float y) {
  m_box(MENU_LINE, MENU_LINE, 80, x0, y, x1, y + 0.5f, 0);
}

void m_arrow(int direction, u32 rgb, float cx, float cy) {
  if (mp.modern) {
    ui_triangle(mp.canvas, direction, rgb, 255, cx * mp.s, cy * mp.s, 4 * mp.s);
    return;
  }
  m_text(direction == 3 ? "<" : ">", rgb, MENU_CENTRE, cx, cy + 3.2f, 4.8f);
}

void m_hit(int kind, int index, float x0, float y0, float x1, float y1) {
  if (menu_hit_count >= MENU_HITS_MAX) return;
  menu_hits[menu_hit_count++] = MenuHit{mp.ox + x0 * mp.s, mp.oy + y0 * mp.s, mp.ox + x1 * mp.s,
                                        mp.oy + y1 * mp.s, kind, index};
}

const char* m_dash() { return mp.modern ? "\xE2\x80\x94" : "-"; }

const char* m_separator() { return mp.modern ? "   \xC2\xB7   " : "   "; }
