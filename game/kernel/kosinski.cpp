// The Kosinski decoder: general byte data (map layouts and chunks, battle
// formations, dialogue banks), an LZ77 form with literal bytes and
// back-references, expanded into memory.
//
// Commands are chosen by description bits, taken from 16-bit fields stored
// little-endian and consumed from bit 0 up. A new field is read as soon as
// the 16th bit of the current one is taken, before any data of that bit.
//   1            literal: one byte
//   0 0 h l      copy (2h + l) + 2 bytes from displacement d - 256, d one byte
//   0 1          b1, b2: displacement -0x2000 + ((b2 & 0xF8) << 5) + b1;
//                b2 & 7 not 0: copy (b2 & 7) + 2 bytes; else a third byte
//                b3: 0 ends, 1 does nothing, otherwise copy b3 + 1 bytes.
// Copies read the output byte by byte, so they may overlap what they write.
#include "runtime/core/recomp.h"

namespace {

// The next description field, through the two bytes reserved on the stack.
void read_field() {
  wr8(A7 + 1, rd8(A0));
  A0++;
  wr8(A7, rd8(A0));
  A0++;
  setw(D5, rd16(A7));
  D4 = 15;
}

// Takes the next description bit. The shift leaves it in X and C, and the
// condition codes are kept in D6 over the reading of a new field.
bool take_bit() {
  setw(D5, m68k_lsr(D5, 1, 16));
  setw(D6, GET_SR());
  if (!DBF(D4)) read_field();
  m68k.X = (u8)((D6 >> 4) & 1);
  m68k.N = (u8)((D6 >> 3) & 1);
  m68k.Z = (u8)((D6 >> 2) & 1);
  m68k.V = (u8)((D6 >> 1) & 1);
  m68k.C = (u8)(D6 & 1);
  return m68k.C;
}

}  // namespace

// Expands the stream at A0 to A1 and on. Returns A0 just past the end
// marker and A1 just past the last byte written; changes D0-D6, keeps D7
// and A2-A6, and leaves the stack as it found it.
ORBT_ROUTINE(041BEA, KosDecomp) {
  A7 -= 2;
  read_field();
next:
  if (take_bit()) {
    wr8(A1, rd8(A0));
    A0++;
    A1++;
    goto next;
  }
  D3 = 0;
  if (take_bit()) {
    setb(D0, rd8(A0));
    A0++;
    setb(D1, rd8(A0));
    A0++;
    D2 = 0xFFFFFFFF;
    setb(D2, D1);
    setw(D2, m68k_lsl(D2, 5, 16));
    setb(D2, D0);
    setw(D1, D1 & 7);
    if (D1 & 0xFFFF) {
      setb(D3, D1);
      setw(D3, D3 + 1);
      goto copy;
    }
    setb(D1, rd8(A0));
    A0++;
    flags_move8(D1);
    if (!(D1 & 0xFF)) {
      A7 += 2;
      return RTS();
    }
    if ((D1 & 0xFF) == 1) goto next;
    setb(D3, D1);
    goto copy;
  }
  take_bit();
  setw(D3, m68k_roxl(D3, 1, 16));
  take_bit();
  setw(D3, m68k_roxl(D3, 1, 16));
  setw(D3, D3 + 1);
  D2 = 0xFFFFFFFF;
  setb(D2, rd8(A0));
  A0++;
copy:
  do {
    wr8(A1, rd8(A1 + sx16(D2)));
    A1++;
  } while (DBF(D3));
  goto next;
}
