// The menu over the picture: the dimmed screen and the panel. On the modern
// path the panel is rasterised into an offscreen canvas only when something
// it shows has changed, and otherwise costs one textured rectangle a frame;
// on the 8 x 8 path it is drawn straight onto the output every frame.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runtime/host/host_frame.h"
#include "runtime/host/intake.h"
#include "runtime/host/menu.h"
#include "runtime/host/menu_paint.h"
#include "runtime/host/platform.h"
#include "runtime/host/settings.h"
#include "runtime/host/touch.h"
#include "runtime/ui/ui_text.h"

int menu_8x8_forced = -1;

namespace {

constexpr u64 kFnvPrime = 0x100000001b3ull;
constexpr u64 kFnvBasis = 0xcbf29ce484222325ull;

struct PanelCache {
  SDL_Texture* texture = nullptr;
  u32* pixels = nullptr;
  int w = 0, h = 0;
  u64 key = 0;
  bool fresh = false;  // a new texture: draw whatever the key says
};
PanelCache cache;

// Panel sizes in units of the pause menu, the settings and the quit
// question.
constexpr float kPanelW[4] = {0, 168, 288, 176};
constexpr float kPanelH[4] = {0, 116, 168, 86};

bool plain_path() {
  if (menu_8x8_forced < 0) menu_8x8_forced = std::getenv("ORBT_MENU_8X8") != nullptr;
  return menu_8x8_forced || !ui_ready();
}

u64 mix(u64 h, u64 v) { return (h ^ v) * kFnvPrime; }

u64 cache_key(int w, int h) {
  u64 k = kFnvBasis;
  k = mix(k, (u64)(s64)menu_state);
  k = mix(k, (u64)(s64)(menu_cursor + 1));
  k = mix(k, (u64)(s64)menu_page);
  k = mix(k, (u64)w);
  k = mix(k, (u64)h);
  k = mix(k, (u64)touch_visible());
  k = mix(k, gamepad ? (u64)last_input_gamepad : 0);
  k = mix(k, gamepad ? (u64)SDL_GetGamepadID(gamepad) : 0);
  k = mix(k, (u64)rom_ready);
  k = mix(k, (u64)(rom_problem[0] != 0));
  for (const Setting& s : settings)
    for (const char* c = s.value; *c; c++) k = mix(k, (u8)*c);
  return k;
}

void drop_canvas() {
  if (cache.texture) SDL_DestroyTexture(cache.texture);
  std::free(cache.pixels);
  cache.texture = nullptr;
  cache.pixels = nullptr;
  cache.w = cache.h = 0;
}

// Makes sure the canvas and its texture exist at w x h pixels.
bool ensure_canvas(int w, int h) {
  if (cache.texture && cache.w == w && cache.h == h) return true;
  drop_canvas();
  if (w <= 0 || h <= 0) return false;
  cache.pixels = static_cast<u32*>(std::malloc(sizeof(u32) * (size_t)w * (size_t)h));
  if (!cache.pixels) return false;
  cache.texture = SDL_CreateTexture(platform_renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!cache.texture) {
    drop_canvas();
    return false;
  }
  SDL_SetTextureBlendMode(cache.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(cache.texture, SDL_SCALEMODE_NEAREST);
  cache.w = w;
  cache.h = h;
  cache.fresh = true;
  return true;
}

bool draw_modern(const MenuGeometry& g, float fade) {
  if (!ensure_canvas(g.width, g.height)) return false;
  int ow = 0, oh = 0;
  SDL_GetRenderOutputSize(platform_renderer, &ow, &oh);
  u64 key = cache_key(ow, oh);
  if (cache.fresh || key != cache.key) {
    std::memset(cache.pixels, 0, sizeof(u32) * (size_t)g.width * (size_t)g.height);
    menu_painter.modern = true;
    menu_painter.canvas = ui_canvas{cache.pixels, g.width, 0, 0, g.width, g.height};
    menu_hit_count = 0;
    ui_set_straight_alpha(1);
    menu_layout(g.units_w, g.units_h);
    ui_set_straight_alpha(0);
    SDL_UpdateTexture(cache.texture, nullptr, cache.pixels, g.width * 4);
    cache.key = key;
    cache.fresh = false;
  }
  SDL_SetTextureAlphaModFloat(cache.texture, fade);
  SDL_FRect dst{(float)g.left, (float)g.top, (float)g.width, (float)g.height};
  SDL_RenderTexture(platform_renderer, cache.texture, nullptr, &dst);
  return true;
}

}  // namespace

MenuGeometry menu_geometry(int state, int w, int h) {
  MenuGeometry g{};
  float W = (float)w, H = (float)h;
  if (state == 4) {
    g.s = std::min(H / 224.0f, W / 300.0f);
    g.width = w;
    g.height = h;
    g.units_w = W / g.s;
    g.units_h = H / g.s;
    return g;
  }
  int i = state >= 1 && state <= 3 ? state : 1;
  g.s = std::min({W / 320.0f, H / 224.0f, 0.95f * W / 288.0f, 0.92f * H / 168.0f});
  g.units_w = kPanelW[i];
  g.units_h = kPanelH[i];
  g.width = (int)std::ceil(g.units_w * g.s);
  g.height = (int)std::ceil(g.units_h * g.s);
  g.left = (int)std::floor((W - (float)g.width) / 2);
  g.top = (int)std::floor((H - (float)g.height) / 2);
  return g;
}

void menu_draw() {
  SDL_Renderer* r = platform_renderer;
  if (!r || menu_state == 0) return;
  int w = 0, h = 0;
  SDL_GetRenderOutputSize(r, &w, &h);
  if (w <= 0 || h <= 0) return;
  float fade = 1;
  if (menu_opened_at != 0)
    fade = std::min((float)(SDL_GetTicks() - menu_opened_at) / 140.0f, 1.0f);
  if (menu_state != 4) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, (u8)(fade * 165));
    SDL_RenderFillRect(r, nullptr);
  }
  MenuGeometry g = menu_geometry(menu_state, w, h);
  menu_painter.s = g.s;
  menu_painter.ox = (float)g.left;
  menu_painter.oy = (float)g.top;
  menu_painter.renderer = r;
  menu_panel = MenuPanel{(float)g.left, (float)g.top, (float)g.width, (float)g.height};
  if (!plain_path() && draw_modern(g, fade)) return;
  menu_painter.modern = false;
  menu_hit_count = 0;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  menu_layout(g.units_w, g.units_h);
}

void menu_forget_textures() {
  drop_canvas();
  launcher_forget_textures();
}
