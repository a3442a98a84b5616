#include "runtime/host/within.h"

#include <SDL3/SDL.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

bool run_within(int ms, std::function<void()> fn) {
  // Shared with the thread, which may outlive this call.
  struct Run {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
  };
  auto run = std::make_shared<Run>();
  std::thread([run, fn = std::move(fn)] {
    fn();
    // The platform layer's thread-local storage of a thread it did not
    // start is not released at the thread's end.
    SDL_CleanupTLS();
    std::lock_guard<std::mutex> hold(run->lock);
    run->done = true;
    run->ended.notify_all();
  }).detach();
  std::unique_lock<std::mutex> hold(run->lock);
  return run->ended.wait_for(hold, std::chrono::milliseconds(ms), [&] { return run->done; });
}
