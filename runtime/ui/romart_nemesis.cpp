// The host side's Nemesis decoder: the game's tile-art compression, read
// from the cartridge image with bounds on both sides. The game's own
// decoder trusts its data; this one stops at the end of the bytes it was
// given and at the end of its output, and refuses a malformed code table.
//
// Format: a header word (bit 15: each row is stored XORed with the row
// stored before it; bits 0-14: tile count), a code table, then a bit
// stream read most significant bit first. In the table, a pixel-value byte
// (the first byte, and later any byte with bit 7 set; low 4 bits the
// pixel) is followed by items of two bytes: 0rrrLLLL (a run of r + 1
// pixels, code length L) and the code in the low L bits. 0xFF ends the
// table. A symbol is a code of the table, or six 1 bits followed by rrr
// pppp for a run given inline. Runs flow over row and tile ends.
#include "runtime/ui/ui_data.h"

namespace {

// The stream's bits, most significant first, with reads past the end
// giving zero bits.
struct bit_reader {
  const u8* data;
  u64 bits; // bits available
  u64 pos;  // bits read

  u64 left() const { return bits - pos; }
  // The next n bits (n <= 16) without consuming them.
  u32 peek(int n) const {
    u32 v = 0;
    for (int i = 0; i < n; ++i) {
      u64 b = pos + (u64)i;
      u32 bit = b < bits ? (data[b >> 3] >> (7 - (b & 7))) & 1 : 0;
      v = v << 1 | bit;
    }
    return v;
  }
};

} // namespace

u32 romart_nemesis(const u8* src, u32 avail, u8* dst, u32 capacity) {
  if (avail < 3) return 0;
  u16 header = (u16)(src[0] << 8 | src[1]);
  bool xor_mode = header & 0x8000;
  u64 want = (u64)(header & 0x7FFF) * 32;
  u32 out_len = want < capacity ? (u32)want : capacity;

  // Code table: by the next 8 bits of the stream, length << 8 | run << 4 |
  // pixel; 0 where no code is defined.
  u16 table[256] = {};
  u32 p = 2;
  u8 b = src[p++];
  while (b != 0xFF) {
    u8 pixel = b & 0x0F;
    for (;;) {
      if (p >= avail) return 0;
      b = src[p++];
      if (b & 0x80) break; // the next pixel value, or the end
      int len = b & 0x0F;
      if (len < 1 || len > 8) return 0;
      if (p >= avail) return 0;
      u32 code = src[p++];
      u32 first = code << (8 - len);
      if (first > 255) continue; // wider than its length: not a code
      u16 entry = (u16)(len << 8 | (b & 0x70) | pixel);
      for (u32 i = 0; i < (1u << (8 - len)); ++i) table[first + i] = entry;
    }
  }

  bit_reader in{src + p, (u64)(avail - p) * 8, 0};
  u32 stored = 0;
  u32 row = 0, prev = 0;
  int pixels = 0;
  while (stored + 4 <= out_len) {
    if (in.left() == 0) break;
    int run, pixel;
    // Near the end, fewer than six bits cannot hold an escape, but may
    // still hold a short code: a stream that ends exactly at the end of the
    // bytes available still gives its last rows.
    if (in.left() >= 6 && in.peek(6) == 0x3F) {
      if (in.left() < 13) break;
      u32 v = in.peek(13) & 0x7F;
      in.pos += 13;
      run = (int)(v >> 4) + 1;
      pixel = (int)(v & 0x0F);
    } else {
      u16 e = table[in.peek(8)];
      if (e == 0 || (u64)(e >> 8) > in.left()) break;
      in.pos += e >> 8;
      run = ((e >> 4) & 7) + 1;
      pixel = e & 0x0F;
    }
    for (int i = 0; i < run && stored + 4 <= out_len; ++i) {
      row = row << 4 | (u32)pixel;
      if (++pixels < 8) continue;
      if (xor_mode) row ^= prev;
      dst[stored] = (u8)(row >> 24);
      dst[stored + 1] = (u8)(row >> 16);
      dst[stored + 2] = (u8)(row >> 8);
      dst[stored + 3] = (u8)row;
      stored += 4;
      prev = row;
      row = 0;
      pixels = 0;
    }
  }
  return stored;
}
