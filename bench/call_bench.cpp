// Speed of a call between recompiled routines: a direct JSR, and a JSR to a
// computed address (JSR_TO) looked up in a routine table of 4,000 entries,
// the size of the game's. The goal: JSR_TO within twice a direct call.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "runtime/core/m68k.h"
#include "runtime/core/recomp.h"
#include "runtime/core/routine_table.h"

namespace {

u32 leaf() { return RTS(); }

u32 direct_caller() {
  JSR(leaf, RA_IN(0x000100));
  return 0;
}

u32 computed_caller(u32 target) {
  JSR_TO(target, RA_IN(0x000100));
  return 0;
}

void fresh_stack() {
  m68k = M68kState{};
  m68k.S = 1;
  m68k.A[7] = 0xFFFE00;
}

void BM_JsrDirect(benchmark::State& state) {
  fresh_stack();
  for (auto _ : state) benchmark::DoNotOptimize(direct_caller());
}
BENCHMARK(BM_JsrDirect);

// Routines spread over the cartridge's code; the calls go to them in a
// random order, so the lookups do not stay in one place.
void BM_JsrTo(benchmark::State& state) {
  const u32 count = (u32)state.range(0);
  std::vector<M68kRoutine> table;
  for (u32 i = 0; i < count; i++) table.push_back({0x000200 + i * 0x2F6, leaf, "leaf"});
  m68k_use_table(table.data(), count);
  std::mt19937 rng(5);
  std::vector<u32> targets(4096);
  for (u32& t : targets) t = table[rng() % count].address;
  fresh_stack();
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(computed_caller(targets[k]));
    k = (k + 1) & 4095;
  }
  m68k_use_table(nullptr, 0);
}
BENCHMARK(BM_JsrTo)->ArgName("entries")->Arg(4000);

}  // namespace
