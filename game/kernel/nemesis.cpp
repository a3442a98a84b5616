// The Nemesis decoder: tile art (8 x 8 pixels, 4 bits each, 32 bytes a tile)
// from its entropy-coded form into video memory through the VDP data port,
// or into RAM.
//
// A stream is a header word (bit 15: rows stored as XOR differences; bits
// 0-14: tile count), a code table of pixel runs, and a bit stream read most
// significant bit first. Its symbols are table codes or the escape: six 1
// bits, then 7 bits of repeat count (bits 4-6) and pixel value (bits 0-3).
//
// Decoder registers: A0 stream, A1 code table, A3 row writer, A4 output,
// A5 rows still to write (low word), D0 remaining repeat count, D1 pixel,
// D2 last row written (XOR mode), D3 pixels missing in the row, D4 the row,
// D5 bit buffer (next bits = the low D6 bits of its low word), D6 unread
// bits, D7 scratch.
//
// Every Nemesis decode (direct or queued) shares the one code table at
// 0xFFE200: 256 words indexed by the next 8 bits, high byte the code length,
// low byte (repeat count << 4) | pixel. It is never cleared, so entries an
// art does not define keep older values.
#include "game/kernel/nemesis.h"
#include "runtime/core/recomp.h"

namespace {

// Takes the next stream byte into the bit buffer.
void refill() {
  setw(D6, D6 + 8);
  setw(D5, D5 << 8);
  setb(D5, rd8(A0));
  A0++;
}

bool is_row_writer(u32 addr) {
  return addr == kNemRowToVdp || addr == kNemRowToVdpXor || addr == kNemRowToRam ||
         addr == kNemRowToRamXor;
}

// What the writer at `writer` does with the finished row in D4. A5 counts
// the row, and the low word of D4 takes the count left; returns whether rows
// remain (the writer then goes on at Nem_PCD_NewRow).
bool write_row(u32 writer) {
  switch (writer) {
    case kNemRowToVdpXor:
    case kNemRowToRamXor:
      D2 ^= D4;
      wr32(A4, D2);
      break;
    default:
      wr32(A4, D4);
      break;
  }
  if (writer == kNemRowToRam || writer == kNemRowToRamXor) A4 += 4;
  A5 -= 1;
  setw(D4, A5);
  flags_move16(D4);
  return (D4 & 0xFFFF) != 0;
}

// The decode loop, entered at a symbol (Nem_ProcessCompressedData) or at a
// row start (Nem_PCD_NewRow). A finished row goes to the writer in A3; the
// known writers run here in place of the jump, so a long art does not nest
// one native call per row. The last row's writer returns to whoever called
// the loop.
u32 decode(bool at_new_row) {
  if (at_new_row) goto new_row;
symbol:
  setw(D7, D6 - 8);
  setw(D1, m68k_lsr(D5, D7, 16));
  if ((D1 & 0xFF) >= 0xFC) {
    // The escape: the run follows inline in 7 bits.
    setw(D6, D6 - 6);
    if ((D6 & 0xFFFF) < 9) refill();
    setw(D6, D6 - 7);
    setw(D1, m68k_lsr(D5, D6, 16));
    setw(D0, D1);
    setw(D1, D1 & 0xF);
    setw(D0, D0 & 0x70);
    if ((D6 & 0xFFFF) < 9) refill();
  } else {
    setw(D1, D1 & 0xFF);
    setw(D1, D1 + D1);
    setb(D0, rd8(A1 + sx16(D1)));
    setw(D0, sx8(D0));
    setw(D6, D6 - D0);
    if ((D6 & 0xFFFF) < 9) refill();
    setb(D1, rd8(A1 + sx16(D1) + 1));
    setw(D0, D1);
    setw(D1, D1 & 0xF);
    setw(D0, D0 & 0xF0);
  }
  setw(D0, (D0 & 0xFFFF) >> 4);
write_pixel:
  D4 <<= 4;
  setb(D4, D4 | D1);
  setw(D3, D3 - 1);
  if (D3 & 0xFFFF) goto pixel_loop;
  // The row is complete (the SUBQ that emptied D3 left these flags).
  m68k.X = m68k.N = m68k.V = m68k.C = 0;
  m68k.Z = 1;
  if (!is_row_writer(A3)) return m68k_call(A3);
  if (!write_row(A3)) return RTS();
new_row:
  D4 = 0;
  D3 = 8;
pixel_loop:
  if (DBF(D0)) goto write_pixel;
  goto symbol;
}

// A writer entered through the routine table: the row, then the next row.
u32 write_row_and_go_on(u32 writer) {
  if (write_row(writer)) return decode(true);
  return RTS();
}

// The shared part of the direct decoders, with A3 (and for the VDP, A4) set
// and the registers saved: header, code table, then the whole art.
u32 decode_art(ORBT_CALLER) {
  A1 = Nem_CodeTable;
  setw(D2, rd16(A0));
  A0 += 2;
  if (D2 & 0x8000) A3 += 10;
  setw(D2, D2 << 3);
  A5 = sx16(D2);  // the row count, 8 per tile, in 16 bits (0 means 65,536)
  D3 = 8;
  D2 = 0;
  D4 = 0;
  JSR(Nem_BuildCodeTable, RA_SELF);
  setb(D5, rd8(A0));
  A0++;
  setw(D5, D5 << 8);
  setb(D5, rd8(A0));
  A0++;
  setw(D6, 16);
  JSR(Nem_ProcessCompressedData, RA_SELF);
  movem_pop_l(0x3BFF);             // d0-d7/a0-a1/a3-a5
  return RTS();
}

}  // namespace

// Decodes the art at A0 to the VDP data port, at the VRAM address the caller
// set (auto-increment 2). All registers are kept; the flags come back as the
// last row's writer left them.
ORBT_ROUTINE(041740, NemDecomp) {
  movem_push_l(0x3BFF);  // d0-d7/a0-a1/a3-a5
  A3 = kNemRowToVdp;
  A4 = VDP_Data;
  return decode_art(SELF);
}

// Decodes the art at A0 into RAM from A4 up, 32 bytes a tile. All registers
// are kept.
ORBT_ROUTINE(041752, NemDecomp_ToRAM) {
  movem_push_l(0x3BFF);
  A3 = kNemRowToRam;
  return decode_art(SELF);
}

// Decodes symbols until A5's low word reaches 0.
ORBT_ROUTINE(04178A, Nem_ProcessCompressedData) { return decode(false); }

// Starts a row (D3 = 8, D4 = 0) and goes on with the current run.
ORBT_ROUTINE(0417CC, Nem_PCD_NewRow) { return decode(true); }

ORBT_ROUTINE(041802, Nem_PCD_WriteRowToVDP) { return write_row_and_go_on(kNemRowToVdp); }
ORBT_ROUTINE(04180C, loc_4180C) { return write_row_and_go_on(kNemRowToVdpXor); }
ORBT_ROUTINE(041818, Nem_PCD_WriteRowToRAM) { return write_row_and_go_on(kNemRowToRam); }
ORBT_ROUTINE(041822, loc_41822) { return write_row_and_go_on(kNemRowToRamXor); }

// Builds the code table at A1 from the bytes at A0, up to and past the 0xFF
// that ends it. A byte with bit 7 set (and the first byte, whatever it is)
// gives the pixel value of the items after it; an item is a byte
// 0rrrLLLL and a code value c of L bits, stored at the 2^(8-L) entries from
// c << (8 - L). Changes D0, D1, D5 and D7.
ORBT_ROUTINE(04182E, Nem_BuildCodeTable) {
  setb(D0, rd8(A0));
  A0++;
value_byte:
  CMP8(D0, 0xFF);
  if ((D0 & 0xFF) == 0xFF) return RTS();
  setw(D7, D0);
item:
  setb(D0, rd8(A0));
  A0++;
  if ((D0 & 0xFF) >= 0x80) goto value_byte;
  setb(D1, D0);
  setw(D7, D7 & 0xF);
  setw(D1, D1 & 0x70);
  setw(D7, D7 | D1);
  setw(D0, D0 & 0xF);
  setb(D1, D0);
  setw(D1, D1 << 8);
  setw(D7, D7 | D1);
  D1 = 8;
  setw(D1, D1 - D0);
  if ((D1 & 0xFFFF) == 0) {
    setb(D0, rd8(A0));
    A0++;
    setw(D0, D0 + D0);
    wr16(A1 + sx16(D0), (u16)D7);
    goto item;
  }
  setb(D0, rd8(A0));
  A0++;
  setw(D0, m68k_lsl(D0, D1, 16));
  setw(D0, D0 + D0);
  D5 = 1;
  setw(D5, m68k_lsl(D5, D1, 16));
  setw(D5, D5 - 1);
  do {
    wr16(A1 + sx16(D0), (u16)D7);
    setw(D0, D0 + 2);
  } while (DBF(D5));
  goto item;
}
