// The built-in replacements: 32 of the game's sound requests mapped to
// synthesizer recipes, rendered once at start-up.
#include <cmath>
#include <cstdio>

#include "runtime/audio/sfx.h"
#include "runtime/audio/sfx_internal.h"
#include "runtime/audio/sfxsynth.h"

namespace {

struct builtin {
  u8 id;
  const char* recipe;
  float db;
};

// "thunder" and "rain" have no request of their own: the battle weather
// plays them.
const builtin MODERN[32] = {
    {0xF5, "slash", 0.0f},    {0xB7, "slasher", 0.0f},  {0xF2, "cursor", 0.0f},
    {0xF3, "select", 0.0f},   {0xE8, "claw", -0.2f},    {0xB9, "dissolve", -4.5f},
    {0xDD, "grind", -1.3f},   {0xC6, "wind", -5.7f},    {0xBA, "blow", -6.3f},
    {0xD5, "gnash", -1.8f},   {0xB5, "rod", -0.2f},     {0xBE, "fire", -4.7f},
    {0xCC, "heal", -2.3f},    {0xBB, "cast", -1.8f},    {0xB6, "shot", -1.8f},
    {0xC4, "glimmer", -1.4f}, {0xD7, "swipe", -4.5f},   {0xBD, "healcast", -3.7f},
    {0xB8, "miss", -4.1f},    {0xC7, "gravity", -6.9f}, {0xCD, "recover", 1.3f},
    {0xC2, "breath", -2.8f},  {0xBC, "buff", -5.4f},    {0xCB, "surge", -1.0f},
    {0xC5, "zap", -4.4f},     {0xD0, "rocket", 1.5f},   {0xC0, "blast", -6.7f},
    {0xD3, "spark", 0.7f},    {0xBF, "radiance", 2.2f}, {0xCE, "current", -2.4f},
    {0xC3, "holy", 2.0f},     {0xC1, "sonic", -3.5f},
};

}  // namespace

void sfx_entry_add_recipe(sfx_entry* e, const char* name) {
  const sfxsynth_recipe* r = sfxsynth_find(name);
  if (!r) {
    std::fprintf(stderr, "sfx: no synth recipe \"%s\"\n", name);
    return;
  }
  for (s32 v = 0; v < r->variants && e->count < kSfxVariants; v++) {
    s32 frames = 0;
    s16* pcm = sfxsynth_render(name, (u32)v, &frames);
    if (pcm) sfx_entry_append(e, pcm, frames);
  }
  e->max_voices = r->max_voices;
  e->min_gap = r->min_gap;
}

int sfx_synth_load() {
  if (sfx_st.synth_count != 0) return sfx_st.synth_count;
  for (const builtin& b : MODERN) {
    sfx_entry* e = &sfx_st.synth[b.id];
    sfx_entry_add_recipe(e, b.recipe);
    e->gain = std::pow(10.0f, b.db / 20.0f);
    e->last = -1;
    if (e->count > 0) sfx_st.synth_count++;
  }
  sfxsynth_release_work();
  return sfx_st.synth_count;
}
