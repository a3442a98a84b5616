// The home folder's rules and the modern text's font choice.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
