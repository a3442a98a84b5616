// Speed of a rewind snapshot (the game's live stack, the registers, work
// RAM, the VDP, the bus and the whole sound side) and of going back to it,
// timed on the host side of a frame of a small game on its own stack.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/frame.h"
#include "runtime/core/game.h"
#include "runtime/core/m68k.h"
#include "runtime/core/recomp.h"
#include "runtime/core/rewind.h"
#include "runtime/core/routine_table.h"
#include "runtime/core/vdp.h"

namespace {

constexpr u32 kVIntPending = 0xFFEF12;

u32 vint() {
  wr8(kVIntPending, 0);
  return RTE();
}

u32 wait_vblank() {
  wr8(kVIntPending, 0xFF);
  while (rd8(kVIntPending)) orbt_wait_vblank();
  return RTS();
}

// A few native frames deep on the game stack, as the game is when it waits.
u32 main_loop() {
  for (;;) JSR(wait_vblank, RA_IN(0x001000));
}

const M68kRoutine kRoutines[] = {
    {0x001000, main_loop, "Main"},
    {0x001100, wait_vblank, "WaitVBlank"},
    {0x001200, vint, "VInt"},
};

void enter() {
  m68k.IPL = 0;
  PUSH32(0x00ABCD00);
  main_loop();
}

constexpr int kPairs = 16;
double pair_seconds;

void host_frame(const u32*, int, int) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kPairs; i++) {
    rewind_keep_now();
    rewind_restore_newest();
  }
  auto t1 = std::chrono::steady_clock::now();
  pair_seconds = std::chrono::duration<double>(t1 - t0).count();
  game_stop_after_frame();
}

// One iteration: a snapshot kept and gone back to (timed 16 times over on
// one host frame, the mean taken).
void BM_RewindSnapshotAndRestore(benchmark::State& state) {
  std::vector<u8> image(0x300000, 0);
  image[0x7A] = 0x12;  // level 6 vector: 0x001200
  bus_init(image.data(), (u32)image.size());
  m68k_use_table(kRoutines, 3);
  m68k = M68kState{};
  m68k.S = 1;
  m68k.A[7] = 0xFFFE00;
  vdp.reg[1] = 0x64;
  rewind_set_enabled(1);
  game_set_platform_frame(host_frame);
  for (auto _ : state) {
    game_run(enter);
    state.SetIterationTime(pair_seconds / kPairs);
  }
  game_set_platform_frame(nullptr);
  rewind_reset();
  m68k_use_table(nullptr, 0);
  bus_init(nullptr, 0);
}
BENCHMARK(BM_RewindSnapshotAndRestore)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
