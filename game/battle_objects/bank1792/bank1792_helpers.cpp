// The helpers at the head of bank 1792 that its objects call: placing an
// object on its owner, restarting a list stepper, and the erasers and the
// loader of enemy-body blocks in PlaneABuf.
#include "game/battle_objects/bank1792/bank1792.h"

namespace {

// The erasers' shared body: the D1.w x D2.w block that stands on Y = D4.w
// under the owner's X placed (A0 = PlaneABuf, A1 = the owner, D3.w its X),
// then `cleared_w` x `cleared_h` cells from the placed block's top-left
// cell written 0.
u32 erase_body_block(ORBT_CALLER, u16 placed_w, u16 placed_h, u16 floor_y, u16 cleared_w,
                     u16 cleared_h) {
  BODY_CELLS_TO_BLANK(placed_w, placed_h, floor_y, cleared_w, cleared_h);
  return PlaneMapToRAM2();
}

// The pieces of the records at `records`, the last first: D6 counts down
// from n - 1, A3 set to the first record again for each.
u32 erase_body_pieces(ORBT_CALLER, u32 records, u32 n) {
  D6 = n - 1;
  for (;;) {
    A3 = records;
    JSR(F_025246, RA_SELF);  // piece D6.w
    setw(D6, SUB16(D6, 1));
    if (m68k.N) return RTS();
  }
}

}  // namespace

// A4 = the object: placed on its owner (+ 0x3C): Y on the floor line, the
// owner's X, tile word and tile high byte; byte + 4 and the state word
// cleared. A1 = the owner; flags of the clear (Z set), X kept.
ORBT_ROUTINE(026FD8, BattleObj_InitFromParent) {
  place_on_owner();
  return RTS();
}

// The list steppers' frame index and timer cleared and the animation-ended
// flag cleared: Z set when that flag was already clear, N = V = C = 0.
ORBT_ROUTINE(026FFE, BattleObj_ClearAnimFlags) {
  reset_list_stepper();
  return RTS();
}

// The four pieces of Bank1792_FourPieces erased, 3 down to 0.
ORBT_ROUTINE(02753A, sub_2753A) { return erase_body_pieces(SELF, Bank1792_FourPieces, 4); }

// The 12 x 8 block standing on Y 0xF0: its left 4 columns erased.
ORBT_ROUTINE(028494, sub_28494) { return erase_body_block(SELF, 12, 8, 0xF0, 4, 8); }

// A width of 0xFFFC places the block's left edge 2 cells right of the
// owner's cell column: 4 x 12 cells erased from there, standing on the floor.
ORBT_ROUTINE(028468, sub_28468) { return erase_body_block(SELF, 0xFFFC, 12, 0xF8, 4, 12); }

// The two pieces of Bank1792_TwoPieces erased, 1 then 0.
ORBT_ROUTINE(0294A2, sub_294A2) { return erase_body_pieces(SELF, Bank1792_TwoPieces, 2); }

// The 10 x 7 block on the floor: its left 4 columns erased.
ORBT_ROUTINE(02960E, sub_2960E) { return erase_body_block(SELF, 10, 7, 0xF8, 4, 7); }

// The whole 6 x 5 block on the floor erased.
ORBT_ROUTINE(02A4C0, sub_2A4C0) { return erase_body_block(SELF, 6, 5, 0xF8, 6, 5); }

// The 6 x 5 block on the floor: its left 3 columns erased.
ORBT_ROUTINE(02B210, sub_2B210) { return erase_body_block(SELF, 6, 5, 0xF8, 3, 5); }

// The body map Bank1792_BodyMapC, 8 x 10 cells, unpacked and drawn
// standing on the floor under the owner's X.
ORBT_ROUTINE(02C2C0, BattleObj_LoadBodyMap) {
  A0 = Bank1792_BodyMapC;
  D1 = 8;
  D2 = 10;
  return F_0254F4();
}

// The whole 8 x 9 block standing on Y 0xF0 under the owner's X erased.
ORBT_ROUTINE(02C2D4, BattleObj_EraseBodyBlockAt) {
  setw(D4, 0x00F0);
  D1 = 8;
  D2 = 9;
  return F_0251F4();
}
