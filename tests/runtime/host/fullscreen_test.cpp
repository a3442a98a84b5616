// F11's setting follows the state the platform reports the window reached,
// not the state asked for.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "runtime/host/events.h"

namespace {

class Fullscreen : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    window = SDL_CreateWindow("fullscreen test", 320, 224, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    platform_window = window;
    drain();
  }
  void TearDown() override {
    platform_window = nullptr;
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    MenuTest::TearDown();
  }
  void f11() {
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = SDL_SCANCODE_F11;
    e.key.down = true;
    handle_event(&e);
  }
  void drain() { handle_events(nullptr, 0, 0); }
  std::string setting() { return setting_get("video.fullscreen"); }

  SDL_Window* window = nullptr;
};

TEST_F(Fullscreen, F11WritesTheStateOnceTheWindowReportsReachingIt) {
  f11();
  // Asked, not yet reported: nothing is recorded.
  EXPECT_EQ(setting(), "0");
  EXPECT_FALSE(ini_written());
  drain();  // the platform's report: the window entered fullscreen
  ASSERT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
  EXPECT_EQ(setting(), "1");
  EXPECT_EQ(ini_line("fullscreen"), "fullscreen = 1");

  f11();
  drain();
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
  EXPECT_EQ(setting(), "0");
  EXPECT_EQ(ini_line("fullscreen"), "fullscreen = 0");
}

TEST_F(Fullscreen, AReportThatIsNotTheChangeAskedForIsNotWritten) {
  // Stands in for a window manager that refuses: F11 asks for fullscreen,
  // the platform's report of entering it never comes, and the window is
  // reported windowed instead.
  f11();
  SDL_FlushEvent(SDL_EVENT_WINDOW_ENTER_FULLSCREEN);
  SDL_Event left{};
  left.type = SDL_EVENT_WINDOW_LEAVE_FULLSCREEN;
  handle_event(&left);
  drain();
  EXPECT_EQ(setting(), "0");
  EXPECT_FALSE(ini_written());
  // Should the window manager make the change after all, later, that is
  // the state reached.
  SDL_Event entered{};
  entered.type = SDL_EVENT_WINDOW_ENTER_FULLSCREEN;
  handle_event(&entered);
  EXPECT_EQ(setting(), "1");
  EXPECT_EQ(ini_line("fullscreen"), "fullscreen = 1");
}

TEST_F(Fullscreen, AReportWithoutF11IsNotWritten) {
  SDL_Event entered{};
  entered.type = SDL_EVENT_WINDOW_ENTER_FULLSCREEN;
  handle_event(&entered);
  EXPECT_EQ(setting(), "0");
  EXPECT_FALSE(ini_written());
}

}  // namespace
