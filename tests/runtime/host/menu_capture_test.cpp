// End-to-end pictures of the system menu and the start screen: every page
// on both drawing paths, reached with --menu and --menu-script, compared by
// size and pixel digest with tests/data/menu_pictures.txt. One run repeats
// the modern pictures in a real X window under Xvfb.
//
// ORBT_UPDATE_EXPECTED=1 rewrites the expected digests from the run, and
// ORBT_PICTURE_DIR=<folder> keeps a copy of every picture there to look at
// before committing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app_runner.h"
#include "runtime/host/options.h"
#include "tests/kit/require.h"

namespace {

const char kExpectedFile[] = ORBT_TEST_DATA "/menu_pictures.txt";

// Pause menu, the six settings pages (first item chosen; the tab row on
// Buttons) and the quit question, in one run.
const char kAllPages[] =
    "--rom cart.bin --play --no-dialogs --menu 2 --menu-script "
    "shot:pause.bmp,Down,Down,Return,shot:game.bmp,Tab,shot:display.bmp,Tab,shot:sound.bmp,"
    "Tab,shot:battles.bmp,Tab,shot:controls.bmp,Tab,shot:buttons.bmp,Escape,Down,Return,"
    "shot:quit.bmp";
const char* const kAllPageShots[] = {"pause",    "game",     "display", "sound",
                                     "battles", "controls", "buttons", "quit"};

std::map<std::string, std::string>& expected() {
  static std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> t;
    std::ifstream in(kExpectedFile);
    for (std::string line; std::getline(in, line);) {
      std::istringstream ls(line);
      std::string name, rest;
      ls >> name;
      std::getline(ls, rest);
      if (!name.empty() && name[0] != '#') t[name] = rest.substr(rest.find_first_not_of(' '));
    }
    return t;
  }();
  return table;
}

void save_expected() {
  std::ofstream out(kExpectedFile);
  out << "# name, then width, height and SHA-256 of the pixels (see menu_capture_test.cpp)\n";
  for (const auto& [name, value] : expected()) out << name << " " << value << "\n";
}

// Compares (or, when updating, records) the picture file of a run under
// the name key.
void expect_picture(const app_run& app, const std::string& file, const std::string& key) {
  std::string path = app.home.file(file);
  ASSERT_TRUE(std::filesystem::exists(path)) << file << "\n" << app.text("orbt.log");
  if (const char* dir = std::getenv("ORBT_PICTURE_DIR"))
    std::filesystem::copy_file(path, std::string(dir) + "/" + key + ".bmp",
                               std::filesystem::copy_options::overwrite_existing);
  std::string actual = picture_text(path);
  if (updating_expected()) {
    expected()[key] = actual;
    save_expected();
    return;
  }
  EXPECT_EQ(actual, expected()[key]) << key << " differs from " << kExpectedFile
                                     << " (ORBT_UPDATE_EXPECTED=1 rewrites it)";
}

void expect_all_pages(const std::string& prefix, const std::string& env,
                      const std::string& wrapper = "") {
  app_run app;
  ASSERT_EQ(app.run(kAllPages, env, wrapper), 0) << app.text("out.txt") << app.text("orbt.log");
  for (const char* shot : kAllPageShots)
    expect_picture(app, std::string(shot) + ".bmp", prefix + shot);
}

TEST(MenuPictures, EveryPageOnTheModernPath) { expect_all_pages("modern_", ""); }

TEST(MenuPictures, EveryPageOnThe8x8Path) { expect_all_pages("plain_", "ORBT_MENU_8X8=1"); }

TEST(MenuPictures, TheMenuOptionOpensAPageAtAnItemForTheCapture) {
  // Battles page, "Weather" chosen; then Classic mode locks it (item 0 of
  // Game is Mode, so the second run starts from an edited orbt.ini).
  for (const char* env : {"", "ORBT_MENU_8X8=1"}) {
    app_run app;
    ASSERT_EQ(app.run("--rom cart.bin --play --no-dialogs --menu 2:x:3:3 --capture 2:w.bmp", env),
              0)
        << app.text("orbt.log");
    std::string prefix = env[0] ? "plain_" : "modern_";
    expect_picture(app, "w.bmp", prefix + "battles_weather");
    std::ofstream(app.home.file("orbt.ini")) << "[enhance]\nmode = classic\n";
    ASSERT_EQ(app.run("--rom cart.bin --play --no-dialogs --menu 2:x:3:3 --capture 2:l.bmp", env),
              0);
    expect_picture(app, "l.bmp", prefix + "battles_weather_locked");
  }
}

TEST(MenuPictures, GamepadHintsAndButtonNames) {
  // The test pad steers: down to "Go back 10 seconds", the hints name the
  // pad's buttons; C (the pad's B) opens the settings, the right shoulder
  // goes to the Buttons page through Controls.
  app_run app;
  ASSERT_EQ(app.run("--rom cart.bin --play --no-dialogs --test-rumble 1 --menu 2 --menu-script "
                    "pad:dpdown,shot:p.bmp,pad:dpdown,pad:b,pad:leftshoulder,shot:b.bmp"),
            0)
      << app.text("orbt.log");
  expect_picture(app, "p.bmp", "modern_pause_gamepad");
  expect_picture(app, "b.bmp", "modern_buttons_gamepad");
}

// Row "Mode", Right switches to Classic (saved at once, and the window
// narrows to the picture without margins); Up and Enter start the game with
// the cartridge already loaded; frame 3 ends the run. A real window takes
// its new size some time after the request, so there the Classic picture
// is not compared.
void expect_start_screen(const std::string& prefix, const std::string& env,
                         const std::string& wrapper = "", bool resized_shot = true) {
  app_run app;
  ASSERT_EQ(app.run("--rom cart.bin --no-dialogs --capture 3 --menu-script "
                    "shot:s.bmp,Down,Right,shot:c.bmp,Up,Return",
                    env, wrapper),
            0)
      << app.text("out.txt") << app.text("orbt.log");
  expect_picture(app, "s.bmp", prefix + "start");
  if (resized_shot) expect_picture(app, "c.bmp", prefix + "start_classic");
  EXPECT_NE(app.text("orbt.ini").find("\nmode = classic\n"), std::string::npos);
  std::string log = app.text("orbt.log");
  EXPECT_LT(log.find("captured c.bmp"), log.find("captured capture.bmp")) << log;
}

TEST(StartScreen, PicturesTheModeSwitchAndStartingTheGame) {
  expect_start_screen("modern_", "");
  expect_start_screen("plain_", "ORBT_MENU_8X8=1");
}

TEST(StartScreen, WithoutACartridgeOrDialogsStartGameShowsTheWelcomeAndEndsTheRun) {
  app_run app;
  // No cartridge anywhere (the synthetic one is removed) and no dialogs:
  // the screen tells that none is installed; "Start game" logs the welcome
  // note, and as no picker can be shown the run ends as it does with the
  // start screen skipped.
  std::filesystem::remove(app.cart);
  ASSERT_EQ(app.run("--no-dialogs --menu-script shot:before.bmp,Return"),
            OPTIONS_NO_CARTRIDGE_STATUS)
      << app.text("orbt.log");
  std::string log = app.text("orbt.log");
  EXPECT_NE(log.find("\nnote: Welcome! This port plays your own copy"), std::string::npos) << log;
  EXPECT_NE(log.find("\ncaptured before.bmp\n"), std::string::npos);
  expect_picture(app, "before.bmp", "modern_start_no_rom");
}

TEST(MenuPictures, AnXvfbWindowDrawsTheSamePagesAndStartScreen) {
  ORBT_REQUIRE(have_xvfb_run(), "xvfb-run (apt-get install xvfb xauth)");
  if (updating_expected()) GTEST_SKIP() << "compares with the offscreen pictures";
  expect_all_pages("modern_", "SDL_VIDEO_DRIVER=x11", kXvfbRun);
  expect_start_screen("modern_", "SDL_VIDEO_DRIVER=x11", kXvfbRun, false);
}

}  // namespace
