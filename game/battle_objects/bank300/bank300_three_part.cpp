// The three-part enemy's attack: its controller and the mirrored copy of
// the controller's sprite animation. Nine objects, all owned by the middle
// part, hand over through the phase byte (0 at the start; 1 opens the
// mirror; 2 the side pieces; 3-5 the chain pairs; 6 the finish):
//   - the controller holds the middle part's sprite, animates its tiles
//     from its art, plays a two-pass sprite animation over it (phase 1 on
//     its ninth frame), and after phase 6 hands the whole party its damage
//     step, puts two last art frames in and takes the two side parts out
//     of the battle;
//   - the mirror plays the same animation flipped from phase 1 and opens
//     phase 2 when it ends.
#include "game/battle_objects/bank300/bank300_removal_steps.h"

namespace {

using namespace b300;

// The two-pass sprite list over the middle part.
inline void start_sprite_list() {
  wr32(A4 + BattleObj_Script, ThreePart_SpriteList);
  wr32(A4 + BattleObj_AuxTable, ThreePart_Mappings);
  wr8(A4 + BattleObj_Loops, 2);
}

}  // namespace

ORBT_ROUTINE(017B5E, BattleObj_ThreePartAttack) {
  if (first_run()) {
    BANK300_SETUP();
    show(false);
    set_step(0);
    set_phase(0);
    wr8(A4 + BattleObj_TileHigh, 0x40);
  }
  switch (state()) {
    case 0:
      goto art_frames;
    case 4:
      goto sprite_passes;
    case 8:
      goto finish;
    default:
      BAD_STEP();
  }

art_frames:
  // The middle part's tiles, animated from its art once its sprite shows
  // its first frame (held there meanwhile).
  if (!progress_bit(0)) {
    if (owner_sprite_frame() != 0) return RTS();
    hold_owner_sprite(true);
    bset_byte(A4 + BattleObj_Progress, 0);
    wr32(A4 + BattleObj_Script, ThreePart_ArtFrames);
    wr8(Sound_Queue, 0xD6);
  }
  JSR(F_025978, RA_SELF);  // D0 = the art frame due
  if (!anim_ended()) {
    BANK300_MIDDLE_ART(D0 & 0xFF);
    return RTS();
  }
  set_step(4);

sprite_passes:
  if (first_time(1)) {
    JSR(F_015E1C, RA_SELF);
    start_sprite_list();
    wr16(A4 + BattleObj_Countdown, 0);
    REPEAT_SOUND_CHILD(4, 0xC7, 8);
    JSR(F_02520C, RA_SELF);  // the panels' rows behind the sprites
  }
  if (count_up() == 9) set_phase(1);
  show(true);
  JSR(F_025270, RA_SELF);
  if (anim_ended()) {
    show(false);
    set_step(8);
  }
  return RTS();

finish:
  if (!progress_bit(2)) {
    if (phase() != 6) return RTS();
    // The party's damage step, place by place; a place still reacting
    // stops the round until the next frame. An empty place (class 0) has
    // no routine to count its countdown down, so it counts as done.
    for (u32 s = 1; s <= 5; s++) {
      if (!party_countdown_done(s)) return RTS();
      wr16(fighter_slot(s) + Fighter_Routine, Fighter_RoutineTakeHit);
    }
    wr8(Battle_DamageFlags, 0xFF);
    bset_byte(A4 + BattleObj_Progress, 2);
  }
  if (rd8(Battle_DamageFlags) != 0) return RTS();
  {
    u32 f;
    if (first_time(3)) {
      wr8(A4 + BattleObj_FrameTimer, 0);
      BANK300_SAVE_BODY_ROWS();
      f = 18;
    } else {
      if (count_frame() != 4) return RTS();
      f = 12;
    }
    BANK300_MIDDLE_ART(f);
  }
  if (first_time(5)) return RTS();
  JSR(F_025232, RA_SELF);  // the panels' rows in front again
  wr16(Battle_Routine, BattleRoutine_TurnFlow);
  wr16(A4 + BattleObj_Type, 0);
  // The side parts leave the battle (no rewards); the middle part's own
  // animation runs again.
  remove_enemy(owner() + Fighter_Size);
  remove_enemy(owner() - Fighter_Size);
  hold_owner_sprite(false);
  return RTS();
}

ORBT_ROUTINE(017DA6, BattleObj_ThreePartMirror) {
  if (first_run()) {
    BANK300_SETUP();
    show(false);
    set_phase(0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
    wr8(A4 + BattleObj_TileHigh, 0x40);
  }
  if (phase() != 1) return RTS();
  if (first_time(0)) start_sprite_list();
  show(true);
  JSR(F_025270, RA_SELF);
  if (anim_ended()) {
    wr16(A4 + BattleObj_Type, 0);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
    set_phase(2);
  }
  return RTS();
}
