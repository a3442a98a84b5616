// Every recipe variant rendered once per test program: the main buffer as
// the recipe leaves it (before finishing) and the finished 16-bit result.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/audio/sfxsynth.h"
#include "runtime/audio/synth_recipes.h"

namespace rcp {

struct render {
  std::vector<float> left, right, mono;  // before finishing
  s32 pre_frames = 0;
  float level = 0.0f, drive = 0.0f;
  std::vector<s16> out;  // interleaved
  s32 frames = -1;
};

inline int row_of(const char* name) {
  for (int i = 0; i < kSfxSynthRecipes; i++)
    if (std::string(sfxsynth_recipe_at(i)->name) == name) return i;
  return -1;
}

inline const render& rendered(const char* name, u32 variant) {
  static std::map<std::pair<std::string, u32>, render> cache;
  auto key = std::make_pair(std::string(name), variant);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  render r;
  synth_take take = synth_recipe_render(row_of(name))(variant);
  r.pre_frames = take.buf.frames;
  r.level = take.level;
  r.drive = take.drive;
  if (take.buf.left) {
    r.left.assign(take.buf.left, take.buf.left + take.buf.frames);
    r.right.assign(take.buf.right, take.buf.right + take.buf.frames);
    r.mono.resize(r.left.size());
    for (size_t i = 0; i < r.left.size(); i++) r.mono[i] = r.left[i] + r.right[i];
  }
  s16* out = synth_finish(&take.buf, &r.frames, take.level, take.drive);
  if (out) r.out.assign(out, out + 2 * (size_t)r.frames);
  std::free(out);
  return cache.emplace(key, std::move(r)).first->second;
}

}  // namespace rcp
