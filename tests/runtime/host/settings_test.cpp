// The settings table and "orbt.ini".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "file_kinds.h"
#include "host_test_support.h"
#include "runtime/host/audio_out.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/settings.h"
#include "runtime/host/settings_save.h"
#include "runtime/host/startup.h"

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  temp_folder dir;
  fs::path ini = dir.file("orbt.ini");
  void SetUp() override { settings_reset_defaults(); }
  void TearDown() override { settings_reset_defaults(); }
  void write(const std::string& text) { std::ofstream(ini) << text; }
  std::string read() {
    std::ifstream in(ini);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void load() {
    std::string why;
    ASSERT_TRUE(settings_load(ini.string(), &why)) << why;
  }
};

TEST_F(SettingsFile, MissingFileIsCreatedWithEveryKeyAndComment) {
  load();
  std::string text = read();
  EXPECT_EQ(text.rfind("; Orbwyn Tale port settings. Delete this file to restore the defaults.\n"
                       "\n[video]\n"
                       "; window size at start, in multiples of the game's resolution\n"
                       "scale = 3\n",
                       0),
            0u);
  EXPECT_NE(text.find("\n\n[audio]\n; 0-200 percent\nvolume = 100\n"), std::string::npos);
  EXPECT_NE(text.find("start = Return\n; hold to run unthrottled\nfast_forward = Tab\n"),
            std::string::npos);
  int keys = 0, sections = 0;
  std::istringstream lines(text);
  for (std::string l; std::getline(lines, l);) {
    if (!l.empty() && l[0] == '[') sections++;
    if (l.find(" = ") != std::string::npos && l[0] != ';') keys++;
  }
  EXPECT_EQ(keys, 38);
  EXPECT_EQ(sections, 5);
}

TEST_F(SettingsFile, ParsingRules) {
  write("; a comment\n"
        "# another\n"
        "  [VIDEO]  \n"
        "Scale = 4   ; four times\n"
        "fullscreen=1\r\n"
        "no equals sign here\n"
        "[audio\n"  // no closing bracket: still in [video]
        "filter =   linear\t\n"
        "[audio]\n"
        "volume =\n"
        "unknown = 7\n"
        "[keys]\n"
        "a = " + std::string(400, 'k') + "\n");
  load();
  EXPECT_STREQ(setting_get("video.scale"), "4   ; four times");
  EXPECT_EQ(setting_int("video.scale"), 4);
  EXPECT_STREQ(setting_get("video.fullscreen"), "1");
  EXPECT_STREQ(setting_get("video.filter"), "linear");
  EXPECT_STREQ(setting_get("audio.volume"), "");
  EXPECT_EQ(setting_int("audio.volume"), 0);
  EXPECT_EQ(std::string(setting_get("keys.a")), std::string(299, 'k'));
  EXPECT_STREQ(setting_get("audio.unknown"), "");
  EXPECT_STREQ(setting_get("VIDEO.SCALE"), "");  // lookups inside are exact
  EXPECT_STREQ(setting_get("video.aspect"), "square");  // untouched default
}

// A number beyond the int range reads as the nearest end of that range,
// never wrapped (4294967296 wraps to 0, 4294967298 to 2); so each ranged
// setting's user takes it as the nearest end of its own range.
TEST_F(SettingsFile, NumbersBeyondTheIntRangeAreItsNearestEnd) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"4294967296", INT_MAX},
      {"4294967298", INT_MAX},
      {"99999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-4294967196", INT_MIN},
      {"-99999999999999999999999", INT_MIN},
      {"150 ; percent", 150},
      {"-7", -7},
      {"loud", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write(std::string("[audio]\nvolume = ") + c.text + "\n");
    load();
    EXPECT_EQ(setting_int("audio.volume"), c.value);
  }
  // The users: the sound's gain (0 to 200 percent) and the window's scale
  // (1 up to the largest whose window fits the platform's sizes).
  struct Use {
    const char* volume;
    const char* scale;
    float gain;
    int width;
  };
  const Use uses[] = {
      {"4294967296", "-4294967294", 2.0f, 320},
      {"-4294967196", "4294967298", 0.0f, INT_MAX / 320 * 320},
  };
  for (const Use& u : uses) {
    SCOPED_TRACE(std::string(u.volume) + ", " + u.scale);
    write(std::string("[audio]\nvolume = ") + u.volume + "\n[video]\nscale = " + u.scale + "\n");
    load();
    EXPECT_FLOAT_EQ(audio_volume_gain(setting_int("audio.volume")), u.gain);
    int width = 0, height = 0;
    start_window_size(setting_int("video.scale"), 0, &width, &height);
    EXPECT_EQ(width, u.width);
  }
}

TEST_F(SettingsFile, KeyBeforeAnySectionStartsWithAFullStop) {
  write("scale = 9\n");
  load();
  EXPECT_STREQ(setting_get("video.scale"), "3");
}

TEST_F(SettingsFile, ChangesRoundTripThroughTheFile) {
  ASSERT_TRUE(setting_set("enhance.mode", "classic"));
  EXPECT_FALSE(setting_set("enhance.nonsense", "1"));
  std::string why;
  ASSERT_TRUE(write_settings(ini.string(), &why)) << why;
  settings_reset_defaults();
  load();
  EXPECT_STREQ(setting_get("enhance.mode"), "classic");
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFileAndSaysWhy) {
  write("[video]\nscale = 5\n");
  full_disk full;
  std::string why;
  EXPECT_FALSE(write_settings(ini.string(), &why));
  EXPECT_NE(why.find("orbt.ini"), std::string::npos);
  EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
  EXPECT_EQ(read(), "[video]\nscale = 5\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1)
      << "a temporary file was left behind";
}

TEST_F(SettingsFile, AMissingFileBehindALinkIsWrittenAtTheLinksTarget) {
  fs::create_directories(dir.file("real"));
  fs::create_symlink("real/orbt.ini", ini);
  load();
  EXPECT_TRUE(fs::is_symlink(ini));
  EXPECT_EQ(read().rfind("; Orbwyn Tale port settings.", 0), 0u);
  // A change is written through the link too.
  ASSERT_TRUE(setting_set("audio.volume", "150"));
  std::string why;
  ASSERT_TRUE(write_settings(ini.string(), &why)) << why;
  EXPECT_TRUE(fs::is_symlink(ini));
  EXPECT_NE(read().find("\nvolume = 150\n"), std::string::npos);
}

// A settings file the user made read-only is read, but a change is not
// written over it: the settings' save-failure box says why.
TEST_F(SettingsFile, AReadOnlyFileIsNotReplacedAndTheUserIsTold) {
  char home_before[sizeof platform_home];
  std::memcpy(home_before, platform_home, sizeof platform_home);
  bool dialogs_before = platform_no_dialogs;
  platform_no_dialogs = true;
  open_to_all(dir.path);
  std::snprintf(platform_home, sizeof platform_home, "%s", dir.path.c_str());
  write("[video]\nscale = 5\n");
  ::chmod(ini.c_str(), 0444);
  log_capture_start();
  {
    as_ordinary_user user;
    load();
    EXPECT_STREQ(setting_get("video.scale"), "5");
    ASSERT_TRUE(setting_set("video.scale", "4"));
    EXPECT_FALSE(settings_save());
  }
  log_capture_stop();
  EXPECT_TRUE(log_has("error: The settings couldn't be saved (cannot write " + ini.string() +
                      ": Permission denied).\n\nThey stay in effect until the game is closed."));
  EXPECT_EQ(read(), "[video]\nscale = 5\n");
  EXPECT_EQ(file_mode(ini.string()) & 07777, 0444u);
  std::memcpy(platform_home, home_before, sizeof platform_home);
  platform_no_dialogs = dialogs_before;
}

// A file that exists but cannot be read: the defaults are in effect, the log
// says why, and the file is never written, neither at start nor after a
// change, which the user is told of with the settings' save-failure box.
TEST_F(SettingsFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  char home_before[sizeof platform_home];
  std::memcpy(home_before, platform_home, sizeof platform_home);
  bool dialogs_before = platform_no_dialogs;
  platform_no_dialogs = true;
  for (const unreadable_file& c : kUnreadableFiles) {
    SCOPED_TRACE(c.name);
    temp_folder home;
    open_to_all(home.path);
    std::snprintf(platform_home, sizeof platform_home, "%s", home.path.c_str());
    std::string path = home.file("orbt.ini");
    c.make(path, "[video]\nscale = 5\n");
    mode_t before = file_mode(path);
    if (!before) {
      ADD_FAILURE() << "not made";
      continue;
    }
    settings_reset_defaults();
    log_capture_start();
    {
      as_ordinary_user user;
      bool loaded = false;
      std::string why;
      EXPECT_TRUE(returns_without_waiting(
          [&] {
            as_ordinary_user same_user;  // on the thread that reads
            loaded = settings_load(path, &why);
          },
          path));
      EXPECT_TRUE(loaded) << why;
      EXPECT_STREQ(setting_get("video.scale"), "3");

      ASSERT_TRUE(setting_set("video.scale", "4"));
      EXPECT_FALSE(settings_save());
    }
    log_capture_stop();
    EXPECT_TRUE(log_has("settings: " + path + " can't be read (" + c.reason +
                        "); the defaults are used, and the file is left as it is"));
    EXPECT_TRUE(log_has("error: The settings couldn't be saved (" + path +
                        " couldn't be read at start: " + c.reason +
                        "; it is left as it is).\n\nThey stay in effect until the game is "
                        "closed."));
    EXPECT_EQ(file_mode(path), before);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    if (S_ISREG(before)) {
      ::chmod(path.c_str(), 0644);
      std::vector<u8> kept = read_bytes(path);
      EXPECT_EQ(std::string(kept.begin(), kept.end()), "[video]\nscale = 5\n");
    }
  }
  std::memcpy(platform_home, home_before, sizeof platform_home);
  platform_no_dialogs = dialogs_before;
}

}  // namespace
