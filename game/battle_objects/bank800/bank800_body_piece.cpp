// The body-piece strike: ten hidden frames, then, once the enemy's sprite
// shows its first frame, both its records held and a 6 x 7-cell piece of
// its body blanked while the object's list plays there. At the list's
// end the phase goes to 0xFF and a type-864 child carries the blow; the
// closing waits for it, hands the target over, plays a second list and
// draws the piece back.
#include "game/battle_objects/bank800/bank800_piece_steps.h"

using namespace bank800;

namespace {
constexpr u8 kHiddenFrames = 10;
}  // namespace

ORBT_ROUTINE(023998, sub_23998) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // list state cleared
    set_step(0);
    show(false);
    wr32(A4 + BattleObj_Script, PieceStrike_List);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      PIECE_DELAY(kHiddenFrames);
      PIECE_TAKE_OVER();
      JSR(F_0256F4, RA_SELF);
      if (anim_ended()) {
        set_step(4);
        wr8(Battle_AttackPhase, 0xFF);
        BANK800_CHILD(BattleObj_Slot40, ObjType_BodyEffect864);
        add_word(BattleObj_X, (u16)-12);
        add_word(BattleObj_Vram, 0x900);
        wr32(A1 + BattleObj_Script, PieceStrike_ChildScript);
        wr8(A1 + Child_HitFrame, 3);
        wr8(Sound_Queue, 0xD8);
      }
      return RTS();
    case 4:
      PIECE_SECOND_LIST_STEP(PieceStrike_SecondList, PieceBody_MapA);
    default:
      BAD_STEP();
  }
}
