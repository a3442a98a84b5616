#include "runtime/host/present.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/core/frame.h"
#include "runtime/core/rewind.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/depth.h"
#include "runtime/enhance/fpview.h"
#include "runtime/enhance/panels.h"
#include "runtime/enhance/walkto.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/menu.h"
#include "runtime/host/platform.h"
#include "runtime/host/settings.h"
#include "runtime/host/test_aids.h"
#include "runtime/host/touch.h"
#include "runtime/ui/hdtext_game.h"

PictureGeometry present_geo;

namespace {

constexpr int kFrameStride = 448;
constexpr int kMaxScale = 4;
constexpr int kDepthW = 1792, kDepthH = 960;

u32 depth_pixels[kDepthW * kDepthH];

struct Texture {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
};

struct Presenter {
  Texture frame_tex, composed_tex;
  bool composed = false;
  int composed_w = 0, composed_h = 0, composed_stride = 0;
  // The last picture presented, for F12.
  const u32* last_pixels = nullptr;
  int last_w = 0, last_h = 0;
};
Presenter pr;

SDL_ScaleMode filter_mode() {
  bool linear = std::strcmp(setting_get("video.filter"), "linear") == 0;
  return linear ? SDL_SCALEMODE_LINEAR : SDL_SCALEMODE_NEAREST;
}

SDL_Texture* texture_for(Texture& t, int w, int h) {
  if (t.tex && t.w == w && t.h == h) return t.tex;
  if (t.tex) SDL_DestroyTexture(t.tex);
  t = Texture{};
  if (w <= 0 || h <= 0) return nullptr;
  t.tex = SDL_CreateTexture(platform_renderer, SDL_PIXELFORMAT_ARGB8888,
                            SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!t.tex) return nullptr;
  t.w = w;
  t.h = h;
  SDL_SetTextureScaleMode(t.tex, filter_mode());
  // Both pictures are opaque in every pixel (the VDP's colours, and what
  // the enhancements mix into them), so they are copied, not blended:
  // blending a whole picture is most of a frame's cost in a software
  // renderer.
  SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_NONE);
  return t.tex;
}

void compose(const u32* pixels, int width, int height, int c, int scale) {
  int total = width + 2 * c;
  int stride = total * scale;
  // The search for the frame's characters runs once: the redraw below
  // paints the cells it found.
  bool text = hdtext_has_text(frame_lines, width, height);
  auto upscale = [&] {
    hdtext_upscale(pixels, kFrameStride, width, height, depth_pixels + c * scale, stride, scale);
  };
  if (c > 0) {
    upscale();
    if (text)
      hdtext_draw_cells(frame_lines, width, height, depth_pixels + c * scale, stride, scale);
    panels_draw(depth_pixels, stride, scale, c, width, height);
    pr.composed = true;
  } else {
    pr.composed = fpview_compose(frame_lines, pixels, width, height, depth_pixels, stride, scale) ||
                  depth_compose(frame_lines, width, height, depth_pixels, stride, scale) != 0;
    if (text) {
      if (!pr.composed) upscale();
      hdtext_draw_cells(frame_lines, width, height, depth_pixels, stride, scale);
      pr.composed = true;
    }
    if (battleui_active()) {
      if (!pr.composed) upscale();
      battleui_draw(depth_pixels, stride, scale, width, height);
      pr.composed = true;
    }
  }
  pr.composed_w = total * scale;
  pr.composed_h = height * scale;
  pr.composed_stride = stride;
  if (!pr.composed) return;
  SDL_Texture* t = texture_for(pr.composed_tex, pr.composed_w, pr.composed_h);
  if (t) SDL_UpdateTexture(t, nullptr, depth_pixels, stride * 4);
}

void draw_walk_marker(const PictureGeometry& g) {
  if (!walkto_active() || g.frame_width <= 0) return;
  float sx, sy;
  if (fpview_active()) {
    int mx, my;
    if (!walkto_target(&mx, &my) ||
        !fpview_project(g.frame_width, g.frame_height, &sx, &sy, mx, my))
      return;
  } else {
    int x, y;
    if (!walkto_target_screen(&x, &y)) return;
    sx = (float)(x - vdp_view_x0);
    sy = (float)y;
  }
  float x = g.left + (sx + (float)g.margin) * g.width / (float)g.total_width;
  float y = g.top + sy * g.height / (float)g.frame_height;
  if (x < g.left || x > g.left + g.width || y < g.top || y > g.top + g.height) return;
  float u = g.height / (float)g.frame_height;
  float d = u > 1.5f ? 0.6f * u : 1.0f;
  float r = u * (7 + 1.5f * std::sin((float)frame_count * 0.2f));
  auto diamond = [&](float q, u8 cr, u8 cg, u8 cb) {
    SDL_SetRenderDrawColor(platform_renderer, cr, cg, cb, 255);
    SDL_FPoint p[5] = {{x, y - q}, {x + q, y}, {x, y + q}, {x - q, y}, {x, y - q}};
    SDL_RenderLines(platform_renderer, p, 5);
  };
  diamond(r + d, 64, 40, 0);
  diamond(r, 255, 224, 64);
  diamond(r - d, 64, 40, 0);
}

void draw_note(int oh) {
  char text[80];
  int seconds = rewind_note_seconds();
  if (seconds != 0)
    SDL_snprintf(text, sizeof text, "Back %d seconds", seconds);
  else if (SDL_GetTicks() < note_until)
    SDL_snprintf(text, sizeof text, "%s", note_text);
  else
    return;
  int k = std::max(1, oh / 270);
  float K = (float)k;
  SDL_SetRenderDrawBlendMode(platform_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(platform_renderer, 12, 18, 40, 210);
  SDL_FRect box{8 * K, 7 * K, 8 * K * (float)std::strlen(text) + 12 * K, 18 * K};
  SDL_RenderFillRect(platform_renderer, &box);
  SDL_SetRenderDrawColor(platform_renderer, 255, 230, 160, 255);
  SDL_SetRenderScale(platform_renderer, K, K);
  SDL_RenderDebugText(platform_renderer, 14, 12, text);
  SDL_SetRenderScale(platform_renderer, 1, 1);
}

}  // namespace

PictureGeometry present_geometry(int ow, int oh, int width, int height, int margin, float k,
                                 bool integer_scaling) {
  PictureGeometry g{};
  g.frame_width = width;
  g.frame_height = height;
  g.margin = margin;
  g.total_width = width + 2 * margin;
  if (width <= 0 || height <= 0 || ow <= 0 || oh <= 0) return g;
  float T = (float)g.total_width;
  float s = std::min((float)ow / (k * T), (float)oh / (float)height);
  if (integer_scaling && s >= 1) s = std::floor(s);
  g.scale = s;
  g.width = k * T * s;
  g.height = (float)height * s;
  g.left = ((float)ow - g.width) / 2;
  g.top = ((float)oh - g.height) / 2;
  return g;
}

float present_pixel_shape(int height) {
  if (std::strcmp(setting_get("video.aspect"), "4:3") != 0 || height <= 0) return 1.0f;
  return 1.3333334f / ((float)vdp_width() / (float)height);
}

int present_panel_margin(int width) {
  if (side_panels_on && frame_wide_margin >= 1 && width == 320 && !fpview_active() &&
      panels_field())
    return frame_wide_margin;
  return 0;
}

void present(const u32* pixels, int width, int height, int new_frame) {
  SDL_Renderer* r = platform_renderer;
  if (!r) return;
  int ow = 0, oh = 0;
  SDL_GetRenderOutputSize(r, &ow, &oh);
  int c = present_panel_margin(width);
  PictureGeometry g = present_geometry(ow, oh, width, height, c, present_pixel_shape(height),
                                       setting_int("video.integer_scaling") != 0);
  present_geo = g;
  bool picture = width > 0 && height > 0;

  if (new_frame && picture) {
    int scale = std::clamp((int)std::ceil(g.scale), 1, kMaxScale);
    compose(pixels, width, height, c, scale);
  } else if (new_frame) {
    pr.composed = false;
  }
  if (picture && !pr.composed) {
    SDL_Texture* t = texture_for(pr.frame_tex, width, height);
    if (t) SDL_UpdateTexture(t, nullptr, pixels, kFrameStride * 4);
  }
  if (new_frame) {
    pr.last_pixels = picture ? pixels : nullptr;
    pr.last_w = width;
    pr.last_h = height;
  }

  u32 bg = vdp_color(vdp.reg[7] & 0x3F);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, (u8)(bg >> 16), (u8)(bg >> 8), (u8)bg, 255);
  SDL_RenderClear(r);
  if (picture) {
    SDL_Texture* t = pr.composed ? pr.composed_tex.tex : pr.frame_tex.tex;
    SDL_FRect dst{g.left, g.top, g.width, g.height};
    if (t) SDL_RenderTexture(r, t, nullptr, &dst);
  }
  draw_walk_marker(g);
  touch_draw(r, ow, oh);
  float white = rewind_white();
  if (white > 0.002f) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 255, 255, 255, (u8)(white * 255 + 0.5f));
    SDL_RenderFillRect(r, nullptr);
  }
  draw_note(oh);
  if (menu_state != 0) menu_draw();
  test_shots();
  SDL_RenderPresent(r);
}

void present_apply_filter() {
  for (Texture* t : {&pr.frame_tex, &pr.composed_tex})
    if (t->tex) SDL_SetTextureScaleMode(t->tex, filter_mode());
}

void present_forget_textures() {
  for (Texture* t : {&pr.frame_tex, &pr.composed_tex}) {
    if (t->tex) SDL_DestroyTexture(t->tex);
    *t = Texture{};
  }
}

void present_screenshot() {
  if (pr.composed)
    screenshot_any(depth_pixels, pr.composed_w, pr.composed_h, pr.composed_stride);
  else if (pr.last_pixels)
    screenshot_any(pr.last_pixels, pr.last_w, pr.last_h, kFrameStride);
}
