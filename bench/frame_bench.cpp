// Speed of one whole emulated frame as frame_run makes it: every line
// rendered with both planes scrolled and 80 sprites; the 68000's vertical
// interrupt taken (a handler that reads the pad and counts the frame); the
// Z80 playing an 8-bit sample from its RAM into the DAC at about 20 kHz;
// five FM channels keyed with a four-operator patch beside the DAC; the PSG
// playing three tones and noise; and the frame's audio mixed and converted.
// The host's side of the frame (input, presentation, pacing) is not part of
// it: without the game coroutine the picture is handed to no one. The goal
// is at most 250 us a frame (4,000 frames a second).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/fm_patch.h"
#include "bench/vdp_scene.h"
#include "runtime/core/bus.h"
#include "runtime/core/frame.h"
#include "runtime/core/m68k.h"
#include "runtime/core/routine_table.h"
#include "runtime/core/sound.h"
#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"

namespace {

constexpr u32 kVIntHandler = 0x000400;
constexpr u32 kVIntPending = 0xFFEF12;
constexpr u32 kFrameCounter = 0xFF0000;

u32 vint_handler() {
  // Both halves of pad 1, as the game's handler reads them.
  wr8(0xA10003, 0x40);
  wr8(0xFF0004, rd8(0xA10003));
  wr8(0xA10003, 0x00);
  wr8(0xFF0005, rd8(0xA10003));
  wr32(kFrameCounter, rd32(kFrameCounter) + 1);
  wr8(kVIntPending, 0);
  return RTE();
}
const M68kRoutine kRoutines[] = {{kVIntHandler, vint_handler, "VInt"}};

void ym(int port, u8 r, u8 v) {
  wr8(0xA04000 + 2 * (u32)port, r);
  wr8(0xA04001 + 2 * (u32)port, v);
}

// The sample player: DAC on and its register latched, then every sample
// byte of 0x0800-0x1EFF to the DAC with a counted wait between two.
const u8 kSamplePlayer[] = {
    0xF3,              // 0000 di
    0x31, 0x00, 0x20,  // 0001 ld sp,2000h
    0x3E, 0x2B,        // 0004 ld a,2Bh
    0x32, 0x00, 0x40,  // 0006 ld (4000h),a
    0x3E, 0x80,        // 0009 ld a,80h
    0x32, 0x01, 0x40,  // 000B ld (4001h),a
    0x3E, 0x2A,        // 000E ld a,2Ah
    0x32, 0x00, 0x40,  // 0010 ld (4000h),a
    0x21, 0x00, 0x08,  // 0013 start: ld hl,0800h
    0x7E,              // 0016 play: ld a,(hl)
    0x32, 0x01, 0x40,  // 0017 ld (4001h),a
    0x23,              // 001A inc hl
    0x06, 0x0A,        // 001B ld b,10
    0x10, 0xFE,        // 001D djnz $
    0x7C,              // 001F ld a,h
    0xFE, 0x1F,        // 0020 cp 1Fh
    0x20, 0xF2,        // 0022 jr nz,play
    0x18, 0xED,        // 0024 jr start
};

void busy_machine(std::vector<u8>& image) {
  // The level 6 interrupt's vector.
  image[0x7A] = kVIntHandler >> 8;
  image[0x7B] = kVIntHandler & 0xFF;
  bus_init(image.data(), (u32)image.size());
  m68k_use_table(kRoutines, 1);
  m68k = M68kState{};
  m68k.S = 1;
  m68k.IPL = 0;
  m68k.A[7] = 0xFFFE00;
  bench::busy_scene(3);
  vdp.reg[1] = 0x64;  // display and vertical interrupt on

  for (u32 i = 0; i < sizeof kSamplePlayer; i++) wr8(0xA00000 + i, kSamplePlayer[i]);
  for (u32 a = 0x0800; a < 0x1F00; a++) wr8(0xA00000 + a, (u8)((a / 40) % 2 ? 198 + a % 7 : 58));
  wr16(0xA11200, 0x100);

  bench::fm_patch(ym, false);
  bench::fm_key_all(ym, true);
  const u8 psg[] = {0x90, 0x8F, 0x03, 0xB2, 0xA4, 0x05, 0xD4, 0xC7, 0x01, 0xE4, 0xF6};
  for (u8 b : psg) wr8(0xC00011, b);
}

void BM_WholeFrame(benchmark::State& state) {
  std::vector<u8> image(0x300000, 0);
  busy_machine(image);
  u32 frames_before = rd32(kFrameCounter);
  for (auto _ : state) {
    frame_run();
    benchmark::DoNotOptimize(frame_pixels[100][100]);
  }
  if (rd32(kFrameCounter) - frames_before != state.iterations())
    state.SkipWithError("the vertical interrupt was not taken every frame");
  if (std::memcmp(sound_z80_ram(), kSamplePlayer, sizeof kSamplePlayer) != 0)
    state.SkipWithError("the Z80 program was overwritten");
  state.counters["frames/s"] =
      benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  m68k_use_table(nullptr, 0);
  bus_init(nullptr, 0);
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

// The sound side alone: a frame's Z80 clocks and output samples, with the
// Z80 playing the sample (0), waiting for the 68000 in a loop that reads
// its RAM (1), or held in reset (2).
void BM_SoundFrame(benchmark::State& state) {
  std::vector<u8> image(0x300000, 0);
  busy_machine(image);
  if (state.range(0) == 1) {
    // di; loop: ld a,(1F00h); or a; jr z,loop
    const u8 wait[] = {0xF3, 0x3A, 0x00, 0x1F, 0xB7, 0x28, 0xFA};
    wr16(0xA11200, 0);
    for (u32 i = 0; i < sizeof wait; i++) wr8(0xA00000 + i, wait[i]);
    wr16(0xA11200, 0x100);
  } else if (state.range(0) == 2) {
    wr16(0xA11200, 0);
  }
  const float* samples;
  for (auto _ : state) benchmark::DoNotOptimize(sound_end_frame(&samples));
  m68k_use_table(nullptr, 0);
  bus_init(nullptr, 0);
}
BENCHMARK(BM_SoundFrame)->ArgName("z80")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
