// The sleep skill on one party member: after eight frames its looping
// animation four times, then a second animation with a mirrored companion
// (type 832) and a pair of type-788 objects; the skill computed, and when
// its target is affected a spark (type 684), the turn flow's message and
// sleep on every affected member; three closing pictures with a second
// companion, and the end.
#include "game/battle_objects/bank2072/bank2072_strike_steps.h"

namespace {

using body_attack::anim_ended;
using body_attack::first_time;
using body_attack::next_step;
using body_attack::set_mapping;
using body_attack::show;

// b, + 0x11: the frame counter of states 0 and 16 (and the list
// steppers' timer); b, + 0x1C: the frame counter of state 8.
constexpr u32 kFrames = BattleObj_FrameTimer;
constexpr u32 kSecondFrames = 0x1C;
constexpr u8 kStartSound = 0xCD, kSecondSound = 0xEB, kAffectedSound = 0xCB;
// The frame of state 8 that makes the type-788 pair.
constexpr u8 kPairFrame = 19;
// The spark stands on line 0x118 on tiles 0x06E0 bytes further on.
constexpr u16 kSparkTiles = 0x06E0, kSparkY = 0x0118;

using bank2072_strikes::state;

}  // namespace

// A mirrored companion (type 832) from slot 56 on the object, playing
// `script`.
#define SLEEP_COMPANION(script)                                 \
  do {                                                          \
    NEW_CHILD(56, ObjType_BodyEffect832);                       \
    wr32(A1 + BattleObj_Script, (script));                      \
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);        \
  } while (0)

// A type-788 object from slot 40 on the object, playing the pair's script.
#define SLEEP_PAIR_HALF()                                       \
  do {                                                          \
    NEW_CHILD(40, ObjType_PhaseChild);                          \
    wr32(A1 + BattleObj_Script, SleepSkill_PairScript);         \
  } while (0)

namespace {

// State 16: the three closing pictures (frames 1-2, 3-5, 6-8) with a
// mirrored companion; the end on frame 9.
u32 closing_step(ORBT_CALLER) {
  if (first_time(3)) {
    wr8(A4 + kFrames, 0);
    set_mapping(SleepSkill_Mapping1);
    SLEEP_COMPANION(SleepSkill_CompanionScript);
  }
  u8 t = (u8)(rd8(A4 + kFrames) + 1);
  wr8(A4 + kFrames, t);
  if (t == 3) {
    set_mapping(SleepSkill_Mapping2);
  } else if (t == 6) {
    set_mapping(SleepSkill_Mapping3);
  } else if (t == 9) {
    body_attack::end_object();
  }
  return RTS();
}

// State 8: the second animation with its companion, the type-788 pair on
// its 19th frame; at the animation's end the skill computed: an affected
// target gets the spark and the enemy body goes behind the sprites (state
// 12 next), else the closing begins at once.
u32 second_animation(ORBT_CALLER) {
  if (first_time(1)) {
    wr8(A4 + kSecondFrames, 0);
    JSR(F_02DA62, RA_SELF);  // the list stepper from the start
    wr32(A4 + BattleObj_Script, SleepSkill_SecondScript);
    wr8(Sound_Queue, kSecondSound);
    SLEEP_COMPANION(SleepSkill_SecondScript);
  }
  u8 t = (u8)(rd8(A4 + kSecondFrames) + 1);
  wr8(A4 + kSecondFrames, t);
  if (t == kPairFrame) {
    SLEEP_PAIR_HALF();
    SLEEP_PAIR_HALF();
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
  }
  JSR(F_0256F4, RA_SELF);
  if (!anim_ended()) return RTS();
  JSR(F_0250A2, RA_SELF);  // the skill; D0.b = 0 when the target is affected
  if ((u8)D0 != 0) {
    next_step(8);
    return closing_step(SELF);
  }
  wr8(Sound_Queue, kAffectedSound);
  NEW_CHILD(32, ObjType_Shot684);
  wr32(Battle_NextShotScript, SleepHold_ShotScript);
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kSparkTiles));
  wr16(A1 + BattleObj_Y, kSparkY);
  next_step();
  return F_02520C();  // the body behind the sprites
}

// State 4: shown, the first animation four times; at its end state 8 in
// the same frame.
u32 first_animation(ORBT_CALLER) {
  if (first_time(0)) {
    show(true);
    wr8(A4 + BattleObj_Loops, 4);
    wr32(A4 + BattleObj_Script, SleepSkill_Script);
    wr8(Sound_Queue, kStartSound);
  }
  JSR(F_0256AE, RA_SELF);
  if (!anim_ended()) return RTS();
  next_step();
  return second_animation(SELF);
}

// State 12: once the spark is done (Battle_ChildWait 0), on the first such
// frame the body in front again, the turn flow asked for the message and
// every affected member put to sleep; then the wait for the flow.
u32 sleep_handover(ORBT_CALLER) {
  if (rd8(Battle_ChildWait) != 0) return RTS();
  if (first_time(7)) {
    JSR(F_025232, RA_SELF);  // the body in front of the sprites
    bank1792_effect_message();
    return F_025074();  // sleep on every affected member
  }
  if (rd8(Battle_Handshake) == 0) next_step();
  return RTS();
}

}  // namespace

// The sleep skill (A4; link + 0x38 the member aimed at, owner + 0x3C the
// enemy, its skill in + 0x24). Its first run places it on the owner,
// hidden, its tiles 0x0F00 bytes on, on palette line 2.
ORBT_ROUTINE(02E524, sub_2E524) {
  if (first_run()) {
    BANK2072_OBJECT_START();
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x0F00));
    wr8(A4 + BattleObj_TileHigh, 0x40);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0: {
      // Eight frames' delay.
      u8 t = (u8)(rd8(A4 + kFrames) + 1);
      wr8(A4 + kFrames, t);
      if (t == 8) {
        wr8(A4 + kFrames, 0);
        next_step();
      }
      return RTS();
    }
    case 4:
      return first_animation(SELF);
    case 8:
      return second_animation(SELF);
    case 12:
      return sleep_handover(SELF);
    case 16:
      return closing_step(SELF);
    default:
      return m68k_call(SleepSkill_JumpTbl + (u16)D0);
  }
}
