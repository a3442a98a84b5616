// Speed of the YM2612: all six channels keyed with a four-operator patch,
// and with only one or none keyed, to show what silent channels cost.
// The goal is 12 million stereo samples a second (225 times real time)
// with all six channels playing.
#include <benchmark/benchmark.h>

#include "runtime/chips/ym2612.h"

namespace {

void reg(ym2612& chip, int port, u8 r, u8 v) {
  ym2612_write(chip, (u32)port * 2, r);
  ym2612_write(chip, (u32)port * 2 + 1, v);
}

// A brass-like patch on every channel (feedback 5), pitches spread over
// the octaves; lfo_on adds vibrato and tremolo.
void setup(ym2612& chip, bool lfo_on, u8 alg) {
  chip.intf = nullptr;
  ym2612_reset(chip);
  if (lfo_on) reg(chip, 0, 0x22, 0x08 | 3);
  static const u8 dtmul[4] = {0x71, 0x32, 0x01, 0x03};
  static const u8 tl[4] = {0x20, 0x10, 0x18, 0x00};
  for (int ch = 0; ch < 6; ch++) {
    int port = ch / 3, c = ch % 3;
    for (int s = 0; s < 4; s++) {
      u8 off = (u8)(s * 4 + c);
      reg(chip, port, 0x30 + off, dtmul[s]);
      reg(chip, port, 0x40 + off, tl[s]);
      reg(chip, port, 0x50 + off, 0x5F);
      reg(chip, port, 0x60 + off, (u8)(0x80 | 5));
      reg(chip, port, 0x70 + off, 3);
      reg(chip, port, 0x80 + off, 0x2F);
    }
    reg(chip, port, 0xB0 + c, (u8)((5 << 3) | alg));
    reg(chip, port, 0xB4 + c, lfo_on ? 0xC0 | 0x30 | 0x05 : 0xC0);
    reg(chip, port, 0xA4 + c, (u8)(((2 + ch) & 7) << 3 | 0x04));
    reg(chip, port, 0xA0 + c, (u8)(0x69 + ch * 7));
  }
}

// Notes of about 80 ms with 20 ms of release between them, so that every
// envelope phase is part of the measurement. Only the first playing
// channels are keyed; the others stay silent.
void key_all(ym2612& chip, bool on, int playing) {
  for (int ch = 0; ch < playing; ch++) reg(chip, 0, 0x28, (u8)((on ? 0xF0 : 0) | (ch / 3 * 4 + ch % 3)));
}

void BM_Ym2612Generate(benchmark::State& state) {
  static ym2612 chip;
  setup(chip, state.range(0) != 0, (u8)state.range(1));
  int playing = (int)state.range(2);
  s32 l = 0, r = 0;
  u32 block = 0;
  for (auto _ : state) {
    if (block % 5 == 0) key_all(chip, true, playing);
    if (block % 5 == 4) key_all(chip, false, playing);
    block++;
    for (int i = 0; i < 1024; i++) {
      ym2612_generate(chip, &l, &r);
      benchmark::DoNotOptimize(l);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Ym2612Generate)
    ->ArgNames({"lfo", "alg", "playing"})
    ->Args({0, 4, 6})
    ->Args({1, 4, 6})
    ->Args({0, 0, 6})
    ->Args({0, 7, 6})
    ->Args({1, 4, 1})
    ->Args({1, 4, 0});

}  // namespace
