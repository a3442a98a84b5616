// The system menu's model: the commands as a table (screen, row, input ->
// new screen, row and setting), the rule by which items edit their
// settings and save "orbt.ini", and the settings applied to the additions.
#include <SDL3/SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "menu_fixture.h"
#include "runtime/audio/corvane.h"
#include "runtime/audio/music.h"
#include "runtime/audio/sfx.h"
#include "runtime/core/frame.h"
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/depth.h"
#include "runtime/enhance/fpview.h"
#include "runtime/enhance/rumble.h"
#include "runtime/enhance/walkto.h"
#include "runtime/enhance/weather.h"
#include "runtime/ui/hdtext.h"
#include "runtime/ui/hdtext_game.h"
#include "runtime/host/menu_items.h"
#include "tests/kit/bank_image.h"
#include "tests/kit/require.h"

namespace {

// A table row's description as the test's name.
template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  std::string n;
  for (const char* p = info.param.what; *p; p++) n += std::isalnum((unsigned char)*p) ? *p : '_';
  return n;
}

struct InputCase {
  const char* what;
  int state, page, cursor;
  bool launcher;
  const char* input;  // U D L R, A activate, B back (all in one command)
  int want_state, want_page, want_cursor;
  const char* key;    // a setting that must now hold want_value, or null
  const char* want_value;
  int want_latch;
};

const InputCase kInputs[] = {
    // Pause menu: four rows that wrap; left and right do nothing.
    {"pause down", 1, 0, 0, false, "D", 1, 0, 1, nullptr, nullptr, 0},
    {"pause up wraps", 1, 0, 0, false, "U", 1, 0, 3, nullptr, nullptr, 0},
    {"pause left", 1, 0, 2, false, "L", 1, 0, 2, nullptr, nullptr, 0},
    {"resume closes with the latch", 1, 0, 0, false, "A", 0, 0, 0, nullptr, nullptr, 1},
    {"back closes", 1, 0, 2, false, "B", 0, 0, 2, nullptr, nullptr, 1},
    {"back wins over the rest", 1, 0, 0, false, "DAB", 0, 0, 0, nullptr, nullptr, 1},
    {"go back closes", 1, 0, 1, false, "A", 0, 0, 1, nullptr, nullptr, 1},
    {"resume on the start screen", 1, 0, 0, true, "A", 4, 0, 0, nullptr, nullptr, 0},
    {"settings keep their page", 1, 3, 2, false, "A", 2, 3, 0, nullptr, nullptr, 0},
    {"settings on Buttons: tab row", 1, 5, 2, false, "A", 2, 5, -1, nullptr, nullptr, 0},
    {"quit game asks", 1, 0, 3, false, "A", 3, 0, 1, nullptr, nullptr, 0},
    // Quit question: two rows; sideways switches them.
    {"quit left", 3, 0, 1, false, "L", 3, 0, 0, nullptr, nullptr, 0},
    {"quit right", 3, 0, 0, false, "R", 3, 0, 1, nullptr, nullptr, 0},
    {"quit up wraps", 3, 0, 0, false, "U", 3, 0, 1, nullptr, nullptr, 0},
    {"keep playing", 3, 0, 1, false, "A", 1, 0, 3, nullptr, nullptr, 0},
    {"quit back", 3, 0, 0, false, "B", 1, 0, 3, nullptr, nullptr, 0},
    // Settings: the tab row changes pages; items change their settings.
    {"tab row right", 2, 0, -1, false, "R", 2, 1, -1, nullptr, nullptr, 0},
    {"tab row left wraps", 2, 0, -1, false, "L", 2, 5, -1, nullptr, nullptr, 0},
    {"tab row: right wins", 2, 2, -1, false, "LR", 2, 3, -1, nullptr, nullptr, 0},
    {"tab row up: last item", 2, 1, -1, false, "U", 2, 1, 4, nullptr, nullptr, 0},
    {"tab row down: item 0", 2, 1, -1, false, "D", 2, 1, 0, nullptr, nullptr, 0},
    {"tab row activate: item 0", 2, 4, -1, false, "A", 2, 4, 0, nullptr, nullptr, 0},
    {"Buttons: up stays", 2, 5, -1, false, "U", 2, 5, -1, nullptr, nullptr, 0},
    {"Buttons: down stays", 2, 5, -1, false, "D", 2, 5, -1, nullptr, nullptr, 0},
    {"Buttons: activate stays", 2, 5, -1, false, "A", 2, 5, -1, nullptr, nullptr, 0},
    {"item 0 up: tab row", 2, 0, 0, false, "U", 2, 0, -1, nullptr, nullptr, 0},
    {"last item down: tab row", 2, 0, 2, false, "D", 2, 0, -1, nullptr, nullptr, 0},
    {"item down", 2, 3, 1, false, "D", 2, 3, 2, nullptr, nullptr, 0},
    {"a row the page lacks", 2, 4, 4, false, "R", 2, 4, 1, "pad.rumble", "strong", 0},
    {"mode right", 2, 0, 0, false, "R", 2, 0, 0, "enhance.mode", "classic", 0},
    {"mode left goes round", 2, 0, 0, false, "L", 2, 0, 0, "enhance.mode", "classic", 0},
    {"mode activate", 2, 0, 0, false, "A", 2, 0, 0, "enhance.mode", "classic", 0},
    {"volume right", 2, 2, 0, false, "R", 2, 2, 0, "audio.volume", "110", 0},
    {"volume left", 2, 2, 0, false, "L", 2, 2, 0, "audio.volume", "90", 0},
    {"widescreen right", 2, 1, 1, false, "R", 2, 1, 1, "video.widescreen", "2", 0},
    {"rumble left", 2, 4, 1, false, "L", 2, 4, 1, "pad.rumble", "light", 0},
    {"depth activate", 2, 3, 1, false, "A", 2, 3, 1, "enhance.battle_depth", "2", 0},
    {"settings back to pause", 2, 3, 1, false, "B", 1, 3, 2, nullptr, nullptr, 0},
    {"settings back to start", 2, 3, 1, true, "B", 4, 3, 2, nullptr, nullptr, 0},
    // Start screen: four rows; Mode switches with left, right and activate.
    {"start down", 4, 0, 0, true, "D", 4, 0, 1, nullptr, nullptr, 0},
    {"start up wraps", 4, 0, 0, true, "U", 4, 0, 3, nullptr, nullptr, 0},
    {"start sideways off Mode", 4, 0, 0, true, "R", 4, 0, 0, nullptr, nullptr, 0},
    {"start mode right", 4, 0, 1, true, "R", 4, 0, 1, "enhance.mode", "classic", 0},
    {"start mode left", 4, 0, 1, true, "L", 4, 0, 1, "enhance.mode", "classic", 0},
    {"start mode activate", 4, 0, 1, true, "A", 4, 0, 1, "enhance.mode", "classic", 0},
    {"start settings", 4, 2, 2, true, "A", 2, 2, 0, nullptr, nullptr, 0},
    {"start back: cursor to Quit", 4, 0, 1, true, "B", 4, 0, 3, nullptr, nullptr, 0},
};

class MenuInput : public MenuTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(MenuInput, MovesAndChanges) {
  const InputCase& c = GetParam();
  menu_state = c.state;
  menu_page = c.page;
  menu_cursor = c.cursor;
  launcher_active = c.launcher;
  auto has = [&](char f) { return std::strchr(c.input, f) != nullptr; };
  menu_input(has('U'), has('D'), has('L'), has('R'), has('A'), has('B'));
  EXPECT_EQ(menu_state, c.want_state);
  EXPECT_EQ(menu_page, c.want_page);
  EXPECT_EQ(menu_cursor, c.want_cursor);
  EXPECT_EQ(release_latch, c.want_latch);
  EXPECT_EQ(start_requested, 0);
  if (c.key) {
    EXPECT_STREQ(setting_get(c.key), c.want_value);
    // The change reached the file: the key's line holds the new value.
    std::string name = std::strchr(c.key, '.') + 1;
    EXPECT_EQ(ini_line(name), name + " = " + c.want_value);
  } else {
    EXPECT_FALSE(ini_written()) << "nothing was to be saved";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MenuInput, ::testing::ValuesIn(kInputs), case_name<InputCase>);

TEST_F(MenuTest, StartGameIsRequestedAndGoBackRewindsAfterClosing) {
  menu_state = 4;
  launcher_active = 1;
  menu_input(false, false, false, false, true, false);
  EXPECT_EQ(start_requested, 1);
  EXPECT_EQ(menu_state, 4);

  launcher_active = 0;
  menu_state = 1;
  menu_cursor = 1;
  note_until = 0;
  menu_input(false, false, false, false, true, false);
  EXPECT_EQ(menu_state, 0);
  // Outside the game runner rewind is refused: its note shows.
  EXPECT_STREQ(note_text, "Rewind is off (Settings, Game)");
  EXPECT_GT(note_until, 0u);
}

TEST_F(MenuTest, YesQuitAndTheStartScreensQuitEndTheProcessWithStatus0) {
  menu_state = 3;
  menu_cursor = 0;
  EXPECT_EXIT(menu_input(false, false, false, false, true, false), ::testing::ExitedWithCode(0),
              "");
  menu_state = 4;
  menu_cursor = 3;
  EXPECT_EXIT(menu_input(false, false, false, false, true, false), ::testing::ExitedWithCode(0),
              "");
}

// item_change: the item by page and index, a stored value and a step.
struct ChangeCase {
  int page, item;
  const char* stored;
  int step;
  const char* want;
};

const ChangeCase kChanges[] = {
    {2, 0, "200", 1, "200"},      // volume stays at its maximum
    {2, 0, "0", -1, "0"},         // and at its minimum
    {2, 0, "abc", 1, "10"},       // an unreadable number counts as 0
    {2, 0, "95", 1, "105"},       // steps are added, not rounded
    {2, 0, "99999999999999999999", 1, "200"},  // a huge number is clamped, not wrapped
    {2, 0, "-7", -1, "0"},
    {0, 0, "ENHANCED", 1, "classic"},  // any letter case; written as in the table
    {2, 3, "bogus", 1, "custom"},      // an unknown value counts as the first
    {2, 3, "bogus", -1, "original"},
    {1, 1, "2", 1, "0"},               // lists go round
    {1, 4, "0", 1, "1"},
    {4, 1, "STRONG", 1, "off"},
};

TEST_F(MenuTest, ItemsStepNumbersAndGoRoundLists) {
  for (const ChangeCase& c : kChanges) {
    settings_reset_defaults();
    const menu_item_desc& item = PAGES[c.page].items[c.item];
    setting_set(item.key, c.stored);
    item_change(item, c.step);
    EXPECT_STREQ(setting_get(item.key), c.want) << item.label << " from " << c.stored;
  }
}

TEST_F(MenuTest, ClassicModeLocksTheAdditionsButNotDisplayVolumeRewindOrRumble) {
  setting_set("enhance.mode", "classic");
  const menu_item_desc& depth = BATTLE_ITEMS[1];
  item_change(depth, 1);
  EXPECT_STREQ(setting_get("enhance.battle_depth"), "1");
  EXPECT_FALSE(ini_written()) << "a locked item writes nothing";

  item_change(CONTROL_ITEMS[1], 1);  // Rumble
  EXPECT_STREQ(setting_get("pad.rumble"), "strong");
  EXPECT_EQ(rumble_get_level(), 3);
  item_change(SOUND_ITEMS[0], -1);   // Volume
  EXPECT_STREQ(setting_get("audio.volume"), "90");
  item_change(GAME_ITEMS[2], 1);     // Rewind
  EXPECT_STREQ(setting_get("enhance.rewind"), "off");
  item_change(DISPLAY_ITEMS[2], 1);  // Pixel shape
  EXPECT_STREQ(setting_get("video.aspect"), "4:3");
  EXPECT_EQ(ini_line("aspect"), "aspect = 4:3");
  EXPECT_EQ(ini_line("mode"), "mode = classic");
  rumble_set_level(2);
}

TEST_F(MenuTest, ValuesShowTheirNames) {
  struct {
    const menu_item_desc& item;
    const char* stored;
    const char* shown;
  } cases[] = {
      {SOUND_ITEMS[0], "150", "150%"},
      {SOUND_ITEMS[0], "x", "0%"},
      {SOUND_ITEMS[0], "4294967346", "2147483647%"},  // beyond the int range: never wrapped
      {SOUND_ITEMS[3], "CUSTOM", "Your samples"},
      {BATTLE_ITEMS[2], "7", "7"},  // not one of the values: the text itself
      {DISPLAY_ITEMS[1], "2", "Side panels"},
  };
  for (const auto& c : cases) {
    setting_set(c.item.key, c.stored);
    char shown[320];
    item_value_text(c.item, shown, sizeof shown);
    EXPECT_STREQ(shown, c.shown) << c.item.label;
  }
}

// apply_enhancements: settings -> what each addition was told.
struct ApplyCase {
  const char* what;
  const char* settings[4][2];
  int margin, side_panels, depth, fog, fx, weather, weather_sound, sfx, text, battle_ui, walk;
  bool music;
};

const ApplyCase kApplies[] = {
    {"defaults", {}, 40, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, true},
    {"classic", {{"enhance.mode", "classic"}}, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, false},
    {"side panels in 4:3",
     {{"video.widescreen", "2"}, {"video.aspect", "4:3"}},
     52, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, true},
    {"side panels need a margin",
     {{"video.widescreen", "2"}, {"enhance.mode", "classic"}},
     0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, false},
    {"levels",
     {{"enhance.battle_depth", "2"}, {"enhance.battle_fog", "0"}, {"enhance.battle_fx", "9"},
      {"enhance.battle_weather", "2"}},
     40, 0, 2, 0, 2, 2, 1, 1, 1, 1, 1, true},
    // Beyond the int range: the nearest end of each level's range, never a
    // wrapped number (4294967296 would be 0, -4294967295 1).
    {"levels beyond the int range",
     {{"enhance.battle_depth", "4294967296"}, {"enhance.battle_fog", "-4294967295"},
      {"enhance.battle_fx", "99999999999999999999"}, {"enhance.battle_weather", "4294967297"}},
     40, 0, 2, 0, 2, 2, 1, 1, 1, 1, 1, true},
    {"widescreen beyond the int range is not off",
     {{"video.widescreen", "4294967296"}},
     40, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, true},
    {"letter case is ignored",
     {{"enhance.sfx", "Custom"}, {"enhance.text", "ORIGINAL"}, {"enhance.battle_ui", "Original"},
      {"enhance.click_walk", "OFF"}},
     40, 0, 1, 1, 1, 1, 1, 2, 0, 0, 0, true},
    {"original effects, no weather sound, no music",
     {{"enhance.sfx", "original"}, {"enhance.battle_weather_sound", "Off"},
      {"enhance.custom_music", "off"}},
     40, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, false},
};

class Apply : public MenuTest, public ::testing::WithParamInterface<ApplyCase> {
 protected:
  // The modern text can be on only with a font, which start-up loads; an
  // earlier test may have loaded one, so this one does not count on it.
  void SetUp() override {
    MenuTest::SetUp();
    const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ORBT_REQUIRE(std::filesystem::exists(dejavu), "DejaVu Sans (apt-get install fonts-dejavu-core)");
    if (!hdtext_font_ready()) {
      ASSERT_EQ(try_font(dejavu), 1);
    }
  }
};

TEST_P(Apply, TellsEachAddition) {
  const ApplyCase& c = GetParam();
  // The modern text goes on only with a font loaded, as after start-up;
  // whether an earlier test loaded one must not matter.
  const char dejavu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  ORBT_REQUIRE(std::filesystem::exists(dejavu), "DejaVu Sans (apt-get install fonts-dejavu-core)");
  if (!hdtext.font_loaded) {
    ASSERT_EQ(try_font(dejavu), 1);
  }
  for (const auto& kv : c.settings)
    if (kv[0]) setting_set(kv[0], kv[1]);
  apply_enhancements();
  EXPECT_EQ(frame_wide_margin, c.margin);
  EXPECT_EQ(side_panels_on, c.side_panels);
  EXPECT_EQ(frame_wide_field, c.side_panels ? 0 : 1);
  EXPECT_EQ(depth_get_level(), c.depth);
  EXPECT_EQ(depth_get_fog(), c.fog);
  EXPECT_EQ(depth_get_fx(), c.fx);
  EXPECT_EQ(weather_get_level(), c.weather);
  EXPECT_EQ(weather_get_sound(), c.weather_sound);
  EXPECT_EQ(sfx_get_mode(), c.sfx);
  EXPECT_EQ(hdtext_enabled(), c.text);
  EXPECT_EQ(battleui_enabled(), c.battle_ui);
  EXPECT_EQ(walkto_enabled(), c.walk);
  EXPECT_EQ(std::string(music_get_folder()), c.music ? home.file("music") : "");
  EXPECT_EQ(fpview_enabled(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Apply, ::testing::ValuesIn(kApplies), case_name<ApplyCase>);

TEST_F(MenuTest, TheFirstPersonViewNeedsItsVariableAndEnhancedMode) {
  setenv("ORBT_FIRST_PERSON", "1yes", 1);
  apply_enhancements();
  EXPECT_EQ(fpview_enabled(), 1);
  setting_set("enhance.mode", "classic");
  apply_enhancements();
  EXPECT_EQ(fpview_enabled(), 0);
  setting_set("enhance.mode", "enhanced");
  setenv("ORBT_FIRST_PERSON", "0", 1);
  apply_enhancements();
  EXPECT_EQ(fpview_enabled(), 0);
  unsetenv("ORBT_FIRST_PERSON");
}

TEST_F(MenuTest, TheInstrumentBankIsLoadedOncePerValue) {
  log_capture_start();
  setenv("ORBT_MUSIC_BANK", "banks/other.bin", 1);
  apply_enhancements();
  apply_enhancements();
  setenv("ORBT_MUSIC_BANK", "/abs/other.bin", 1);
  apply_enhancements();
  // A value longer than any buffer is still one value.
  std::string long_value = "banks/" + std::string(1200, 'b') + ".bin";
  setenv("ORBT_MUSIC_BANK", long_value.c_str(), 1);
  apply_enhancements();
  apply_enhancements();
  unsetenv("ORBT_MUSIC_BANK");
  apply_enhancements();  // back to none: nothing to say
  log_capture_stop();
  EXPECT_EQ(log_count_prefix("instruments: "), 3);
  EXPECT_TRUE(log_has("instruments: " + home.file("banks/other.bin") +
                      " is not a game the port knows; Corvane's own"));
  EXPECT_TRUE(log_has("instruments: /abs/other.bin is not a game the port knows; Corvane's own"));
}

TEST_F(MenuTest, AnInstrumentCartridgeInTheHomeFolderIsLoadedAndNamed) {
  std::filesystem::create_directories(home.file("banks"));
  write_bytes(home.file("banks/lufia.smc"), bankt::image(bankt::image_spec{}));
  log_capture_start();
  setenv("ORBT_MUSIC_BANK", "banks/lufia.smc", 1);
  apply_enhancements();
  EXPECT_STREQ(corvane_bank_name(), "Lufia II");
  unsetenv("ORBT_MUSIC_BANK");
  apply_enhancements();
  log_capture_stop();
  EXPECT_TRUE(log_has("instruments: Lufia II, from " + home.file("banks/lufia.smc")));
  EXPECT_STREQ(corvane_bank_name(), "") << "unset again: Corvane's own";
}

TEST_F(MenuTest, AWindowFollowsTheMarginUnlessFullscreen) {
  ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
  SDL_Window* w = SDL_CreateWindow("menu test", 1200, 672, SDL_WINDOW_RESIZABLE);
  ASSERT_NE(w, nullptr) << SDL_GetError();
  platform_window = w;
  frame_wide_margin = 40;
  int width = 0, height = 0;

  setting_set("video.widescreen", "0");
  apply_enhancements();
  SDL_SyncWindow(w);
  SDL_GetWindowSize(w, &width, &height);
  EXPECT_EQ(width, 960);  // 320 x 672 / 224
  EXPECT_EQ(height, 672);

  setting_set("video.widescreen", "1");
  setting_set("video.aspect", "4:3");
  apply_enhancements();  // margin 52 in 4:3: rint(0.93333334 x 424 x 3)
  SDL_SyncWindow(w);
  SDL_GetWindowSize(w, &width, &height);
  EXPECT_EQ(width, 1187);

  SDL_SetWindowFullscreen(w, true);
  SDL_SyncWindow(w);
  int full_w = 0;
  SDL_GetWindowSize(w, &full_w, &height);
  setting_set("video.aspect", "square");
  apply_enhancements();
  SDL_SyncWindow(w);
  SDL_GetWindowSize(w, &width, &height);
  EXPECT_EQ(frame_wide_margin, 40);
  EXPECT_EQ(width, full_w);  // left alone

  platform_window = nullptr;
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
