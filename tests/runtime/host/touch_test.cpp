// The touch overlay: its areas for the example sizes, what a finger
// presses, taps, sliding between buttons and hiding.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "runtime/host/touch.h"

namespace {

constexpr int W = 1280, H = 720;

SDL_TouchFingerEvent finger(SDL_EventType type, SDL_FingerID id, float x, float y, u64 ms) {
  SDL_TouchFingerEvent e{};
  e.type = type;
  e.fingerID = id;
  e.x = x / W;
  e.y = y / H;
  e.timestamp = ms * 1000000;
  return e;
}

class Touch : public ::testing::Test {
 protected:
  float tx = -1, ty = -1;
  void SetUp() override { touch_init(0); }
  int send(SDL_EventType type, SDL_FingerID id, float x, float y, u64 ms) {
    return touch_event(finger(type, id, x, y, ms), W, H, &tx, &ty);
  }
  // Shows the overlay with a first touch (which presses nothing).
  void show() {
    send(SDL_EVENT_FINGER_DOWN, 99, 640, 300, 0);
    send(SDL_EVENT_FINGER_UP, 99, 640, 300, 1000);
  }
};

TEST_F(Touch, AreasFor1280x720) {
  TouchLayout l = touch_layout(W, H);
  EXPECT_FLOAT_EQ(l.u, 120);
  EXPECT_FLOAT_EQ(l.pad_x, 162);
  EXPECT_FLOAT_EQ(l.pad_y, 558);
  EXPECT_NEAR(l.pad_touch, 148.2f, 1e-3);
  const float bx[4] = {974, 1088, 1196, 640}, by[4] = {624, 582, 534, 669.6f};
  for (int i = 0; i < 4; i++) {
    EXPECT_NEAR(l.btn_x[i], bx[i], 1e-3) << i;
    EXPECT_NEAR(l.btn_y[i], by[i], 1e-3) << i;
  }
  EXPECT_FLOAT_EQ(l.menu_x, 66);
  EXPECT_FLOAT_EQ(l.menu_y, 66);
}

TEST_F(Touch, ZonesOfPointsForSeveralOutputs) {
  struct Case {
    int w, h;
    float x, y;
    int zone;
  };
  const Case cases[] = {
      {1280, 720, 162, 558, TOUCH_PAD},
      {1280, 720, 162 + 148, 558, TOUCH_PAD},
      {1280, 720, 162 + 149, 558, TOUCH_FREE},
      {1280, 720, 974, 624, TOUCH_A},
      {1280, 720, 974 + 62, 624, TOUCH_A},  // within 0.525 u = 63
      {1280, 720, 1088, 582, TOUCH_B},
      {1280, 720, 1196, 534, TOUCH_C},
      {1280, 720, 640, 669.6f, TOUCH_START},
      {1280, 720, 640, 669.6f - 46, TOUCH_FREE},  // beyond 0.375 u = 45
      {1280, 720, 66, 66, TOUCH_MENU},
      {1280, 720, 66 + 57, 66, TOUCH_MENU},  // within 0.48 u = 57.6
      {1280, 720, 640, 360, TOUCH_FREE},
      // A portrait phone: u = 360 / 6 = 60.
      {360, 800, 81, 719, TOUCH_PAD},
      {360, 800, 360 - 153, 800 - 48, TOUCH_A},
      {360, 800, 33, 33, TOUCH_MENU},
  };
  for (const Case& c : cases) {
    TouchLayout l = touch_layout(c.w, c.h);
    EXPECT_EQ(touch_zone_at(l, c.x, c.y), c.zone) << c.w << "x" << c.h << " at " << c.x << ","
                                                  << c.y;
  }
}

TEST_F(Touch, TheFirstTouchOnlyShowsTheOverlay) {
  EXPECT_EQ(send(SDL_EVENT_FINGER_DOWN, 1, 974, 624, 0), 0);  // on A, but hidden before
  EXPECT_TRUE(touch_visible());
  EXPECT_EQ(touch_pad(), 0);
  EXPECT_EQ(send(SDL_EVENT_FINGER_UP, 1, 974, 624, 100), 1);  // a free touch: a tap
  EXPECT_FLOAT_EQ(tx, 974);
  send(SDL_EVENT_FINGER_DOWN, 2, 974, 624, 200);
  EXPECT_EQ(touch_pad(), 0x10);
}

TEST_F(Touch, PadDirectionsWithDiagonalsAndADeadCentre) {
  show();
  send(SDL_EVENT_FINGER_DOWN, 1, 162, 558, 0);
  EXPECT_EQ(touch_pad(), 0);  // the centre presses nothing
  send(SDL_EVENT_FINGER_MOTION, 1, 162 + 20, 558, 10);  // within 0.171 u = 20.52
  EXPECT_EQ(touch_pad(), 0);
  send(SDL_EVENT_FINGER_MOTION, 1, 162 + 60, 558, 20);
  EXPECT_EQ(touch_pad(), 0x08);
  send(SDL_EVENT_FINGER_MOTION, 1, 162 - 50, 558 - 50, 30);  // 45 degrees: two
  EXPECT_EQ(touch_pad(), 0x01 | 0x04);
  send(SDL_EVENT_FINGER_MOTION, 1, 162, 558 + 60, 40);
  EXPECT_EQ(touch_pad(), 0x02);
}

TEST_F(Touch, AFingerSlidesFromButtonToButtonAndKeepsTheLastOne) {
  show();
  send(SDL_EVENT_FINGER_DOWN, 1, 974, 624, 0);
  send(SDL_EVENT_FINGER_DOWN, 2, 640, 669.6f, 0);
  EXPECT_EQ(touch_pad(), 0x10 | 0x80);
  send(SDL_EVENT_FINGER_MOTION, 1, 1088, 582, 10);  // onto B
  EXPECT_EQ(touch_pad(), 0x20 | 0x80);
  send(SDL_EVENT_FINGER_MOTION, 1, 700, 300, 20);  // off every button
  EXPECT_EQ(touch_pad(), 0x20 | 0x80);
  send(SDL_EVENT_FINGER_UP, 1, 700, 300, 30);
  EXPECT_EQ(touch_pad(), 0x80);
}

TEST_F(Touch, OnlyAShortStillTouchIsATap) {
  show();
  // Moved 10 per cent of the short side (72 pixels): no tap.
  send(SDL_EVENT_FINGER_DOWN, 1, 640, 300, 0);
  send(SDL_EVENT_FINGER_MOTION, 1, 640 + 72, 300, 50);
  EXPECT_EQ(send(SDL_EVENT_FINGER_UP, 1, 640 + 72, 300, 100), 0);
  // Held half a second: no tap.
  send(SDL_EVENT_FINGER_DOWN, 1, 640, 300, 1000);
  EXPECT_EQ(send(SDL_EVENT_FINGER_UP, 1, 640, 300, 1500), 0);
  // Cancelled: no tap.
  send(SDL_EVENT_FINGER_DOWN, 1, 640, 300, 2000);
  EXPECT_EQ(send(SDL_EVENT_FINGER_CANCELED, 1, 640, 300, 2050), 0);
  // Short and still: a tap at the touch-down point.
  send(SDL_EVENT_FINGER_DOWN, 1, 640, 300, 3000);
  send(SDL_EVENT_FINGER_MOTION, 1, 645, 303, 3050);
  EXPECT_EQ(send(SDL_EVENT_FINGER_UP, 1, 645, 303, 3100), 1);
  EXPECT_FLOAT_EQ(tx, 640);
  EXPECT_FLOAT_EQ(ty, 300);
}

TEST_F(Touch, TheMenuButtonAndHiding) {
  show();
  send(SDL_EVENT_FINGER_DOWN, 1, 66, 66, 0);
  EXPECT_EQ(touch_take_menu(), 1);
  EXPECT_EQ(touch_take_menu(), 0);
  send(SDL_EVENT_FINGER_DOWN, 2, 974, 624, 0);
  EXPECT_EQ(touch_pad(), 0x10);
  touch_hide();  // a key press
  EXPECT_FALSE(touch_visible());
  EXPECT_EQ(touch_pad(), 0);
  EXPECT_EQ(send(SDL_EVENT_FINGER_UP, 2, 974, 624, 10), 0);  // no slot any more
}

TEST_F(Touch, SuspendedTouchesAreTapsOnly) {
  show();
  touch_suspend(1);
  send(SDL_EVENT_FINGER_DOWN, 1, 974, 624, 0);
  EXPECT_EQ(touch_pad(), 0);
  EXPECT_EQ(send(SDL_EVENT_FINGER_UP, 1, 974, 624, 50), 1);
  touch_suspend(0);
}

TEST_F(Touch, AnEleventhFingerIsIgnored) {
  show();
  for (int i = 0; i < 10; i++) send(SDL_EVENT_FINGER_DOWN, 100 + i, 640, 300, 0);
  send(SDL_EVENT_FINGER_DOWN, 200, 974, 624, 0);
  EXPECT_EQ(touch_pad(), 0);
}

}  // namespace
