// The touch overlay: a translucent pad over the picture on touch screens.
// Fingers on its areas become pad bits; a short tap elsewhere becomes a
// click. Shown from the first touch on, hidden by any key or button.
#pragma once

#include "runtime/core/types.h"

struct SDL_Renderer;
struct SDL_TouchFingerEvent;

// Zones: 1 direction pad, 2 A, 3 B, 4 C, 5 Start, 6 menu button, 7 free.
enum TouchZone : int {
  TOUCH_NONE = 0,
  TOUCH_PAD = 1,
  TOUCH_A = 2,
  TOUCH_B = 3,
  TOUCH_C = 4,
  TOUCH_START = 5,
  TOUCH_MENU = 6,
  TOUCH_FREE = 7
};

// The overlay's areas for an output of w x h pixels (unit u = min(w, h) / 6).
struct TouchLayout {
  float u;
  float pad_x, pad_y, pad_drawn, pad_touch;
  float btn_x[4], btn_y[4];  // A, B, C, Start
  float btn_drawn[4], btn_touch[4];
  float menu_x, menu_y, menu_drawn, menu_touch;
};
TouchLayout touch_layout(int w, int h);

// The zone a new touch at (x, y) takes on a visible overlay.
int touch_zone_at(const TouchLayout& l, float x, float y);
// Among A, B, C and Start: the nearest whose touch radius holds the point
// (the earlier on a tie), else TOUCH_NONE.
int touch_button_at(const TouchLayout& l, float x, float y);

void touch_init(int visible);
// A finger event for an output of w x h pixels; 1 with the position of a
// tap that is to become a left click, else 0.
int touch_event(const SDL_TouchFingerEvent& e, int w, int h, float* x, float* y);
// The pad bits while the overlay shows, else 0.
u8 touch_pad();
// Returns and clears the menu button's request.
int touch_take_menu();
int touch_visible();
// Hides the overlay, frees every finger, clears the bits.
void touch_hide();
// While on, new touches are free touches (taps only).
void touch_suspend(int on);
void touch_draw(SDL_Renderer* r, int w, int h);
