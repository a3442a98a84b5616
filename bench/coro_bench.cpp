// Speed of the switch between the host's stack and the game's, made twice
// every frame.
#include <benchmark/benchmark.h>

#include "runtime/core/coro.h"

namespace {

void* host_sp;
void* game_sp;

void game_side(void*) {
  for (;;) coro_switch(&game_sp, host_sp);
}

// One round trip: into the other stack and back, two switches.
void BM_CoroutineRoundTrip(benchmark::State& state) {
  CoroStack stack;
  if (!coro_stack_new(&stack, 64 * 1024)) {
    state.SkipWithError("no stack");
    return;
  }
  game_sp = coro_prepare(&stack, game_side, nullptr);
  for (auto _ : state) coro_switch(&host_sp, game_sp);
  coro_stack_free(&stack);
}
BENCHMARK(BM_CoroutineRoundTrip);

}  // namespace
