// The 300 range's line-shake attack and the phased effect over the enemy.
// The wave object plays its dust at the enemy, makes the first link of a
// chain after 15 steps and from then on rocks a band of screen lines every
// frame; each link raises Battle_AttackPhase at its 15th step and makes
// the next one until the phase reads 5; the wave stops at the end of a
// whole shake cycle after that and hands the party's hit to the turn flow.
// The phased effect comes into view on phase 1 and plays three
// animations, moving the phase on for the objects it runs with.
#include "game/battle_objects/bank300/bank300_line_shake.h"

using namespace bank64;
using namespace bank300;

namespace {

// The dust's tiles after the owner's kind art, and the effect's.
constexpr u16 kDustTiles = 0x01A0, kEffectTiles = 0x0460;
constexpr u8 kPaletteLine2 = 0x40;
constexpr u8 kDustSound = 0xC1, kEffectSound = 0xCD;
// The party's hit reaction at each link.
constexpr u16 kReactionRoutine = 5, kReactionFrames = 12;
constexpr u16 kDamageRoutine = 12;
// The steps after which a wave or link makes the next link.
constexpr u16 kLinkSteps = 15;
// The phase the last link brings.
constexpr u8 kPhaseChainDone = 5;
// The phases of the phased effect: it starts on 1, writes 4 after its
// first animation, waits for 2, and writes 3 at its end after a skill
// that took no effect (Battle_SkillNoEffect 7).
constexpr u8 kPhaseEffectStart = 1, kPhaseEffectLooping = 4, kPhaseEffectLast = 2;
constexpr u8 kPhaseNoEffectEnd = 3, kNoEffect = 7;

// Progress bits (+ 4): the wave's first link made and its hand-over
// begun; the link's count done; the effect's second and third animations
// started.
constexpr u32 kFirstLink = 0, kHandOver = 2;
constexpr u32 kCountDone = 0;
constexpr u32 kSecondAnim = 0, kThirdAnim = 1;
// Battle_HitShown's bit for the effect's sound, once per attack.
constexpr u32 kEffectSoundBit = 5;

// The dust's tiles after the owner's kind art, on palette line 2 (part of
// DUST_SETUP, after the placing on the owner).
void dust_setup_fields() {
  wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + kDustTiles));
  wr8(A4 + BattleObj_TileHigh, kPaletteLine2);
}

// The word counter (+ 0x1C) one on: the new value.
u16 count_step() {
  const u16 n = (u16)(rd16(A4 + BattleObj_Countdown) + 1);
  wr16(A4 + BattleObj_Countdown, n);
  return n;
}

// The wave's hand-over (state 4): at its first step the party's places
// get routine 12 and the engine is told; once it has cleared
// Battle_DamageFlags the turn flow goes on and the wave ends.
u32 wave_hand_over(ORBT_CALLER) {
  if (first_time(kHandOver)) {
    party_routine(kDamageRoutine);
    wr8(Battle_DamageFlags, 0xFF);
    return RTS();
  }
  if (rd8(Battle_DamageFlags) == 0) {
    wr16(Battle_Routine, BattleRoutine_TurnFlow);
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}

}  // namespace

// The start of a dust object: placed on the owner, its tiles and palette,
// the list stepper cleared; then its script shown 24 lines up with the
// frame word and the step counter at 0.
#define DUST_SETUP()                                                     \
  do {                                                                   \
    JSR(F_012618, RA_SELF); /* placed on the owner */                    \
    dust_setup_fields();                                                 \
    JSR(F_015E1C, RA_SELF); /* list stepper cleared */                   \
    set_script(BandShake_DustScript);                                    \
    show(true);                                                          \
    set_y((u16)(y() - 24));                                              \
  } while (0)

// The wave object. State 0: its dust; at step 15 the first link and the
// party's hit reaction; from then on the line shake every frame until the
// shake's phase has just come round to 0 with Battle_AttackPhase at 5
// (state 4, the hand-over). The dust plays once and then stays hidden.
ORBT_ROUTINE(0169C6, sub_169C6) {
  if (first_run()) {
    DUST_SETUP();
    set_step(0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(A4 + BattleObj_Countdown, 0);
    wr8(Battle_AttackPhase, 0);
    wr8(Sound_Queue, kDustSound);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      if (progress_bit(kFirstLink) || count_step() == kLinkSteps) {
        if (first_time(kFirstLink)) {
          BANK300_CHILD_WITH_OWNER(ObjType_ShakeLink);
          strike_party(kReactionRoutine, kReactionFrames);
        }
        if (rd8(Battle_BandShakePhase) == 0 && rd8(Battle_AttackPhase) == kPhaseChainDone) {
          set_step(4);
          return wave_hand_over(SELF);
        }
        BANK300_LINE_SHAKE();
      }
      if (!anim_ended()) {
        JSR(Battle_AnimateSprite, RA_SELF);
        if (anim_ended()) show(false);
      }
      return RTS();
    case 4:
      return wave_hand_over(SELF);
    default:
      return m68k_call(LineShakeAtk_StateTbl + (u16)D0);
  }
}

// A link of the chain: the same dust; at its 15th step the phase one up
// and, unless that makes 5, the next link and the party's hit reaction
// again. It ends with its script.
ORBT_ROUTINE(016B54, sub_16B54) {
  if (first_run()) {
    DUST_SETUP();
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(A4 + BattleObj_Countdown, 0);
    wr8(Sound_Queue, kDustSound);
  }
  if (!progress_bit(kCountDone) && count_step() == kLinkSteps) {
    const u8 phase = (u8)(rd8(Battle_AttackPhase) + 1);
    wr8(Battle_AttackPhase, phase);
    if (phase != kPhaseChainDone) {
      BANK300_CHILD_WITH_OWNER(ObjType_ShakeLink);
      strike_party(kReactionRoutine, kReactionFrames);
    }
    bset_byte(A4 + BattleObj_Progress, kCountDone);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (anim_ended()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The phased effect's next script, started at the first step of its state
// (progress bit `bit`): from its first frame, the timer and the end flag
// cleared.
#define EFFECT_SCRIPT_ONCE(bit, script)                                  \
  do {                                                                   \
    if (first_time(bit)) {                                               \
      set_script(script);                                                \
      wr16(A4 + BattleObj_AnimFrame, 0);                                 \
      JSR(F_015E1C, RA_SELF); /* list stepper cleared */                 \
    }                                                                    \
  } while (0)

// The phased effect, 12 right of the owner and 19 lines above the floor,
// on palette line 2. State 0: hidden until the phase reads 1 (tested every
// step), then its first animation (its sound once per attack), the phase
// at 4 at its end. State 4: its second animation over and over until the
// phase reads 2. State 8: the third animation once; at its end the object
// ends, the phase at 3 when the skill took no effect.
ORBT_ROUTINE(0171D0, sub_171D0) {
  if (first_run()) {
    JSR(F_012618, RA_SELF);  // placed on the owner
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + kEffectTiles));
    wr8(A4 + BattleObj_TileHigh, kPaletteLine2);
    JSR(F_015E1C, RA_SELF);  // list stepper cleared
    set_script(TakeOver_AttackSpriteScript);
    show(false);
    move_by(12, -19);
    set_step(0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      if (rd8(Battle_AttackPhase) != kPhaseEffectStart) return RTS();
      if (!bset_byte(Battle_HitShown, kEffectSoundBit)) wr8(Sound_Queue, kEffectSound);
      show(true);
      JSR(Battle_AnimateSprite, RA_SELF);
      if (anim_ended()) {
        wr8(Battle_AttackPhase, kPhaseEffectLooping);
        set_step(4);
      }
      return RTS();
    case 4:
      EFFECT_SCRIPT_ONCE(kSecondAnim, PlayOnce_LoopScript);
      JSR(Battle_AnimateSprite, RA_SELF);
      if (rd8(Battle_AttackPhase) != kPhaseEffectLast) return RTS();
      set_step(8);
      [[fallthrough]];
    case 8:
      EFFECT_SCRIPT_ONCE(kThirdAnim, SweepTakeOver_ShotScript);
      JSR(Battle_AnimateSprite, RA_SELF);
      if (anim_ended()) {
        wr16(A4 + BattleObj_Type, 0);
        if (rd8(Battle_SkillNoEffect) == kNoEffect) wr8(Battle_AttackPhase, kPhaseNoEffectEnd);
      }
      return RTS();
    default:
      return m68k_call(PhasedEffect_StateTbl + (u16)D0);
  }
}
