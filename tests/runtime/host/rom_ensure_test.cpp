#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "intake_fixture.h"

namespace {

std::string welcome(const std::string& home) {
  return "note: Welcome! This port plays your own copy of Orbwyn Tale (USA), the Kestrel / "
         "Halcyon cartridge, and ships none of the game.\n\nChoose your ROM file next (.bin, "
         ".ks, .hcn or .smd, or the .zip it came in). It's checked, then kept here with your "
         "saves:\n" +
         home +
         "rom/orbt.bin\n\nYou can also put the file in that folder before starting the game.";
}

using RomEnsure = IntakeTest;

TEST_F(RomEnsure, ReturnsAtOnceWhenReady) {
  rom_ready = 1;
  EXPECT_EQ(rom_ensure(), 1);
  EXPECT_TRUE(captured_log().empty());
}

TEST_F(RomEnsure, WithoutDialogsOrTestPickGivesUp) {
  EXPECT_EQ(rom_ensure(), 0);
  ASSERT_EQ(captured_log().size(), 1u);
  EXPECT_EQ(captured_log()[0], welcome(home.path));
  EXPECT_EQ(rom_ready, 0);
  EXPECT_STREQ(rom_ensure_error(), "");
}

TEST_F(RomEnsure, ShowsTheInstalledImagesProblemFirst) {
  std::strcpy(rom_problem, "rom/orbt.bin is not the cartridge");
  EXPECT_EQ(rom_ensure(), 0);
  ASSERT_EQ(captured_log().size(), 2u);
  EXPECT_EQ(captured_log()[0], "error: rom/orbt.bin is not the cartridge");
  EXPECT_EQ(captured_log()[1], welcome(home.path));
  EXPECT_STREQ(rom_ensure_error(), "rom/orbt.bin is not the cartridge");
}

TEST_F(RomEnsure, ARefusedPickIsShownAndNothingIsWritten) {
  std::vector<u8> changed = image;
  changed[0] ^= 0xFF;
  write_bytes(home.file("wrong.bin"), changed);
  std::string pick = home.file("wrong.bin");
  rom_set_test_pick(pick.c_str());
  EXPECT_EQ(rom_ensure(), 0);  // the second attempt has no test pick
  EXPECT_EQ(log_count_prefix("error: That file is not the Orbwyn Tale (USA) cartridge"), 1);
  EXPECT_EQ("error: " + std::string(rom_ensure_error()), captured_log().back());
  EXPECT_EQ(rom_ready, 0);
  EXPECT_FALSE(std::filesystem::exists(home.file("rom")));
}

// The image is installed once; a second start reads the installed copy,
// which is the de-interleaved raw image whatever form the pick had.
TEST_F(RomEnsure, InstallsTheAcceptedPickForTheNextStart) {
  write_bytes(home.file("dump.smd"), smd_interleave(image));
  ASSERT_TRUE(run_python(home, R"(
import zipfile
with zipfile.ZipFile('pick.zip', 'w', zipfile.ZIP_DEFLATED) as z: z.write('dump.smd', 'Dump.SMD')
)"));
  std::string pick = home.file("pick.zip");
  rom_set_test_pick(pick.c_str());
  std::strcpy(rom_problem, "old problem");
  EXPECT_EQ(rom_ensure(), 1);
  EXPECT_EQ(rom_ready, 1);
  EXPECT_STREQ(rom_problem, "");
  EXPECT_TRUE(log_has("rom: " + pick + " (zipped, SMD, de-interleaved, verified)"));
  EXPECT_EQ(log_count_prefix("rom: installed as " + installed_path()), 1);
  EXPECT_TRUE(read_bytes(installed_path()) == image);

  // Second start.
  rom_ready = 0;
  rom_verified = 0;
  std::memset(rom_buf, 0, sizeof rom_buf);
  log_capture_start();
  std::string installed = installed_path();
  char message[rom_message_size] = "";
  EXPECT_EQ(read_rom_named(installed.c_str(), installed.c_str(), message), 1) << message;
  EXPECT_TRUE(image_in_rom_buf());
  EXPECT_TRUE(log_has("rom: " + installed + " (raw, verified)"));
  EXPECT_EQ(log_count_prefix("rom: installed as"), 0);
}

TEST_F(RomEnsure, AnUninstallableImageStillStartsTheGame) {
  write_bytes(home.file("game.bin"), image);
  write_bytes(home.file("rom"), {1});
  std::string pick = home.file("game.bin");
  rom_set_test_pick(pick.c_str());
  EXPECT_EQ(rom_ensure(), 1);
  EXPECT_EQ(rom_ready, 1);
  EXPECT_EQ(log_count_prefix("rom: cannot write " + installed_path()), 1);
}

// The dialog's callback runs on a thread of the platform's choosing; the
// main thread sees the texts once it sees the flag.
TEST(RomPick, HandsTheChoiceOverFromAnotherThread) {
  ASSERT_TRUE(SDL_Init(SDL_INIT_EVENTS));
  std::string long_path(2000, 'p');
  struct {
    const char* what;
    const char* first;  // null: an empty list (cancel)
    bool error;         // the dialog reports an error (no list at all)
    std::string path;
    std::string error_text;
  } cases[] = {
      {"a chosen file", "/home/user/roms/game.zip", false, "/home/user/roms/game.zip", ""},
      {"a cancel", nullptr, false, "", ""},
      {"a dialog error", nullptr, true, "", "no dialog here"},
      {"a path longer than the hand-over", long_path.c_str(), false, long_path.substr(0, 1023), ""},
  };
  for (const auto& c : cases) {
    pick_done.store(0);
    pick_path[0] = 0;
    pick_error[0] = 0;
    std::thread picker([&c] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      const char* list[2] = {c.first, nullptr};
      if (c.error) {
        SDL_SetError("no dialog here");
        on_pick(nullptr, nullptr, -1);
      } else {
        on_pick(nullptr, list, 0);
      }
      SDL_CleanupTLS();  // a thread SDL did not make frees SDL's data of it
    });
    rom_pick_wait();
    EXPECT_EQ(std::string(pick_path), c.path) << c.what;
    EXPECT_EQ(std::string(pick_error), c.error_text) << c.what;
    picker.join();
  }
  SDL_Quit();
}

void flush_for_test() { std::fputs("save memory flushed\n", stderr); }

TEST(RomPickDeathTest, AQuitRequestFlushesAndEndsWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SDL_Init(SDL_INIT_EVENTS);
        rom_set_quit_flush(flush_for_test);
        pick_done.store(0);
        SDL_Event quit = {};
        quit.type = SDL_EVENT_QUIT;
        SDL_PushEvent(&quit);
        rom_pick_wait();
        std::fputs("still running\n", stderr);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "save memory flushed");
}

}  // namespace
