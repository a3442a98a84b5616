// Death, Holyvow and DthSpell: single-target skills whose show depends on
// the target's result word. Death and Holyvow kill the target (routine 7,
// hit points 0) when the skill took effect and hand the turn back with the
// owner's step 22. Death's child flies the slasher's path, sweeps across
// the screen to the target and marks the effect shown in Battle_CastDone,
// which its controller waits for.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

constexpr u16 kHolyvowPalette = 26, kDthSpellPalette = 27;
constexpr u16 kPaletteLine2 = 0x40;
constexpr u16 kCastMapOffset = 18;

}  // namespace

// The target's pieces of Holyvow and DthSpell: the light at the target
// (sound 0xCB after 42 frames) with tiles `vram`, and the palette object
// `palette` on line 2, kept in the owner's Fighter_CastPaletteObj.
#define TARGET_PIECES(vram, palette)                                  \
  do {                                                                \
    JSR(Battle_GetFighterAddr, RA_SELF);                              \
    JSR(Battle_LoadAbilityAnim2, RA_SELF);                            \
    wr16(A1 + BattleObj_Countdown, 0xCB2A);                           \
    wr32(A1 + BattleObj_Script, KnockOut_ShotScript);                 \
    wr16(A1 + BattleObj_Vram, (vram));                                \
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, (palette));      \
                       wr16(A0 + PaletteObj_Line, kPaletteLine2););   \
    A1 = rd32(A4 + BattleObj_Owner);                                  \
    wr32(A1 + Fighter_CastPaletteObj, palette_obj_ref(A0));           \
  } while (0)

// ---- Holyvow ------------------------------------------------------------------------
ORBT_ROUTINE(03BB2A, BattleObj_Holyvow) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    JSR(F_03CCE6, RA_SELF);  // the two cast pictures at the owner
    test_target_result_a1();
    if (!m68k.Z) TARGET_PIECES(0x9F40, kHolyvowPalette);
  }
  OBJ_STEP(Holyvow_StepTbl);
  return RTS();
}

// The cast with the pose map at offset 18, after the countdown.
ORBT_ROUTINE(03BBA4, sub_3BBA4) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 58);
  setw(D0, kCastMapOffset);
  JSR(F_03CD2C, RA_SELF);  // the cast step
  return RTS();
}

// The kill, when the skill took effect.
ORBT_ROUTINE(03BBBC, sub_3BBBC) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 30);
  NEXT_STEP();
  test_target_result_a1();
  if (m68k.Z) return RTS();
  KILL_TARGET();
  return RTS();
}

// The end: the controller frees itself, the owner goes on at step 22 and
// the palette object ends.
ORBT_ROUTINE(03BBFC, sub_3BBFC) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_KillEnd);
  test_target_result_a1();
  if (m68k.Z) return RTS();
  A1 = rd32(A0 + Fighter_CastPaletteObj);
  palette_obj_clear(A1);
  return RTS();
}

// ---- DthSpell -----------------------------------------------------------------------
ORBT_ROUTINE(03BC2A, BattleObj_DthSpell) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    JSR(F_03CC68, RA_SELF);  // the cast object and its sound
    test_target_result_a1();
    if (!m68k.Z) TARGET_PIECES(0x9DE0, kDthSpellPalette);
  }
  OBJ_STEP(DthSpell_StepTbl);
  return RTS();
}

// A wait of 30 after the countdown.
ORBT_ROUTINE(03BCA8, sub_3BCA8) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 30);
  return RTS();
}

// The effect shown, and the closing picture at the owner.
ORBT_ROUTINE(03BCBA, sub_3BCBA) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 16);
  wr8(Battle_CastDone, 0xFF);
  D0 = 0;
  JSR(F_03CC2E, RA_SELF);  // the closing picture, silent
  return RTS();
}

// ---- Death ---------------------------------------------------------------------------
// Nothing is made on the first run; the cast comes after 30 runs.
ORBT_ROUTINE(03B954, BattleObj_Death) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    wr16(A4 + BattleObj_Countdown, 30);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(Battle_CastDone, 0);
  }
  OBJ_STEP(Death_StepTbl);
  return RTS();
}

// The cast and its three objects; the third becomes Death's child.
ORBT_ROUTINE(03B984, sub_3B984) {
  if (!countdown_to_zero()) return RTS();
  JSR(F_03B406, RA_SELF);  // the cast and its objects, A1 = the third
  wr16(A1 + BattleObj_Type, ObjType_DeathChild);
  flags_move16(ObjType_DeathChild);
  return RTS();
}

// Waits for the child's signal; then the kill, when the skill took effect.
ORBT_ROUTINE(03B996, sub_3B996) {
  flags_move8(rd8(Battle_CastDone));
  if (m68k.Z) return RTS();
  wr16(A4 + BattleObj_Countdown, 30);
  NEXT_STEP();
  test_target_result_a1();
  if (m68k.Z) return RTS();
  KILL_TARGET();
  return RTS();
}

// The end: the controller frees itself and the owner goes on at step 22.
ORBT_ROUTINE(03B9D8, sub_3B9D8) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_KillEnd);
  return RTS();
}

// ---- Death's child --------------------------------------------------------------------
ORBT_ROUTINE(03B9EC, BattleObj_DeathChild) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(DeathChild_StepTbl);
  return RTS();
}

// The flight along the slasher's path; at its end the child lives on
// hidden (as an initialised 0x0578) with the sweep's script and tiles.
ORBT_ROUTINE(03BA0E, sub_3BA0E) {
  JSR(Battle_ThrowSlasher, RA_SELF);
  flags_move16(rd16(A4 + BattleObj_Type));
  if (!m68k.Z) return RTS();
  wr16(A4 + BattleObj_Type, BattleObj_Initialised | ObjType_DeathChild);
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  NEXT_STEP();
  wr8(A4 + BattleObj_TileHigh, 0x60);
  wr32(A4 + BattleObj_Script, Slasher_SweepScript);
  wr16(A4 + BattleObj_Vram, 0x9B80);
  wr16(A4 + BattleObj_Countdown, 19);
  return RTS();
}

// The sweep's art: battle cue 0xC4 into the tiles.
ORBT_ROUTINE(03BA42, sub_3BA42) {
  NEXT_STEP();
  setw(D0, 0x00C4);
  setw(D1, 0x9B80);
  return LoadPLC1();
}

// The wait; then shown at the right edge of the enemies' row.
ORBT_ROUTINE(03BA54, sub_3BA54) {
  if (!countdown_to_zero()) return RTS();
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr16(A4 + BattleObj_Y, 0x00D8);
  wr16(A4 + BattleObj_X, 0x01C0);
  NEXT_STEP();
  return RTS();
}

// The sweep, 16 pixels a frame to the left until it reaches the target's
// X; there the hit picture and sound 0xF5 when the skill took effect,
// sound 0xB8 when not.
ORBT_ROUTINE(03BA72, sub_3BA72) {
  JSR(Battle_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_X, (u16)SUB16(rd16(A4 + BattleObj_X), 16));
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  setw(D0, rd16(A0 + Fighter_X));
  setw(D0, SUB16(D0, rd16(A4 + BattleObj_X)));
  if (!cc_ge()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 17);
  test_target_result_a1();
  if (m68k.Z) {
    wr8(Sound_Queue, 0xB8);
    return RTS();
  }
  A1 = BattleObj_Slot16;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_AbilityAnim);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr8(A1 + BattleObj_TileHigh, 0x40);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
  wr16(A1 + BattleObj_Y, 0x00F8);
  wr32(A1 + BattleObj_Script, 0x25EB44);
  wr16(A1 + BattleObj_Vram, 0x9B80);
  wr16(A1 + BattleObj_Countdown, 0);
  wr8(Sound_Queue, 0xF5);
  return RTS();
}

// The fade out, still moving left; then the signal and the end.
ORBT_ROUTINE(03BB10, sub_3BB10) {
  JSR(Battle_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_X, (u16)SUB16(rd16(A4 + BattleObj_X), 16));
  if (!countdown_to_zero()) return RTS();
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
