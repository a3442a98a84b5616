// The middle of one enemy's phase-4 skill attack: three effect objects
// that latch phase 4 and play the same effect at three heights after 4, 20
// and 28 frames, and the effect at the enemy that plays while phase 4
// lasts.
//   - The first effect applies the enemy's skill; when the skill left the
//     linked target unaffected it sets the no-effect flag and ends unseen,
//     and the later two then end before they start.
//   - The last effect, at its end, ends the repeated-sound child, strikes
//     the target down and waits for the effect messages before it gives
//     the closing phase 3.
//   - The effect at the enemy makes the repeated-sound child on its first
//     phase-4 frame, and gives phase 2 when its animation has played.
// No wait has a time-out.
#include "game/battle_objects/bank300/bank300_skill_steps.h"

namespace {

using namespace bank300;

enum : u32 {
  kPhaseSeen = 0,     // phase 4 latched
  kChildMade = 1,     // the effect at the enemy made its child
  kStarted = 5,       // the delay is over, the effect plays
  kWaitMessages = 7,  // the last effect waits for the handshake
};

// The three effects' set-up: on the owner at Y `y`, its tiles 0x6C0 on,
// in palette line 2, hidden and in front; `flags` adds the mirroring.
#define EFFECT_SETUP(y, flags)                                           \
  do {                                                                   \
    JSR(F_012618, RA_SELF);                                              \
    add_vram(0x06C0);                                                    \
    wr8(A4 + BattleObj_TileHigh, 0x40);                                  \
    JSR(F_015E1C, RA_SELF);                                              \
    set_script(SkillEffect_Script);                                      \
    wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) | (flags) |      \
                                  1u << BattleObjFlag_Priority |         \
                                  1u << BattleObjFlag_Hidden);           \
    set_y(y);                                                            \
    wr16(A4 + BattleObj_AnimFrame, 0);                                   \
  } while (0)

// Phase 4 latched, then `delay` frames counted (the latching frame the
// first); true on the frame the effect starts (shown, its timer cleared).
// `on_no_effect` runs, and the frame ends, on each counted frame on which
// the no-effect flag is set, when `check_flag`.
#define EFFECT_DELAY(delay, check_flag, on_no_effect)                    \
  do {                                                                   \
    if (!progress_bit(kPhaseSeen)) {                                     \
      if (phase() != 4) return RTS();                                    \
      bset_byte(A4 + BattleObj_Progress, kPhaseSeen);                    \
    }                                                                    \
    if ((check_flag) && skill_had_no_effect()) {                         \
      wr16(A4 + BattleObj_Type, 0);                                      \
      on_no_effect;                                                      \
      return RTS();                                                      \
    }                                                                    \
    if (count_frame() != (delay)) return RTS();                          \
    bset_byte(A4 + BattleObj_Progress, kStarted);                        \
    show(true);                                                          \
    set_timer(0);                                                        \
  } while (0)

}  // namespace

// The first effect (Y 0x110, 4 frames): it applies the owner's skill; no
// effect on the target sets the no-effect flag and ends the object
// before it is ever drawn.
ORBT_ROUTINE(017364, sub_17364) {
  if (first_run()) {
    EFFECT_SETUP(0x0110, 0);
    wr8(Battle_SkillNoEffect, 0);
  }
  if (!progress_bit(kStarted)) {
    EFFECT_DELAY(4, false, (void)0);
    JSR(F_0250A2, RA_SELF);  // D0.b = 0 when the skill took effect on the target
    if ((u8)D0 != 0) {
      wr8(Battle_SkillNoEffect, SkillNoEffect_Set);
      wr16(A4 + BattleObj_Type, 0);
      high_priority(false);
      return RTS();
    }
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (anim_ended()) {
    high_priority(false);
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}

// The second effect (Y 0x108, mirrored, 20 frames).
ORBT_ROUTINE(01740E, sub_1740E) {
  if (first_run()) EFFECT_SETUP(0x0108, 1u << BattleObjFlag_Flip);
  if (!progress_bit(kStarted)) {
    EFFECT_DELAY(20, true, {
      flip(false);
      high_priority(false);
    });
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (anim_ended()) {
    flip(false);
    high_priority(false);
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}

// The last effect (Y 0xF8, 28 frames): at its end the repeated-sound
// child ended, the target struck down and the effect messages started;
// hidden, it then waits for them and ends with phase 3.
ORBT_ROUTINE(0174BE, sub_174BE) {
  if (first_run()) EFFECT_SETUP(0x00F8, 0);
  if (progress_bit(kWaitMessages)) {
    if (rd8(Battle_Handshake) == 0) {
      set_phase(3);
      wr16(A4 + BattleObj_Type, 0);
      high_priority(false);
    }
    return RTS();
  }
  if (!progress_bit(kStarted)) EFFECT_DELAY(28, true, high_priority(false));
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!anim_ended()) return RTS();
  END_REPEAT_SOUND_2280();
  JSR(F_025048, RA_SELF);  // the target struck down
  start_effect_messages();
  bset_byte(A4 + BattleObj_Progress, kWaitMessages);
  return RTS();
}

// The effect at the enemy (12 pixels right, Y 0xC5), played only on
// frames of phase 4; the first such frame makes the repeated-sound child
// (sound 0xD3 every 4 frames) from slot 32. At its end: phase 2, and
// with the no-effect flag set the child is ended too.
ORBT_ROUTINE(0172CA, sub_172CA) {
  if (first_run()) {
    JSR(F_012618, RA_SELF);
    add_vram(0x0920);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    JSR(F_015E1C, RA_SELF);
    set_script(SkillEffect_EnemyScript);
    show(false);
    set_x((u16)(x() + 12));
    set_y((u16)(y() - 19));
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr8(A4 + BattleObj_Progress, 0);
  }
  if (phase() != 4) return RTS();
  if (first_time(kChildMade)) REPEAT_SOUND_2280(BattleObj_Slot32, 0xD3, 4);
  show(true);
  JSR(Battle_AnimateSprite, RA_SELF);
  if (anim_ended()) {
    set_phase(2);
    wr16(A4 + BattleObj_Type, 0);
    if (skill_had_no_effect()) END_REPEAT_SOUND_2280();
  }
  return RTS();
}
