// Speed of the replacement sound effects: rendering the built-in set as
// start-up does, single recipes (the longest, thunder, for the battle
// weather), and mixing 16 busy voices into a frame's block.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "runtime/audio/sfx.h"
#include "runtime/audio/sfx_internal.h"
#include "runtime/audio/sfxsynth.h"

namespace {

// Everything start-up renders: every variant of the 32 recipes that the
// built-in mapping uses (all but thunder and rain).
void BM_SfxRenderBuiltInSet(benchmark::State& state) {
  for (auto _ : state) {
    for (int r = 0; r < kSfxSynthRecipes - 2; r++) {
      const sfxsynth_recipe* recipe = sfxsynth_recipe_at(r);
      for (int v = 0; v < recipe->variants; v++) {
        s32 frames = 0;
        s16* pcm = sfxsynth_render(recipe->name, (u32)v, &frames);
        benchmark::DoNotOptimize(pcm);
        std::free(pcm);
      }
    }
  }
}
BENCHMARK(BM_SfxRenderBuiltInSet)->Unit(benchmark::kMillisecond);

void BM_SfxRender(benchmark::State& state, const char* name, u32 variant) {
  for (auto _ : state) {
    s32 frames = 0;
    s16* pcm = sfxsynth_render(name, variant, &frames);
    benchmark::DoNotOptimize(pcm);
    std::free(pcm);
  }
}
BENCHMARK_CAPTURE(BM_SfxRender, slash, "slash", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SfxRender, thunder_near, "thunder", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SfxRender, rain, "rain", 0)->Unit(benchmark::kMillisecond);

// 16 voices playing through one frame's block (889 frames).
void BM_SfxMix16Voices(benchmark::State& state) {
  std::vector<s16> pcm(2 * 100000, 1000);
  for (sfx_voice& v : sfx_st.voices) v = {pcm.data(), 100000, 0, 0.7f, 1.0f, 0.0f, 0xF5};
  std::vector<float> block(2 * 889);
  for (auto _ : state) {
    for (sfx_voice& v : sfx_st.voices) {
      v.buffer = pcm.data();
      v.position = 0;
    }
    sfx_mix(block.data(), 889);
    benchmark::DoNotOptimize(block.data());
  }
  sfx_stop_all();
}
BENCHMARK(BM_SfxMix16Voices);

}  // namespace
