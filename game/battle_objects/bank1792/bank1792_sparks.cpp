// Three small objects of bank 1792 that keep no state word: the burst on
// every party place an enemy skill reaches, the invisible spark spawner,
// and the knock-out of one party member. They take their place, link and
// owner from what their creator wrote into the slot.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace {

using namespace body_attack;

// The attack's phase back at 0 and the slot freed.
inline void end_phase() {
  wr8(Battle_AttackPhase, 0);
  wr16(A4 + BattleObj_Type, 0);
}

}  // namespace

// The target burst. Its first frame works the owner's enemy skill out and
// puts a burst (type 684 from slot 32, its own Y, the place's X) on every
// party place the skill reaches, from place 5 down to place 1, keeping the
// last made (place 1's when it is reached) in + 8; with any burst made the
// body goes behind the sprites, sound 0xCB. It then waits for that burst
// to end, brings the body in front again and ends the attack's phase;
// with no place reached it waits 25 frames and ends the phase (bit 0 of
// + 4), the body left as it is.
ORBT_ROUTINE(02AC22, sub_2AC22) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);  // script state cleared
    wr8(A4 + BattleObj_Progress, 0);
    show(false);
    JSR(F_025474, RA_SELF);  // A2 = the owner, D2 = its skill
    JSR(GetEnemySkillEffectAndRange, RA_SELF);
    D6 = 0;
    for (u32 k = 5; k-- > 0;) {
      if (rd16(Battle_EffectTargets + 2 * k) == 0) continue;
      NEW_CHILD(32, ObjType_Shot684);
      wr32(Battle_NextShotScript, SleepHold_ShotScript);
      wr16(A1 + BattleObj_X, rd16(SkillAttack_TargetXTbl + 2 * k));
      wr32(A4 + TargetBurst_Last, A1);
      setb(D6, D6 + 1);
    }
    if ((u8)D6 != 0) {
      wr8(Sound_Queue, 0xCB);
      return F_02520C();  // the body behind the sprites
    }
    bset_byte(A4 + BattleObj_Progress, 0);
  }
  if (progress_bit(0)) {
    if (count_frame() == 25) end_phase();
    return RTS();
  }
  A1 = rd32(A4 + TargetBurst_Last);
  if (rd8(A1 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) {
    JSR(F_025232, RA_SELF);  // the body in front
    end_phase();
  }
  return RTS();
}

// The spark spawner: hidden, sound 0xC9 at its first frame; ten sparks
// around its own place over 39 frames (the first in its first frame, made
// by the spark maker as its last act), freed in the frame of the tenth.
ORBT_ROUTINE(02A9B6, sub_2A9B6) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);  // script state cleared
    wr8(A4 + BattleObj_Progress, 0);
    set_step(0);
    show(false);
    wr8(Sound_Queue, 0xC9);
  }
  // The later sparks: the frame, and the offsets added to the spark's X
  // and Y (0: that word is not touched).
  struct Spark {
    u8 frame;
    s16 dx, dy;
  };
  static constexpr Spark kSparks[] = {
      {7, 0, -64},  {9, 48, -8},  {15, 48, -72}, {17, 16, -16}, {23, 16, -80},
      {25, 40, -8}, {31, 40, -72}, {33, 28, 0},  {39, 28, -64},
  };
  const u8 n = count_frame();
  if (n == 1) return F_02AAB2();  // the first spark
  for (const Spark& s : kSparks) {
    if (s.frame != n) continue;
    JSR(F_02AAB2, RA_SELF);  // A1 = the spark
    if (s.dx != 0) wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + s.dx));
    if (s.dy != 0) wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + s.dy));
    if (n == 39) wr16(A4 + BattleObj_Type, 0);
    break;
  }
  return RTS();
}

// The spark maker: a type-788 child from slot 40 in the spawner's place
// (A1), playing the spark's script.
ORBT_ROUTINE(02AAB2, sub_2AAB2) {
  NEW_CHILD(40, ObjType_PhaseChild);
  wr32(A1 + BattleObj_Script, SparkSpawner_SparkScript);
  return RTS();
}

// The knock-out: its first frame works the owner's enemy skill out for the
// linked party member. When the skill reaches the member the object shows
// itself, the body goes behind the sprites, sound 0xC8, and its script
// plays (from its first frame on); at the script's end the member is
// knocked out (routine 7, no hit points, down), the body goes in front
// again and the attack's phase ends. When the skill misses (bit 0 of + 4)
// it stays hidden and ends the phase 15 frames later.
ORBT_ROUTINE(02AE0C, sub_2AE0C) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);  // script state cleared
    wr8(A4 + BattleObj_Progress, 0);
    show(false);
    wr16(A4 + BattleObj_AnimFrame, 0);
    JSR(F_0250A2, RA_SELF);  // D0.b = 0xFF when the member is missed
    flags_move8((u8)D0);
    if (!m68k.Z) {
      bset_byte(A4 + BattleObj_Progress, 0);
    } else {
      show(true);
      JSR(F_02520C, RA_SELF);  // the body behind the sprites
      wr16(A4 + BattleObj_AnimFrame, 0);
      wr8(Sound_Queue, 0xC8);
    }
  }
  if (!progress_bit(0)) {
    JSR(Battle_AnimateSprite, RA_SELF);
    if (anim_ended()) {
      JSR(F_025048, RA_SELF);  // the member knocked out
      JSR(F_025232, RA_SELF);  // the body in front
      end_phase();
    }
    return RTS();
  }
  if (count_frame() == 15) end_phase();
  return RTS();
}
