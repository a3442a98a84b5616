// The menu's drawing kit. Positions and sizes are menu units; the painter
// turns them into pixels with the scale s and the panel's origin. Two
// paths: the modern one draws anti-aliased shapes and TrueType text into
// the panel's offscreen canvas (at (x s, y s)); the 8 x 8 one draws plain
// rectangles and the renderer's debug font straight onto the output (at
// (ox + x s, oy + y s)).
#pragma once

#include "runtime/core/types.h"
#include "runtime/ui/ui_draw.h"

struct SDL_Renderer;

struct MenuPainter {
  bool modern;
  float s;       // output pixels per unit
  float ox, oy;  // the panel's top-left corner in output pixels
  ui_canvas canvas;        // modern path
  SDL_Renderer* renderer;  // 8 x 8 path
};
extern MenuPainter menu_painter;

// Text alignment of m_text.
enum MenuAlign : int { MENU_LEFT = 0, MENU_RIGHT = 1, MENU_CENTRE = 2 };

// Colours of the menu (0xRRGGBB).
inline constexpr u32 MENU_GOLD = 0xFFE08A;         // titles, highlight top
inline constexpr u32 MENU_GOLD_LOW = 0xF0A83C;     // highlight bottom
inline constexpr u32 MENU_ON_GOLD = 0x1A1406;      // text on a highlight
inline constexpr u32 MENU_WHITE = 0xFFFFFF;
inline constexpr u32 MENU_SECONDARY = 0x9FB4E8;
inline constexpr u32 MENU_VALUE = 0xD8E2FF;        // values and wrapped text
inline constexpr u32 MENU_HINT = 0x8C9CC8;
inline constexpr u32 MENU_DIM = 0x6F7FA8;          // version line, locked items
inline constexpr u32 MENU_PANEL_TOP = 0x1B2756;
inline constexpr u32 MENU_PANEL_BOTTOM = 0x0C1230;
inline constexpr u32 MENU_LINE = 0x6F8FE0;         // frame and separators

// One line of text; y is the baseline (the 8 x 8 font's top sits 7 of its
// pixels above it). Returns the width in units.
float m_text(const char* text, u32 colour, int align, float x, float y, float size);
float m_text_width(const char* text, float size);
// At most two lines of whole words in 0xD8E2FF, from x (or centred on
// x + width / 2), the second line_height below the first.
void m_wrap(const char* text, bool centred, float x, float y, float width, float line_height,
            float size);
// A rounded box with a vertical gradient (8 x 8: a plain box in the top
// colour) and a rounded outline (8 x 8: a plain one) of the frame's width,
// max(0.35 s, 1) pixels.
void m_box(u32 top, u32 bottom, int alpha, float x0, float y0, float x1, float y1, float radius);
void m_outline(u32 rgb, int alpha, float x0, float y0, float x1, float y1, float radius);
// A separator line 0.5 high from x0 to x1 at y (0x6F8FE0 at alpha 80).
void m_rule(float x0, float x1, float y);
// A small arrow of size 4 centred on (cx, cy), direction 2 right or 3 left
// (8 x 8: ">" or "<" at size 4.8, 3.2 units lower).
void m_arrow(int direction, u32 rgb, float cx, float cy);
// Records a clickable area (dropped beyond MENU_HITS_MAX).
void m_hit(int kind, int index, float x0, float y0, float x1, float y1);
// The em dash and the hint separator of the path in use.
const char* m_dash();
const char* m_separator();

// Bytes of the line m_wrap takes from text (which starts at a word): the
// longest run of whole words whose width fits, at least the first word;
// 0 at the end, or when the first candidate is longer than 255 bytes.
int m_wrap_line(const char* text, float width, float size);

// Where a panel goes on an output of w x h pixels.
struct MenuGeometry {
  float s;
  int left, top;          // origin in output pixels
  int width, height;      // size in pixels
  float units_w, units_h; // size in units
};
MenuGeometry menu_geometry(int state, int w, int h);

// Draws the panel's content for the current state and records the hits.
void menu_layout(float width, float height);
// The start screen's content (state 4).
void launcher_layout(float width, float height);

// The pause menu's and the quit question's rows.
void draw_rows(const char* const* labels, int count, float width);

// A gamepad button's name as printed on the user's gamepad (SDL's button
// numbering; -1 for none).
const char* pad_label(int button);
// The same for a gamepad type, with the face buttons' own labels (face
// being SDL_GamepadButtonLabel; 0 when unknown), for tests.
const char* pad_label_for(int type, int face, int button, bool plain);
// The hint line of the current screen into out (at most 199 characters).
void menu_hint(char* out, int size);
// The choose and back labels of the gamepad's hints.
const char* pad_choose_label();
const char* pad_back_label();
// The last input came from the gamepad and one is open.
bool hint_gamepad();

// Forgets the start screen's emblem and glow textures.
void launcher_forget_textures();

// The 8 x 8 path is forced by ORBT_MENU_8X8 (looked up once; -1 until then).
extern int menu_8x8_forced;
