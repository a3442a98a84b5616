// SDL's offscreen video and dummy audio drivers for a test program that
// brings SDL up, or starts the program which does: without them SDL looks
// for a display and a sound device, and a test run by hand in a shell with
// no display fails with "No available video device". ctest sets the same
// two variables; a driver the environment already names is kept, so the
// tests can still be run on a real display (SDL_VIDEO_DRIVER=x11). Set
// while the program's globals are built, before any test touches SDL.
#include <cstdlib>

namespace {

struct TestDrivers {
  TestDrivers() {
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    setenv("SDL_AUDIO_DRIVER", "dummy", 0);
  }
} test_drivers;

}  // namespace
