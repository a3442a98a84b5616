// A boss body of bank 2072 drawn on plane A: its whole picture laid again
// from its compressed map, and the lists of body pieces that the attacks
// blank out where their sprites stand in for the body.
#include "game/battle_objects/bank2072/bank2072_body_steps.h"

using bank2072_body::blank_piece_list;

// A4 = an object whose owner (+ 0x3C) is the boss: its 36 x 15-cell body
// map laid afresh under the owner's X. Only the low words of D1 and D2 are
// set; F_0254F4's return comes back to the caller.
ORBT_ROUTINE(030D2C, sub_30D2C) {
  A0 = Bank2072_BodyMap;
  setw(D1, 0x0024);
  setw(D2, 0x000F);
  return F_0254F4();
}

// The five body pieces of Bank2072_FivePieces blanked, 4 down to 0.
ORBT_ROUTINE(030D40, sub_30D40) {
  return blank_piece_list(SELF, Bank2072_FivePieces, 5);
}

// The two body pieces of Bank2072_TwoPieces blanked, 1 then 0.
ORBT_ROUTINE(031CA4, sub_31CA4) {
  return blank_piece_list(SELF, Bank2072_TwoPieces, 2);
}
