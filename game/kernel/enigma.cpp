// The Enigma decoder: plane maps (16-bit name-table entries) expanded into
// RAM with a base word added to every entry.
//
// A stream is the inline value width w (byte), flag bits (byte: bit 1 a
// vertical-flip bit precedes every inline value, bit 0 a horizontal-flip
// bit), the start of the incrementing value and the constant value (words,
// the base is added to both), then a bit stream of commands read most
// significant bit first. Each command is a 2- or 3-bit mode and a 4-bit
// count c and writes c + 1 words: 00 incrementing, 01 constant, 100 one
// inline value repeated, 101 rising, 110 falling, 111 c + 1 separate inline
// values; 111 1111 ends the stream.
//
// Decoder registers: A3 base, A5 w, D4 flip flags (bit 15 vertical, bit 31
// horizontal), A2 incrementing value, A4 constant value, D5 bit buffer (next
// bits = the low D6 bits of its low word), D6 unread bits, D2 count, D1
// output word.
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

namespace {

// The cartridge's masks of the k low bits, read from the image.
u32 mask_at(u32 doubled_width) { return rd16(EnigmaMaskTbl + sx16(doubled_width)); }

// The next two stream bytes as the bit buffer's low word.
void load_buffer() {
  setb(D5, rd8(A0));
  A0++;
  setw(D5, D5 << 8);
  setb(D5, rd8(A0));
  A0++;
}

}  // namespace

// Expands the map at A0 to A1 and on, adding the base D0.w. Returns A0 at
// the end of the stream made even; D0-D7 and A1-A5 are kept, A6 untouched.
ORBT_ROUTINE(041A90, EniDecomp) {
  movem_push_l(0x3EFF);  // d0-d7/a1-a5
  A3 = sx16(D0);
  setb(D0, rd8(A0));
  A0++;
  setw(D0, sx8(D0));
  A5 = sx16(D0);
  D0 = sx8(rd8(A0));
  A0++;
  // Flag bit 0 to bit 31, flag bit 1 to bit 15.
  D0 = D0 >> 1 | D0 << 31;
  setw(D0, m68k_ror(D0, 1, 16));
  D4 = D0;
  A2 = sx16(rd16(A0)) + A3;
  A0 += 2;
  A4 = sx16(rd16(A0)) + A3;
  A0 += 2;
  load_buffer();
  D6 = 16;
  for (;;) {
    D0 = 7;
    setw(D7, D6 - D0);
    setw(D1, m68k_lsr(D5, D7, 16) & 0x7F);
    setw(D2, D1);
    if ((D1 & 0xFFFF) < 0x40) {
      D0 = 6;  // a 2-bit mode: the seventh bit belongs to the next command
      setw(D2, (D2 & 0xFFFF) >> 1);
    }
    JSR(EniDecomp_FetchByte, RA_SELF);
    setw(D2, D2 & 0xF);
    setw(D1, (D1 & 0xFFFF) >> 4);
    switch (D1 & 7) {
      case 0:
      case 1:  // incrementing; the value keeps its last state
        do {
          wr16(A1, (u16)A2);
          A1 += 2;
          A2 += 1;
        } while (DBF(D2));
        break;
      case 2:
      case 3:  // constant
        do {
          wr16(A1, (u16)A4);
          A1 += 2;
        } while (DBF(D2));
        break;
      case 4:  // one inline value repeated
        JSR(EniDecomp_FetchInlineValue, RA_SELF);
        do {
          wr16(A1, (u16)D1);
          A1 += 2;
        } while (DBF(D2));
        break;
      case 5:  // one inline value, rising
        JSR(EniDecomp_FetchInlineValue, RA_SELF);
        do {
          wr16(A1, (u16)D1);
          A1 += 2;
          setw(D1, D1 + 1);
        } while (DBF(D2));
        break;
      case 6:  // one inline value, falling
        JSR(EniDecomp_FetchInlineValue, RA_SELF);
        do {
          wr16(A1, (u16)D1);
          A1 += 2;
          setw(D1, D1 - 1);
        } while (DBF(D2));
        break;
      default:  // separate inline values, or with count 15 the end
        if ((D2 & 0xFFFF) == 0xF) goto done;
        do {
          JSR(EniDecomp_FetchInlineValue, RA_SELF);
          wr16(A1, (u16)D1);
          A1 += 2;
        } while (DBF(D2));
        break;
    }
  }
done:
  // Back to the last byte the commands used (two bytes when the buffer is
  // untouched), then to an even address.
  A0 -= 1;
  if ((D6 & 0xFFFF) == 16) A0 -= 1;
  setw(D0, A0);
  setw(D0, m68k_lsr(D0, 1, 16));
  if (m68k.C) A0 += 1;
  movem_pop_l(0x3EFF);
  return RTS();
}

// The next inline value: flip bits as the flags ask, then w value bits.
// Returns D1.w = value bits + (base with the flips), D3.w = base with the
// flips. A value that runs past the buffer takes the rest of its bits from
// the next byte (at most 8) and reloads the buffer from that byte.
ORBT_ROUTINE(041B56, EniDecomp_FetchInlineValue) {
  setw(D3, A3);
  if (D4 & 0x8000) {
    setw(D6, D6 - 1);
    if ((D5 >> (D6 & 31)) & 1) setw(D3, D3 | 0x1000);
  }
  if (D4 & 0x80000000u) {
    setw(D6, D6 - 1);
    if ((D5 >> (D6 & 31)) & 1) setw(D3, D3 | 0x0800);
  }
  setw(D1, D5);
  setw(D7, D6);
  setw(D7, SUB16(D7, A5));
  if (m68k.C) {
    // The value runs into the next byte by k = -D7 bits.
    setw(D6, D7);
    setw(D6, D6 + 16);
    setw(D7, NEG16(D7));
    setw(D1, m68k_lsl(D1, D7, 16));
    setb(D5, rd8(A0));
    setb(D5, m68k_rol(D5, D7, 8));
    setw(D7, D7 + D7);
    setw(D5, D5 & mask_at(D7));
    setw(D1, D1 + D5);
  } else if (m68k.Z) {
    D6 = 16;  // the value ends exactly with the buffer
  } else {
    setw(D1, m68k_lsr(D1, D7, 16));
    setw(D0, A5);
    setw(D0, D0 + D0);
    setw(D1, D1 & mask_at(D0));
    setw(D1, D1 + D3);
    setw(D0, A5);
    return EniDecomp_FetchByte();  // consume the w bits
  }
  setw(D0, A5);
  setw(D0, D0 + D0);
  setw(D1, D1 & mask_at(D0));
  setw(D1, D1 + D3);
  load_buffer();
  flags_move8(D5);
  return RTS();
}

// Consumes D0.w bits: D6 -= D0, and below 9 unread bits the next byte
// enters the buffer.
ORBT_ROUTINE(041BDA, EniDecomp_FetchByte) {
  setw(D6, SUB16(D6, D0));
  CMP16(D6, 9);
  if (m68k.C) {
    setw(D6, ADD16(D6, 8));
    setw(D5, m68k_asl(D5, 8, 16));
    setb(D5, rd8(A0));
    A0++;
    flags_move8(D5);
  }
  return RTS();
}
