// Speed of the YM2612 wrapper as the sound side calls it: one sample per
// call, plain and channel-masked, all six channels playing.
#include <benchmark/benchmark.h>

#include "runtime/core/ym.h"

namespace {

void reg(int port, u8 r, u8 v) {
  ym_write((u32)port * 2, r);
  ym_write((u32)port * 2 + 1, v);
}

void setup() {
  ym_init();
  reg(0, 0x22, 0x0B);
  for (int ch = 0; ch < 6; ch++) {
    int port = ch / 3, c = ch % 3;
    for (int s = 0; s < 4; s++) {
      u8 off = (u8)(s * 4 + c);
      reg(port, 0x30 + off, (u8)(0x11 * (s + 1)));
      reg(port, 0x40 + off, (u8)(s == 3 ? 0 : 0x1C));
      reg(port, 0x50 + off, 0x1F);
      reg(port, 0x60 + off, 0x85);
      reg(port, 0x70 + off, 0x03);
      reg(port, 0x80 + off, 0x27);
    }
    reg(port, 0xB0 + c, (u8)(0x28 | (ch % 8)));
    reg(port, 0xB4 + c, 0xC0 | 0x12);
    reg(port, 0xA4 + c, (u8)((2 + ch) << 3 | 3));
    reg(port, 0xA0 + c, (u8)(0x30 + 11 * ch));
  }
  reg(0, 0x24, 0x80);
  reg(0, 0x27, 0x05);
}

void key_all(bool on) {
  for (int ch = 0; ch < 6; ch++) reg(0, 0x28, (u8)((on ? 0xF0 : 0) | (ch / 3 * 4 + ch % 3)));
}

// mask < 0: ym_generate; else ym_generate_mask with that mask.
void BM_YmGenerate(benchmark::State& state) {
  setup();
  s64 mask = state.range(0);
  s32 l = 0, r = 0;
  u32 block = 0;
  for (auto _ : state) {
    if (block % 5 == 0) key_all(true);
    if (block % 5 == 4) key_all(false);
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
