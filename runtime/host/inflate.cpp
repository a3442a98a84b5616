#include "runtime/host/inflate.h"

#include <cstring>

namespace {

constexpr int max_bits = 15;

// A canonical Huffman decoding table: the number of codes of each length
// (count[0] always 0), then the symbols ordered by code length and, within
// a length, by symbol value. Sized for the largest alphabet (literal/length,
// 288); the distance (30) and code-length (19) tables use its first part.
struct huffman_table {
  u16 count[max_bits + 1];
  u16 symbol[288];
};

// Lengths 257..285: base length and extra bits.
const u16 LEN_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const u8 LEN_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance codes 0..29: base distance and extra bits.
const u16 DIST_BASE[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                           33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const u8 DIST_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block stores the code-length code's lengths.
const u8 CL_ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Takes need (0..13) bits, least significant first, refilling the bit buffer
// one byte at a time. Running out of input sets the error flag and yields 0.
u32 bits(inflate_state* s, int need) {
  while (s->bitcnt < need) {
    if (s->src == s->src_end) {
      s->error = 1;
      return 0;
    }
    s->bitbuf |= (u32)*s->src++ << s->bitcnt;
    s->bitcnt += 8;
  }
  u32 value = s->bitbuf & ((1u << need) - 1);
  s->bitbuf >>= need;
  s->bitcnt -= need;
  return value;
}

// Fills h from n code lengths. Returns 0 when the lengths are
// over-subscribed; an incomplete set is accepted (its unused codes fail to
// decode later).
int build(huffman_table* h, const u8* lengths, int n) {
  for (int len = 0; len <= max_bits; len++) h->count[len] = 0;
  for (int i = 0; i < n; i++) h->count[lengths[i]]++;
  h->count[0] = 0;

  int left = 1;  // code space still free at the current length
  for (int len = 1; len <= max_bits; len++) {
    left <<= 1;
    left -= h->count[len];
    if (left < 0) return 0;
  }

  u16 offset[max_bits + 1];
  offset[1] = 0;
  for (int len = 1; len < max_bits; len++) offset[len + 1] = offset[len] + h->count[len];
  for (int i = 0; i < n; i++) {
    if (lengths[i] != 0) h->symbol[offset[lengths[i]]++] = (u16)i;
  }
  return 1;
}

// Reads one symbol bit by bit. Codes of length len occupy the values
// first .. first + count[len] - 1. Returns -1 when no code of up to 15 bits
// matches or the input ran out.
int decode(inflate_state* s, const huffman_table* h) {
  int code = 0, first = 0, index = 0;
  for (int len = 1; len <= max_bits; len++) {
    code |= (int)bits(s, 1);
    if (s->error) return -1;
    int count = h->count[len];
    if (code - first < count) return h->symbol[index + (code - first)];
    index += count;
    first = (first + count) << 1;
    code <<= 1;
  }
  return -1;
}

// Decodes one block's symbols with the given tables. Returns 1 at the
// end-of-block symbol, 0 on any error.
int codes(inflate_state* s, const huffman_table* lencode, const huffman_table* distcode) {
  for (;;) {
    int sym = decode(s, lencode);
    if (sym < 0) return 0;
    if (sym < 256) {
      if (s->out >= s->cap) return 0;
      s->dst[s->out++] = (u8)sym;
      continue;
    }
    if (sym == 256) return 1;
    sym -= 257;
    if (sym >= 29) return 0;
    u64 len = LEN_BASE[sym] + bits(s, LEN_EXTRA[sym]);
    if (s->error) return 0;
    int dsym = decode(s, distcode);
    if (dsym < 0 || dsym >= 30) return 0;
    u64 dist = DIST_BASE[dsym] + bits(s, DIST_EXTRA[dsym]);
    if (s->error) return 0;
    if (dist > s->out || len > s->cap - s->out) return 0;
    // Byte by byte, so a distance shorter than the length repeats the
    // bytes just written.
    u8* to = s->dst + s->out;
    const u8* from = to - dist;
    for (u64 i = 0; i < len; i++) to[i] = from[i];
    s->out += len;
  }
}

int stored(inflate_state* s) {
  // The bit buffer holds at most the rest of the current byte: drop it.
  s->bitbuf = 0;
  s->bitcnt = 0;
  if (s->src_end - s->src < 4) {
    s->error = 1;
    return 0;
  }
  u32 len = s->src[0] | (u32)s->src[1] << 8;
  u32 nlen = s->src[2] | (u32)s->src[3] << 8;
  if ((len ^ nlen) != 0xFFFF) return 0;
  s->src += 4;
  if ((u64)(s->src_end - s->src) < len) {
    s->error = 1;
    return 0;
  }
  if (len > s->cap - s->out) return 0;
  if (len) std::memcpy(s->dst + s->out, s->src, len);
  s->src += len;
  s->out += len;
  return 1;
}

int fixed(inflate_state* s) {
  huffman_table lencode, distcode;
  u8 lengths[288];
  int i = 0;
  for (; i < 144; i++) lengths[i] = 8;
  for (; i < 256; i++) lengths[i] = 9;
  for (; i < 280; i++) lengths[i] = 7;
  for (; i < 288; i++) lengths[i] = 8;
  build(&lencode, lengths, 288);
  for (i = 0; i < 30; i++) lengths[i] = 5;
  build(&distcode, lengths, 30);
  return codes(s, &lencode, &distcode);
}

int dynamic(inflate_state* s) {
  int nlen = (int)bits(s, 5) + 257;
  int ndist = (int)bits(s, 5) + 1;
  int ncode = (int)bits(s, 4) + 4;
  if (s->error || nlen > 286 || ndist > 30) return 0;

  u8 lengths[286 + 30] = {};
  for (int i = 0; i < ncode; i++) lengths[CL_ORDER[i]] = (u8)bits(s, 3);
  if (s->error) return 0;
  huffman_table lencode, distcode;
  if (!build(&lencode, lengths, 19)) return 0;

  // The literal/length and distance code lengths, read with the code-length
  // code into one run (repeats may cross from one set into the other).
  int total = nlen + ndist;
  int index = 0;
  while (index < total) {
    int sym = decode(s, &lencode);
    if (sym < 0) return 0;
    if (sym < 16) {
      lengths[index++] = (u8)sym;
      continue;
    }
    u8 len = 0;
    int repeat;
    if (sym == 16) {
      if (index == 0) return 0;
      len = lengths[index - 1];
      repeat = 3 + (int)bits(s, 2);
    } else if (sym == 17) {
      repeat = 3 + (int)bits(s, 3);
    } else {
      repeat = 11 + (int)bits(s, 7);
    }
    if (s->error || index + repeat > total) return 0;
    while (repeat--) lengths[index++] = len;
  }
  if (lengths[256] == 0) return 0;  // a block must be able to end
  if (!build(&lencode, lengths, nlen)) return 0;
  if (!build(&distcode, lengths + nlen, ndist)) return 0;
  return codes(s, &lencode, &distcode);
}

}  // namespace

int inflate_raw(inflate_state* s) {
  int last;
  do {
    last = (int)bits(s, 1);
    int type = (int)bits(s, 2);
    if (s->error) return 0;
    int ok;
    switch (type) {
      case 0: ok = stored(s); break;
      case 1: ok = fixed(s); break;
      case 2: ok = dynamic(s); break;
      default: ok = 0; break;  // type 3 is reserved
    }
    if (!ok) return 0;
  } while (!last);
  return 1;
}
