// The sword skills Crosscut, Rayblade, Crash and Airslash. Each controller
// first makes a sword object (type 0x0560) from slot 7, whose art frames
// are streamed into the acting fighter's own tiles, then its further
// pieces, and drives the fighter's swing pose through its Fighter_Step and
// Fighter_Timer. Crash kills its target when the skill took effect and
// marks the effect shown in Battle_CastDone.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/skills/skill_owner.h"

namespace {

constexpr u8 kSwordTileHigh = 0x60;  // palette line 3
constexpr u16 kSwordY = 0x0108, kAirslashSwordX = 0x0120, kAirslashSwordY = 0x0110;
constexpr u16 kSwordXOffset = 18;
constexpr u16 kSwingPoseTime = 20;
constexpr u16 kTiles = 0x9B80;

// The controller's set-up common to the four: step 0, hidden, the first
// countdown.
inline void controller_init(u16 countdown) {
  wr16(A4 + BattleObj_Step, 0);
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr16(A4 + BattleObj_Countdown, countdown);
}

// The sword object's fields at A1 (a slot Battle_LoadObject gave), in the
// order the controllers write them.
inline void sword_fields(u16 x, u16 y, u32 script) {
  wr16(A1 + BattleObj_Y, y);
  wr16(A1 + BattleObj_X, x);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  wr16(A1 + BattleObj_Type, ObjType_SwordSkillChild);
  wr32(A1 + BattleObj_Script, script);
  A0 = rd32(A4 + BattleObj_Owner);
  wr32(A1 + BattleObj_Owner, A0);
  wr16(A1 + BattleObj_Vram, rd16(A0 + Fighter_Vram));
  wr8(A1 + BattleObj_TileHigh, kSwordTileHigh);
}

// The fields of an ability animation object a controller places.
inline void place(u16 start, u32 script, u16 x) {
  wr16(A1 + BattleObj_Countdown, start);
  wr32(A1 + BattleObj_Script, script);
  wr16(A1 + BattleObj_Vram, kTiles);
  wr16(A1 + BattleObj_X, x);
}

// The target's result word in D0-relative form: D0.w = 2 x the target
// slot; Z from the word.
inline void test_target_result() {
  setw(D0, rd16(Battle_Target));
  setw(D0, D0 + D0);
  flags_move16(rd16(Battle_ResultWords + sx16(D0)));
}

// The swing stage: the next step, the owner at its step 7 for 20 frames,
// and the controller's own wait.
inline void swing_stage(u16 wait) {
  NEXT_STEP();
  owner_to_effect_step(kSwingPoseTime);
  wr16(A4 + BattleObj_Countdown, wait);
}

}  // namespace

// ---- Crosscut ----------------------------------------------------------------------
// The sword, the blow's sound twice 25 frames apart, and a slash picture at
// the controller.
ORBT_ROUTINE(03B5E2, BattleObj_Crosscut) {
  if (first_run()) {
    controller_init(15);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    sword_fields((u16)(rd16(A4 + BattleObj_X) + kSwordXOffset), kSwordY, 0x25F792);
    setw(D0, 0xF510);
    JSR(Battle_LoadSoundObj, RA_SELF);
    setw(D0, 0xF529);
    JSR(Battle_LoadSoundObj, RA_SELF);
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
    place(0x0010, 0x25E68A, rd16(A4 + BattleObj_X));
    wr16(A1 + BattleObj_Y, 0x0100);
  }
  OBJ_STEP(Crosscut_StepTbl);
  return RTS();
}

// Crosscut's swing stage after its countdown.
ORBT_ROUTINE(03B684, sub_3B684) {
  if (!countdown_to_zero()) return RTS();
  swing_stage(25);
  return RTS();
}

// Crosscut's next wait of 15.
ORBT_ROUTINE(03B6A6, sub_3B6A6) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 15);
  return RTS();
}

// The sword object: its art plays into the owner's tiles once, then it
// frees itself.
ORBT_ROUTINE(03B6B8, BattleObj_SwordSkillChild) {
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// ---- Rayblade -----------------------------------------------------------------------
// The sword, the blow's sound repeated for 13 frames, and a slash picture.
ORBT_ROUTINE(03B6C8, BattleObj_Rayblade) {
  if (first_run()) {
    controller_init(15);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    sword_fields((u16)(rd16(A4 + BattleObj_X) + kSwordXOffset), kSwordY, 0x25F7BA);
    setw(D0, 0xF510);
    setw(D1, 13);
    JSR(Battle_LoadSoundExtendedObj, RA_SELF);
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
    place(0x0010, 0x25E5FE, rd16(A4 + BattleObj_X));
    wr16(A1 + BattleObj_Y, 0x0100);
  }
  OBJ_STEP(Rayblade_StepTbl);
  return RTS();
}

// Rayblade's swing stage.
ORBT_ROUTINE(03B760, sub_3B760) {
  if (!countdown_to_zero()) return RTS();
  swing_stage(30);
  return RTS();
}

// ---- Crash ---------------------------------------------------------------------------
// The sword and, when the skill took effect, the crash picture at the
// controller's X.
ORBT_ROUTINE(03B782, BattleObj_Crash) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(Battle_CastDone, 0);
    wr16(A4 + BattleObj_Countdown, 45);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    sword_fields((u16)(rd16(A4 + BattleObj_X) + kSwordXOffset), kSwordY, 0x25FA1E);
    test_target_result();
    if (!m68k.Z) {
      A0 = rd32(A4 + BattleObj_Owner);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      place(0xB50F, 0x25EAE2, rd16(A4 + BattleObj_X));
      wr16(A1 + BattleObj_Y, (u16)ADD16(rd16(A1 + BattleObj_Y), 32));
    }
  }
  OBJ_STEP(Crash_StepTbl);
  return RTS();
}

// Crash's blow: the effect shown, and the target killed when the skill
// took effect.
ORBT_ROUTINE(03B82C, sub_3B82C) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 30);
  wr8(Battle_CastDone, 0xFF);
  test_target_result();
  if (m68k.Z) return RTS();
  KILL_TARGET();
  return RTS();
}

// ---- Airslash ------------------------------------------------------------------------
// The sword (another script for every member but the first), two wind
// pictures at the enemies' row and the blow's sound repeated.
ORBT_ROUTINE(03B872, BattleObj_Airslash) {
  if (first_run()) {
    controller_init(25);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    A0 = rd32(A4 + BattleObj_Owner);
    CMP16(rd16(A0 + Fighter_Id), 1);
    sword_fields(kAirslashSwordX, kAirslashSwordY, cc_gt() ? 0x25FA34 : 0x25F75C);
    A0 = rd32(A4 + BattleObj_Owner);
    JSR(Battle_LoadAbilityAnim2, RA_SELF);
    place(0x0014, 0x25E804, 0x00D0);
    JSR(Battle_LoadAbilityAnim2, RA_SELF);
    place(0x0014, 0x25E824, 0x0170);
    setw(D0, 0xF510);
    setw(D1, 13);
    JSR(Battle_LoadSoundExtendedObj, RA_SELF);
  }
  OBJ_STEP(Airslash_StepTbl);
  return RTS();
}

// Airslash's swing stage.
ORBT_ROUTINE(03B932, sub_3B932) {
  if (!countdown_to_zero()) return RTS();
  swing_stage(30);
  return RTS();
}
