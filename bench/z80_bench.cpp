// Clock rate of the Z80 running a sample-player-like loop of ordinary
// instructions: clock by clock with its memory served through a callback,
// and a frame's clocks at once through the runner, as the sound side runs
// it (the goal: at least 600 million clocks a second on one core).
#include <benchmark/benchmark.h>

#include <cstring>

#include "runtime/chips/z80.h"

namespace {

u8 z80_bench_mem[0x10000];
u8 z80_bench_ym;  // last byte written to the sound chip's data port

// The memory callback: RAM everywhere, the sound chip's port at 0x4001.
u64 z80_bench_serve(u64 pins) {
  const u16 a = z80_addr(pins);
  if (pins & Z80_MREQ) {
    if (pins & Z80_RD) return z80_set_data(pins, z80_bench_mem[a]);
    if (a == 0x4001) z80_bench_ym = z80_data(pins);
    else z80_bench_mem[a] = z80_data(pins);
  } else if (pins & Z80_RD) {
    return z80_set_data(pins, 0xFF);  // I/O read or acknowledge
  }
  return pins;
}

// Reads sample bytes, writes them to the sound chip, waits in a counted
// loop, and calls a subroutine: loads, stores, ALU, 16-bit increments,
// PUSH/POP, CALL/RET, JR, DJNZ and JP.
const u8 z80_bench_program[] = {
    0x31, 0x00, 0x20,  // 0000 LD SP,2000h
    0x21, 0x00, 0x10,  // 0003 LD HL,1000h
    0x06, 0x00,        // 0006 LD B,0
    0x7E,              // 0008 loop: LD A,(HL)
    0x32, 0x01, 0x40,  // 0009 LD (4001h),A
    0x23,              // 000C INC HL
    0x0E, 0x04,        // 000D LD C,4
    0x0D,              // 000F delay: DEC C
    0x20, 0xFD,        // 0010 JR NZ,delay
    0xE5,              // 0012 PUSH HL
    0xE1,              // 0013 POP HL
    0xCD, 0x1C, 0x00,  // 0014 CALL sub
    0x10, 0xEF,        // 0017 DJNZ loop
    0xC3, 0x03, 0x00,  // 0019 JP 0003h
    0x80,              // 001C sub: ADD A,B
    0xE6, 0x0F,        // 001D AND 0Fh
    0xC9,              // 001F RET
};

void BM_Z80TicksWithMemoryCallback(benchmark::State& state) {
  std::memset(z80_bench_mem, 0, sizeof z80_bench_mem);
  std::memcpy(z80_bench_mem, z80_bench_program, sizeof z80_bench_program);
  for (int k = 0; k < 0x1000; k++) z80_bench_mem[0x1000 + k] = (u8)(k * 37);
  u64 (*volatile serve_ptr)(u64) = z80_bench_serve;  // a real call, not inlined
  u64 (*serve)(u64) = serve_ptr;
  z80_t cpu;
  u64 pins = z80_init(&cpu);
  const int ticks_per_round = 59736;  // one frame's clocks
  for (auto _ : state) {
    for (int k = 0; k < ticks_per_round; k++) {
      pins = z80_tick(&cpu, pins);
      if (pins & (Z80_MREQ | Z80_IORQ)) pins = serve(pins);
    }
    benchmark::DoNotOptimize(pins);
  }
  benchmark::DoNotOptimize(z80_bench_ym);
  state.SetItemsProcessed(state.iterations() * ticks_per_round);
}
BENCHMARK(BM_Z80TicksWithMemoryCallback);

u8 z80_bench_read(void*, u16 a, u32) { return z80_bench_mem[a]; }
void z80_bench_write(void*, u16 a, u8 v, u32) {
  if (a == 0x4001)
    z80_bench_ym = v;
  else
    z80_bench_mem[a] = v;
}

constexpr int kFrameClocks = 59736;

// RAM up to 0x4000, the sound chip's port through the callbacks.
void BM_Z80Run(benchmark::State& state) {
  std::memset(z80_bench_mem, 0, sizeof z80_bench_mem);
  std::memcpy(z80_bench_mem, z80_bench_program, sizeof z80_bench_program);
  for (int k = 0; k < 0x1000; k++) z80_bench_mem[0x1000 + k] = (u8)(k * 37);
  const z80_bus bus{z80_bench_mem, 0x4000, 0x3FFF, nullptr, z80_bench_read, z80_bench_write,
                    nullptr,        nullptr, nullptr};
  z80_t cpu;
  u64 pins = z80_init(&cpu);
  for (auto _ : state) pins = z80_run(&cpu, pins, kFrameClocks, bus);
  benchmark::DoNotOptimize(z80_bench_ym);
  state.SetItemsProcessed(state.iterations() * kFrameClocks);
}
BENCHMARK(BM_Z80Run);

}  // namespace
