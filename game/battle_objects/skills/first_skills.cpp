// The skill controllers' common steps and the first skills: Flare, Zedova
// and the double slash. A controller is hidden; its first run sets it up
// and makes its first pieces, then every run (the first included) runs its
// step through its table. Its steps wait on the word + 0x1C: the work runs
// on the run that finds it already 0 or below (a wait of n ends on run
// n + 1), and they move the owner's action on through its Fighter_Step and
// Fighter_Timer.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/skills/skill_owner.h"

namespace {

constexpr u16 kEffectWait = 30;
constexpr u16 kRestoreWait = 12;
constexpr u16 kFighterWithNormalMap = 4;  // the owner whose pose map is the normal one

}  // namespace

// ---- the common steps ---------------------------------------------------------------
// The owner's effect stage: after the wait, the next step, the owner at
// its step 7 for 30 frames, and a wait of 30.
ORBT_ROUTINE(039F12, sub_39F12) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  owner_to_effect_step(kEffectWait);
  wr16(A4 + BattleObj_Countdown, kEffectWait);
  return RTS();
}

// After the wait: the next step with a wait of 12, the owner's pose map
// back in its map buffer, the skill's effect applied and the name window
// closed, each with A4 = the owner.
ORBT_ROUTINE(039ECC, sub_39ECC) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, kRestoreWait);
  A0 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A0 + Fighter_ArtRecord);
  CMP16(rd16(A0 + Fighter_Id), kFighterWithNormalMap);
  A2 = rd32(A1 + (m68k.Z ? ArtRecord_NormalMap : ArtRecord_RestoreMap));
  setw(D1, rd16(A0 + Fighter_Vram));
  movem_push_l(1u << 12);
  A4 = A0;
  JSR(F_00A5A2, RA_SELF);  // the pose map into the map buffer
  JSR(F_009970, RA_SELF);  // the skill's effect
  JSR(F_004BA4, RA_SELF);  // the name window closed
  movem_pop_l(1u << 12);
  return RTS();
}

// The end: after the wait the controller frees itself and the owner goes on
// at its step 9; the palette hold ends.
ORBT_ROUTINE(039F34, sub_39F34) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_End);
  wr8(Battle_LargeAnimRunning, 0);
  return RTS();
}

// ---- Flare ----------------------------------------------------------------------------
// Three objects: the flame at the owner (sound 0xC5 after 30 frames) and
// two at the enemies' row from slot 16.
ORBT_ROUTINE(039BCC, BattleObj_Flare) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 40);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0xA080, 0x25DA98, 0x0108, 0xC51E);
    A1 = BattleObj_Slot16;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9E80, Emitter_ThirdScript, 0x00D8, 0x002E);
    A1 = BattleObj_Slot16;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9B80, FallingPiece_LandScript, 0x00D8, 0xBE26);
  }
  OBJ_STEP(Flare_StepTbl);
  return RTS();
}

// Flare's step 0: the effect stage.
ORBT_ROUTINE(039C5A, sub_39C5A) { return F_039F12(); }

// ---- Zedova ---------------------------------------------------------------------------
// Two cast pictures at the owner and three at the enemies' row.
ORBT_ROUTINE(039AC4, BattleObj_Zedova) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    JSR(F_03CCAA, RA_SELF);  // the first cast picture, sound 0xCD
    wr16(A1 + BattleObj_Vram, 0xA440);
    JSR(F_03CCC8, RA_SELF);  // the second, sound 0xBB
    wr16(A1 + BattleObj_Vram, 0xA080);
    A1 = BattleObj_Slot16;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0xA7C0, 0x25D9B6, 0x00D8, 0x0028);
    A1 = BattleObj_Slot16;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9E80, Emitter_ThirdScript, 0x00D8, 0x003B);
    A1 = BattleObj_Slot16;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9B80, FallingPiece_LandScript, 0x00D8, 0xBE33);
  }
  OBJ_STEP(Zedova_StepTbl);
  return RTS();
}

// Zedova's byte wait on + 0x1D (signed): then a word wait of 6.
ORBT_ROUTINE(039B6A, sub_39B6A) {
  wr8(A4 + BattleObj_Countdown + 1, (u8)SUB8(rd8(A4 + BattleObj_Countdown + 1), 1));
  if (!cc_lt()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 6);
  return RTS();
}

// Zedova's effect stage.
ORBT_ROUTINE(039B7C, sub_39B7C) { return F_039F12(); }

// ---- the double slash -----------------------------------------------------------------
// The swing objects: drawn into the owner's tiles; their steps are the
// routines of a table of addresses, entered by a jump.
ORBT_ROUTINE(0399F2, BattleObj_DblSlash1) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  setw(D0, rd16(A4 + BattleObj_Step));
  setw(D0, m68k_lsl(D0, 2, 16));
  A0 = rd32(DblSlash1_RoutineTbl + sx16(D0));
  return m68k_call(A0);
}

ORBT_ROUTINE(039A3E, BattleObj_DblSlash2) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  setw(D0, rd16(A4 + BattleObj_Step));
  setw(D0, m68k_lsl(D0, 2, 16));
  A0 = rd32(DblSlash2_RoutineTbl + sx16(D0));
  return m68k_call(A0);
}

// A swing: its art plays; the hit on the run the countdown goes from 1 to
// 0; at the art's end the next step.
ORBT_ROUTINE(039A1C, DblSlash1_FirstAttack) {
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (m68k.Z) JSR(CloseRangeObjs_DoDamage, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  NEXT_STEP();
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
  return RTS();
}

// The same; the second slash is drawn unmirrored.
ORBT_ROUTINE(039A78, DblSlash2_FirstAttack) {
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (m68k.Z) JSR(CloseRangeObjs_DoDamage, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  NEXT_STEP();
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  return RTS();
}

// The last swing: at the art's end the object frees itself and the owner
// goes on at its step 4.
ORBT_ROUTINE(039AA0, DblSlash_SecondAttack) {
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (m68k.Z) JSR(CloseRangeObjs_DoDamage, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_Swing);
  return RTS();
}
