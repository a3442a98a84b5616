// The battle windows' picture builders: the window frame, the string writer
// with its marks, the decimal number writers and the block copy from a
// plane layout to a packed image. They write VDP name-table words into RAM
// (a packed window image, Battle_WindowScratch or PlaneABuf).
//
// The battle font's character c is tile 0x680 + c (0x00-0x7F) or 0x740 + c
// (0x80-0xFD); 0xE680 is the blank cell. All additions are 16-bit additions
// to the caller's tile base, so its palette and priority bits reach every
// cell.
#include "game/battle/battle.h"

namespace {

constexpr u32 kFlipX = 0x0800, kFlipY = 0x1000;
constexpr u32 kBlank = 0xE680;

// Draws the frame of D1.w x D2.w cells (width 2 or more, height 3 or more)
// into the packed image at A0 with the corner D3, the horizontal edge D4,
// the vertical edge D5 and the fill 0xE680; mirrored pieces are the same
// tiles flipped. A0 advances past the image. The flags are those of the
// last word written.
void draw_frame() {
  u32 w = D1 & 0xFFFF, h = D2 & 0xFFFF;
  u32 corner = D3 & 0xFFFF, edge = D4 & 0xFFFF, side = D5 & 0xFFFF;
  auto put = [](u32 v) {
    wr16(A0, (u16)v);
    A0 += 2;
    flags_move16(v);
  };
  put(corner);
  for (u32 i = 2; i < w; i++) put(edge);
  put(corner | kFlipX);
  for (u32 r = 2; r < h; r++) {
    put(side & ~kFlipX);
    for (u32 i = 2; i < w; i++) put(kBlank);
    put(side | kFlipX);
  }
  put((corner & ~kFlipX) | kFlipY);
  for (u32 i = 2; i < w; i++) put(edge | kFlipY);
  put(corner | kFlipX | kFlipY);
}

// The decimal writer shared by the four number routines: D0.w = the tile
// base plus (first digit tile - 1), D1.w = the value, `places` cells from
// A1 on, every place above the value's highest non-zero digit blank. A
// place is counted in D3's low byte from D0 by repeated subtraction from
// the remainder in D1; its test is made on the whole value (D4), so inner
// zeros show as 0. Leaves D0.w = the units cell, D1.w = the units digit,
// D2.w = 0xE680, D3.w = the tens cell, D4.w = the value, A1 past the
// cells.
void write_number(int places) {
  static constexpr u16 kPowers[] = {10000, 1000, 100, 10};
  setw(D2, kBlank);
  setw(D3, kBlank);
  setw(D4, D1);
  for (int i = 4 - (places - 1); i < 4; i++) {
    u32 power = kPowers[i];
    setw(D3, D2);
    if ((D4 & 0xFFFF) > power - 1) {
      setw(D3, D0);
      do {
        setb(D3, D3 + 1);
        setw(D1, SUB16(D1, power));
      } while (!m68k.C);
      setw(D1, ADD16(D1, power));
    }
    wr16(A1, (u16)D3);
    A1 += 2;
  }
  setb(D0, D0 + D1 + 1);
  wr16(A1, (u16)D0);
  A1 += 2;
  flags_move16(D0);
}

// The string writer with the tile base in D0.w and the mark style in
// D1.b, then the vehicle's mark tiles when the party rides one.
u32 write_string(ORBT_CALLER) {
  movem_push_l(0x0380 | 0x000C);  // d2-d3/d7/a0-a1
  for (;;) {
    u32 c = rd8(A0);
    A0++;
    if (c < 0x80) {
      wr16(A1, (u16)(D0 + 0x680 + c));
      A1 += 2;
    } else if (c >= 0xFE) {
      break;
    } else if (c == 0xF0 || c == 0xF1) {
      // A mark stands in the cell above the next character, on the
      // window's top edge when D1.b is not 0.
      u32 tile = (D1 & 0xFF) == 0 ? D0 + (c == 0xF0 ? 0x7EE : 0x7EF)
                                  : 0xE000 + (c == 0xF0 ? 0x6EB : 0x6EC) + ((D0 & 0x7FFF) >> 12);
      wr16(A1 - 128, (u16)tile);
    } else {
      wr16(A1, (u16)(D0 + 0x740 + c));
      A1 += 2;
    }
  }
  movem_pop_l(0x0380 | 0x000C);
  flags_move16(rd16(Vehicle_Mode));
  if (m68k.Z) return RTS();
  JSR(F_27DC1E, RA_SELF);  // the vehicle's mark tiles
  return RTS();
}

}  // namespace

// The battle window frame into the packed image at A0: D1.w x D2.w cells
// (width 2 or more, height 3 or more), with the vehicle's frame tiles
// while the party rides one. D0-D7 and A0 are kept, A1 untouched.
ORBT_ROUTINE(27DAF6, Battle_SetupWindow) {
  movem_push_l(0x01FF);  // d0-d7/a0
  if (rd16(Vehicle_Mode) == 0) {
    D3 = 0xE6E9, D4 = 0xE6EA, D5 = 0xE6F3;
  } else {
    D3 = 0xE198, D4 = 0xE199, D5 = 0xE19A;
  }
  draw_frame();
  movem_pop_l(0x01FF);
  return RTS();
}

// The same frame with the tile base D0.w: corner D0 + 0x6E9, horizontal
// edge D0 + 0x6EA, vertical edge D0 + 0x6F3; no vehicle tiles. No routine
// calls it.
ORBT_ROUTINE(27DB1E, sub_27DB1E) {
  movem_push_l(0x01FF);
  setw(D3, D0 + 0x6E9);
  setw(D4, D0 + 0x6EA);
  setw(D5, D0 + 0x6F3);
  draw_frame();
  movem_pop_l(0x01FF);
  return RTS();
}

// Writes the string at A0 from the cell A1 on with the tile base 0xE000
// (palette line 3, priority): characters one cell each, the marks 0xF0 and
// 0xF1 in the cell above the next character, 0xFE or 0xFF ends. D1.b not 0
// puts the marks into the window's top edge. D0.w = 0xE000 afterwards;
// D2, D3, D7, A0 and A1 come back as they were.
ORBT_ROUTINE(27DB92, sub_27DB92) {
  setw(D0, 0xE000);
  return write_string(SELF);
}

// As above with the tile base D0.w (kept).
ORBT_ROUTINE(27DB9C, sub_27DB9C) { return write_string(SELF); }

// After a string written on a vehicle: the mark tiles of the normal frame
// in the 16 cells from one row up and one column left of A1 become the
// vehicle frame's. D7 and A1 are kept.
ORBT_ROUTINE(27DC1E, sub_27DC1E) {
  movem_push_l(0x0280);  // d7/a1
  A1 -= 130;
  setw(D7, 15);
  do {
    u32 v = rd16(A1);
    if (v == 0xE6F1)
      wr16(A1, 0xE19D);
    else if (v == 0xE6F2)
      wr16(A1, 0xE19E);
    else if (v == 0xE6EF)
      wr16(A1, 0xE19B);
    else if (v == 0xE6F0)
      wr16(A1, 0xE19C);
    A1 += 2;
  } while (DBF(D7));
  movem_pop_l(0x0280);
  return RTS();
}

// Three-digit value D1.w (0-999) with the tile base D0.w from A1: digit d
// is the base + 0x7E4 + d; places above the highest digit are blank.
ORBT_ROUTINE(27DC62, sub_27DC62) {
  setw(D0, D0 + 0x7E3);
  write_number(3);
  return RTS();
}

// The same with the second digit set (the base + 0x7DA + d).
ORBT_ROUTINE(27DC7A, sub_27DC7A) {
  setw(D0, D0 + 0x7D9);
  write_number(3);
  return RTS();
}

// Four digits (0-9999), second digit set. No routine calls it.
ORBT_ROUTINE(27DC86, sub_27DC86) {
  setw(D0, D0 + 0x7D9);
  write_number(4);
  return RTS();
}

// Five digits (0-65535), second digit set.
ORBT_ROUTINE(27DC92, sub_27DC92) {
  setw(D0, D0 + 0x7D9);
  write_number(5);
  return RTS();
}

// Packs D1.w x D2.w words of a plane-layout area (rows 128 bytes apart)
// from A0 into A1 on, a row at a time with TRAP #1. Leaves A1 past the
// copy, A0 = the start + 128 x height, A2 = the last row's start, D1.w =
// width - 1, D2.w = 0xFFFF and D7.w = 0xFFFF.
ORBT_ROUTINE(27DD04, sub_27DD04) {
  setw(D1, SUB16(D1, 1));
  setw(D2, SUB16(D2, 1));
  do {
    setw(D7, D1);
    A2 = A0;
    TRAP(1, RA_SELF);
    A0 = A2 + 128;
  } while (DBF(D2));
  return RTS();
}
