// A single-target strike of the 300 range: once the enemy's sprite shows
// its first frame it is held there, a blinking animation plays with sound
// 0xCD, and on the animation's frame 6 the common hit step runs and the
// target is put on its reaction; after the animation the target gets its
// damage step, and once the engine is done the sprite is let go and the
// battle goes back to the turn flow.
#include "game/battle_objects/bank300/bank300_removal_steps.h"

using namespace b300;

ORBT_ROUTINE(019544, BattleObj_SingleStrike) {
  if (first_run()) {
    BANK300_SETUP();
    show(false);
    set_step(0);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr8(Battle_HitShown, 0);  // the hit step armed for this attack
  }
  switch (state()) {
    case 0:
      break;
    case 4:
      goto hand_over;
    default:
      BAD_STEP();
  }
  if (!progress_bit(0)) {
    if (owner_sprite_frame() != 0) return RTS();
    wr32(A4 + BattleObj_Script, SingleStrike_Script);
    bset_byte(A4 + BattleObj_Progress, 0);
    hold_owner_sprite(true);
    show(true);
    wr8(Sound_Queue, 0xCD);
  }
  JSR(F_0256F4, RA_SELF);
  if (!anim_ended()) {
    if (rd8(A4 + BattleObj_ListFrame) == 6 && first_time(1)) {
      JSR(F_03587A, RA_SELF);
      strike_link(Fighter_RoutineHitReaction, 19);
    }
    // Shown on the first two frame-timer counts of each picture.
    show(rd8(A4 + BattleObj_FrameTimer) <= 2);
    return RTS();
  }
  set_step(4);
  show(false);

hand_over:
  if (!progress_bit(3)) {
    // A place no fighter routine runs (class 0) never counts its
    // countdown down: it counts as done.
    A1 = rd32(A4 + BattleObj_Link);
    if (rd16(A1 + Fighter_Class) != 0 && rd16(A1 + Fighter_Timer) != 0) return RTS();
    wr16(A1 + Fighter_Routine, Fighter_RoutineTakeHit);
    wr8(Battle_DamageFlags, 0xFF);
    bset_byte(A4 + BattleObj_Progress, 3);
  }
  if (rd8(Battle_DamageFlags) != 0) return RTS();
  hold_owner_sprite(false);
  wr16(Battle_Routine, BattleRoutine_TurnFlow);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
