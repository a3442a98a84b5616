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
