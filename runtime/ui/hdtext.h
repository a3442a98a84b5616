// The font engine: one TrueType/OpenType font held in memory, glyphs
// rasterised on demand into a fixed cache keyed by code point and scale,
// and UTF-8 strings drawn with kerning into 32-bit pixel buffers.
//
// Size convention: a text size s scales the font by s / cap_height, so a
// capital letter is s pixels tall whatever the font's em square. Text
// positions are the pen's x and the baseline's y. Colours are 0xAARRGGBB;
// an alpha byte of 0 counts as fully opaque.
#pragma once

#include <stb/stb_truetype.h>

#include "runtime/core/frame_line.h"
#include "runtime/core/types.h"

// One cached glyph. Occupied exactly when bitmap is not null.
struct glyph_slot {
  s32 code_point;
  s32 scale_key; // round-to-nearest(scale x 1,000,000)
  u8* bitmap;    // width x height coverage bytes, 0 empty .. 255 full
  s32 width, height;
  s32 x_offset, y_offset; // bitmap's top-left relative to the pen on the baseline
};

constexpr int hdtext_cache_slots = 2048;
// A miss that finds more glyphs than this rasterised since the last flush
// flushes the whole cache first.
constexpr int hdtext_cache_flush_at = 1536;

// The engine's module state.
struct hdtext_font {
  u8* font_data; // the font file's bytes, owned once a load succeeded
  stbtt_fontinfo info;
  float cap_height; // font units from the bottom to the top of "H"
  u8 font_loaded;
  s32 straight_alpha; // set through hdtext_set_straight_alpha only
  glyph_slot glyphs[hdtext_cache_slots];
  s32 nglyphs; // rasterised since the last flush
};

extern hdtext_font hdtext;

// Takes a font file in memory (allocated with malloc). 1: loaded, the
// engine owns data and has freed the previous font; 0: refused, the caller
// still owns data and the previous font stays in use.
int hdtext_init_mem(u8* data, s32 size);
int hdtext_font_ready();
void hdtext_set_straight_alpha(int on);

// Decodes one code point of UTF-8 at *p and moves *p past it. Malformed
// input decodes byte by byte; four-byte forms are not supported. *p must
// not point at the terminating zero.
s32 hdtext_utf8_next(const char** p);

// Advance width of a code point's glyph, and the kerning between two code
// points, in font units (a font must be loaded).
int hdtext_advance(s32 c);
int hdtext_kern(s32 a, s32 b);

// Width the string would advance at the size; 0 without a font.
float hdtext_string_width(const char* utf8, float size);

// Draws the string at pen x and baseline y inside the half-open clip
// rectangle; returns its advance width, 0 without a font.
float hdtext_string(u32* pixels, int stride, int clip_x0, int clip_y0, int clip_x1, int clip_y1,
                    const char* utf8, u32 colour, float x, float y, float size);

// The cached glyph of a code point at a scale, rasterised on a miss; null
// when the cache has no free slot.
glyph_slot* glyph(s32 code_point, float scale);

// Frees every cached bitmap and empties every slot.
void hdtext_cache_flush();

// Draws one cached glyph with its top-left at the pen position (x, y)
// rounded. With frame lines given (the output being the frame scaled S
// times), pixels over a sprite pixel with priority are left alone and
// target rows past the line count are skipped.
void blit(const frame_line* lines, int line_count, u32* pixels, int stride, int S,
          const glyph_slot* slot, u32 colour, int clip_x0, float x, float y, int clip_y0,
          int clip_x1, int clip_y1);

// Reads a font file and hands it to the engine; logs the path and returns
// 1 when the engine takes it, 0 when the file cannot be read or is refused.
int try_font(const char* path);
