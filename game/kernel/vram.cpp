// VRAM addresses, tile maps into the RAM plane buffers, hexadecimal digit
// cells and solid-colour tiles.
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

namespace {

// The rectangle loop of PlaneMapToRAM and PlaneMapToRAM2: D1.w cells across
// and D2.w rows from A1, each cell from the map at A0 (copy) or D3.w.
// Runs off the right edge of a 64-cell row continue at the row's start, off
// the bottom of the 32-row plane at its top row. D0-D2 and A0-A2 kept;
// D7.w ends at 0xFFFF.
void plane_rect(bool copy) {
  movem_push_l(0x0707);
  setw(D1, D1 - 1);
  setw(D2, D2 - 1);
  do {
    A2 = A1;
    setw(D7, D1);
    do {
      if (copy) {
        wr16(A2, rd16(A0));
        A0 += 2;
      } else {
        wr16(A2, (u16)D3);
      }
      A2 += 2;
      if ((A2 & 0x7F) == 0) A2 -= 0x80;
    } while (DBF(D7));
    A1 += 0x80;
    if ((A1 & 0x0F80) == 0) A1 -= 0x1000;
  } while (DBF(D2));
  movem_pop_l(0x0707);
}

// The row-wrap step of the digit writers: D7.w = A0 & 0x7F, and at the end
// of a 64-cell row A0 goes back to the row's start.
void row_wrap() {
  setw(D7, A0 & 0x7F);
  flags_move16(D7);
  if (m68k.Z) A0 -= 0x80;
}

// The cell word of hexadecimal digit D1.w: glyph tile 0x7C0 + the digit
// table's byte, with the attribute bits in D5.w.
u32 digit_cell() { return 0x07C0 + rd8(A1 + (D1 & 0xFFFF)) + (D5 & 0xFFFF); }

}  // namespace

// D0.w = tile number: D0.w = tile x 32 (upper word kept), then as
// LoadVRAMAddress.
ORBT_ROUTINE(041C8A, LoadVRAMAddressFromTileNumber) {
  setw(D0, m68k_lsl(D0, 5, 16));
  return LoadVRAMAddress();
}

// Writes the VRAM-write command for D0.w to the control port (A6) and
// leaves it in D1.
ORBT_ROUTINE(041C8C, LoadVRAMAddress) {
  D1 = vram_write_command(D0);
  wr32(A6, D1);
  return RTS();
}

// A0 = a tile map, A1 = a cell in a plane buffer, D1.w x D2.w cells: the map
// into the buffer with the planes' wrap-around.
ORBT_ROUTINE(041CBA, PlaneMapToRAM) {
  plane_rect(true);
  return RTS();
}

// The same rectangle filled with the cell word D3.w.
ORBT_ROUTINE(041D0A, PlaneMapToRAM2) {
  plane_rect(false);
  return RTS();
}

// A word map straight to VRAM: D0.l = the write command of the first cell,
// A1 = the map, D1.w + 1 cells across, D2.w + 1 rows, one plane row (128
// bytes) apart. A1 ends past the map.
ORBT_ROUTINE(041CA2, sub_41CA2) {
  D4 = 0x800000;
  do {
    wr32(A6, D0);
    setw(D3, D1);
    do {
      wr16(A5, rd16(A1));
      A1 += 2;
    } while (DBF(D3));
    D0 += D4;
  } while (DBF(D2));
  return RTS();
}

// The same rectangle straight to VRAM, every cell the word D3.w.
ORBT_ROUTINE(041CF2, sub_41CF2) {
  D5 = 0x800000;
  do {
    wr32(A6, D0);
    setw(D4, D1);
    do {
      wr16(A5, (u16)D3);
    } while (DBF(D4));
    D0 += D5;
  } while (DBF(D2));
  return RTS();
}

// Four hexadecimal digit cells of D4.w at A0, most significant first, with
// the priority and palette bits of D2.w. For the debug window.
ORBT_ROUTINE(041ED2, sub_41ED2) {
  setw(D2, D2 & 0xE000);
  setw(D5, D2);
  A1 = HexDigitTbl;
  for (int i = 0; i < 4; i++) {
    setw(D1, (D4 & 0xFFFF) >> 12);
    setw(D4, D4 << 4);
    setw(D3, digit_cell());
    wr16(A0, (u16)D3);
    A0 += 2;
    if (i < 3) JSR(F_041F52, RA_SELF);  // the row wrap
  }
  return RTS();
}

ORBT_ROUTINE(041F52, sub_41F52) {
  row_wrap();
  return RTS();
}

// Two hexadecimal digits of D4.b straight to VRAM: the cell at column D0.w,
// row D1.w of the plane whose name table is at D3, attribute bits from D2.w.
ORBT_ROUTINE(041F60, sub_41F60) {
  setw(D0, D3 + 2 * D0 + 128 * D1);
  JSR(LoadVRAMAddress, RA_SELF);
  setw(D2, D2 & 0xE000);
  setw(D5, D2);
  A1 = HexDigitTbl;
  setw(D1, (D4 & 0xFF) >> 4);
  wr16(A5, (u16)digit_cell());
  setw(D1, D4 & 0x0F);
  wr16(A5, (u16)digit_cell());
  return RTS();
}

// Two hexadecimal digit cells of D4.b at A0, high digit first.
ORBT_ROUTINE(041FC0, sub_41FC0) {
  setw(D2, D2 & 0xE000);
  setw(D5, D2);
  A1 = HexDigitTbl;
  setw(D1, (D4 & 0xFF) >> 4);
  wr16(A0, (u16)digit_cell());
  A0 += 2;
  JSR(F_042006, RA_SELF);  // the row wrap
  setw(D4, D4 & 0x0F);
  setw(D1, D4);
  wr16(A0, (u16)digit_cell());
  A0 += 2;
  return RTS();
}

ORBT_ROUTINE(042006, sub_42006) {
  row_wrap();
  return RTS();
}

// VRAM tiles 0-15 filled with colours 0-15: tile n is colour n throughout.
ORBT_ROUTINE(042024, sub_42024) {
  D0 = 0;
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  D0 = 0;
  setw(D7, 15);
  do {
    for (int i = 0; i < 8; i++) wr32(A5, D0);
    D0 += 0x11111111;
  } while (DBF(D7));
  return RTS();
}
