// Start-up's choices: the home folder's rules, the modern text's font and
// the window's size.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_runner.h"
#include "file_kinds.h"
#include "host_test_support.h"
#include "runtime/host/home.h"
#include "runtime/host/options.h"
#include "runtime/host/startup.h"
#include "runtime/ui/hdtext.h"

namespace fs = std::filesystem;

namespace {

// home_choose on exe_dir, with the per-user folder inside data (a folder
// made for the call when none is given), so that no test makes one in the
// real user's home, even when it fails.
std::string choose(const std::string& exe_dir, const temp_folder* data = nullptr) {
  temp_folder own;
  SDL_Environment* env = SDL_GetEnvironment();
  const char* was = SDL_GetEnvironmentVariable(env, "XDG_DATA_HOME");
  std::string before = was ? was : "";
  SDL_SetEnvironmentVariable(env, "XDG_DATA_HOME", (data ? data : &own)->path.c_str(), true);
  char out[1024];
  home_choose(exe_dir.c_str(), out, sizeof out);
  if (was)
    SDL_SetEnvironmentVariable(env, "XDG_DATA_HOME", before.c_str(), true);
  else
    SDL_UnsetEnvironmentVariable(env, "XDG_DATA_HOME");
  return out;
}

TEST(Home, ADevelopmentTreeIsHomeBeforeTheProgramsFolder) {
  temp_folder root;
  fs::create_directories(root.file("build/Release"));
  std::ofstream(root.file("CMakeLists.txt")) << "project(x)\n";
  // The tree's root, named without "../../" (every path shown is clean).
  EXPECT_EQ(choose(root.file("build/Release/")), root.path);
}

// Everything under a folder: each entry's path, its kind and mode as lstat
// sees them, a link's text, a file's size and (for a small one) its bytes,
// sorted.
std::vector<std::string> tree(const std::string& folder) {
  std::vector<std::string> out;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    std::string p = e.path().string();
    std::string line = p.substr(folder.size()) + " " + std::to_string(file_mode(p));
    if (e.is_symlink()) {
      line += " -> " + fs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      line += " " + std::to_string(e.file_size());
      if (e.file_size() <= 65536) line += " " + sha256_text(read_bytes(p));
    }
    out.push_back(line);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Home, AWritableProgramFolderIsHomeAndTheProbeIsRemoved) {
  temp_folder dir;
  EXPECT_EQ(choose(dir.path), dir.path);
  EXPECT_TRUE(fs::is_empty(dir.path)) << "the probe was left behind";
}

// The write probe makes a file of its own and removes only that: whatever
// stands at the name a probe once used stays whole and in place (a link
// there to the save does not empty the save), nothing there is waited on,
// and the folder still counts as writable.
TEST(Home, TheWriteProbeLeavesWhatIsInTheFolderWhole) {
  struct Case {
    const char* name;
    void (*make)(const std::string& at);
  };
  const Case cases[] = {
      {"a link to the save",
       [](const std::string& at) { fs::create_symlink("saves/orbt.srm", at); }},
      {"a file of the user's",
       [](const std::string& at) { write_bytes(at, {'k', 'e', 'e', 'p'}); }},
      {"a FIFO", [](const std::string& at) { ASSERT_TRUE(make_fifo(at)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder dir;
    fs::create_directories(dir.file("saves"));
    write_bytes(dir.file("saves/orbt.srm"), synthetic_image(8192, 7));
    std::string old_probe = dir.file(".orbt-write-test");
    c.make(old_probe);
    std::vector<std::string> before = tree(dir.path);
    std::string home;
    EXPECT_TRUE(returns_without_waiting([&] { home = choose(dir.path); }, old_probe));
    EXPECT_EQ(home, dir.path);
    EXPECT_EQ(read_bytes(dir.file("saves/orbt.srm")), synthetic_image(8192, 7));
    EXPECT_EQ(tree(dir.path), before);
  }
}

// Folders inside base, one in another, so that the innermost one's path
// (ending in a separator) is exactly length bytes long; returns it.
std::string nested_folder(const std::string& base, size_t length) {
  std::string path = base;
  char letter = 'a';
  while (path.size() < length) {
    size_t left = length - path.size();  // a name and its separator
    size_t name = left <= 201 ? left - 1 : left == 202 ? 199 : 200;
    path += std::string(name, letter++) + "/";
  }
  fs::create_directories(path);
  return path;
}

// A program folder, or a development tree's root, whose path does not fit
// the home folder's 1,023 bytes is never cut short (the files would land
// in a folder above it under merged names): it is passed over like a
// folder that cannot be written, and the per-user folder is used.
TEST(Home, AFolderTooLongToNameIsPassedOverNeverCut) {
  struct Case {
    const char* name;
    size_t length;  // of the program's folder, or of the tree's root
    bool tree;      // a development tree: the program two folders below
    bool fits;
  };
  const Case cases[] = {
      {"a program folder of 1,023 bytes", 1023, false, true},
      {"a program folder of 1,024 bytes", 1024, false, false},
      {"a program folder of 1,060 bytes", 1060, false, false},
      {"a program folder of 1,400 bytes", 1400, false, false},
      {"a tree whose root is 1,023 bytes", 1023, true, true},
      {"a tree whose root is 1,030 bytes", 1030, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder data, top;
    std::string folder = nested_folder(top.path, c.length);
    std::string exe = folder;
    if (c.tree) {
      std::ofstream(folder + "CMakeLists.txt") << "project(x)\n";
      exe = folder + "build/Release/";
      fs::create_directories(exe);
    }
    std::vector<std::string> before = tree(top.path);
    EXPECT_EQ(choose(exe, &data), c.fits ? folder : data.file("ORBT Dirira/"));
    EXPECT_EQ(tree(top.path), before);
  }
}

// The program itself in a folder too long to name: its log and settings
// go to the per-user folder, and nothing is written anywhere along the
// folder's path.
TEST(Home, AProgramInAFolderTooLongToNameKeepsItsFilesInThePerUserFolder) {
  app_run app;
  temp_folder data;
  std::string folder = nested_folder(app.home.file("long/"), 1100);
  fs::rename(app.home.file("orbt_test_app"), folder + "orbt_test_app");
  fs::create_symlink(folder + "orbt_test_app", app.home.file("orbt_test_app"));
  std::vector<std::string> before = tree(app.home.file("long/"));
  EXPECT_EQ(app.run("--rom missing.bin --play --no-dialogs", "XDG_DATA_HOME=" + data.path),
            OPTIONS_NO_CARTRIDGE_STATUS)
      << app.text("out.txt");
  std::string home = data.file("ORBT Dirira/");
  EXPECT_TRUE(fs::exists(home + "orbt.log"));
  EXPECT_TRUE(fs::exists(home + "orbt.ini"));
  EXPECT_EQ(tree(app.home.file("long/")), before);
}

TEST(Home, InsideAnApplicationBundleThePreferenceFolderIsUsed) {
  temp_folder data, bundle;
  std::string exe = bundle.file("Orbt.app/Contents/MacOS/");
  fs::create_directories(exe);
  EXPECT_EQ(choose(exe, &data), data.file("ORBT Dirira/"));
}

// A FIFO named as the build description is not waited on, and is no
// development tree. (One where the write probe once looked: above.)
TEST(Home, AFifoWhereAProbeLooksIsNotWaitedOn) {
  temp_folder root;
  std::string exe = root.file("build/Release/");
  fs::create_directories(exe);
  ASSERT_TRUE(make_fifo(root.file("CMakeLists.txt")));
  std::string home;
  EXPECT_TRUE(returns_without_waiting([&] { home = choose(exe); }, root.file("CMakeLists.txt")));
  EXPECT_EQ(home, exe);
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
