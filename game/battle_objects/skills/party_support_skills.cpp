// Barrier, Blessing, Warva, Vision, Medive and Miracle: skills on the
// party. Each controller puts its pieces on the caster and on every member
// the skill reached (Medive: on its one target); Blessing, Warva and
// Miracle run the cast step, Blessing and Warva a palette object on line 2
// for a few frames. Barrier and Vision end by marking the effect shown and
// handing the turn back with step 15.
#include "game/battle_objects/engine/palette_objects.h"
#include "game/battle_objects/skill_walks.h"

namespace {

constexpr u16 kPartySkillEnd = 15;  // the caster's step word at the end
constexpr u16 kBlessingPalette = 29, kWarvaPalette = 30;
constexpr u16 kPaletteLine2 = 0x40;
constexpr u16 kHigherMapOffset = 14, kWarvaMapOffset = 10;

inline void add_w(u32 addr, u16 v) { wr16(addr, (u16)ADD16(rd16(addr), v)); }
inline void sub_w(u32 addr, u16 v) { wr16(addr, (u16)SUB16(rd16(addr), v)); }

}  // namespace

// The light that Blessing and Warva put on every member reached: tiles
// `vram`, sound 0xDC after 55 frames.
#define BLESSING_MEMBER_LIGHTS(vram)                                    \
  PARTY_REACHED_WALK(A2, {                                              \
    JSR(Battle_LoadAbilityAnim2, RA_SELF);                              \
    place_anim((vram), SkillBoss_EnemySideScript, 0x0100, 0xDC37);      \
  })

// The palette object `routine` on line 2, kept in the owner's
// Fighter_CastPaletteObj (0 when none was free), after the wait.
#define BLESSING_PALETTE_STEP(routine)                                  \
  do {                                                                  \
    if (!countdown_below_zero()) return RTS();                          \
    wr16(A4 + BattleObj_Countdown, 8);                                  \
    NEXT_STEP();                                                        \
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, (routine));        \
                       wr16(A0 + PaletteObj_Line, kPaletteLine2););     \
    A1 = rd32(A4 + BattleObj_Owner);                                    \
    wr32(A1 + Fighter_CastPaletteObj, palette_obj_ref(A0));             \
    return RTS();                                                       \
  } while (0)

// ---- Barrier ------------------------------------------------------------------------
ORBT_ROUTINE(03C470, BattleObj_Barrier) {
  if (first_run()) {
    skill_cast_start(30);
    JSR(F_03CC68, RA_SELF);  // the cast effect and its sound
    PARTY_REACHED_WALK(A2, {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      place_anim(0x9DE0, FlashAtk_Script, 0x0100, 0xDC2E);
    });
  }
  OBJ_STEP(Barrier_StepTbl);
  return RTS();
}

// After the wait, a wait of 60.
ORBT_ROUTINE(03C4E2, sub_3C4E2) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 60);
  NEXT_STEP();
  return RTS();
}

// After the wait: the effect shown, the closing picture at the caster, a
// wait of 18.
ORBT_ROUTINE(03C4F4, sub_3C4F4) {
  if (!countdown_below_zero()) return RTS();
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Countdown, 18);
  NEXT_STEP();
  D0 = 0;
  JSR(F_03CC2E, RA_SELF);  // the closing picture, silent
  return RTS();
}

// The end, after the wait: the effect shown, the controller frees itself
// and the caster goes on at step 15.
ORBT_ROUTINE(03C512, sub_3C512) {
  if (!countdown_below_zero()) return RTS();
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, kPartySkillEnd);
  return RTS();
}

// ---- Blessing -----------------------------------------------------------------------
ORBT_ROUTINE(03C52C, BattleObj_Blessing) {
  if (first_run()) {
    skill_cast_start(30);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9B80, SleepTakeOver_ShotScript, 0x0100, 0x001E);
    add_w(A1 + BattleObj_X, 16);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9B80, SleepTakeOver_ShotScript, 0x0100, 0xBC1E);
    sub_w(A1 + BattleObj_X, 16);
    BLESSING_MEMBER_LIGHTS(0xA100);
  }
  OBJ_STEP(Blessing_StepTbl);
  return RTS();
}

// After the wait: the cast step (pose map at offset 14), a wait of 38.
ORBT_ROUTINE(03C5EA, sub_3C5EA) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 38);
  setw(D0, kHigherMapOffset);
  JSR(F_03CD2C, RA_SELF);  // the cast step
  return RTS();
}

// After the wait: palette object 29 for 8 frames.
ORBT_ROUTINE(03C602, sub_3C602) { BLESSING_PALETTE_STEP(kBlessingPalette); }

// After the 8 frames: the palette object ends, a wait of 20.
ORBT_ROUTINE(03C62C, sub_3C62C) {
  if (!countdown_to_zero()) return RTS();
  A0 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A0 + Fighter_CastPaletteObj);
  palette_obj_clear(A1);
  wr16(A4 + BattleObj_Countdown, 20);
  NEXT_STEP();
  return RTS();
}

// ---- Warva --------------------------------------------------------------------------
ORBT_ROUTINE(03C644, BattleObj_Warva) {
  if (first_run()) {
    skill_cast_start(30);
    JSR(F_03CCAA, RA_SELF);  // the cast light at the caster
    wr16(A1 + BattleObj_Vram, 0x9B80);
    wr16(A1 + BattleObj_Countdown, 0xCD10);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9F00, FallingPiece_LandScript, 0x0100, 0xBE1E);
    BLESSING_MEMBER_LIGHTS(0xA200);
  }
  OBJ_STEP(Warva_StepTbl);
  return RTS();
}

// After the wait: the cast step (pose map at offset 10), a wait of 38.
ORBT_ROUTINE(03C6E4, sub_3C6E4) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 38);
  setw(D0, kWarvaMapOffset);
  JSR(F_03CD2C, RA_SELF);  // the cast step
  return RTS();
}

// After the wait: palette object 30 for 8 frames.
ORBT_ROUTINE(03C6FC, sub_3C6FC) { BLESSING_PALETTE_STEP(kWarvaPalette); }

// ---- Vision -------------------------------------------------------------------------
// Two lights on every member reached and sound 0xC4 after 30 frames; the
// end after 80 frames.
ORBT_ROUTINE(03C726, BattleObj_Vision) {
  if (first_run()) {
    controller_start(80);
    PARTY_REACHED_WALK(A2, {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      place_anim(0x9B80, 0x25D6C0, 0x0100, 0x001E);
      sub_w(A1 + BattleObj_X, 8);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      place_anim(0x9B80, 0x25D6C0, 0x0100, 0x001E);
      add_w(A1 + BattleObj_X, 8);
    });
    setw(D0, 0xC41E);
    JSR(Battle_LoadSoundObj, RA_SELF);
  }
  return F_03C512();
}

// ---- Medive -------------------------------------------------------------------------
ORBT_ROUTINE(03C7AA, BattleObj_Medive) {
  if (first_run()) {
    controller_start(30);
    JSR(F_03CCAA, RA_SELF);  // the cast light at the caster
    wr16(A1 + BattleObj_Vram, 0xAAC0);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9B80, Caster_EffectGlowScript, 0x0100, 0xBD1E);
    setw(D0, rd16(Battle_Target));
    A2 = Battle_ResultWords;
    flags_move16(rd16(A2 + 2 * sx16((u16)D0)));
    if (!m68k.Z) {
      JSR(Battle_GetFighterAddr, RA_SELF);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      place_anim(0xA1C0, Caster_EffectChildScript, 0x0108, 0xCC46);
    }
  }
  OBJ_STEP(Medive_StepTbl);
  return RTS();
}

// After the wait, a wait of 26.
ORBT_ROUTINE(03C83C, sub_3C83C) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 26);
  NEXT_STEP();
  return RTS();
}

// After the wait: the panels' row drawn behind the sprites again, a wait
// of 50.
ORBT_ROUTINE(03C84E, sub_3C84E) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 50);
  NEXT_STEP();
  return F_03938A();
}

// ---- Miracle ------------------------------------------------------------------------
ORBT_ROUTINE(03C864, BattleObj_Miracle) {
  if (first_run()) {
    controller_start(30);
    JSR(F_03CBF2, RA_SELF);  // the two lights at the caster
    PARTY_REACHED_WALK(A2, {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      place_anim(0xA1C0, Caster_EffectChildScript, 0x0108, 0xCC46);
    });
  }
  OBJ_STEP(Miracle_StepTbl);
  return RTS();
}

// After the wait: the cast step (pose map at offset 14), a wait of 12.
ORBT_ROUTINE(03C8CE, sub_3C8CE) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 12);
  setw(D0, kHigherMapOffset);
  JSR(F_03CD2C, RA_SELF);  // the cast step
  return RTS();
}
