// Speed of one whole emulated frame: every line rendered with both planes
// scrolled and 80 sprites, a Z80 program running, all six FM channels
// keyed with a four-operator patch, the PSG playing, and the frame's audio
// produced. The goal is at least 2,000 frames a second.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/fm_patch.h"
#include "bench/vdp_scene.h"
#include "runtime/core/bus.h"
#include "runtime/core/frame.h"
#include "runtime/core/m68k.h"
#include "runtime/core/sound.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"

namespace {

void ym(int port, u8 r, u8 v) {
  wr8(0xA04000 + 2 * (u32)port, r);
  wr8(0xA04001 + 2 * (u32)port, v);
}

void busy_machine(std::vector<u8>& image) {
  bus_init(image.data(), (u32)image.size());
  m68k.IPL = 7;  // no interrupt handlers in this image: render and sound only
  bench::busy_scene(3);
  vdp.reg[1] = 0x44;  // display on, vertical interrupt off

  // A Z80 loop of loads, stores, arithmetic and a jump, as a sample player
  // would run: ld hl,0x1000; loop: ld a,(hl); inc a; ld (hl),a; inc hl;
  // res 4,h; jr loop
  const u8 z80[] = {0x21, 0x00, 0x10, 0x7E, 0x3C, 0x77, 0x23, 0xCB, 0xA4, 0x18, 0xF8};
  for (u32 i = 0; i < sizeof z80; i++) wr8(0xA00000 + i, z80[i]);
  wr16(0xA11200, 0x100);

  bench::fm_patch(ym, false);
  bench::fm_key_all(ym, true);
  const u8 psg[] = {0x90, 0x8F, 0x03, 0xB2, 0xA4, 0x05, 0xD4, 0xC7, 0x01, 0xE4, 0xF6};
  for (u8 b : psg) wr8(0xC00011, b);
}

void BM_WholeFrame(benchmark::State& state) {
  std::vector<u8> image(0x300000, 0);
  busy_machine(image);
  for (auto _ : state) {
    frame_run();
    benchmark::DoNotOptimize(frame_pixels[100][100]);
  }
  state.counters["frames/s"] =
      benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  bus_init(nullptr, 0);
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The sound side alone: a frame's Z80 cycles and output samples.
void BM_SoundFrame(benchmark::State& state) {
  std::vector<u8> image(0x300000, 0);
  busy_machine(image);
  const float* samples;
  for (auto _ : state) benchmark::DoNotOptimize(sound_end_frame(&samples));
  bus_init(nullptr, 0);
}
BENCHMARK(BM_SoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
