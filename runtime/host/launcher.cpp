// The start screen: a deep-blue sky with drifting stars, the emblem, and
// the card of four choices drawn by the menu. "Start game" asks for the
// cartridge when none is installed, then the screen fades into the game.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/host/events.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/menu.h"
#include "runtime/host/menu_paint.h"
#include "runtime/host/message.h"
#include "runtime/host/options.h"
#include "runtime/host/platform.h"
#include "runtime/host/rom_ensure.h"
#include "runtime/host/starfield.h"
#include "runtime/host/test_aids.h"
#include "runtime/host/touch.h"

namespace {

struct EmblemTextures {
  SDL_Texture* emblem = nullptr;
  SDL_Texture* glow = nullptr;
  int size = 0;  // the emblem's pixel size they were made for
};
EmblemTextures tex;

bool script_running() { return platform_opts.menu_script != nullptr; }

SDL_Texture* upload(const u32* pixels, int size) {
  SDL_Texture* t = SDL_CreateTexture(platform_renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, size, size);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels, size * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_SCALEMODE_LINEAR);
  return t;
}

// Makes both textures for an emblem of e pixels; without room for the
// emblem's pixels neither is made and the sky goes without it.
void make_emblem(int e, float s) {
  launcher_forget_textures();
  tex.size = e;
  int g = glow_size(s, e);
  u32* pixels = static_cast<u32*>(std::malloc(sizeof(u32) * (size_t)e * (size_t)e));
  if (!pixels) return;
  emblem_make(e, pixels);
  tex.emblem = upload(pixels, e);
  glow_make(g, pixels);
  tex.glow = upload(pixels, g);
  std::free(pixels);
}

void draw_sky(SDL_Renderer* r, float w, float h) {
  const SDL_FColor top{0.047f, 0.086f, 0.25f, 1}, bottom{0.008f, 0.012f, 0.047f, 1};
  const SDL_Vertex v[4] = {{{0, 0}, top, {0, 0}},
                           {{w, 0}, top, {0, 0}},
                           {{w, h}, bottom, {0, 0}},
                           {{0, h}, bottom, {0, 0}}};
  const int ix[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, nullptr, v, 4, ix, 6);
}

void draw_centred(SDL_Renderer* r, SDL_Texture* t, float cx, float cy, float size) {
  if (!t) return;
  SDL_FRect dst{cx - size / 2, cy - size / 2, size, size};
  SDL_RenderTexture(r, t, nullptr, &dst);
}

}  // namespace

void launcher_forget_textures() {
  if (tex.emblem) SDL_DestroyTexture(tex.emblem);
  if (tex.glow) SDL_DestroyTexture(tex.glow);
  tex = EmblemTextures{};
}

void launcher_present(u64 start, float darkness) {
  SDL_Renderer* r = platform_renderer;
  if (!r) return;
  int ow = 0, oh = 0;
  SDL_GetRenderOutputSize(r, &ow, &oh);
  float w = (float)ow, h = (float)oh;
  float s = std::min(h / 224.0f, w / 300.0f);
  // A menu test script sees the sky stand still, so its pictures repeat.
  float t = script_running() ? 0.0f : (float)(SDL_GetTicks() - start) / 1000.0f;

  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  draw_sky(r, w, h);
  starfield_build(bg_stars, BG_STAR_COUNT, t, w, h, s, &launcher_backdrop);
  SDL_RenderGeometry(r, nullptr, launcher_backdrop.vertices, launcher_backdrop.vertex_count,
                     launcher_backdrop.indices, launcher_backdrop.index_count);

  int e = emblem_size(s);
  if (!tex.emblem || e != tex.size) make_emblem(e, s);
  float cx = w / 2, cy = (h - 224 * s) / 2 + 47 * s;
  if (tex.glow) SDL_SetTextureAlphaModFloat(tex.glow, 0.75f + 0.25f * std::sin(1.3f * t + 0.8f));
  draw_centred(r, tex.glow, cx, cy, 1.9f * 88.9f * s);
  draw_centred(r, tex.emblem, cx, cy, 88.9f * s * (1 + 0.015f * std::sin(1.3f * t)));

  menu_draw();
  if (darkness > 0) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, (u8)(std::min(darkness, 1.0f) * 255));
    SDL_RenderFillRect(r, nullptr);
  }
  test_shots();
  SDL_RenderPresent(r);
}

void launcher_run() {
  launcher_active = 1;
  touch_suspend(1);
  menu_state = 4;
  menu_cursor = 0;
  menu_opened_at = 0;
  starfield_make(bg_stars);
  u64 start = SDL_GetTicks();
  for (;;) {
    handle_events(nullptr, 0, 0);
    if (start_requested) {
      start_requested = 0;
      if (rom_ensure() == 1) break;
      // Without dialogs no cartridge can be chosen here: the run ends as
      // it does with the start screen skipped.
      if (platform_no_dialogs) no_cartridge_quit();
    }
    if (script_running()) menu_script_step();
    rumble_output();
    float elapsed = (float)(SDL_GetTicks() - start);
    float darkness = script_running() ? 0.0f : 1 - std::min(elapsed / 450.0f, 1.0f);
    launcher_present(start, darkness);
    SDL_Delay(16);
  }
  if (!script_running()) {
    u64 t0 = SDL_GetTicks();
    for (;;) {
      float d = (float)(SDL_GetTicks() - t0) / 260.0f;
      launcher_present(start, std::min(d, 1.0f));
      if (d >= 1) break;
      SDL_Delay(16);
    }
  }
  touch_suspend(0);
  launcher_active = 0;
  menu_state = 0;
  release_latch = 1;
}
