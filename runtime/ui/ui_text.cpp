// Single-line text on a canvas: plain, right-aligned and centred.
#include <algorithm>

#include "runtime/ui/hdtext.h"
#include "runtime/ui/ui_text.h"

int ui_ready() { return hdtext_font_ready(); }

float ui_text_width(const char* utf8, float size) { return hdtext_string_width(utf8, size); }

float ui_text(const ui_canvas& c, const char* utf8, u32 rgb, int alpha, float x, float y,
              float size) {
  if (alpha <= 0) return hdtext_string_width(utf8, size);
  u32 colour = (u32)std::min(alpha, 255) << 24 | (rgb & 0xFFFFFF);
  return hdtext_string(c.pixels, c.stride, c.clip_x0, c.clip_y0, c.clip_x1, c.clip_y1, utf8,
                       colour, x, y, size);
}

float ui_text_right(const ui_canvas& c, const char* utf8, u32 rgb, int alpha, float right_x,
                    float y, float size) {
  float w = hdtext_string_width(utf8, size);
  if (alpha <= 0) return w;
  return ui_text(c, utf8, rgb, alpha, right_x - w, y, size);
}

float ui_text_center(const ui_canvas& c, const char* utf8, u32 rgb, int alpha, float centre_x,
                     float y, float size) {
  float w = hdtext_string_width(utf8, size);
  if (alpha <= 0) return w;
  return ui_text(c, utf8, rgb, alpha, centre_x - w * 0.5f, y, size);
}
