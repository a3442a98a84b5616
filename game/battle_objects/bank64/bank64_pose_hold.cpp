// Four enemies' attacks of the 64 range.
//   - The Zovran Bult's and the Vazafrud's effect: it waits until the
//     enemy's sprite record shows its attack pose (frame 2), holds it for
//     ten frames, plays the effect, strikes the target on the effect's
//     frame 2 and runs the damage handshake, then lets the pose go ten
//     frames after the engine is done.
//   - The Monster Fly's attack and the Hedex's flame bolt: an animation
//     that makes one falling child on its frame 2; the child drops from
//     the floor line to Y 0x110, strikes the target there and runs the
//     damage handshake.
#include "game/battle_objects/bank64/bank64_attack_steps.h"

namespace {

using namespace body_attack;
using namespace bank64;

// The states of the pose-hold effect after its set-up: 0 catches and
// holds the pose, 4 plays the effect and strikes, 8 hands the damage step
// over and lets the pose go.
u32 pose_hold_states(ORBT_CALLER, u32 script, u8 sound) {
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(7)) {
        // Counted on from what the slot held: the first look may come at
        // once, or only after the count has wrapped.
        set_timer((u8)(timer() + 1));
        if ((s8)timer() >= 14 && owner_sprite_frame() == 2) {
          hold_owner_sprite(true);
          bset_byte(A4 + BattleObj_Progress, 7);
          set_timer(10);
        }
        return RTS();
      }
      set_timer((u8)(timer() - 1));
      if (timer() == 0) set_step(4);
      return RTS();
    case 4:
      if (first_time(1)) {
        JSR(F_01263A, RA_SELF);
        wr32(A4 + BattleObj_Script, script);
        show(true);
        wr8(Sound_Queue, sound);
      }
      JSR(F_0256AE, RA_SELF);
      if (rd8(A4 + BattleObj_ListFrame) == 2 && first_time(4)) {
        JSR(F_03582C, RA_SELF);
        strike_link(5, 12);
      }
      if (anim_ended()) {
        set_step(8);
        show(false);
      }
      return RTS();
    case 8:
      if (!progress_bit(2)) {
        A1 = rd32(A4 + BattleObj_Link);
        if (rd16(A1 + Fighter_Timer) != 0) return RTS();
        set_timer(10);
        wr16(A1 + Fighter_Routine, 12);
        wr8(Battle_DamageFlags, 0xFF);
        bset_byte(A4 + BattleObj_Progress, 2);
      }
      if (rd8(Battle_DamageFlags) != 0) return RTS();
      set_timer((u8)(timer() - 1));
      if (timer() == 0) {
        hold_owner_sprite(false);
        end_object();
      }
      return RTS();
    default:
      BAD_STEP();
  }
}

// Four pixels down: true once Y has reached the ground line 0x110.
inline bool fell_to_ground() {
  set_y(y() + 4);
  return y() >= 0x0110;
}

}  // namespace

// The pose-hold set-up: placed on the owner 16 pixels below the floor line,
// hidden, the hit result re-armed.
#define POSE_HOLD_SETUP(palette_statement)                   \
  do {                                                       \
    JSR(F_012618, RA_SELF);                                  \
    set_step(0);                                             \
    palette_statement;                                       \
    set_y(y() + 16);                                         \
    show(false);                                             \
    wr8(Battle_HitShown, 0);                                 \
  } while (0)

// The Zovran Bult's effect, in palette line 2.
ORBT_ROUTINE(01519A, BattleObj_ZovranBultAtk) {
  if (first_run()) POSE_HOLD_SETUP(wr8(A4 + BattleObj_TileHigh, 0x40));
  return pose_hold_states(SELF, ZovranBult_Script, 0xD8);
}

// The Vazafrud's effect, in the owner's palette line.
ORBT_ROUTINE(015258, BattleObj_VazafrudAtk) {
  if (first_run()) POSE_HOLD_SETUP((void)0);
  return pose_hold_states(SELF, Vazafrud_Script, 0xD7);
}

// The Monster Fly's attack animation: on its frame 2 (once) a sound and the
// falling child. The animation's end frees the slot; the rest of that call
// still runs.
ORBT_ROUTINE(0153B6, BattleObj_MonsterflyAtk) {
  if (first_run()) {
    BANK64_SETUP();
    wr32(A4 + BattleObj_Script, Monsterfly_Script);
  }
  JSR(F_0256AE, RA_SELF);
  if (anim_ended()) wr16(A4 + BattleObj_Type, 0);
  if (rd8(A4 + BattleObj_ListFrame) == 2 && first_time(0)) {
    wr8(Sound_Queue, 0xD7);
    CHILD_WITH_LINKS(ObjType_MonsterflyFall);
  }
  return RTS();
}

// The Monster Fly's falling object: one picture, four pixels a frame from
// the floor line; on the ground the strike with the hit result, then the
// damage handshake.
ORBT_ROUTINE(015422, BattleObj_MonsterflyAtk2) {
  if (first_run()) {
    wr8(Battle_HitShown, 0);
    JSR(F_012618, RA_SELF);
    set_mapping(MonsterflyFall_Mapping);
  }
  if (!progress_bit(3)) {
    if (!fell_to_ground()) return RTS();
    bset_byte(A4 + BattleObj_Progress, 3);
    show(false);
    strike_link(5, 12);
    JSR(F_03582C, RA_SELF);
  }
  if (damage_step_over(1)) end_object();
  return RTS();
}

// The Hedex's flame-bolt animation: its sound at the start; on its frame 2
// (once) the falling bolt. The animation's end frees the slot at once.
ORBT_ROUTINE(0154A8, BattleObj_HedexFlameBolt) {
  if (first_run()) {
    BANK64_SETUP();
    wr32(A4 + BattleObj_Script, HedexBolt_Script);
    wr8(Sound_Queue, 0xD7);
  }
  JSR(F_0256AE, RA_SELF);
  if (anim_ended()) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  if (rd8(A4 + BattleObj_ListFrame) == 2 && first_time(0)) CHILD_WITH_LINKS(ObjType_HedexBoltFall);
  return RTS();
}

// The falling bolt: animated while it falls; on the ground the strike
// (without the hit result), then the damage handshake.
ORBT_ROUTINE(015512, BattleObj_HedexFlameBolt2) {
  if (first_run()) {
    BANK64_SETUP();
    wr32(A4 + BattleObj_Script, HedexBoltFall_Script);
    wr8(Sound_Queue, 0xC2);
  }
  if (!progress_bit(3)) {
    JSR(F_0256AE, RA_SELF);
    if (!fell_to_ground()) return RTS();
    bset_byte(A4 + BattleObj_Progress, 3);
    show(false);
    strike_link(5, 12);
  }
  if (damage_step_over(1)) end_object();
  return RTS();
}
