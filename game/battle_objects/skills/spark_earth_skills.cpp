// Spark and Earth. Spark: a cast object and a spark at the caster with a
// repeating sound, and at a reached target three hits; after the effect the
// end signal and the closing picture. Earth: a child whose art frames go to
// the caster's tiles (it stops on the script's third frame), a picture at
// the caster and at a reached target another; the target falls asleep
// partway through, and at the end the caster goes on at step 13.
#include "game/battle_objects/ability_objects.h"

namespace {

constexpr u16 kArtWords = 0x240;
constexpr u8 kPaletteLine3 = 0x60;
constexpr u16 kLastFighterSlot = 12;
constexpr u16 kSleepAt = 80;       // Earth's countdown when the target falls asleep
constexpr u16 kLowSparkOwner = 8;  // the owner whose spark stays 8 pixels up
constexpr u32 kHeldFrameOffset = 12;  // the word of frame 2 in an art frame script

inline void add_y(u16 by) { wr16(A1 + BattleObj_Y, (u16)ADD16(rd16(A1 + BattleObj_Y), by)); }

}  // namespace

// ---- Earth (type 0x0540) ---------------------------------------------------------------
// Counts 60 runs (100 at a reached target); at 80 the target's asleep bit;
// below 0 the end signal, the controller freed, the owner at step 13.
ORBT_ROUTINE(03B058, BattleObj_Earth) {
  if (first_run()) {
    skill_cast_start(60);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Y, 0x0108);
    wr16(A1 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) + 18));
    wr8(A1 + BattleObj_FrameTimer, 0);
    wr16(A1 + BattleObj_AnimFrame, 0);
    wr16(A1 + BattleObj_Type, ObjType_EarthAnim);
    wr32(A1 + BattleObj_Script, 0x25F7AC);
    A0 = rd32(A4 + BattleObj_Owner);
    wr32(A1 + BattleObj_Owner, A0);
    wr16(A1 + BattleObj_Vram, rd16(A0 + Fighter_Vram));
    wr8(A1 + BattleObj_TileHigh, kPaletteLine3);
    setw(D0, 0xD210);
    JSR(Battle_LoadSoundObj, RA_SELF);
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
    wr16(A1 + BattleObj_Countdown, 0x0014);
    wr32(A1 + BattleObj_Script, 0x25E54E);
    wr16(A1 + BattleObj_Vram, 0xA020);
    wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
    test_target_result_a1();
    if (!m68k.Z) {
      A0 = rd32(A4 + BattleObj_Owner);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Countdown, 0x0020);
      wr32(A1 + BattleObj_Script, SleepHold_ShotScript);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
      wr16(A4 + BattleObj_Countdown, 100);
      setw(D0, 0xCA20);
      JSR(Battle_LoadSoundObj, RA_SELF);
    }
  }
  if (!countdown_below_zero()) {
    // A group target has no stats record of its own: no status is written.
    if (rd16(A4 + BattleObj_Countdown) == kSleepAt) {
      u16 slot = rd16(Battle_Target);
      if (slot >= 1 && slot <= kLastFighterSlot) {
        setw(D0, slot);
        JSR(Battle_GetFighterStatsAddr, RA_SELF);
        wr8(A0 + Stats_Status, rd8(A0 + Stats_Status) | Status_Asleep);
      }
    }
    return RTS();
  }
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_FlickerEnd);
  return RTS();
}

// ---- Earth's child (type 0x0544) -------------------------------------------------------
ORBT_ROUTINE(03B15C, BattleObj_EarthAnim) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(EarthAnim_StepTbl);
  return RTS();
}

// The art frames play into the owner's tiles; at the script's end frame 2
// is sent again and held.
ORBT_ROUTINE_VIA(EarthAnim_Animate, 0x03B174, 0, WORD_OFFSET) {
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  NEXT_STEP();
  A0 = rd32(A4 + BattleObj_Script);
  A1 = A0 + 4 + sx16(rd16(A0 + kHeldFrameOffset));
  D0 = m68k_lsr(rd32(A1), 1, 32);
  A0 = rd32(A4 + BattleObj_Owner);
  setw(D1, rd16(A0 + Fighter_Vram));
  setw(D2, kArtWords);
  JSR(QueueDMACommands, RA_SELF);
  wr32(A4 + BattleObj_Mapping, A1 + 4);
  return RTS();
}

// Held until the end signal frees it.
ORBT_ROUTINE_VIA(EarthAnim_Wait, 0x03B174, 1, WORD_OFFSET) {
  flags_move8(rd8(Battle_CastDone));
  if (!m68k.Z) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// ---- Spark (type 0x0530) ---------------------------------------------------------------
ORBT_ROUTINE(03AF2A, BattleObj_Spark) {
  if (first_run()) {
    JSR(F_03938A, RA_SELF);  // the panels' plane block behind the sprites
    wr8(Battle_CastDone, 0);
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    JSR(F_03CC68, RA_SELF);  // the cast object, sound 0xCD after 30
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
    wr16(A1 + BattleObj_Countdown, 0x0036);
    wr16(A1 + BattleObj_X, (u16)ADD16(rd16(A1 + BattleObj_X), 16));
    wr16(A1 + BattleObj_Y, (u16)SUB16(rd16(A1 + BattleObj_Y), 8));
    wr32(A1 + BattleObj_Script, SkillEffect_EnemyScript);
    wr16(A1 + BattleObj_Vram, 0xA040);
    CMP16(rd16(A0 + Fighter_Id), kLowSparkOwner);
    if (!m68k.Z) add_y(16);
    setw(D0, 0xD336);
    setw(D1, 16);
    JSR(Battle_LoadSoundExtendedObj, RA_SELF);
    test_target_result_a1();
    if (!m68k.Z) {
      JSR(Battle_GetFighterAddr, RA_SELF);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr32(A1 + BattleObj_Script, SkillEffect_Script);
      wr16(A1 + BattleObj_Vram, 0x9DE0);
      wr16(A1 + BattleObj_Countdown, 0xD33A);
      add_y(8);
      A0 = rd32(A4 + BattleObj_Owner);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr32(A1 + BattleObj_Script, SkillEffect_Script);
      wr16(A1 + BattleObj_Vram, 0x9DE0);
      wr16(A1 + BattleObj_Countdown, 0xD34A);
      bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr32(A1 + BattleObj_Script, SkillEffect_Script);
      wr16(A1 + BattleObj_Vram, 0x9DE0);
      wr16(A1 + BattleObj_Countdown, 0xD352);
      add_y(16);
    }
  }
  OBJ_STEP(Spark_StepTbl);
  return RTS();
}

// After the wait: the owner's new pose (offset 10) and the effect; the
// panels' block behind the sprites again; a wait of 40.
ORBT_ROUTINE(03B01E, sub_3B01E) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 40);
  setw(D0, 10);
  JSR(F_03CD2C, RA_SELF);  // the pose, the effect, the name window
  return F_03938A();
}

// After the wait: the end signal and the closing picture; a wait of 20.
ORBT_ROUTINE(03B03A, sub_3B03A) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 20);
  wr8(Battle_CastDone, 0xFF);
  NEXT_STEP();
  D0 = 0;
  return F_03CC2E();
}
