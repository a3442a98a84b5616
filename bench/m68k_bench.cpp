// Speed of the innermost helpers and memory rules.
#include <benchmark/benchmark.h>

#include "runtime/core/m68k.h"

static void BM_Add16(benchmark::State& state) {
  u32 a = 1;
  for (auto _ : state) {
    a = ADD16(a, 0x1235);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_Add16);

static void BM_RamWordReadWrite(benchmark::State& state) {
  u32 addr = 0xFF0000;
  for (auto _ : state) {
    wr16(addr, (u16)(rd16(addr) + 1));
    addr = 0xFF0000 | ((addr + 2) & 0xFFFE);
  }
}
BENCHMARK(BM_RamWordReadWrite);

// The shift helpers over the three sizes with counts 0 to 15 in turn.
static void BM_Shift(benchmark::State& state) {
  u32 a = 0x89ABCDEF, n = 0;
  for (auto _ : state) {
    a ^= m68k_lsl(a, n, 8) ^ m68k_lsr(a, n + 1, 16) ^ m68k_asl(a, n, 32) ^ m68k_asr(a, n + 2, 16);
    n = (n + 1) & 15;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_Shift);

// The rotate helpers over the three sizes with counts 0 to 15 in turn.
static void BM_Rotate(benchmark::State& state) {
  u32 a = 0x89ABCDEF, n = 0;
  for (auto _ : state) {
    a ^= m68k_rol(a, n, 8) ^ m68k_ror(a, n + 1, 16) ^ m68k_roxl(a, n, 32);
    n = (n + 1) & 15;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_Rotate);
