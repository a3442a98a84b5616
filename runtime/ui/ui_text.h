// The kit's text operations on a canvas, over the font engine: measured,
// left-, right- and centre-aligned text and greedy word wrap with an
// ellipsis. rgb is 0xRRGGBB; with alpha 0 or less they only measure.
#pragma once

#include "runtime/ui/ui_draw.h"

int ui_ready();
float ui_text_width(const char* utf8, float size);

// Each returns the text's advance width.
float ui_text(const ui_canvas& c, const char* utf8, u32 rgb, int alpha, float x, float y,
              float size);
float ui_text_right(const ui_canvas& c, const char* utf8, u32 rgb, int alpha, float right_x,
                    float y, float size);
float ui_text_center(const ui_canvas& c, const char* utf8, u32 rgb, int alpha, float centre_x,
                     float y, float size);

// Lines ui_text_wrap would produce without a line limit.
int ui_text_lines(const char* utf8, float max_width, float size);

// Wraps the text at blanks into lines of at most max_width (a first word
// wider than that gets a line of its own) from baseline y, line_height
// apart; the last allowed line ends in an ellipsis when text follows it.
// Returns the lines produced.
int ui_text_wrap(const ui_canvas& c, int max_lines, const char* utf8, u32 rgb, int alpha,
                 float x, float y, float max_width, float line_height, float size);
