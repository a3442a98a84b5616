// A run-length tile-map loader. No routine of the game calls it and no
// constant of the program names it: it runs only when the cartridge's data
// leads a computed transfer here.
//
// Its streams are control bytes c: 0 ends the stream; with bit 7 set the next
// c & 0x7F bytes are copied (0x80 copies 256, the count is a byte that wraps);
// otherwise a run of c bytes follows from one value byte.
#include "runtime/core/recomp.h"

// Loads a map into a plane buffer: A0 = the data, A4 = the destination cell
// (row stride 128 bytes), D1.w = width - 1 cells, D2.w = height - 1 rows.
// The 4 KB below the saved registers serve as scratch, without moving the
// stack pointer: the return addresses of the two decoding calls lie at the
// top of it. The first stage unpacks the data there; the second spreads that
// result over the bytes after it as the high bytes (first stream) and low
// bytes (second stream) of the map words. The rows are then copied to A4 and
// on, one every 128 bytes; A4 ends one row below the last.
ORBT_ROUTINE(04244C, sub_4244C) {
  movem_push_l(0x1006);  // d1-d2/a4
  A4 = A7 - 0x1000;
  JSR(F_0424AC, RA_SELF);  // one stream
  A0 = A4;
  A4 = A1;
  D0 = 2;
  JSR(F_042478, RA_SELF);  // the strided streams
  A2 = A4;
  movem_pop_l(0x1006);
  do {
    A1 = A4;
    setw(D3, D1);
    do {
      wr16(A1, rd16(A2));
      A1 += 2;
      A2 += 2;
    } while (DBF(D3));
    A4 += 0x80;
  } while (DBF(D2));
  return RTS();
}

// Spreads streams with stride s = D0.w: pass k (D1.w) decodes the next stream
// from A0 into every s-th byte from A4 + k (A1 advancing by s), for k = 0 up
// to s - 1. Its runs repeat the value unchanged. A4 is kept.
ORBT_ROUTINE(042478, sub_42478) {
  setw(D1, 0);
  do {
    A1 = A4 + sx16(D1);
    for (;;) {
      setb(D2, rd8(A0));
      A0++;
      if (!(D2 & 0xFF)) break;
      if (D2 & 0x80) {
        setb(D2, D2 & 0x7F);
        do {
          wr8(A1, rd8(A0));
          A0++;
          A1 += sx16(D0);
          setb(D2, D2 - 1);
        } while (D2 & 0xFF);
      } else {
        setb(D3, rd8(A0));
        A0++;
        do {
          wr8(A1, (u8)D3);
          A1 += sx16(D0);
          setb(D2, D2 - 1);
        } while (D2 & 0xFF);
      }
    }
    setw(D1, D1 + 1);
    CMP16(D1, D0);
  } while (m68k.C);
  return RTS();
}

// Decodes one stream from A0 into the bytes from A4 up (A1 advancing); in its
// runs the value rises by one, modulo 256, with each byte. Returns A0 past
// the end byte and A1 past the output; A4 is kept.
ORBT_ROUTINE(0424AC, sub_424AC) {
  A1 = A4;
  for (;;) {
    setb(D0, rd8(A0));
    A0++;
    flags_move8(D0);
    if (!(D0 & 0xFF)) break;
    if (D0 & 0x80) {
      setb(D0, D0 & 0x7F);
      do {
        wr8(A1, rd8(A0));
        A0++;
        A1++;
        setb(D0, D0 - 1);
      } while (D0 & 0xFF);
    } else {
      setb(D1, rd8(A0));
      A0++;
      do {
        wr8(A1, (u8)D1);
        A1++;
        setb(D1, D1 + 1);
        setb(D0, D0 - 1);
      } while (D0 & 0xFF);
    }
  }
  return RTS();
}
