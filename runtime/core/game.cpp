// The game coroutine, the host loop and the game's restart without reset.
#include "runtime/core/game.h"

#include <csetjmp>
#include <cstdio>

#include "runtime/core/coro.h"
#include "runtime/core/frame.h"
#include "runtime/core/vdp_render.h"
#include "runtime/core/rewind.h"

u64 game_frame;

namespace {

constexpr size_t kGameStackSize = 4u << 20;

struct GameCoro {
  void (*entry)();
  CoroStack stack;
  bool own_stack;
  void* game_sp;
  void* host_sp;
  const u32* pixels;
  int width, height;
  bool stop;
  // Without an own stack, a restart and the stop long-jump back to the
  // runner.
  bool in_runner;
  std::jmp_buf runner;
  m68k_func* restart_fn;
};
GameCoro coro;

void no_platform_frame(const u32*, int, int) {}
game_platform_frame_fn platform_frame_hook = no_platform_frame;

// Runs if the game's entry (or a restart routine) ever returns: the host
// keeps getting empty frames. They count as shown frames, so the host's
// frame-numbered work (captures, test input) and its hang watchdog see a
// program that still runs.
[[noreturn]] void idle_forever() {
  for (;;) {
    game_show_frame(&frame_pixels[0][0], 0, 0);
    frame_count += 1;
  }
}

void game_main(void*) {
  coro.entry();
  idle_forever();
}

void restart_main(void* fn) {
  reinterpret_cast<m68k_func*>(fn)();
  idle_forever();
}

enum { kJumpRestart = 1, kJumpStop = 2 };

void run_without_own_stack() {
  m68k_func* volatile next = nullptr;
  coro.in_runner = true;
  int why = setjmp(coro.runner);
  if (why == kJumpStop) {
    coro.in_runner = false;
    return;
  }
  if (why == kJumpRestart) next = coro.restart_fn;
  if (next)
    next();
  else
    coro.entry();
  idle_forever();
}

}  // namespace

void game_set_platform_frame(game_platform_frame_fn fn) {
  platform_frame_hook = fn ? fn : no_platform_frame;
}

game_platform_frame_fn game_get_platform_frame() { return platform_frame_hook; }

bool game_on_own_stack() { return coro.own_stack; }

void game_stop_after_frame() { coro.stop = true; }

void* game_saved_sp() { return coro.game_sp; }
void game_set_saved_sp(void* sp) { coro.game_sp = sp; }
u8* game_stack_top() { return coro.stack.base + coro.stack.size; }

size_t game_stack_used() {
  if (!coro.own_stack) return 0;
  u8 here = 0;
  u8* p = &here;
  u8* top = game_stack_top();
  if (p < coro.stack.base || p >= top) return 0;
  return (size_t)(top - p);
}

void game_run(void (*entry)()) {
  coro_stack_free(&coro.stack);
  coro = GameCoro{};
  rewind_reset();
  coro.entry = entry;
  if (!coro_stack_new(&coro.stack, kGameStackSize)) {
    std::fputs("rewind: no stack for the game; rewind is off\n", stderr);
    run_without_own_stack();
    return;
  }
  coro.own_stack = true;
  coro.game_sp = coro_prepare(&coro.stack, game_main, nullptr);
  for (;;) {
    coro_switch(&coro.host_sp, coro.game_sp);
    platform_frame_hook(coro.pixels, coro.width, coro.height);
    rewind_host_step();
    if (coro.stop) break;
  }
  // The game's frames are abandoned where they stand.
  coro_stack_free(&coro.stack);
  coro.own_stack = false;
}

void game_show_frame(const u32* pixels, int width, int height) {
  if (frame_vint_will_fire()) game_frame += 1;
  if (!coro.own_stack) {
    platform_frame_hook(pixels, width, height);
    if (coro.stop && coro.in_runner) std::longjmp(coro.runner, kJumpStop);
    return;
  }
  coro.pixels = pixels;
  coro.width = width;
  coro.height = height;
  coro_switch(&coro.game_sp, coro.host_sp);
}

void game_restart_at(m68k_func* fn) {
  if (coro.own_stack) {
    // A fresh first context at the top of the game stack: everything below
    // the current frame, and the frames above it, are simply abandoned.
    void* fresh = coro_prepare(&coro.stack, restart_main, reinterpret_cast<void*>(fn));
    void* discard;
    coro_switch(&discard, fresh);
    __builtin_unreachable();
  }
  if (coro.in_runner) {
    coro.restart_fn = fn;
    std::longjmp(coro.runner, kJumpRestart);
  }
  // Outside the runner (a routine called directly by a test): just go on.
  fn();
  idle_forever();
}
