// The menu's drawing: panel geometry, the clickable areas it records and
// the clicks on them, the tab row, the word wrap, the panel cache, button
// names and hint lines. Drawn with SDL's software renderer on a surface.
#include <SDL3/SDL.h>

#include <filesystem>

#include "menu_fixture.h"
#include "runtime/host/menu_items.h"
#include "runtime/host/menu_paint.h"
#include "runtime/host/touch.h"
#include "runtime/ui/hdtext.h"
#include "runtime/ui/ui_text.h"
#include "tests/kit/require.h"

namespace {

const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class MenuDraw : public MenuTest {
 protected:
  SDL_Surface* surface = nullptr;

  void SetUp() override {
    MenuTest::SetUp();
    menu_8x8_forced = 1;
    touch_init(0);
    open(640, 448);
  }
  void TearDown() override {
    close();
    menu_8x8_forced = -1;
    MenuTest::TearDown();
  }
  void open(int w, int h) {
    close();
    surface = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    platform_renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(platform_renderer, nullptr) << SDL_GetError();
  }
  void close() {
    menu_forget_textures();
    if (platform_renderer) SDL_DestroyRenderer(platform_renderer);
    if (surface) SDL_DestroySurface(surface);
    platform_renderer = nullptr;
    surface = nullptr;
  }
  // The first recorded area of a kind and index.
  const MenuHit* hit(int kind, int index) const {
    for (int i = 0; i < menu_hit_count; i++)
      if (menu_hits[i].kind == kind && menu_hits[i].index == index) return &menu_hits[i];
    return nullptr;
  }
  // Draws, then clicks the middle of an area.
  void click(int kind, int index, bool right = false) {
    menu_draw();
    const MenuHit* h = hit(kind, index);
    ASSERT_NE(h, nullptr) << "no area of kind " << kind << " index " << index;
    click_at(right, (h->left + h->right) / 2, (h->top + h->bottom) / 2);
  }
  u32 pixel(int x, int y) const {
    return static_cast<const u32*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
};

TEST(MenuGeometry, PanelsAreCentredAtOneScale) {
  struct {
    int state, w, h;
    float s;
    int left, top, width, height;
  } cases[] = {
      {2, 640, 448, 2, 32, 56, 576, 336},    // min(2, 2, 2.11, 2.45)
      {1, 1200, 672, 3, 348, 162, 504, 348},
      {3, 1200, 672, 3, 336, 207, 528, 258},
      {2, 320, 224, 1, 16, 28, 288, 168},
      {2, 800, 600, 2.5f, 40, 90, 720, 420},  // the width decides
  };
  for (const auto& c : cases) {
    MenuGeometry g = menu_geometry(c.state, c.w, c.h);
    EXPECT_FLOAT_EQ(g.s, c.s) << c.w << "x" << c.h;
    EXPECT_EQ(g.left, c.left);
    EXPECT_EQ(g.top, c.top);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
  }
  // The start screen's panel is the whole output.
  MenuGeometry g = menu_geometry(4, 1280, 720);
  EXPECT_FLOAT_EQ(g.s, 720.0f / 224);
  EXPECT_EQ(g.left, 0);
  EXPECT_EQ(g.width, 1280);
  EXPECT_FLOAT_EQ(g.units_h, 224);
}

TEST_F(MenuDraw, SettingsAreasAndClicks) {
  menu_state = 2;
  menu_page = 1;
  menu_cursor = 0;
  menu_draw();
  EXPECT_FLOAT_EQ(menu_panel.left, 32);
  EXPECT_FLOAT_EQ(menu_panel.top, 56);
  EXPECT_FLOAT_EQ(menu_panel.width, 576);
  EXPECT_FLOAT_EQ(menu_panel.height, 336);
  // Back, six tabs, then a value part and a row per item, in that order.
  ASSERT_EQ(menu_hit_count, 17);
  EXPECT_EQ(menu_hits[0].kind, MENU_HIT_BACK);
  for (int i = 0; i < 6; i++) EXPECT_EQ(menu_hits[1 + i].kind, MENU_HIT_TAB);
  EXPECT_EQ(menu_hits[7].kind, MENU_HIT_STEP);
  const MenuHit& row2 = menu_hits[12];
  EXPECT_EQ(row2.kind, MENU_HIT_ROW);
  EXPECT_EQ(row2.index, 2);
  EXPECT_FLOAT_EQ(row2.left, 32 + 10 * 2);
  EXPECT_FLOAT_EQ(row2.right, 32 + 278 * 2);
  EXPECT_FLOAT_EQ(row2.top, 56 + (48.5f + 30) * 2);
  EXPECT_FLOAT_EQ(row2.bottom, row2.top + 27);

  click(MENU_HIT_ROW, 2);  // Pixel shape steps forward
  EXPECT_EQ(menu_cursor, 2);
  EXPECT_STREQ(setting_get("video.aspect"), "4:3");
  EXPECT_EQ(ini_line("aspect"), "aspect = 4:3");
  click(MENU_HIT_STEP, 1);  // Widescreen steps back
  EXPECT_EQ(menu_cursor, 1);
  EXPECT_STREQ(setting_get("video.widescreen"), "0");

  click_at(false, menu_panel.left + 20, menu_panel.top + 4);  // on the frame: nothing
  EXPECT_EQ(menu_state, 2);
  click(MENU_HIT_TAB, 4);
  EXPECT_EQ(menu_page, 4);
  EXPECT_EQ(menu_cursor, 0);
  click(MENU_HIT_TAB, 5);
  EXPECT_EQ(menu_cursor, -1);
  click(MENU_HIT_BACK, 0);
  EXPECT_EQ(menu_state, 1);
  EXPECT_EQ(menu_cursor, 2);
}

TEST_F(MenuDraw, OutsideTheBackAndRightClicksGoBack) {
  menu_state = 3;
  menu_cursor = 1;
  menu_draw();
  click_at(false, 5, 5);  // outside the panel
  EXPECT_EQ(menu_state, 1);
  EXPECT_EQ(menu_cursor, 3);
  click(MENU_HIT_ROW, 2);  // Settings
  EXPECT_EQ(menu_state, 2);
  click(MENU_HIT_ROW, 0, true);  // a right click anywhere is back
  EXPECT_EQ(menu_state, 1);
  click(MENU_HIT_ROW, 0);  // Resume
  EXPECT_EQ(menu_state, 0);
  EXPECT_EQ(release_latch, 1);
}

TEST_F(MenuDraw, TheStartScreensModeSwitch) {
  menu_state = 4;
  launcher_active = 1;
  menu_draw();
  EXPECT_FLOAT_EQ(menu_panel.width, 640);
  // On row 1 the switch's halves come before the row.
  const MenuHit* enhanced = hit(MENU_HIT_MODE, 0);
  ASSERT_NE(enhanced, nullptr);
  EXPECT_LT(enhanced, hit(MENU_HIT_ROW, 1));
  click(MENU_HIT_MODE, 0);  // already Enhanced
  EXPECT_EQ(menu_cursor, 1);
  EXPECT_FALSE(ini_written());
  click(MENU_HIT_MODE, 1);
  EXPECT_STREQ(setting_get("enhance.mode"), "classic");
  EXPECT_EQ(ini_line("mode"), "mode = classic");
  click(MENU_HIT_MODE, 1);  // already Classic
  EXPECT_STREQ(setting_get("enhance.mode"), "classic");
  click(MENU_HIT_ROW, 0);
  EXPECT_EQ(start_requested, 1);
  click_at(true, 10, 10);
  EXPECT_EQ(menu_cursor, 3);
  EXPECT_EQ(menu_state, 4);
}

TEST_F(MenuDraw, TabsShrinkButAreDrawnPastTheEdgeAtSize3) {
  // At 320 x 224 the debug font cannot get smaller than 8 pixels a letter:
  // the row does not fit even at size 3.
  open(320, 224);
  menu_state = 2;
  menu_cursor = -1;
  menu_draw();
  const MenuHit* game = hit(MENU_HIT_TAB, 0);
  const MenuHit* buttons = hit(MENU_HIT_TAB, 5);
  ASSERT_TRUE(game && buttons);
  EXPECT_FLOAT_EQ(game->right - game->left, 10 + 32);  // allowance 10 once shrunk
  EXPECT_GT(buttons->right, menu_panel.left + menu_panel.width);
}

TEST_F(MenuDraw, TheWrapTakesWholeWordsAndAtMostTwoLines) {
  menu_painter.modern = false;
  menu_painter.s = 1;  // size 4: eight units a letter
  struct {
    const char* text;
    float width;
    int bytes;
  } cases[] = {
      {"aaa bbb ccc", 60, 7}, {"aaa bbb ccc", 50, 3}, {"aaa bbb ccc", 100, 11},
      {"aaa   bbb", 100, 9},  {"abcdefghij rest", 20, 10},  // a long word alone
      {"", 100, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(m_wrap_line(c.text, c.width, 4), c.bytes) << c.text;
  std::string long_word(300, 'x');
  EXPECT_EQ(m_wrap_line(long_word.c_str(), 1000, 4), 0);

  // One word a line: the third line is not drawn.
  menu_painter.renderer = platform_renderer;
  menu_painter.ox = menu_painter.oy = 0;
  SDL_SetRenderDrawColor(platform_renderer, 0, 0, 0, 255);
  SDL_RenderClear(platform_renderer);
  m_wrap("a b c", false, 0, 10, 8, 10, 4);
  SDL_RenderPresent(platform_renderer);
  auto ink = [&](int top) {
    int n = 0;
    for (int y = top; y < top + 8; y++)
      for (int x = 0; x < 8; x++) n += pixel(x, y) != 0xFF000000;
    return n;
  };
  EXPECT_GT(ink(3), 0);
  EXPECT_GT(ink(13), 0);
  EXPECT_EQ(ink(23), 0);
}

TEST_F(MenuDraw, TheModernPanelIsRedrawnOnlyWhenSomethingChanges) {
  ORBT_REQUIRE(std::filesystem::exists(kDejaVu), "DejaVu Sans (apt-get install fonts-dejavu-core)");
  if (!ui_ready()) {
    ASSERT_EQ(try_font(kDejaVu), 1);
  }
  menu_8x8_forced = 0;
  menu_state = 2;
  menu_page = 0;
  menu_cursor = 0;
  menu_draw();
  ASSERT_TRUE(menu_painter.modern);
  // The six tabs fit the row at the first size.
  const MenuHit* buttons = hit(MENU_HIT_TAB, 5);
  ASSERT_NE(buttons, nullptr);
  EXPECT_LT(buttons->right, menu_panel.left + menu_panel.width - 10 * 2);

  // Areas are recorded only when the panel is drawn anew.
  menu_hit_count = 0;
  menu_draw();
  EXPECT_EQ(menu_hit_count, 0) << "nothing changed: no new pixels";
  menu_input(false, true, false, false, false, false);
  menu_draw();
  EXPECT_EQ(menu_hit_count, 1 + 6 + 2 * 3);
  menu_hit_count = 0;
  touch_init(1);  // the hints change with the touch overlay
  menu_draw();
  EXPECT_GT(menu_hit_count, 0);
  menu_hit_count = 0;
  setting_set("video.scale", "2");  // any setting's text
  menu_draw();
  EXPECT_GT(menu_hit_count, 0);
}

TEST(PadLabels, NamesByGamepadType) {
  struct {
    int type, face, button;
    const char* name;
  } cases[] = {
      {SDL_GAMEPAD_TYPE_STANDARD, SDL_GAMEPAD_BUTTON_LABEL_A, 0, "A"},
      {SDL_GAMEPAD_TYPE_PS4, SDL_GAMEPAD_BUTTON_LABEL_CROSS, 0, "Cross"},
      {SDL_GAMEPAD_TYPE_PS5, SDL_GAMEPAD_BUTTON_LABEL_TRIANGLE, 3, "Triangle"},
      {SDL_GAMEPAD_TYPE_UNKNOWN, SDL_GAMEPAD_BUTTON_LABEL_UNKNOWN, 2, "West"},
      {SDL_GAMEPAD_TYPE_PS3, 0, 4, "Share"},
      {SDL_GAMEPAD_TYPE_PS4, 0, 4, "Share"},
      {SDL_GAMEPAD_TYPE_PS5, 0, 4, "Create"},
      {SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_LEFT, 0, 4, "-"},
      {SDL_GAMEPAD_TYPE_XBOX360, 0, 4, "Back"},
      {SDL_GAMEPAD_TYPE_XBOXONE, 0, 4, "View"},
      {SDL_GAMEPAD_TYPE_STANDARD, 0, 4, "Select"},
      {SDL_GAMEPAD_TYPE_PS5, 0, 6, "Options"},
      {SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, 0, 6, "+"},
      {SDL_GAMEPAD_TYPE_XBOXONE, 0, 6, "Start"},
      {SDL_GAMEPAD_TYPE_STANDARD, 0, 7, "L3"},
      {SDL_GAMEPAD_TYPE_STANDARD, 0, 8, "R3"},
      {SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO, 0, 9, "L"},
      {SDL_GAMEPAD_TYPE_XBOX360, 0, 10, "RB"},
      {SDL_GAMEPAD_TYPE_PS4, 0, 9, "L1"},
      {SDL_GAMEPAD_TYPE_STANDARD, 0, 10, "R1"},
      {SDL_GAMEPAD_TYPE_STANDARD, 0, 11, "dpup"},
      {SDL_GAMEPAD_TYPE_STANDARD, 0, -1, "\xE2\x80\x94"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(pad_label_for(c.type, c.face, c.button, false), c.name)
        << "type " << c.type << " button " << c.button;
  EXPECT_STREQ(pad_label_for(SDL_GAMEPAD_TYPE_STANDARD, 0, -1, true), "-");
}

TEST_F(MenuTest, WithoutAGamepadTheStandardNamesAndKeyHints) {
  menu_painter.modern = true;
  EXPECT_STREQ(pad_label(SDL_GAMEPAD_BUTTON_BACK), "Select");
  EXPECT_STREQ(pad_label(SDL_GAMEPAD_BUTTON_LEFT_SHOULDER), "L1");
  EXPECT_STREQ(pad_label(SDL_GAMEPAD_BUTTON_SOUTH), "A");
  // C on the east button by default; off the face buttons it is "C", or
  // "B" when B shares the button.
  EXPECT_STREQ(pad_choose_label(), "B");
  pad_map[INPUT_C] = SDL_GAMEPAD_BUTTON_LEFT_SHOULDER;
  EXPECT_STREQ(pad_choose_label(), "C");
  pad_map[INPUT_B] = SDL_GAMEPAD_BUTTON_LEFT_SHOULDER;
  EXPECT_STREQ(pad_choose_label(), "B");
  EXPECT_STREQ(pad_back_label(), "B");
  // The last input from a gamepad that is no longer open: key hints.
  last_input_gamepad = 1;
  EXPECT_FALSE(hint_gamepad());
}

TEST_F(MenuTest, HintLinesByScreenAndInput) {
  struct {
    int state, page;
    bool touch, modern;
    const char* hint;
  } cases[] = {
      {1, 0, false, true, "Enter choose   \xC2\xB7   Esc back"},
      {3, 0, false, false, "Enter choose   Esc back"},
      {3, 0, true, true, "Tap to choose   \xC2\xB7   Tap outside to go back"},
      {2, 0, false, false, "Left / Right change   Tab page   Esc back"},
      {2, 1, true, true, "Tap a setting to change it   \xC2\xB7   Tap outside to go back"},
      {2, 5, false, true, "Left / Right or Tab page   \xC2\xB7   Esc back"},
      {2, 5, true, false, "Tap a page's name   Tap outside to go back"},
      {4, 0, false, true, "Enter select   \xC2\xB7   Left / Right switch the mode"},
      {4, 0, true, true, "Tap to choose"},
  };
  for (const auto& c : cases) {
    menu_state = c.state;
    menu_page = c.page;
    menu_painter.modern = c.modern;
    touch_init(c.touch);
    char hint[200];
    menu_hint(hint, sizeof hint);
    EXPECT_STREQ(hint, c.hint);
  }
  touch_init(0);
  menu_state = 0;
}

}  // namespace
