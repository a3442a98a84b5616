// Start-up's choices: the home folder's rules, the modern text's font and
// the window's size.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "file_kinds.h"
#include "host_test_support.h"
#include "runtime/host/home.h"
#include "runtime/host/startup.h"
#include "runtime/ui/hdtext.h"

namespace fs = std::filesystem;

namespace {

std::string choose(const std::string& exe_dir) {
  char out[1024];
  home_choose(exe_dir.c_str(), out, sizeof out);
  return out;
}

TEST(Home, ADevelopmentTreeIsHomeBeforeTheProgramsFolder) {
  temp_folder root;
  fs::create_directories(root.file("build/Release"));
  std::ofstream(root.file("CMakeLists.txt")) << "project(x)\n";
  // The tree's root, named without "../../" (every path shown is clean).
  EXPECT_EQ(choose(root.file("build/Release/")), root.path);
}

TEST(Home, AWritableProgramFolderIsHomeAndTheProbeIsRemoved) {
  temp_folder dir;
  EXPECT_EQ(choose(dir.path), dir.path);
  EXPECT_FALSE(fs::exists(dir.file(".orbt-write-test")));
}

TEST(Home, InsideAnApplicationBundleThePreferenceFolderIsUsed) {
  temp_folder data, bundle;
  std::string exe = bundle.file("Orbt.app/Contents/MacOS/");
  fs::create_directories(exe);
  SDL_Environment* env = SDL_GetEnvironment();
  SDL_SetEnvironmentVariable(env, "XDG_DATA_HOME", data.path.c_str(), true);
  std::string home = choose(exe);
  SDL_UnsetEnvironmentVariable(env, "XDG_DATA_HOME");
  EXPECT_EQ(home, data.file("ORBT Dirira/"));
}

// A FIFO where a probe looks is not waited on: one named as the build
// description is no development tree, and one named as the write probe
// makes the program's folder count as not writable.
TEST(Home, AFifoWhereAProbeLooksIsNotWaitedOn) {
  temp_folder root;
  std::string exe = root.file("build/Release/");
  fs::create_directories(exe);
  ASSERT_TRUE(make_fifo(root.file("CMakeLists.txt")));
  std::string home;
  EXPECT_TRUE(returns_without_waiting([&] { home = choose(exe); }, root.file("CMakeLists.txt")));
  EXPECT_EQ(home, exe);

  temp_folder data, dir;
  ASSERT_TRUE(make_fifo(dir.file(".orbt-write-test")));
  SDL_Environment* env = SDL_GetEnvironment();
  SDL_SetEnvironmentVariable(env, "XDG_DATA_HOME", data.path.c_str(), true);
  EXPECT_TRUE(returns_without_waiting([&] { home = choose(dir.path); }, dir.file(".orbt-write-test")));
  SDL_UnsetEnvironmentVariable(env, "XDG_DATA_HOME");
  EXPECT_EQ(home, data.file("ORBT Dirira/"));
}

TEST(WindowSize, ScaleTimesTheGamesSizeWithItsMarginsAndNoOverflow) {
  struct {
    int scale, margin, width, height;
  } cases[] = {
      {0, 0, 320, 224},
      {1, 40, 400, 224},
      {-7, 52, 424, 224},
      {3, 40, 1200, 672},
      {2, 52, 848, 448},
      // The largest scale whose width fits an int, and anything above it.
      {INT_MAX / 400, 40, INT_MAX / 400 * 400, INT_MAX / 400 * 224},
      {INT_MAX / 400 + 1, 40, INT_MAX / 400 * 400, INT_MAX / 400 * 224},
      {INT_MAX, 40, INT_MAX / 400 * 400, INT_MAX / 400 * 224},
      {INT_MAX, 0, INT_MAX / 320 * 320, INT_MAX / 320 * 224},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " with margin " + std::to_string(c.margin));
    int w = 0, h = 0;
    start_window_size(c.scale, c.margin, &w, &h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
}

TEST(Fonts, AfterTheSettingTheBundledFontThenAnInstalledSansFont) {
  const char* list[16];
  char bundled[1100];
  int n = font_fallbacks("/opt/orbt/", list, 16, bundled, sizeof bundled);
  ASSERT_GE(n, 2);
  EXPECT_STREQ(list[0], "/opt/orbt/fonts/NotoSans-Regular.ttf");
  EXPECT_STREQ(list[1], "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // Without the program's folder there is no bundled font to try.
  const char* unknown[16];
  EXPECT_EQ(font_fallbacks("", unknown, 16, bundled, sizeof bundled), n - 1);
  EXPECT_STREQ(unknown[0], list[1]);
}

TEST(Fonts, OnlyAFontFileIsTaken) {
  temp_folder dir;
  std::ofstream(dir.file("notes.txt")) << "not a font at all";
  log_capture_start();
  EXPECT_EQ(try_font(dir.file("notes.txt").c_str()), 0);
  EXPECT_EQ(try_font(dir.file("missing.ttf").c_str()), 0);
  const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (fs::exists(dejavu)) {
    EXPECT_EQ(try_font(dejavu), 1);
    EXPECT_TRUE(log_has(std::string("modern text: ") + dejavu));
  }
  log_capture_stop();
}

}  // namespace
