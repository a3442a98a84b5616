// The plain strike of the 300 range: it holds the enemy's sprite at its
// first frame, plays a strike over it, sends the target into its reaction
// one step after the strike shows its fourth picture, hands the target's
// damage step over and lets the sprite go once the engine has taken it.
// With it, the range's routine of a type code without behaviour.
#include "game/battle_objects/bank300/bank300.h"

using namespace bank300;

// States 0 (the strike) and 4 (the hand-over); the strike's end goes on
// into state 4 in the same step.
ORBT_ROUTINE(016C04, sub_16C04) {
  if (first_run()) {
    BANK300_SETUP();
    show(false);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    set_step(0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(0)) {
        if (!catch_owner_sprite(0)) return RTS();
        wr32(A4 + BattleObj_Script, PlainStrike_StrikeList);
        show(true);
        wr8(Sound_Queue, 0xC5);
      }
      // The index is looked at before the list steps on.
      if (rd8(A4 + BattleObj_ListFrame) == 3 && first_time(1)) strike_link(5, 14);
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) return RTS();
      show(false);
      set_step(4);
      [[fallthrough]];
    case 4:
      if (!progress_bit(2) && !hand_link_damage(2)) return RTS();
      if (rd8(Battle_DamageFlags) == 0) {
        hold_owner_sprite(false);
        wr16(Battle_Routine, BattleRoutine_TurnFlow);
        wr16(A4 + BattleObj_Type, 0);
      }
      return RTS();
    default:
      return m68k_call(PlainStrike_StateTbl + (u16)D0);
  }
}

// The routine of a type code without behaviour: the object keeps its slot
// and is never initialised.
ORBT_ROUTINE(016DFC, sub_16DFC) { return RTS(); }
