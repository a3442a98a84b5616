// The helpers at the head of bank 800, which its attack objects call:
// placing an object on its owner, restarting a list stepper, blanking the
// parts of an enemy's plane-drawn body that an object's sprite stands in
// for, and drawing such a body again from its compressed map.
#include "game/battle_objects/bank800/bank800.h"

namespace {

// A block of body cells blanked (see BANK800_BLANK_BODY_CELLS).
u32 blank_body_frame(ORBT_CALLER, u16 w, u16 h, u16 y, u16 bw, u16 bh) {
  BANK800_BLANK_BODY_CELLS(w, h, y, bw, bh);
  return RTS();
}

// Blanks the three body pieces of the records at `records`, the last
// record first. D6 ends at 0xFFFF.
u32 blank_body_pieces(ORBT_CALLER, u32 records) {
  setw(D6, 2);
  do {
    A3 = records;
    JSR(F_025246, RA_SELF);
  } while (DBF(D6));
  return RTS();
}

}  // namespace

// Places the object at A4 on its owner (+ 0x3C): Y 0xD8, the owner's X,
// its sprite tiles and palette byte; byte + 4 cleared, the step word kept.
// A1 = the owner; flags of the clear (Z set), X kept.
ORBT_ROUTINE(020670, sub_20670) {
  place_on_owner_keep_state();
  return RTS();
}

// Clears the list steppers' frame index and timer and the animation-ended
// flag: Z = 1 when that flag was clear before.
ORBT_ROUTINE(020692, sub_20692) {
  reset_list_stepper();
  return RTS();
}

// The three body pieces of the first piece table blanked.
ORBT_ROUTINE(020E1E, sub_20E1E) { return blank_body_pieces(SELF, Bank800_BodyPieces); }

// One column of four cells beside the owner's.
ORBT_ROUTINE(021018, sub_21018) { return blank_body_frame(SELF, 0xFFFE, 5, 0xF8, 1, 4); }

// The three body pieces of the casters' piece table blanked.
ORBT_ROUTINE(021D86, sub_21D86) { return blank_body_pieces(SELF, Caster_BodyPieces); }

// The body map at Bank800_BodyMapA (8 x 10 cells) drawn again.
ORBT_ROUTINE(022330, sub_22330) {
  A0 = Bank800_BodyMapA;
  setw(D1, 8);
  setw(D2, 10);
  return F_0254F4();
}

// One column of three cells, two left of the owner's.
ORBT_ROUTINE(022344, sub_22344) { return blank_body_frame(SELF, 4, 8, 0xF8, 1, 3); }

// The body map at Bank800_BodyMapB (8 x 9 cells) drawn again.
ORBT_ROUTINE(022F60, sub_22F60) {
  A0 = Bank800_BodyMapB;
  setw(D1, 8);
  setw(D2, 9);
  return F_0254F4();
}

// Three by three cells, from four left of the owner's.
ORBT_ROUTINE(022F74, sub_22F74) { return blank_body_frame(SELF, 8, 6, 0xF8, 3, 3); }

// The whole 10 x 7 placement, one line higher than the others.
ORBT_ROUTINE(02447E, sub_2447E) { return blank_body_frame(SELF, 10, 7, 0xF0, 10, 7); }
