// Speed of the YM2612 wrapper as the sound side calls it: one sample per
// call, plain and channel-masked, all six channels playing.
#include <benchmark/benchmark.h>

#include "bench/fm_patch.h"
#include "runtime/core/ym.h"

namespace {

void reg(int port, u8 r, u8 v) {
  ym_write((u32)port * 2, r);
  ym_write((u32)port * 2 + 1, v);
}

void setup() {
  ym_init();
  reg(0, 0x22, 0x0B);
  bench::fm_patch(reg, true);
  reg(0, 0x24, 0x80);
  reg(0, 0x27, 0x05);
}

// mask < 0: ym_generate; else ym_generate_mask with that mask.
void BM_YmGenerate(benchmark::State& state) {
  setup();
  s64 mask = state.range(0);
  s32 l = 0, r = 0;
  u32 block = 0;
  for (auto _ : state) {
    if (block % 5 == 0) bench::fm_key_all(reg, true);
    if (block % 5 == 4) bench::fm_key_all(reg, false);
    block++;
    for (int i = 0; i < 1024; i++) {
      if (mask < 0)
        ym_generate(l, r);
      else
        ym_generate_mask(l, r, (u32)mask);
      benchmark::DoNotOptimize(l);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_YmGenerate)->ArgName("mask")->Arg(-1)->Arg(0x3F)->Arg(0x15);

}  // namespace
