// The battle menus' drawing layers: the state kept between drawn frames
// (fades, selection bars) and the pieces battleui_draw puts together.
// Layout is in console-picture pixels; dev_x / dev_y turn it into device
// pixels of the output.
#pragma once

#include "runtime/core/types.h"
#include "runtime/enhance/battleui_internal.h"
#include "runtime/ui/ui_draw.h"

// A selection bar eased towards its place each frame; `snap` puts it there
// at once on the next move.
struct bui_sel_bar {
  float x, y, w;
  int snap;
};

struct battleui_draw_state {
  s32 frame;          // drawn frames
  float screen_fade;  // follows the game's own fades
  s32 menu_key;       // member + 8 * kind of the last frame, -1 before
  s32 last_member;
  float menu_fade;    // fade-in of a new menu
  int character;      // the current member's character id, -1 = none
  float command_bar_ease;
  bui_sel_bar command_bar;
  bui_sel_bar shared_bar;  // the windows', the main options' and the lists'
};
extern battleui_draw_state bui_draw;

// The paint parameters of this frame and the conversion to device pixels.
struct bui_view {
  bui_paint p;
  float origin;  // view origin (console x of the frame's left edge)
  float E;
  float dev_x(float x) const { return (x - origin) * E; }
  float dev_y(float y) const { return y * E; }
  float dev(float v) const { return v * E; }
};

// Shared colours.
inline constexpr u32 PANEL_TOP = 0x1B2756, PANEL_BOTTOM = 0x0C1230, PANEL_LINE = 0x6F8FE0;
inline constexpr u32 BAR_TOP = 0xFFE08A, BAR_BOTTOM = 0xF0A83C, BAR_TEXT = 0x1A1406;
inline constexpr u32 TITLE = 0xFFE08A, SECONDARY = 0x9FB4E8, DESCRIPTION = 0xD8E2FF;
inline constexpr u32 DIM = 0x6F7FA8;

// The colour-RAM measure of the game's fades: 1 normally, towards 0 as the
// screen fades to black or white.
float screen_fade_of(const u16* cram);

// Eases a bar towards (x, y, w) by the fraction, or puts it there.
void sel_bar_move(bui_sel_bar& b, float x, float y, float w, float by);

// A panel: gradient and outline, alphas scaled by the visibility.
void draw_panel(const bui_view& v, float x0, float y0, float x1, float y1, float radius,
                float visibility);
// A selection bar's gradient.
void draw_sel_bar(const bui_view& v, float x, float y, float w, float h, float radius, int alpha);
// Text drawn in layout units.
float view_text(const bui_view& v, const char* s, u32 rgb, int alpha, float x, float y, float size);
float view_text_right(const bui_view& v, const char* s, u32 rgb, int alpha, float x, float y,
                      float size);
float view_text_center(const bui_view& v, const char* s, u32 rgb, int alpha, float x, float y,
                       float size);
float view_text_width(const bui_view& v, const char* s, float size);
// A click box from a layout rectangle (stored in frame pixels).
void view_box(const bui_view& v, float x0, float y0, float x1, float y1, int kind, int target,
              int confirm);

// The span of the shown party figures (console pixels); 1 when any.
int party_span(float* x0, float* x1, float* top);

// The character id of party fighter slot member + 1, -1 when its pointer
// names no character record or the id lies outside 0-10.
int member_character(int member);
// The fighter's X word of party fighter slot member + 1.
int member_x(int member);

// Rewrites a run's all-capital words with only their first letter (and a
// letter after "-" or ".") a capital; "EXP", "HP", "TP" and "LV" stay.
void soften_capitals(char* run);

// The layers.
void draw_game_windows(const bui_view& v);
void draw_command_bar(const bui_view& v);
void draw_main(const bui_view& v);
void draw_lists(const bui_view& v);
void draw_enemy_marker(const bui_view& v);
void target_boxes(const bui_view& v);
