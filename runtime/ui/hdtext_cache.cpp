// The glyph cache: 2,048 slots with linear probing, keyed by code point and
// scale. Glyphs are rasterised only on a miss; memory stays bounded because
// a miss after more than 1,536 rasterisations flushes everything first.
#include <cmath>
#include <cstdlib>

#include "runtime/ui/hdtext.h"

void hdtext_cache_flush() {
  for (glyph_slot& s : hdtext.glyphs) {
    std::free(s.bitmap);
    s = glyph_slot{};
  }
  hdtext.nglyphs = 0;
}

// The first free slot on the probe path of (c, key), or the slot already
// holding it; *hit tells which. Null when every slot holds another glyph.
static glyph_slot* probe(s32 c, s32 key, bool* hit) {
  u32 start = ((u32)c * 433u) ^ (u32)key;
  for (u32 i = 0; i < hdtext_cache_slots; ++i) {
    glyph_slot* s = &hdtext.glyphs[(start + i) & (hdtext_cache_slots - 1)];
    if (!s->bitmap) {
      *hit = false;
      return s;
    }
    if (s->code_point == c && s->scale_key == key) {
      *hit = true;
      return s;
    }
  }
  return nullptr;
}

// Fills a free slot with the glyph of c at the scale. A glyph without box
// or outline, a zero scale or a failed allocation leaves an empty glyph (a
// one-byte zero bitmap, 0 x 0), which still occupies the slot so it is not
// rasterised again.
static void rasterise(glyph_slot* s, s32 c, float scale) {
  int g = stbtt_FindGlyphIndex(&hdtext.info, c);
  int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
  stbtt_GetGlyphBox(&hdtext.info, g, &bx0, &by0, &bx1, &by1);
  s->x_offset = (int)std::floor((float)bx0 * scale);
  s->y_offset = (int)std::floor((float)-by1 * scale);
  s->width = (int)std::ceil((float)bx1 * scale) - s->x_offset;
  s->height = (int)std::ceil((float)-by0 * scale) - s->y_offset;
  s->bitmap = nullptr;
  if (s->width > 0 && s->height > 0 && scale != 0.0f) {
    stbtt_vertex* verts = nullptr;
    int nverts = stbtt_GetGlyphShape(&hdtext.info, g, &verts);
    if (nverts > 0) s->bitmap = (u8*)std::calloc((size_t)s->width * (size_t)s->height, 1);
    if (s->bitmap) {
      stbtt__bitmap out;
      out.w = s->width;
      out.h = s->height;
      out.stride = s->width;
      out.pixels = s->bitmap;
      stbtt_Rasterize(&out, 0.35f, verts, nverts, scale, scale, 0.0f, 0.0f, s->x_offset,
                      s->y_offset, 1, hdtext.info.userdata);
    }
    stbtt_FreeShape(&hdtext.info, verts);
  }
  if (!s->bitmap) {
    s->bitmap = (u8*)std::calloc(1, 1);
    s->width = 0;
    s->height = 0;
  }
}

glyph_slot* glyph(s32 c, float scale) {
  s32 key = (s32)std::lrint(scale * 1000000.0f);
  bool hit = false;
  glyph_slot* s = probe(c, key, &hit);
  if (!s || hit) return s;
  if (hdtext.nglyphs > hdtext_cache_flush_at) {
    hdtext_cache_flush();
    s = probe(c, key, &hit);
  }
  rasterise(s, c, scale);
  s->code_point = c;
  s->scale_key = key;
  hdtext.nglyphs++;
  return s;
}
