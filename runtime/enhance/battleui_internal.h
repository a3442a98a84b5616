// The modern battle menus' shared state: what the frame step captures from
// plane A, the sprite table and the battle's RAM (windows, cursor sprites,
// party figures), the click driver's boxes and goal, and the party bar and
// figure glow that the drawing layers share.
//
// Layout coordinates are console-picture pixels (x from the console
// picture's left edge; the visible frame starts at bui.view_origin, which is
// negative when the picture is widened). Click boxes are in frame pixels
// (x less the view origin).
#pragma once

#include <cstddef>

#include "runtime/core/bus.h"
#include "runtime/core/types.h"
#include "runtime/ui/ui_draw.h"

// ---- menu kinds --------------------------------------------------------------
// The classification of the game's command-input routine.
enum bui_menu_kind : int {
  MENU_OTHER = 0,
  MENU_MAIN = 1,       // Command, Macro, Run
  MENU_COMMAND = 2,    // a character's command bar
  MENU_TECHNIQUE = 3,  // technique list
  MENU_SKILL = 4,      // skill list
  MENU_ITEM = 5,       // item list
  MENU_ENEMY = 6,      // enemy target
  MENU_ALLY = 7,       // ally target
};

// Routine 1-67 of Battle_InputRoutine (bit 15 already masked off) to its
// kind; any other value gives MENU_OTHER.
int menu_of(int routine);
// The fighter index (slot less 1, 5-10) of the n-th enemy-side slot 6-11
// whose class word is non-zero; -1 when there are not that many.
int nth_fighter(int n);
// The menu kind of the game's input routine this frame.
int bui_current_kind();

// ---- capture (the frame step) ------------------------------------------------
inline constexpr int BUI_MAX_WINDOWS = 8;
inline constexpr int BUI_WIN_ROWS = 26;  // interior rows at most
inline constexpr int BUI_WIN_COLS = 40;  // interior columns at most
inline constexpr int BUI_PLANE_W = 64;
inline constexpr int BUI_PLANE_H = 32;
inline constexpr int BUI_PLANE_CELLS = BUI_PLANE_W * BUI_PLANE_H;
inline constexpr int BUI_SPRITES = 80;
inline constexpr int BUI_MAX_CURSORS = 8;
inline constexpr int BUI_PARTY = 5;
inline constexpr int BUI_FIG_ROWS = 17;  // plane rows 4-20
inline constexpr int BUI_FIG_COLS = 6;
inline constexpr int BUI_FIG_ROW0 = 4;

// One of the game's open windows as found in plane A.
struct bui_window {
  s32 x, y;  // plane cell of the top-left corner
  s32 w, h;  // size in cells including the frame
  s32 text[BUI_WIN_ROWS][BUI_WIN_COLS];      // character per interior cell, 0 = none or blank
  u8 highlight[BUI_WIN_ROWS][BUI_WIN_COLS];  // 1 where the cell's palette line is 2
  s32 marker_row;                            // interior row holding the marker tile, -1 = none
};

// A cursor sprite the frame step hid, relative to the console picture.
struct bui_cursor {
  s32 x, y;
  s32 vflip;
};

// The remembered plane-A figure of one party fighter slot (1-5). Laid out
// as it is kept in the rewind record: 220 bytes.
struct bui_figure {
  s32 present;     // the record holds a figure
  s32 first_tile;  // the figure's first tile index
  s32 column;      // plane column of the figure's left edge
  s32 x;           // the fighter's X word less 128
  u16 cells[BUI_FIG_ROWS][BUI_FIG_COLS];  // plane-A entries of rows 4-20, 0 = nothing
};
static_assert(sizeof(bui_figure) == 220, "figure records are stored whole in the rewind record");

struct battleui_capture {
  int enabled;      // enhance.battle_ui
  u8 active;        // the menus own the battle screen this frame
  s32 view_origin;  // vdp_view_x0 at capture
  bui_window wins[BUI_MAX_WINDOWS];
  int win_count;
  u16 override[BUI_PLANE_CELLS];    // column + 64 * row; 0xFFFF keeps the VRAM entry
  u16 back_cells[BUI_PLANE_CELLS];  // drawn behind plane A, 0xFFFF = none
  u8 plane_flags[BUI_PLANE_CELLS];  // 3 = our entry with its pattern from the shadow
  u8 shadow[65536];                 // figure tile patterns, laid out as VRAM
  u8 sprite_hide[128];              // first 80 used
  bui_cursor cursor_sprites[BUI_MAX_CURSORS];
  int cursor_count;
  bui_figure party_figures[BUI_PARTY];
  s32 figure_x[BUI_PARTY];  // fighter X word at the last capture, 0 = never
  s32 standing_mask;        // bit i = party fighter slot i + 1
  s32 restore_mask;
  s32 figure_mask;          // present | restore: figures visible this frame
  s32 log_key = -1;         // last key the log printed, -1 before
  int log_on = -1;          // ORBT_BUI_LOG: -1 not read yet, else 0 / 1
};
extern battleui_capture bui;

// Fills bui.wins and bui.win_count from plane A's name table.
void read_windows();
// The party figure tracking step, last in battleui_frame.
void party_frame();
// Resets the tracking and the glow state kept across frames (leaving battle).
void bui_clear_tracking();

// ---- click driver ----------------------------------------------------------
inline constexpr int BUI_MAX_BOXES = 64;

// Pad bits: PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT, PAD_B, PAD_C of the bus.

struct bui_hit_box {
  float x0, y0, x1, y1;  // frame pixels, x0 <= x < x1, y0 <= y < y1
  s32 kind;              // a menu kind
  s32 target;            // cursor value to reach
  s32 confirm;           // 1 = press C once there
};

struct bui_goal {
  s32 active, kind, member, target, confirm;
  s32 hold, release, steps, mismatch;
  u8 last_press;
};

struct battleui_input {
  bui_hit_box hit_boxes[BUI_MAX_BOXES];
  int box_count;
  bui_goal click_goal;
  s32 b_press;  // frames left of a right click's B press
};
extern battleui_input bui_in;

// Drawing records the boxes of one frame: cleared at its start, one call
// per box; boxes beyond the 64th are dropped.
void hit_boxes_clear();
void hit_box_add(float x0, float y0, float x1, float y1, int kind, int target, int confirm);
// The direction bit that moves the game's cursor one step towards the
// goal's target, 0 when it is there.
int drive_step();

// ---- party bar and figure glow -------------------------------------------
inline constexpr int AURA_ROWS = 160;
inline constexpr int AURA_COLS = 72;
inline constexpr int MAX_SPARKLES = 40;

struct bui_party_slot {
  float x0, x1;    // console x of the card
  s32 character;   // character id 0-10
  s32 fighter;     // party fighter slot 1-5 that holds it
  float figure_x;  // the figure's x in console pixels
};

struct bui_sparkle {
  float x, y;       // frame pixels, x from the visible left edge
  float speed;      // pixels a second, negative = upwards
  float life, total;
  float size, phase;
};

struct battleui_glow {
  bui_party_slot slots[BUI_PARTY];
  int slot_count;
  int target_character;  // the ally targeted (kind 7), -1 = none
  float bar_fade;
  float aura_level[BUI_PARTY];
  float aura_tint[BUI_PARTY];
  u8 occupancy[AURA_ROWS][AURA_COLS];
  float glow[AURA_ROWS][AURA_COLS];
  float rim[AURA_ROWS][AURA_COLS];
  float scratch[AURA_ROWS][AURA_COLS];
  bui_sparkle sparkles[MAX_SPARKLES];
  int sparkle_count;
  float spawn_acc;
  u32 rng = 0x2545F491u;  // sparkle generator, never 0
};
extern battleui_glow bui_glow;

// What the menu drawing hands to the party bar and glow each frame.
struct bui_paint {
  ui_canvas canvas;        // over the output pixels, clipped to width*E x height*E
  int scale;               // E
  int width, height;       // frame pixels
  float fade;              // screen_fade
  s32 frame;               // frame counter n
  float command_bar_ease;  // the command bar's ease e
  int kind;                // menu kind this frame
  int member;              // Battle_InputMember
};

// Every frame before drawing: the party slots in bar order, bar_fade and the
// targeted ally (frame_width in frame pixels).
void party_slots_update(int frame_width, int kind);
// Glow levels, the glow around the figures and the sparkles.
void draw_glow(const bui_paint& p);
// The party bar along the bottom of the picture.
void draw_party_bar(const bui_paint& p);
// Blurs rows x 72 floats of field in place with a box of 2r + 1 samples.
void box_blur(float (*field)[AURA_COLS], int rows, int r);
