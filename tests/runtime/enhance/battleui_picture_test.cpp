// The battle menus drawn whole, from a captured battle screen to the
// picture, at every internal scale: compared with the expected pictures,
// and the fade-in of a new menu with its selection bar placed at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/enhance/battleui.h"
#include "runtime/enhance/battleui_draw_internal.h"
#include "tests/runtime/enhance/battleui_fixture.h"
#include "tests/runtime/enhance/depth_fixture.h"
#include "runtime/ui/hdtext_game.h"
#include "runtime/ui/ui_data.h"
#include "tests/runtime/ui/forget_names.h"
#include "tests/kit/cart.h"
#include "tests/runtime/ui/test_font.h"

namespace {

constexpr int kW = 320, kH = 224;

// The game-font code that shows character ch, -1 when none does.
int code_of(char ch) {
  for (int k = 0; k < 128; k++)
    if (hdtext_win_char(k) == ch) return k;
  return -1;
}

// Text in a window's interior, one game-font tile per character.
void text(int row, int col, const char* s) {
  for (int i = 0; s[i]; i++) {
    const int k = code_of(s[i]);
    if (k >= 0) bux::cell(row, col + i, (u16)(0x680 + k));
  }
}

class BattlePicture : public bux::Scene {
 protected:
  void SetUp() override {
    Scene::SetUp();
    // Item names: id k is two letters, "A" + k % 26 and "A" + k / 26.
    u32 a = Item_Names;
    for (int id = 1; id <= 255; id++, a += 3) cart.b(a, {(u8)(1 + id % 26), (u8)(1 + id / 26), 0xFE});
    cart.attach();
    bux::reset();
    load_test_font();
    build_tables();
    bui_draw = battleui_draw_state{0, 1.0f, -1, -1, 0.0f, -1, 0.0f, {0, 0, 0, 1}, {0, 0, 0, 1}};
    vdp.cram[63] = 0x0EEE;
    // A status window at the top and a party of two.
    bux::window(1, 0, 20, 4);
    text(1, 2, "KIT    HP 120/200");
    text(2, 2, "MOSS   HP  45/ 90");
    bux::member(1, 0, 0x180, 128 + 200);
    bux::member(2, 1, 0x1B0, 128 + 250);
  }
  void TearDown() override {
    Scene::TearDown();
    forget_game_names();
    bus_init(nullptr, 0);
  }
  kit::FakeCart cart{Item_MessageNames};

  // One frame captured and drawn over grey at scale E.
  dpx::Picture frame(int E) {
    dpx::Picture p;
    p.w = kW * E, p.h = kH * E, p.stride = p.w;
    p.px.assign((size_t)p.w * p.h, 0xFF303030u);
    battleui_frame();
    EXPECT_TRUE(battleui_active());
    battleui_draw(p.px.data(), p.stride, E, kW, kH);
    return p;
  }
};

TEST_F(BattlePicture, MainOptionsAndItemListAtEveryScale) {
  struct Scene {
    const char* name;
    int routine;
  };
  const Scene scenes[] = {{"battleui_main", 1}, {"battleui_items", 22}};
  for (const Scene& s : scenes) {
    bux::set_routine(s.routine, 0);
    // A bag with a described potion under the cursor.
    const u8 items[] = {16, 125, 3, 4, 5, 6};
    for (u32 i = 0; i < sizeof items; i++) bux::put8(Battle_ItemList + i, items[i]);
    for (int E = 1; E <= 4; E++) {
      SCOPED_TRACE(testing::Message() << s.name << " E=" << E);
      bui_draw.menu_key = -1;
      for (int k = 0; k < 4; k++) frame(E);  // faded in
      dpx::expect_picture(std::string(s.name) + "_e" + std::to_string(E), frame(E));
    }
  }
}

TEST_F(BattlePicture, ANewMenuFadesInAndItsBarStartsInPlace) {
  bux::set_routine(1, 0);
  bux::put16(Battle_MainCursor, 0);
  for (int k = 0; k < 6; k++) frame(1);
  EXPECT_FLOAT_EQ(bui_draw.menu_fade, 1.0f);
  const float row0 = bui_draw.shared_bar.y;
  // The same menu with the cursor moved: the bar eases.
  bux::put16(Battle_MainCursor, 2);
  frame(1);
  EXPECT_GT(bui_draw.shared_bar.y, row0);
  EXPECT_LT(bui_draw.shared_bar.y, 37.0f + 34);
  // The item list: a new key, so the fade restarts and the bar is in place.
  bux::set_routine(22, 0);
  bux::put8(Battle_ItemList, 16);
  bux::put16(Battle_ItemCursors, 0);
  std::vector<float> fades;
  for (int k = 0; k < 5; k++) {
    frame(1);
    fades.push_back(bui_draw.menu_fade);
    if (k == 0) {
      EXPECT_FLOAT_EQ(bui_draw.shared_bar.w, 64.0f);
    }
  }
  EXPECT_EQ(fades, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
}

}  // namespace
