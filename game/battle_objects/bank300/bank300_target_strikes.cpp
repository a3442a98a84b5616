// Two strikes that drive the linked target themselves: the target into
// its reaction (routine 5 with a countdown), then, once the countdown has
// run out, into its damage step (routine 12 with Battle_DamageFlags
// raised); they end once the engine has cleared the flags.
//   - The twin starter's strike plays on the frames on which bit 1 of the
//     phase byte is set, deals the hit on the fifth of them and releases
//     the starter with bit 2.
//   - The hold-and-strike object waits for the enemy's sprite to show its
//     first frame, holds it there while its frame list plays, and hands
//     the battle back to the turn flow itself.
// No wait has a time-out.
#include "game/battle_objects/bank300/bank300_skill_steps.h"

using namespace bank300;

// The twin starter's strike: 6 pixels left of the owner, in front, its
// tiles 0x460 on; the phase byte and the attack's once-only bits cleared.
ORBT_ROUTINE(017A6A, sub_17A6A) {
  if (first_run()) {
    BANK300_SETUP();
    wr8(A4 + BattleObj_TileHigh, 0x40);
    high_priority(true);
    add_vram(0x0460);
    set_script(TwinStrike_Script);
    show(false);
    set_x((u16)(x() - 6));
    set_step(0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(A4 + BattleObj_Countdown, 0);
    set_phase(0);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, state());
  switch (D0 & 0xFFFF) {
    case 0: {
      if (!phase_bit(1)) return RTS();
      if (!bset_byte(Battle_HitShown, 4)) wr8(Sound_Queue, 0xB6);
      show(true);
      u16 n = (u16)(rd16(A4 + BattleObj_Countdown) + 1);
      wr16(A4 + BattleObj_Countdown, n);
      if (n == 5) {
        JSR(F_03587A, RA_SELF);  // the attack's hit result, once
        strike_link(5, 12);
      }
      JSR(Battle_AnimateSprite, RA_SELF);
      if (!anim_ended()) return RTS();
      set_step(4);
      show(false);
      [[fallthrough]];
    }
    case 4:
      if (damage_step_over(0)) {
        set_phase_bit(2);
        wr16(A4 + BattleObj_Type, 0);
        high_priority(false);
      }
      return RTS();
    default:
      return m68k_call(TwinStrike_StateTbl + (D0 & 0xFFFF));
  }
}

// The hold-and-strike object: the owner's own tiles, hidden until the
// enemy's sprite shows its first frame; then that frame is held, the
// frame list plays with sound 0xC5 and the target is struck once the list
// has reached picture 3. The loop count is the slot's as it was left.
ORBT_ROUTINE(01786E, sub_1786E) {
  if (first_run()) {
    BANK300_SETUP();
    show(false);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    set_step(0);
  }
  setw(D0, state());
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(0)) {
        if (!catch_owner_sprite(0)) return RTS();
        set_script(HoldStrike_List);
        show(true);
        wr8(Sound_Queue, 0xC5);
      }
      if (list_frame() == 3 && first_time(1)) strike_link(5, 14);
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) return RTS();
      show(false);
      set_step(4);
      [[fallthrough]];
    case 4:
      if (damage_step_over(2)) {
        hold_owner_sprite(false);
        end_object();
      }
      return RTS();
    default:
      return m68k_call(HoldStrike_StateTbl + (D0 & 0xFFFF));
  }
}
