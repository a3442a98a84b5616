// The settings table and "orbt.ini".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host_test_support.h"
#include "runtime/host/settings.h"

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
  // A directory where the temporary file must go makes the write fail, for
  // any user.
  fs::create_directories(dir.file("orbt.ini.tmp"));
  std::string why;
  EXPECT_FALSE(write_settings(ini.string(), &why));
  EXPECT_NE(why.find("orbt.ini"), std::string::npos);
  EXPECT_EQ(read(), "[video]\nscale = 5\n");
}

}  // namespace
