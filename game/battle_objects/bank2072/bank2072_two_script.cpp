// Bank 2072's held two-script object: a drawn object that plays its first
// script once, stays on that script's last picture until another object
// releases it (clears its animation-ended flag), then plays its second
// script once and ends.
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u16 kHeld = 4;  // the state after the first script

bool anim_ended() { return rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1; }

}  // namespace

// A4 = the object. First run: list stepper reset, drawn, the first script,
// state 0. State 0 steps the first script (a duration per picture); at its
// end the second script is put in with its index and timer at 0, and the
// animation-ended flag, still set, holds the object in state 4. State 4
// does nothing while that flag is set; once it is cleared it steps the
// second script (fixed durations), and the object ends in the frame the
// script ends.
ORBT_ROUTINE(031A4C, sub_31A4C) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);  // list stepper reset
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr32(A4 + BattleObj_Script, MirrorA_OpenScript);
    wr16(A4 + BattleObj_State, 0);
  }
  if (rd16(A4 + BattleObj_State) == 0) {
    JSR(F_0256F4, RA_SELF);  // the first script a step
    if (!anim_ended()) return RTS();
    wr16(A4 + BattleObj_State, kHeld);
    wr32(A4 + BattleObj_Script, MirrorA_CloseScript);
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr8(A4 + BattleObj_ListFrame, 0);
    return RTS();
  }
  if (anim_ended()) return RTS();
  JSR(F_0256AE, RA_SELF);  // the second script a step
  if (anim_ended()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
