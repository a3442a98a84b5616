// The steps the objects of the 6 x 7-cell boss share: each stands in for a
// block of the body in plane A while the boss casts (its techniques may be
// sealed, and then nothing is cast), and at its end the body is drawn back
// from its map and the turn flow goes on. Their skill hand-overs: the
// effect's message through input routine 0x0027 and Battle_Handshake.
#pragma once

#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

// The cast flash: a type-684 object from slot `slot` in our place, 8 pixels
// left, tile word + 0x0300, the next shot's script `script`; the calls push
// `r1` and `r2`.
#define SKILL_BOSS_CAST_FLASH(slot, script, r1, r2)                        \
  do {                                                                     \
    A1 = battle_obj_slot(slot);                                            \
    JSR(Battle_LoadObject, (r1));                                          \
    wr16(A1 + BattleObj_Type, ObjType_Shot684);                            \
    JSR(F_024A20, (r2)); /* the flash takes our place */                   \
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) - 8));             \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0300));  \
    wr32(Battle_NextShotScript, (script));                                 \
  } while (0)

namespace skill_boss {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// A new state from the next frame, its counter from 0.
inline void enter_state(u16 s) {
  set_step(s);
  wr8(A4 + BattleObj_FrameTimer, 0);
}

// The owner's techniques sealed (bit 4 of its status byte), with A1 at its
// statistics block and Z from the bit.
inline bool sealed() {
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A1 + Fighter_Stats);
  u8 status = rd8(A1 + Stats_Status);
  flags_btst(status, 4);
  return !m68k.Z;
}

// To the closing state once the flow has cleared the handshake (the
// counter cleared too when `clear`).
inline void close_when_reported(bool clear) {
  if (rd8(Battle_Handshake) != 0) return;
  if (clear)
    enter_state(12);
  else
    set_step(12);
}

// The wait of a skill that reaches nobody: 28 frames, then the closing.
inline u32 no_target_step() {
  if (count_frame() == 28) enter_state(12);
  return RTS();
}

// The closing: the opening pose `mapping` from its first frame (bit 6 of
// + 4); at its `frames`-th frame the slot freed, the turn flow's routine
// and the body drawn back (a tail call).
inline u32 closing_step(u32 mapping, u8 frames) {
  if (first_time(6)) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    set_mapping(mapping);
  }
  if (count_frame() != frames) return RTS();
  end_object();
  A0 = SkillBoss_BodyMap;
  D1 = 6;
  D2 = 7;
  return F_0254F4();
}

// The casting pose, one frame of it: the casting frame at the 7th; at the
// 15th, unless the owner's techniques are sealed, state 4 with sound
// `sound` and the cast flash (type 684 from slot 40, 8 pixels left, tile
// word + 0x0300, script `script`); at the 29th (reached only when sealed)
// the closing.
inline u32 cast_pose_step(ORBT_CALLER, u8 sound, u32 script, u32 ret_load, u32 ret_setup) {
  switch (count_frame()) {
    case 7:
      set_mapping(SkillBoss_CastPose);
      break;
    case 15:
      if (sealed()) break;
      set_step(4);
      wr8(Sound_Queue, sound);
      SKILL_BOSS_CAST_FLASH(40, script, ret_load, ret_setup);
      break;
    case 29:
      enter_state(12);
      break;
    default:
      break;
  }
  return RTS();
}

// The casting pose with the flash from slot 52, one frame of it: the
// casting frame at the 7th; at the 15th, unless the owner's techniques are
// sealed, state 4 with its counter cleared, sound `sound`, the flash with
// script `script` and the body behind the sprites (a tail call); state 12
// at the 29th (the sealed boss's way: the counter was never cleared).
inline u32 behind_cast_pose_step(ORBT_CALLER, u8 sound, u32 script) {
  switch (count_frame()) {
    case 7:
      set_mapping(SkillBoss_CastPose);
      return RTS();
    case 15:
      if (sealed()) return RTS();
      enter_state(4);
      wr8(Sound_Queue, sound);
      SKILL_BOSS_CAST_FLASH(52, script, RA_SELF, RA_SELF);
      return F_02520C();  // the body behind the sprites
    case 29:
      set_step(12);
      return RTS();
    default:
      return RTS();
  }
}

// The casting pose most of the objects share: sound 0xBC, the flash's
// script SleepTakeOver_ShotScript.
inline u32 shared_cast_pose(ORBT_CALLER) {
  return cast_pose_step(SELF, 0xBC, SleepTakeOver_ShotScript, 0x02AB74, 0x02AB7E);
}

// The hand-over with the body brought in front again, once Battle_ChildWait
// reads 0: in its first frame (bit 3 of + 4) the body in front and the
// effect handed to the flow; then the closing once the flow is done.
inline u32 front_hand_over_step(ORBT_CALLER) {
  if (rd8(Battle_ChildWait) != 0) return RTS();
  if (first_time(3)) {
    JSR(F_025232, 0x02A8FA);  // the body in front
    bank1792_effect_message();
    return RTS();
  }
  close_when_reported(true);
  return RTS();
}

// The hand-over of the skills on the enemies' side, once
// Battle_AttackPhase reads 0: in its first frame (bit 3 of + 4) the skill
// worked out and handed to the flow; then the closing once it is done.
inline u32 enemy_hand_over_step(ORBT_CALLER) {
  if (rd8(Battle_AttackPhase) != 0) return RTS();
  if (first_time(3)) {
    JSR(F_025474, RA_SELF);                     // D2 = the owner's skill
    JSR(GetEnemySkillEffectAndRange, RA_SELF);  // its targets worked out
    bank1792_effect_message();
    return RTS();
  }
  close_when_reported(true);
  return RTS();
}

}  // namespace skill_boss

// The last cases of a skill object's dispatch: the closing (the opening
// pose, 6 frames), any other state through the routine's state table.
#define SKILL_BOSS_LAST_STATES(table)                    \
  case 12:                                               \
    return closing_step(SkillBoss_OpenPose, 6);          \
  default:                                               \
    return m68k_call((table) + (u16)D0)

// Shown in place of the body: placed on the owner, counters cleared, the
// body block `eraser` erases, the opening pose `mapping`, sound 0xD5. The
// calls push `r1`-`r3`.
#define SKILL_BOSS_INIT(eraser, mapping, r1, r2, r3)     \
  do {                                                   \
    JSR(F_026FD8, (r1)); /* placed on the owner */       \
    JSR(F_026FFE, (r2)); /* counters cleared */          \
    body_attack::show(true);                             \
    JSR((eraser), (r3)); /* the body block erased */     \
    body_attack::set_mapping(mapping);                   \
    wr8(Sound_Queue, 0xD5);                              \
  } while (0)

// The enemy fighter slots 6-9 (A2, D7 counting 3 down to 0xFFFF): `action`
// for each one in use.
#define SKILL_BOSS_ENEMY_WALK(action)                    \
  do {                                                   \
    A2 = fighter_slot(6);                                \
    setw(D7, 3);                                         \
    do {                                                 \
      if (rd16(A2 + Fighter_Class) != 0) {               \
        action;                                          \
      }                                                  \
      A2 += Fighter_Size;                                \
    } while (DBF(D7));                                   \
  } while (0)
