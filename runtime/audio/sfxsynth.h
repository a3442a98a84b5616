// The effect synthesizer: 34 named recipes, each rendered for a variant
// number into a new sfx_pcm sound (interleaved 16-bit stereo at 53,267 Hz).
// Rendering is deterministic and slow enough to belong outside the audio
// path: at start-up and when the battle weather first needs its sounds.
#pragma once

#include "runtime/core/types.h"

struct sfxsynth_recipe {
  const char* name;
  const char* description;  // what it is meant to sound like
  s32 variants;             // renderings offered, numbered from 0
  s32 max_voices;           // voices of one effect that may sound at once
  float min_gap;            // s; a new request within it of a sounding voice is dropped
};

inline constexpr int kSfxSynthRecipes = 34;

// The recipe of that name (exact match), or null.
const sfxsynth_recipe* sfxsynth_find(const char* name);
// Row i of the table (0..33), or null.
const sfxsynth_recipe* sfxsynth_recipe_at(int i);

// Renders a recipe's variant (any number; the recipe's own variant count is
// what callers use). Returns a malloc'd buffer of frames x 2 samples owned
// by the caller and writes its frame count, or returns null and leaves the
// count alone (unknown name, or out of memory).
s16* sfxsynth_render(const char* name, u32 variant, s32* frames);
// Rendering keeps the work memory it frees for the next rendering; a
// caller that has rendered what it needs gives it back to the system.
void sfxsynth_release_work();
