// The event handler's rules: hotkeys, the menu's keys and buttons, the
// stick's direction latch, and the battle-level keys' settings.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "runtime/core/frame.h"
#include "runtime/enhance/depth.h"
#include "runtime/host/events.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/input_map.h"
#include "runtime/host/menu.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/settings.h"

namespace {

class Events : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    stick_latch[0] = stick_latch[1] = 0;
    note_until = 0;
  }
  void key(SDL_Scancode s, bool repeat = false, SDL_Keymod mod = SDL_KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = s;
    e.key.repeat = repeat;
    e.key.mod = mod;
    e.key.down = true;
    handle_event(&e);
  }
  void button(SDL_GamepadButton b) {
    SDL_Event e{};
    e.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    e.gbutton.button = (Uint8)b;
    e.gbutton.down = true;
    handle_event(&e);
  }
  void stick(SDL_GamepadAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
    e.gaxis.axis = (Uint8)axis;
    e.gaxis.value = (Sint16)value;
    handle_event(&e);
  }
};

TEST_F(Events, EscapeOpensThePauseMenuAndF10PausesButRepeatsAreIgnored) {
  key(SDL_SCANCODE_ESCAPE, true);
  EXPECT_EQ(menu_state, 0);
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(menu_state, 1);
  EXPECT_EQ(menu_cursor, 0);
  menu_state = 0;
  key(SDL_SCANCODE_F10);
  EXPECT_EQ(paused.load(), 1);
  key(SDL_SCANCODE_F10, true);
  EXPECT_EQ(paused.load(), 1);
  key(SDL_SCANCODE_F10);
  EXPECT_EQ(paused.load(), 0);
}

TEST_F(Events, TabChangesTheSettingsPageOnceAndPageDownRepeats) {
  menu_state = 2;
  menu_page = 0;
  menu_cursor = 2;
  key(SDL_SCANCODE_TAB);
  EXPECT_EQ(menu_page, 1);
  key(SDL_SCANCODE_TAB, true);
  EXPECT_EQ(menu_page, 1);
  key(SDL_SCANCODE_PAGEDOWN, true);
  EXPECT_EQ(menu_page, 2);
  key(SDL_SCANCODE_TAB, false, SDL_KMOD_LSHIFT);
  EXPECT_EQ(menu_page, 1);
  key(SDL_SCANCODE_PAGEUP);
  key(SDL_SCANCODE_PAGEUP);
  EXPECT_EQ(menu_page, 5);  // wraps round to "Buttons"
  EXPECT_EQ(menu_cursor, -1);  // limited to the page's items
}

TEST_F(Events, ClosingTheMenuWithAMappedButtonLatchesTheRelease) {
  button(SDL_GAMEPAD_BUTTON_BACK);
  EXPECT_EQ(menu_state, 1);
  button(SDL_GAMEPAD_BUTTON_GUIDE);
  EXPECT_EQ(menu_state, 0);
  EXPECT_EQ(release_latch, 1);
}

TEST_F(Events, TheStickMovesTheMenuOnceUntilItComesBack) {
  menu_state = 1;
  menu_cursor = 0;
  stick(SDL_GAMEPAD_AXIS_LEFTY, 25000);
  EXPECT_EQ(menu_cursor, 1);
  stick(SDL_GAMEPAD_AXIS_LEFTY, 15000);  // held between the thresholds
  stick(SDL_GAMEPAD_AXIS_LEFTY, 25000);
  EXPECT_EQ(menu_cursor, 1);  // no repeat
  stick(SDL_GAMEPAD_AXIS_LEFTY, 11000);  // released
  EXPECT_EQ(stick_latch[1], 0);
  stick(SDL_GAMEPAD_AXIS_LEFTY, 25000);
  EXPECT_EQ(menu_cursor, 2);
}

TEST_F(Events, ARefusedRewindShowsANote) {
  // Outside the game runner rewind is off; the refusal with rewind on is
  // in the end-to-end note capture.
  key(SDL_SCANCODE_BACKSPACE);
  EXPECT_STREQ(note_text, "Rewind is off (Settings, Game)");
  EXPECT_GE(note_until, SDL_GetTicks() + 1700);
}

TEST_F(Events, BattleDepthAndFogKeysCycleAndSaveTheSetting) {
  ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
  SDL_Window* w = SDL_CreateWindow("events test", 320, 224, 0);
  ASSERT_NE(w, nullptr) << SDL_GetError();
  platform_window = w;
  depth_set_level(1);
  depth_set_fog(2);
  key(SDL_SCANCODE_F9);
  EXPECT_EQ(depth_get_level(), 2);
  EXPECT_STREQ(setting_get("enhance.battle_depth"), "2");
  std::vector<u8> ini = read_bytes(home.file("orbt.ini"));
  std::string text(ini.begin(), ini.end());
  EXPECT_NE(text.find("\nbattle_depth = 2\n"), std::string::npos) << text;
  key(SDL_SCANCODE_F8);
  EXPECT_EQ(depth_get_fog(), 0);
  EXPECT_STREQ(setting_get("enhance.battle_fog"), "0");
  ini = read_bytes(home.file("orbt.ini"));
  text.assign(ini.begin(), ini.end());
  EXPECT_NE(text.find("\nbattle_depth = 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nbattle_fog = 0\n"), std::string::npos) << text;
  EXPECT_STREQ(SDL_GetWindowTitle(w), "Orbwyn Tale - battle depth: strong, fog: off");

  setting_set("enhance.mode", "classic");
  key(SDL_SCANCODE_F9);
  EXPECT_EQ(depth_get_level(), 2);  // classic mode changes nothing
  EXPECT_STREQ(SDL_GetWindowTitle(w),
               "Orbwyn Tale - Classic mode: additions are off (Esc > Settings > Mode)");
  depth_set_level(0);
  depth_set_fog(1);
  platform_window = nullptr;
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
