// The engine's state, font loading, and the pen walk that measures and
// draws strings.
#include <cmath>
#include <cstdlib>

#include "runtime/ui/hdtext.h"
#include "runtime/ui/hdtext_game.h"

hdtext_font hdtext;

// Capital letter H, whose height defines the text size.
static constexpr int cap_letter = 72;

int hdtext_init_mem(u8* data, s32 size) {
  // The game-text recognition's tables do not depend on the font; they are
  // ready whether or not this font is taken.
  build_tables();
  if (!data || size <= 11) return 0;
  // The library decides what it can read; a refusal keeps the current font.
  int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0) return 0;
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, data, offset)) return 0;

  // Glyphs cached from the previous font would be wrong for this one.
  hdtext_cache_flush();
  std::free(hdtext.font_data);
  hdtext.font_data = data;
  hdtext.info = info;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int g = stbtt_FindGlyphIndex(&hdtext.info, cap_letter);
  hdtext.cap_height =
      stbtt_GetGlyphBox(&hdtext.info, g, &x0, &y0, &x1, &y1) ? (float)(y1 - y0) : 700.0f;
  hdtext.font_loaded = 1;
  return 1;
}

int hdtext_font_ready() { return hdtext.font_loaded; }

void hdtext_set_straight_alpha(int on) { hdtext.straight_alpha = on; }

int hdtext_advance(s32 c) {
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&hdtext.info, stbtt_FindGlyphIndex(&hdtext.info, c), &adv, &lsb);
  return adv;
}

int hdtext_kern(s32 a, s32 b) { return stbtt_GetCodepointKernAdvance(&hdtext.info, a, b); }

// Walks the string's pen, drawing each glyph when pixels are given.
static float pen_walk(u32* pixels, int stride, int clip_x0, int clip_y0, int clip_x1,
                      int clip_y1, const char* utf8, u32 colour, float x, float y, float size) {
  if (!hdtext.font_loaded) return 0.0f;
  float scale = size / hdtext.cap_height;
  float pen = x;
  s32 prev = 0;
  const char* p = utf8;
  while (*p) {
    s32 c = hdtext_utf8_next(&p);
    if (prev != 0)
      pen = std::fma((float)hdtext_kern(prev, c), scale, pen);
    if (pixels && c != 0x20) {
      // The blank is never rasterised.
      if (const glyph_slot* g = glyph(c, scale))
        blit(nullptr, 0, pixels, stride, 1, g, colour, clip_x0, pen, y, clip_y0, clip_x1, clip_y1);
    }
    pen = std::fma((float)hdtext_advance(c), scale, pen);
    prev = c;
  }
  return pen - x;
}

float hdtext_string_width(const char* utf8, float size) {
  return pen_walk(nullptr, 0, 0, 0, 0, 0, utf8, 0, 0.0f, 0.0f, size);
}

float hdtext_string(u32* pixels, int stride, int clip_x0, int clip_y0, int clip_x1, int clip_y1,
                    const char* utf8, u32 colour, float x, float y, float size) {
  return pen_walk(pixels, stride, clip_x0, clip_y0, clip_x1, clip_y1, utf8, colour, x, y, size);
}
