// Enemy bodies in plane A: the large enemies are cells of PlaneABuf, and
// their attack objects change them there: a compressed body map copied in
// under the enemy, rectangles erased, the priority bit raised or lowered,
// a palette line added, and the copy the battle windows restore from
// refreshed. A body of w x h cells stands centred on an X (sprite
// coordinates, 128 = the screen's left edge) with its bottom row just
// above the row of a Y; the usual Y is 0xF8, the battle floor.
#include "game/battle_objects/battle_objects.h"

namespace {

// The Y every body stands on.
constexpr u32 kBodyFloorY = 0xF8;

// A rectangle walk over a plane buffer on a 4 KB boundary: D1.w x D2.w
// cells from A1, `op` applied to each cell with D3.w. A row runs on at
// column 0 of the same row past column 63, and the row after row 31 is row
// 0. D0-D2 and A0-A2 are kept; D7.w ends 0xFFFF.
template <typename Op>
void cell_walk(Op op) {
  movem_push_l(0x0707);
  setw(D1, D1 - 1);
  setw(D2, D2 - 1);
  do {
    A2 = A1;
    setw(D7, D1);
    do {
      wr16(A2, op(rd16(A2), (u16)D3));
      A2 += 2;
      if ((A2 & 0x7F) == 0) A2 -= 0x80;
    } while (DBF(D7));
    A1 += 0x80;
    setw(D0, A1 & 0x0F80);
    flags_move16(D0);
    if (m68k.Z) A1 -= 0x1000;
  } while (DBF(D2));
  movem_pop_l(0x0707);
}

}  // namespace

// Placement: A1 = the top-left cell, in the plane at A0, of a D1.w x D2.w
// map centred on X = D3.w and standing on Y = D4.w. Both coordinates lose
// the screen's 128 and are cut to a cell; a start left of the screen wraps
// by the screen's 40 columns (not the plane's 64) and a start above the
// plane by its 32 rows. Starts past column 39 or row 31 are not reduced:
// callers keep X within the screen and the map's top inside the plane.
// D1-D4 and A0 kept; flags from the offset's sum.
ORBT_ROUTINE(025518, sub_25518) {
  movem_push_l(0x011E);
  setw(D1, (D1 & 0xFFFF) >> 1);
  setw(D3, (D3 - 0x80) & 0xFFF8);
  setw(D4, (D4 - 0x80) & 0xFFF8);
  setw(D1, (D1 & 0xFFFF) << 3);
  setw(D3, D3 - D1);
  if (D3 & 0x8000) setw(D3, D3 + 0x140);
  setw(D2, (D2 & 0xFFFF) << 3);
  setw(D4, D4 - D2);
  if (D4 & 0x8000) setw(D4, D4 + 0x100);
  setw(D3, (D3 & 0xFFFF) >> 2);
  setw(D4, (D4 & 0xFFFF) << 4);
  setw(D3, ADD16(D3, D4));
  A1 = A0 + sx16(D3);
  movem_pop_l(0x011E);
  return RTS();
}

// A1 = top-left cell, D1.w x D2.w cells: OR D3.w into every cell.
ORBT_ROUTINE(02558A, sub_2558A) {
  cell_walk([](u16 c, u16 v) { return (u16)(c | v); });
  return RTS();
}

// The same with AND.
ORBT_ROUTINE(0255C2, sub_255C2) {
  cell_walk([](u16 c, u16 v) { return (u16)(c & v); });
  return RTS();
}

// The same adding D3.w to every cell, carries dropped (0x2000: one palette
// line up).
ORBT_ROUTINE(025552, sub_25552) {
  cell_walk([](u16 c, u16 v) { return (u16)(c + v); });
  return RTS();
}

// A0 = an Enigma-compressed body map: unpacked to Battle_UnpackBuf with the
// owner's first body tile and palette line added to every cell. A1 =
// Battle_UnpackBuf, A3 = the owner, D0.w = the added word, D5.w = the
// owner's palette offset << 8.
ORBT_ROUTINE(0254D6, sub_254D6) {
  A1 = Battle_UnpackBuf;
  A3 = rd32(A4 + BattleObj_Owner);
  setw(D0, rd16(A3 + Fighter_Vram) >> 5);
  setw(D5, rd16(A3 + Fighter_Palette) << 8);
  setw(D0, ADD16(D0, D5));
  return EniDecomp();
}

// A0 = a compressed body map of D1.w x D2.w cells: unpacked and copied into
// PlaneABuf standing on the floor under the owner's X.
ORBT_ROUTINE(0254F4, sub_254F4) {
  JSR(F_0254D6, RA_SELF);
  A1 = A3;
  setw(D3, rd16(A1 + Fighter_X));
  setw(D4, kBodyFloorY);
  A0 = PlaneABuf;
  JSR(F_025518, RA_SELF);
  A0 = Battle_UnpackBuf;
  return PlaneMapToRAM();
}

// Erases (cell word 0) the D1.w x D2.w rectangle standing on Y = D4.w under
// the owner's X. A0 = PlaneABuf, A1 = its top-left cell, D3 = 0.
ORBT_ROUTINE(0251F4, sub_251F4) {
  A0 = PlaneABuf;
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D3, rd16(A1 + Fighter_X));
  JSR(F_025518, RA_SELF);
  D3 = 0;
  return PlaneMapToRAM2();
}

// The same standing on the floor.
ORBT_ROUTINE(0255FA, sub_255FA) {
  setw(D4, kBodyFloorY);
  return F_0251F4();
}

// Erases one piece of the body: record D6.w of the Battle_BodyPieceRect
// records at A3 (placement width and height, erased width and height).
// The erased rectangle starts at the top-left cell of the placed one. A3
// ends past the record.
ORBT_ROUTINE(025246, sub_25246) {
  setw(D1, (D6 & 0xFFFF) << 3);
  A3 += sx16(D1);
  setw(D1, rd16(A3));
  setw(D2, rd16(A3 + 2));
  A3 += 4;
  A0 = PlaneABuf;
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D3, rd16(A1 + Fighter_X));
  setw(D4, kBodyFloorY);
  JSR(F_025518, RA_SELF);
  setw(D1, rd16(A3));
  setw(D2, rd16(A3 + 2));
  A3 += 4;
  D3 = 0;
  return PlaneMapToRAM2();
}

// The priority bit of the owner's D1.w x D2.w body cells (standing on the
// floor) set, in front of low-priority sprites.
ORBT_ROUTINE(025632, sub_25632) {
  A0 = PlaneABuf;
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D3, rd16(A1 + Fighter_X));
  setw(D4, kBodyFloorY);
  JSR(F_025518, RA_SELF);
  setw(D3, 0x8000);
  return F_02558A();
}

// ... and cleared.
ORBT_ROUTINE(025616, sub_25616) {
  A0 = PlaneABuf;
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D3, rd16(A1 + Fighter_X));
  setw(D4, kBodyFloorY);
  JSR(F_025518, RA_SELF);
  setw(D3, 0x7FFF);
  return F_0255C2();
}

// The priority bit of rows 15-20, columns 0-39 set.
ORBT_ROUTINE(025232, sub_25232) {
  A1 = plane_cell(PlaneABuf, 0, 15);
  setw(D1, 40);
  setw(D2, 6);
  setw(D3, 0x8000);
  return F_02558A();
}

// ... and cleared.
ORBT_ROUTINE(02520C, sub_2520C) {
  A1 = plane_cell(PlaneABuf, 0, 15);
  setw(D1, 40);
  setw(D2, 6);
  setw(D3, 0x7FFF);
  return F_0255C2();
}

// Rows 4-14, columns 0-39 cleared to cell word 0.
ORBT_ROUTINE(025220, sub_25220) {
  A1 = plane_cell(PlaneABuf, 0, 4);
  setw(D1, 40);
  setw(D2, 11);
  D3 = 0;
  return PlaneMapToRAM2();
}

// Rows 0-14, columns 0-39 of PlaneABuf into Battle_WindowSave, 40 cells a
// row, packed: the battle windows then restore the body as it is now.
ORBT_ROUTINE(024A08, sub_24A08) {
  A0 = PlaneABuf;
  A1 = Battle_WindowSave;
  setw(D1, 40);
  setw(D2, 15);
  return F_27DD04();
}
