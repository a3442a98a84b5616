// Composition of one line's layers into ARGB8888 pixels.
//
// Each layer's pixel byte read as a signed byte is negative for a
// high-priority opaque pixel and positive for a low-priority one, so the
// precedence is a chain of signed comparisons, done sixteen columns at a
// time; the colour RAM's 64 colours are converted once and then looked up.
#include <cstring>

#include "runtime/core/vdp.h"
#include "runtime/core/vdp_render.h"

namespace {

using bytes16 = s8 __attribute__((vector_size(16)));

static_assert(FRAME_WIDTH_MAX % 16 == 0, "composition reads whole groups of 16 columns");

bytes16 load16(const u8* p) {
  bytes16 v;
  std::memcpy(&v, p, 16);
  return v;
}

bytes16 choose(bytes16 mask, bytes16 a, bytes16 b) { return (a & mask) | (b & ~mask); }

// Layer `top` over `below`: top where it is not 0, else below.
bytes16 over(bytes16 top, bytes16 below) { return top | (below & (top == bytes16{})); }

// The colour RAM as converted last, and what it was converted from; the
// conversion is redone only when the colour RAM changed. The table is
// indexed by the whole pixel byte: its priority bit does not change the
// colour.
u16 converted_cram[64];
u32 converted_argb[256];
bool converted_valid = false;

const u32* line_colours() {
  if (!converted_valid || std::memcmp(converted_cram, vdp.cram, sizeof converted_cram) != 0) {
    std::memcpy(converted_cram, vdp.cram, sizeof converted_cram);
    for (int i = 0; i < 256; i++) converted_argb[i] = vdp_argb(vdp.cram[i & 63]);
    converted_valid = true;
  }
  return converted_argb;
}

}  // namespace

namespace {

// The priority merge of count columns into colour indices. OWN: plane A's
// own-pixel marks may be set on the line (the enhancements' tables acted);
// without them the marks are all 0 and are not read.
template <bool OWN>
void merge_layers(const frame_line* rec, u8* index, int count) {
  const bytes16 zero = {};
  bytes16 backdrop = zero + (s8)rec->backdrop;

  for (int c = 0; c < count; c += 16) {
    bytes16 window = load16(rec->win_flag + c) != zero;
    bytes16 b = load16(rec->b_pixel + c);
    bytes16 a = choose(window, load16(rec->win_pixel + c), load16(rec->a_pixel + c));
    bytes16 s = load16(rec->spr_pixel + c);

    // Rising precedence: backdrop; low-priority B, A, sprite; high-priority
    // B; high-priority A, except the enhancements' own plane A pixel
    // outside the window stays behind a low-priority sprite; high-priority
    // sprite. Each layer in turn covers what lies below wherever it is
    // opaque; a transparent pixel is 0, so the cover is one comparison
    // with 0.
    bytes16 i = over(b, backdrop);
    i = over(a, i);
    i = over(s, i);
    i = over(b & (b < zero), i);
    if constexpr (OWN) {
      bytes16 own = load16(rec->a_shadow + c) != zero;
      i = over(a & ((a < zero) & ~(~window & (s > zero) & own)), i);
    } else {
      i = over(a & (a < zero), i);
    }
    i = over(s & (s < zero), i);
    std::memcpy(index + c, &i, 16);
  }
}

}  // namespace

void vdp_compose_line(const frame_line* rec, u32* pixels, int count) {
  if (count > FRAME_WIDTH_MAX) count = FRAME_WIDTH_MAX;
  u8 index[FRAME_WIDTH_MAX];
  if (rec->a_own) {
    merge_layers<true>(rec, index, count);
  } else {
    merge_layers<false>(rec, index, count);
  }

  const u32* colours = line_colours();
  int c = 0;
  for (; c + 8 <= count; c += 8) {
    // Eight indices at a time, taken from two 32-bit words: each gives its
    // bytes by two byte extractions, a shift and two more.
    u32 w0, w1;
    std::memcpy(&w0, index + c, 4);
    std::memcpy(&w1, index + c + 4, 4);
    u32* out = pixels + c;
    out[0] = colours[w0 & 0xFF];
    out[1] = colours[(w0 >> 8) & 0xFF];
    out[2] = colours[(w0 >> 16) & 0xFF];
    out[3] = colours[w0 >> 24];
    out[4] = colours[w1 & 0xFF];
    out[5] = colours[(w1 >> 8) & 0xFF];
    out[6] = colours[(w1 >> 16) & 0xFF];
    out[7] = colours[w1 >> 24];
  }
  for (; c < count; c++) pixels[c] = colours[index[c]];
}
