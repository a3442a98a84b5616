// The second posed enemy's frame-list attack. It holds the enemy's sprite
// records with the rest pose copied into its body tiles, shows the attack
// pose from its sixth frame and plays its own list at the enemy's feet.
// The list's frames 2, 3 and 6 act once each: frame 2 blanks a block of
// the body, frame 3 lands the hit on the target, frame 6 draws the body
// in the attack pose again. When the list has ended the body is given
// back and the target handed over.
#include "game/battle_objects/bank800/bank800.h"
#include "game/battle_objects/bank800/bank800_pose_art.h"

using namespace body_attack;

namespace {

// Progress bits: the attack pose has begun; list frames 2, 3 and 6 acted.
constexpr u32 kMarkPosed = 0, kMarkBlanked = 1, kMarkStruck = 2, kMarkRedrawn = 3;

}  // namespace

ORBT_ROUTINE(022D8E, BattleObj_IzdavosAtk) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // list state cleared
    set_step(0);
    show(false);
    wr32(A4 + BattleObj_Script, IzdavosAtk_List);
    JSR(F_022EC2, RA_SELF);  // the sprite records held, the rest pose
    wr16(A4 + BattleObj_Y, 0xF8);
    wr8(Battle_HitShown, 0);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0: {
      if (!progress_bit(kMarkPosed)) {
        if (count_frame() != 6) return RTS();
        bset_byte(A4 + BattleObj_Progress, kMarkPosed);
        show(true);
        wr8(A4 + BattleObj_FrameTimer, 0);
        JSR(F_022F74, RA_SELF);  // 3 x 3 body cells blanked
        JSR(F_022FA0, RA_SELF);  // the attack pose: body tiles 35-43
        wr8(Sound_Queue, 0xD5);
      }
      JSR(F_0256F4, RA_SELF);  // the list one step on
      u8 frame = rd8(A4 + BattleObj_ListFrame);
      if (frame == 2 && first_time(kMarkBlanked)) BANK800_BLANK_BODY_CELLS(4, 9, 0xF8, 4, 3);
      if (frame == 3 && first_time(kMarkStruck)) {
        JSR(F_03582C, RA_SELF);  // the hit effect
        strike_link(Fighter_RoutineHitReaction, 14);
      }
      if (frame == 6 && first_time(kMarkRedrawn)) {
        JSR(F_022F60, RA_SELF);  // the whole body again
        JSR(F_022F74, RA_SELF);
        return F_022FA0();
      }
      if (!anim_ended()) return RTS();
      POSE_RESTORE_BODY(false, set_step(4));
      return RTS();
    }
    case 4:
      POSE_HAND_OVER_AND_END();
    default:
      BAD_STEP();
  }
}
