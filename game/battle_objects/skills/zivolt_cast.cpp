// The skill-cast objects many skills and items share (a cast animation
// that plays once after its delay and turns into a glow; the glow loops
// until Battle_CastDone is set), and Zivolt: a hidden controller with the
// cast objects, a gathering animation whose end is the show's end signal
// and releases twelve bolts, each of which makes the enemies under it
// flinch.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/enemy_flinch.h"

namespace {

constexpr u32 kBolts = 12;
constexpr u16 kBoltFirstWait = 16, kBoltWaitStep = 4;
constexpr u16 kBoltFirstX = 160, kBoltXStep = 24, kBoltY = 212;
constexpr u16 kFlinchReach = 48;     // an enemy within this of a bolt's X
constexpr u16 kMirroredFromFrame = 4;  // the frame word once frame 3 is loaded

// Mirrored from the run that loads the script's fourth frame on.
inline void mirror_from_fourth_frame() {
  CMP16(rd16(A4 + BattleObj_AnimFrame), kMirroredFromFrame);
  if (cc_ge()) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
}

}  // namespace

// ---- Zivolt --------------------------------------------------------------------------
ORBT_ROUTINE(03A5C4, BattleObj_Zivolt) {
  if (first_run()) {
    wr8(Battle_CastDone, 0);
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);  // the cast glow
    wr16(A1 + BattleObj_Countdown, 54);
    wr32(A1 + BattleObj_Script, 0x25E050);
    wr16(A1 + BattleObj_Vram, 0xA7E0);
    wr16(A1 + BattleObj_Type, ObjType_SkillCastChild);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
    JSR(F_03A654, RA_SELF);  // a cast object
    wr16(A1 + BattleObj_X, (u16)SUB16(rd16(A1 + BattleObj_X), 12));
    JSR(F_03A654, RA_SELF);  // a cast object
    wr16(A1 + BattleObj_X, (u16)ADD16(rd16(A1 + BattleObj_X), 12));
    setw(D0, 0xCD1E);
    JSR(Battle_LoadSoundObj, RA_SELF);
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);  // the gathering
    wr16(A1 + BattleObj_Countdown, 60);
    wr32(A1 + BattleObj_Script, 0x25DFB4);
    wr16(A1 + BattleObj_Vram, 0xA0E0);
    wr16(A1 + BattleObj_Type, ObjType_ZivoltGather);
    setw(D0, 0xC53C);
    JSR(Battle_LoadSoundObj, RA_SELF);
  }
  OBJ_STEP(Zivolt_StepTbl);
  return RTS();
}

// A skill-cast object at the owner, 4 pixels below the loader's place,
// starting after 30 frames. Out: A1 = it.
ORBT_ROUTINE(03A654, sub_3A654) {
  JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
  wr16(A1 + BattleObj_Countdown, 30);
  wr32(A1 + BattleObj_Script, TakeOver_AttackSpriteScript);
  wr16(A1 + BattleObj_Vram, 0x9E80);
  wr16(A1 + BattleObj_Y, (u16)ADD16(rd16(A1 + BattleObj_Y), 4));
  wr16(A1 + BattleObj_Type, ObjType_SkillCast);
  return RTS();
}

// Zivolt's step 0: after the wait the owner's new pose, the skill's effect
// and the name window closed; sound 0xCF; the next step with 120.
ORBT_ROUTINE(03A676, sub_3A676) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 120);
  setw(D0, 14);
  JSR(F_03CD2C, RA_SELF);  // the pose, the effect, the window
  wr8(Sound_Queue, 0xCF);
  return RTS();
}

// The gathering: after its wait it plays once, mirrored from its fourth
// frame; at its end the show's end signal and the twelve bolts.
ORBT_ROUTINE(03A6D4, BattleObj_ZivoltChild) {
  if (!countdown_below_zero()) return RTS();
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!test_anim_ended()) {
    mirror_from_fourth_frame();
    return RTS();
  }
  wr16(A4 + BattleObj_Type, 0);
  wr8(Battle_CastDone, 0xFF);
  setw(D2, kBoltFirstWait);
  setw(D1, kBoltFirstX);
  D7 = kBolts - 1;
  do {
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_ZivoltBolt);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A1 + BattleObj_TileHigh, 0x40);
    wr8(A1 + BattleObj_FrameTimer, 0);
    wr16(A1 + BattleObj_AnimFrame, 0);
    wr16(A1 + BattleObj_Countdown, (u16)D2);
    JSR(UpdateRNGSeed2, RA_SELF);
    setw(D0, (D0 & 8) + kBoltY);
    wr16(A1 + BattleObj_Y, (u16)D0);
    wr16(A1 + BattleObj_X, (u16)D1);
    wr32(A1 + BattleObj_Script, FallingPiece_LandScript);
    wr16(A1 + BattleObj_Vram, 0x9B80);
    setw(D2, D2 + kBoltWaitStep);
    setw(D1, D1 + kBoltXStep);
  } while (DBF(D7));
  return RTS();
}

// A bolt: after its wait it requests 0xBE and every enemy record (6-9,
// empty ones too) whose X lies within 48 of its own takes a hit reaction;
// then it plays once, mirrored from its fourth frame.
ORBT_ROUTINE(03A75E, BattleObj_ZivoltChild2) {
  flags_btst(rd8(A4 + BattleObj_Type), 7);
  if (m68k.Z) {
    if (!countdown_below_zero()) return RTS();
    bset_byte(A4 + BattleObj_Type, 7);
    wr8(Sound_Queue, 0xBE);
    D7 = Battle_EnemySlotCount - 1;
    flinch_enemies_near(kFlinchReach);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (test_anim_ended()) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  mirror_from_fourth_frame();
  return RTS();
}

// ---- the skill-cast objects -------------------------------------------------------------
// Type 0x0500: after its wait it plays its script once, then goes on as a
// glow (type 0x0504) from its next run, its wait already over.
ORBT_ROUTINE(03A696, BattleObj_SkillCast) {
  if (!countdown_below_zero()) return RTS();
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!test_anim_ended()) return RTS();
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_AnimFrame, 0);
  wr32(A4 + BattleObj_Script, PlayOnce_LoopScript);
  wr16(A4 + BattleObj_Type, ObjType_SkillCastChild);
  return RTS();
}

// Type 0x0504: after its wait it loops its script until the show's end
// signal, then frees itself.
ORBT_ROUTINE(03A6BE, BattleObj_SkillCastChild) {
  if (!countdown_below_zero()) return RTS();
  flags_move8(rd8(Battle_CastDone));
  if (m68k.Z) return Battle_AnimateSprite();
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
