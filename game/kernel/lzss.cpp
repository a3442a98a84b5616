// An LZSS decompressor with a 4 KB ring on the 68000 stack. No routine of
// the game calls it; only the cartridge's data can lead here.
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u32 kRingSize = 4096;

// One byte out: to the destination (A4) and into the ring at its position
// (D2), which then advances.
void lzss_put(u8 b) {
  wr8(A4, b);
  A4 += 1;
  wr8(A1 + (D2 & 0xFFF), b);
  setw(D2, (D2 + 1) & 0xFFF);
}

}  // namespace

// A0 = the compressed data: a word N (the number of bytes after it, minus
// one), then groups of a flag byte (most significant bit first) and eight
// elements: bit 1 a literal byte, bit 0 a two-byte reference b1 b2 that
// copies (b2 & 15) + 3 bytes from ring position b1 << 4 | b2 >> 4. Every
// byte after the word counts; the element that uses the last counted byte
// ends the data. A4 = the destination. Returns A0 past the data and A4 past
// the output; D0-D5 and A1 kept.
ORBT_ROUTINE(0416CA, sub_416CA) {
  movem_push_l(0x023F);
  A7 -= kRingSize;
  A1 = A7;
  D0 = 0;
  setw(D1, kRingSize / 4 - 1);
  u32 p = A1;
  do {
    wr32(p, D0);
    p += 4;
  } while (DBF(D1));
  setw(D2, 0xFEE);

  // Bytes left to read after the length word: N + 1.
  s32 left = (s32)rd16(A0) + 1;
  A0 += 2;
  auto take = [&left] {
    left--;
    u8 b = rd8(A0);
    A0 += 1;
    return b;
  };
  auto exhausted = [&left] { return left <= 0; };

  while (!exhausted()) {
    setb(D0, take());  // flags
    for (int bit = 7; bit >= 0 && !exhausted(); bit--) {
      if ((D0 >> bit) & 1) {
        lzss_put(take());
        continue;
      }
      setb(D1, take());
      setb(D3, take());
      setw(D4, ((D1 & 0xFF) << 4 | (D3 & 0xFF) >> 4) & 0xFFF);  // ring position
      for (u32 n = (D3 & 0x0F) + 3; n; n--) {
        lzss_put(rd8(A1 + (D4 & 0xFFF)));
        setw(D4, (D4 + 1) & 0xFFF);
      }
    }
  }

  A7 += kRingSize;
  movem_pop_l(0x023F);
  return RTS();
}
