// The support and status techniques' objects: the cast sparkle at the
// caster, the seal and binding marks on enemies, the light on members that
// a boost or cure reached (Devan's with a palette object of its own), the
// frost pieces of Dolun's arcs and two hidden waiters. The effect itself
// was applied by the launcher; these show it, Rizit finishes its binding,
// and each end hands the caster step 11 (the first end to come releases
// it).
#include "game/battle_objects/engine/palette_objects.h"
#include "game/battle_objects/techniques/tech_objects.h"

// A mark's first run on palette line 2 with its sound.
#define MARK_START(tile, script, sound)      \
  do {                                       \
    tech_anim(A4, (tile), 0x40, (script));   \
    wr8(Sound_Queue, (sound));               \
  } while (0)

namespace {

// The caster's step 11 (A0 = the caster).
inline void tech_effect_shown() {
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, TechStep_EffectShown);
}

}  // namespace

// ---- the cast sparkle --------------------------------------------------------------------------
// Made by the caster's cast step: above the caster, sound 0xBC, one pass
// of its script; it leaves the caster alone.
ORBT_ROUTINE(03909E, BattleObj_BuffCast) {
  if (first_run()) {
    wr16(A4 + BattleObj_Y, 256);
    A0 = rd32(A4 + BattleObj_Owner);
    wr16(A4 + BattleObj_X, (u16)(rd16(A0 + Fighter_X) + 16));
    MARK_START(0x9B80, SleepTakeOver_ShotScript, 0xBC);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) tech_free();
  return RTS();
}

// ---- the waiters -------------------------------------------------------------------------------
// Never drawn: the caster's step 11 in the n-th frame.
#define WAITER(frames)                               \
  do {                                               \
    if (first_run()) {                               \
      wr16(A4 + BattleObj_Countdown, (frames));      \
      tech_hide();                                   \
    }                                                \
    if (countdown_to_zero()) {                       \
      tech_free();                                   \
      tech_effect_shown();                           \
    }                                                \
    return RTS();                                    \
  } while (0)

ORBT_ROUTINE(0390EE, sub_390EE) { WAITER(20); }

// Dolun's (type 0x0478): the caster goes on after 100 frames, whatever its
// pieces do.
ORBT_ROUTINE(039114, BattleObj_Dolun) { WAITER(100); }

// ---- Dolun's arc pieces (type 0x047C) ----------------------------------------------------------
// Hidden until its delay (+ 0x1C) runs out, then one pass of its script;
// the piece whose sound flag is set requests the arc's sound 0xCA then.
ORBT_ROUTINE(03913A, BattleObj_Dolun2) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    tech_anim(A4, 0xA100, 0x40, 0x25CFD0);
    tech_hide();
  }
  OBJ_STEP(DolunPiece_StepTbl);
  return RTS();
}

ORBT_ROUTINE(039176, sub_39176) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  flags_move8(rd8(A4 + DolunPiece_SoundFlag));
  if (m68k.Z) return RTS();
  wr8(Sound_Queue, 0xCA);
  wr8(A4 + DolunPiece_SoundFlag, 0);
  return RTS();
}

ORBT_ROUTINE(039194, sub_39194) {
  JSR(Battle_AnimateSprite, RA_SELF);
  tech_show();
  if (tech_anim_ended()) tech_free();
  return RTS();
}

// ---- the marks on enemies ----------------------------------------------------------------------
// Seals (type 0x0484): one pass of the seal, then the caster's step 11.
ORBT_ROUTINE(0391AA, BattleObj_Seals) {
  if (first_run()) MARK_START(0xA100, SkillBoss_TargetScript, 0xCB);
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) {
    tech_free();
    tech_effect_shown();
  }
  return RTS();
}

// Rizit (type 0x0488): as Seals; its end puts every enemy the effect
// reached to sleep (stats bit 3), again at each later end of the cast.
ORBT_ROUTINE(0391EE, BattleObj_Rizit) {
  if (first_run()) MARK_START(0xA100, SleepHold_ShotScript, 0xCB);
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!tech_anim_ended()) return RTS();
  tech_free();
  tech_effect_shown();
  A1 = Battle_EnemyResultWords;
  A0 = Battle_EnemySlots;
  setw(D7, Battle_EnemySlotCount - 1);
  do {
    flags_move16(rd16(A1));
    if (!m68k.Z) {
      A2 = rd32(A0 + Fighter_Stats);
      bset_byte(A2 + Stats_Status, 3);  // asleep
    }
    A1 += 2;
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// ---- the lights on party members ---------------------------------------------------------------
// A boost or cure (type 0x048C): one pass with sound 0xC9; its end stops
// the palette object the launcher gave the caster.
ORBT_ROUTINE(039256, BattleObj_BuffLight) {
  if (first_run()) MARK_START(0xA100, 0x25D1DE, 0xC9);
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!tech_anim_ended()) return RTS();
  tech_free();
  tech_effect_shown();
  palette_obj_clear(rd32(A0 + Fighter_CastPaletteObj));
  return RTS();
}

// Devan (type 0x0490): 16 lines higher, sound 0xDC; from its animation's
// 10th frame on a palette object of its own (routine 12, line 2), named in
// the caster's long + 0x26 (over what another Devan object put there).
ORBT_ROUTINE(0392A0, BattleObj_Devan) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) - 16));
    MARK_START(0xA100, SkillBoss_EnemySideScript, 0xDC);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  OBJ_STEP(Devan_StepTbl);
  return RTS();
}

ORBT_ROUTINE(0392E8, sub_392E8) {
  CMP16(rd16(A4 + BattleObj_AnimFrame), 10);
  if (cc_lt()) return RTS();
  NEXT_STEP();
  NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 12);
                     wr16(A0 + PaletteObj_Line, 0x40););
  A1 = rd32(A4 + BattleObj_Owner);
  wr32(A1 + Fighter_CastPaletteObj, palette_obj_ref(A0));
  return RTS();
}

// At the script's end the caster's step 11 and the palette object the
// caster names now is stopped.
ORBT_ROUTINE(039314, sub_39314) {
  if (!tech_anim_ended()) return RTS();
  tech_free();
  tech_effect_shown();
  palette_obj_clear(rd32(A0 + Fighter_CastPaletteObj));
  return RTS();
}
