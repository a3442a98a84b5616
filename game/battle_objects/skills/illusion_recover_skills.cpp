// Illusion and Recover. Illusion loads a picture into the caster's tiles
// and shows it as an image that flickers in by a byte script, then makes
// six copies of itself; the seven drift at their own speeds, blinking, until
// the controller's 96 runs are over and its end signal frees them. Recover:
// a cast object and three pictures at the caster (sound 0xCC each), the
// effect after 30 runs, the end signal and closing picture 81 runs later.
#include "game/battle_objects/ability_objects.h"

namespace {

constexpr u16 kPictureWords = 0x1D0;
constexpr u8 kPaletteLine3 = 0x60;
constexpr u32 kCopies = 6;
constexpr u16 kLowOwner = 8;  // the owner whose pictures stay at the loader's Y

}  // namespace

// ---- Illusion (type 0x0548) ------------------------------------------------------------
ORBT_ROUTINE(03B1BA, BattleObj_Illusion) {
  if (first_run()) {
    skill_cast_start(96);
    JSR(BattleObj_LoadIllusionAnim, RA_SELF);
  }
  if (!countdown_below_zero()) return RTS();
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_IllusionEnd);
  return RTS();
}

// The image from slot 7 at the caller's X: the picture's art to the owner's
// tiles, shown at once, and sound 0xCA. Out: A1 = the image.
ORBT_ROUTINE(03B1F6, BattleObj_LoadIllusionAnim) {
  JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_IllusionAnim);
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  D0 = m68k_lsr(rd32(Eliminat_PictureOther), 1, 32);
  setw(D1, rd16(A0 + Fighter_Vram));
  wr16(A1 + BattleObj_Vram, (u16)D1);
  setw(D2, kPictureWords);
  JSR(QueueDMACommands, RA_SELF);
  wr32(A1 + BattleObj_Mapping, Eliminat_PictureOther + 4);
  bclr_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr8(A1 + BattleObj_TileHigh, kPaletteLine3);
  wr16(A1 + BattleObj_Countdown, 0);
  wr8(Sound_Queue, 0xCA);
  return RTS();
}

// ---- the image (type 0x054C) -----------------------------------------------------------
ORBT_ROUTINE(03B23E, BattleObj_IllusionAnim) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(IllusionAnim_StepTbl);
  return RTS();
}

// The flicker, a byte a run (the counter + 0x1C as its index); at its end
// byte the image stands still and makes six copies of itself from slot 7,
// copy k with counter k and its speed byte k (b / 2 pixels a run).
ORBT_ROUTINE_VIA(IllusionAnim_Init, 0x03B256, 0, WORD_OFFSET) {
  setw(D0, rd16(A4 + BattleObj_Countdown));
  wr16(A4 + BattleObj_Countdown, (u16)(D0 + 1));
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  setb(D1, rd8(Illusion_FlickerScript + sx16(D0)));
  flags_move8(D1);
  if (!m68k.N) {
    if (!m68k.Z) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    return RTS();
  }
  wr16(A4 + BattleObj_Countdown, 0);
  wr16(A4 + BattleObj_FixedX, rd16(A4 + BattleObj_X));
  wr32(A4 + BattleObj_SpeedX, 0);
  NEXT_STEP();
  setw(D6, 1);
  do {
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    A2 = A1;
    A0 = A4;
    setw(D7, 31);
    TRAP(1, RA_SELF);
    wr16(A2 + BattleObj_Countdown, (u16)D6);
    D1 = (u32)sx8(rd8(Illusion_SpeedTbl + (D6 & 0xFFFF)));
    D1 = m68k_asr(D1 << 16, 1, 32);
    wr32(A2 + BattleObj_SpeedX, D1);
    setw(D6, D6 + 1);
  } while ((D6 & 0xFFFF) <= kCopies);
  return RTS();
}

// The drift: the 16.16 X on by the speed; shown two runs and hidden two by
// bit 1 of the counter; freed by the end signal.
ORBT_ROUTINE_VIA(IllusionAnim_Main, 0x03B256, 1, WORD_OFFSET) {
  flags_move8(rd8(Battle_CastDone));
  if (!m68k.Z) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  wr32(A4 + BattleObj_FixedX, rd32(A4 + BattleObj_FixedX) + rd32(A4 + BattleObj_SpeedX));
  wr16(A4 + BattleObj_X, rd16(A4 + BattleObj_FixedX));
  wr16(A4 + BattleObj_Countdown, (u16)(rd16(A4 + BattleObj_Countdown) - 1));
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  flags_btst(rd8(A4 + BattleObj_Countdown + 1), 1);
  if (!m68k.Z) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  return RTS();
}

// ---- Recover (type 0x0550) -------------------------------------------------------------
ORBT_ROUTINE(03B30C, BattleObj_Recover) {
  if (first_run()) {
    wr8(Battle_CastDone, 0);
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    JSR(F_03CC68, RA_SELF);  // the cast object, sound 0xCD after 30
    setw(D0, 54);
    JSR(F_03B352, RA_SELF);  // a picture at the owner, sound 0xCC
    setw(D0, 72);
    JSR(F_03B352, RA_SELF);
    setw(D0, 90);
    JSR(F_03B352, RA_SELF);
  }
  OBJ_STEP(Recover_StepTbl);
  return RTS();
}

// A picture at the owner from slot 7, sound 0xCC after D0.w frames; 12
// pixels lower unless the owner's id word is 8. Out: A1 = it, A0 = the
// owner.
ORBT_ROUTINE(03B352, sub_3B352) {
  JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
  setw(D0, ADD16(D0, 0xCC00));
  wr16(A1 + BattleObj_Countdown, (u16)D0);
  wr32(A1 + BattleObj_Script, 0x25E4F8);
  wr16(A1 + BattleObj_Vram, 0x9DE0);
  CMP16(rd16(A0 + Fighter_Id), kLowOwner);
  if (!m68k.Z) wr16(A1 + BattleObj_Y, (u16)ADD16(rd16(A1 + BattleObj_Y), 12));
  return RTS();
}

// After the wait: the owner's new pose (offset 10) and the effect; the
// panels' block behind the sprites; a wait of 80.
ORBT_ROUTINE(03B380, sub_3B380) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 80);
  setw(D0, 10);
  JSR(F_03CD2C, RA_SELF);  // the pose, the effect, the name window
  return F_03938A();
}

// After the wait: the end signal and the closing picture; a wait of 20.
ORBT_ROUTINE(03B39C, sub_3B39C) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 20);
  wr8(Battle_CastDone, 0xFF);
  D0 = 0;
  return F_03CC2E();
}

// The end: the controller frees itself, the owner goes on at step 19.
ORBT_ROUTINE(03B3BA, sub_3B3BA) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_RecoverEnd);
  return RTS();
}
