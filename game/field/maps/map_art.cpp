// The art sections of a map header: Kosinski art sent to VRAM, Nemesis art
// decoded to VRAM or RAM, Kosinski data unpacked into RAM, and the art of
// the vehicle the party rides. Each list reader leaves A0 past its list's
// end word; the title's portraits use the first one too.
#include "game/field/field.h"

// {word tile, long Kosinski source} records up to a word with bit 15 set:
// each block is unpacked at 0xFF6000 and sent from there to VRAM at
// tile x 32 by an immediate transfer.
ORBT_ROUTINE(0519D2, sub_519D2) {
  while (!(rd16(A0) & 0x8000)) {
    movem_push_l(0x0100);  // A0
    A1 = 0xFFFF0000u | Shared_RAM;
    A0 = rd32(A0 + 2);
    JSR(KosDecomp, RA_SELF);
    movem_pop_l(0x0100);
    D0 = (0xFFFF0000u | Shared_RAM) >> 1;
    D1 = (u32)(rd16(A0) << 5) & 0xFFFF;
    D2 = ((A1 - Shared_RAM) & 0xFFFF) >> 1;
    JSR(F_042082, RA_SELF);  // the immediate transfer
    A0 += 6;
  }
  A0 += 2;
  return RTS();
}

// Nemesis records up to a word with bit 15 set other than 0xFFFE:
// {word tile, long source} decoded to VRAM at tile x 32, or {0xFFFE, word
// N, long source} decoded into RAM at 0xFF0000 + (N x 32 & 0xFFFF).
ORBT_ROUTINE(051A1A, sub_51A1A) {
  for (;;) {
    if (rd16(A0) == 0xFFFE) {
      setw(D0, rd16(A0 + 2));
      A4 = 0xFFFF0000u | ((D0 << 5) & 0xFFFF);
      A0 += 4;
      A7 -= 4;
      wr32(A7, A0 + 4);
      A0 = rd32(A0);
      JSR(NemDecomp_ToRAM, RA_SELF);
      A0 = rd32(A7);
      A7 += 4;
      continue;
    }
    setw(D0, rd16(A0));
    A0 += 2;
    if (D0 & 0x8000) return RTS();
    JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
    A7 -= 4;
    wr32(A7, A0 + 4);
    A0 = rd32(A0);
    JSR(NemDecomp, RA_SELF);
    A0 = rd32(A7);
    A7 += 4;
  }
}

// {word offset, long Kosinski source} records up to the word 0xFFFF: each
// block is unpacked into RAM at 0xFF0000 + the offset.
ORBT_ROUTINE(051A5C, sub_51A5C) {
  for (;;) {
    D0 = 0xFFFF0000u | rd16(A0);
    A0 += 2;
    if ((D0 & 0xFFFF) == 0xFFFF) return RTS();
    A1 = D0;
    A7 -= 4;
    wr32(A7, A0 + 4);
    A0 = rd32(A0);
    JSR(KosDecomp, RA_SELF);
    A0 = rd32(A7);
    A7 += 4;
  }
}

// While a vehicle is ridden, its Nemesis art into RAM from 0xFF0000 (the
// vehicle object takes its frames from there). The table has entries for
// vehicles 1-3; a larger Vehicle_Mode reads its source from the bytes
// after the table, as the cartridge does. A0 is kept.
ORBT_ROUTINE(051A7A, sub_51A7A) {
  setw(D0, rd16(Vehicle_Mode));
  if ((D0 & 0xFFFF) == 0) return RTS();
  movem_push_l(0x0100);
  setw(D0, (D0 - 1) << 2);
  A0 = rd32(Vehicle_ArtTbl + (D0 & 0xFFFF));
  A4 = 0xFFFF0000u | Scratch_RAM;
  JSR(NemDecomp_ToRAM, RA_SELF);
  movem_pop_l(0x0100);
  return RTS();
}
