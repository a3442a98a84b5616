// Filled rounded rectangles with a vertical gradient, rounded outlines and
// gauge bars. Each row is one or two spans: vertical coverage comes from
// the row's overlap with the shape, horizontal coverage from fill_span, and
// the corners inset the span along a circle.
#include <algorithm>
#include <cmath>

#include "runtime/ui/ui_draw.h"

// Inset of a span from the rectangle's side at distance d (along y) into a
// corner of radius r; 0 outside the corners.
static float corner_inset(float r, float d) {
  if (d <= 0.0f) return 0.0f;
  return r - std::sqrt(std::max(r * r - d * d, 0.0f));
}

// Distance of a row centre yc into the top or bottom corner band of a
// rectangle top..bottom with corner radius r.
static float corner_distance(float yc, float top, float bottom, float r) {
  if (yc < top + r) return (top + r) - yc;
  if (yc > bottom - r) return yc - (bottom - r);
  return 0.0f;
}

// Row range of the shape y0..y1 within the clip rectangle.
static void row_range(const ui_canvas& c, float y0, float y1, int* first, int* end) {
  *first = std::max(c.clip_y0, (int)std::floor(y0));
  *end = std::min(c.clip_y1, (int)std::ceil(y1));
}

// The row with centre cy of the rounded rectangle (x0, y0)-(x1, y1) with
// corner radius r: its vertical coverage v (at most 1) and its span xl..xr,
// inset along the corner circle. False when the row draws nothing.
static bool outer_span(float cy, float x0, float y0, float x1, float y1, float r, float* v,
                       float* xl, float* xr) {
  *v = std::min(std::min(cy - y0, y1 - cy) + 0.5f, 1.0f);
  if (*v <= 0.0f) return false;
  float inset = corner_inset(r, corner_distance(std::clamp(cy, y0, y1), y0, y1, r));
  *xl = x0 + inset;
  *xr = x1 - inset;
  return *xr > *xl;
}

static u32 gradient(u32 top, u32 bottom, float t) {
  u32 out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    float a = (float)((top >> shift) & 0xFF);
    float b = (float)((bottom >> shift) & 0xFF);
    out |= (u32)(int)(a + (b - a) * t) << shift;
  }
  return out;
}

void ui_round_rect_v(const ui_canvas& c, u32 top, u32 bottom, int alpha, float x0, float y0,
                     float x1, float y1, float radius) {
  if (!(y1 > y0) || !(x1 > x0) || alpha < 1) return;
  float r = std::min(radius, std::min((x1 - x0) / 2.0f, (y1 - y0) / 2.0f));
  int y, end;
  row_range(c, y0, y1, &y, &end);
  for (; y < end; ++y) {
    float cy = (float)y + 0.5f;
    float v, xl, xr;
    if (!outer_span(cy, x0, y0, x1, y1, r, &v, &xl, &xr)) continue;
    u32 rgb = top == bottom ? top : gradient(top, bottom, (cy - y0) / (y1 - y0));
    fill_span(c, y, rgb, (int)(v * (float)alpha), xl, xr);
  }
}

void ui_round_rect(const ui_canvas& c, u32 rgb, int alpha, float x0, float y0, float x1,
                   float y1, float radius) {
  ui_round_rect_v(c, rgb, rgb, alpha, x0, y0, x1, y1, radius);
}

void ui_round_frame(const ui_canvas& c, u32 rgb, int alpha, float x0, float y0, float x1,
                    float y1, float radius, float w) {
  if (!(y1 > y0) || !(x1 > x0) || alpha < 1) return;
  float r = radius;
  float ri = std::max(radius - w, 0.0f);
  float in_y0 = y0 + w;
  float in_y1 = y1 - w;
  int y, end;
  row_range(c, y0, y1, &y, &end);
  for (; y < end; ++y) {
    float cy = (float)y + 0.5f;
    float v, xl, xr;
    if (!outer_span(cy, x0, y0, x1, y1, r, &v, &xl, &xr)) continue;
    int a = (int)(v * (float)alpha);
    if (in_y0 < cy && cy < in_y1) {
      // The hole, from the unclamped row centre.
      float hin = corner_inset(ri, corner_distance(cy, in_y0, in_y1, ri));
      float hl = x0 + w + hin;
      float hr = x1 - w - hin;
      if (hr > hl) {
        fill_span(c, y, rgb, a, xl, hl);
        fill_span(c, y, rgb, a, hr, xr);
        continue;
      }
    }
    fill_span(c, y, rgb, a, xl, xr);
  }
}

void ui_bar(const ui_canvas& c, u32 rgb, int alpha, float x0, float y, float x1, float height,
            float fraction) {
  ui_round_rect_v(c, 0x05080F, 0x05080F, alpha * 230 / 255, x0, y, x1, y + height, height / 2.0f);
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (fraction > 0.0f)
    ui_round_rect_v(c, rgb, rgb, alpha, x0, y, x0 + (x1 - x0) * fraction, y + height,
                    height / 2.0f);
}
