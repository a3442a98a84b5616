// Drawing one cached glyph: coverage times the colour's alpha gives each
// pixel's alpha; pixels that would not reach 1 after the division by 255
// are skipped before any blend arithmetic.
#include <cmath>

#include "runtime/ui/hdtext.h"
#include "runtime/ui/ui_draw.h"

void blit(const frame_line* lines, int line_count, u32* pixels, int stride, int S,
          const glyph_slot* slot, u32 colour, int clip_x0, float x, float y, int clip_y0,
          int clip_x1, int clip_y1) {
  if (slot->height <= 0) return;
  int m = (int)(colour >> 24);
  if (m == 0) m = 255;
  u32 rgb = colour & 0xFFFFFF;
  // Round to nearest, ties to even.
  int left = slot->x_offset + (int)std::nearbyint(x);
  int top = slot->y_offset + (int)std::nearbyint(y);
  for (int i = 0; i < slot->height; ++i) {
    int r = top + i;
    if (r < clip_y0 || r >= clip_y1) continue;
    const frame_line* line = nullptr;
    if (lines) {
      int src = S != 0 ? r / S : 0;
      if (src >= line_count) continue;
      line = &lines[src];
    }
    const u8* cov = slot->bitmap + (ptrdiff_t)i * slot->width;
    u32* row = pixels + (ptrdiff_t)r * stride;
    for (int j = 0; j < slot->width; ++j) {
      int p = m * cov[j];
      int k = left + j;
      if (p <= 254 || k < clip_x0 || k >= clip_x1) continue;
      // A sprite pixel with priority covers the text.
      if (line && (line->spr_pixel[S != 0 ? k / S : 0] & 0x80)) continue;
      int a = p / 255;
      row[k] = hdtext.straight_alpha ? hdtext_over(row[k], rgb, a) : ui_mix_opaque(row[k], rgb, a);
    }
  }
}
