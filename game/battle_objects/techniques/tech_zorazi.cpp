// Zorazi: a large flickering whirlwind that sways over the enemies for 191
// frames shedding debris, then rises away; beside it a hidden object dims
// palette line 0 on a schedule of its own. The launcher gives the caster a
// palette object (its long + 0x26), which the whirlwind's end stops.
//
// The three routines are reached only through the technique type table
// (codes 0x0448, 0x044C and 0x0450).
#include "game/battle_objects/engine/palette_objects.h"
#include "game/battle_objects/techniques/tech_objects.h"

// ---- the whirlwind (type 0x0448) -----------------------------------------------------------
// Hidden (Razi_Animate flickers it), on palette line 2; the whirlwind's
// sound 0xC6 every 4th frame for 227 frames.
ORBT_ROUTINE_VIA(BattleObj_Zorazi, 0x0367F6, 18, LONG) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    tech_anim(A4, 0x9F40, 0x40, 0x25C762);
    tech_hide();
    wr16(A4 + BattleObj_Countdown, 10);
    setw(D0, 0xC600);
    setw(D1, 227);
    JSR(Battle_LoadSoundExtendedObj, RA_SELF);
  }
  OBJ_STEP(Zorazi_StepTbl);
  return RTS();
}

// Ten frames in, the caster takes its hit phase (216 frames).
ORBT_ROUTINE(038896, sub_38896) {
  JSR(Razi_Animate, RA_SELF);
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  tech_landed(216);
  return RTS();
}

// Waits for the animation's eighth frame; then 191 frames of swaying with
// the first piece of debris 0-15 frames away.
ORBT_ROUTINE(0388B6, sub_388B6) {
  JSR(Razi_Animate, RA_SELF);
  CMP16(rd16(A4 + BattleObj_AnimFrame), 7);
  if (cc_lt()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 191);
  JSR(UpdateRNGSeed2, RA_SELF);
  setw(D0, D0 & 0x0F);
  wr16(A4 + TechObj_SpawnDelay, (u16)D0);
  return RTS();
}

// One frame of the sway, by the countdown c at the frame's start: debris
// while c > 16, X + 1 for c in 48-143 and X - 1 otherwise, and on even c the
// wobble table's byte c / 2 added to Y.
ORBT_ROUTINE(0388DC, sub_388DC) {
  const s16 c = (s16)rd16(A4 + BattleObj_Countdown);
  if (c > 16) {
    wr16(A4 + TechObj_SpawnDelay, (u16)SUB16(rd16(A4 + TechObj_SpawnDelay), 1));
    if (cc_le()) {
      JSR(UpdateRNGSeed2, RA_SELF);
      setw(D0, D0 & 0x0F);
      wr16(A4 + TechObj_SpawnDelay, (u16)D0);
      A1 = BattleObj_Slot2;
      JSR(Battle_LoadObject, RA_SELF);
      wr16(A1 + BattleObj_Type, ObjType_ZoraziDebris);
      wr32(A1 + BattleObj_Owner, A4);
    }
  }
  const u16 x = rd16(A4 + BattleObj_X);
  wr16(A4 + BattleObj_X, (u16)(c >= 48 && c <= 143 ? x + 1 : x - 1));
  if ((c & 1) == 0) {
    const s8 wobble = (s8)rd8(Zorazi_WobbleTbl + (u32)(c >> 1));
    wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) + wobble));
  }
  JSR(Razi_Animate, RA_SELF);
  if (countdown_to_zero()) NEXT_STEP();
  return RTS();
}

// Rises 8 lines a frame until the animation has wrapped (which may have
// happened before this step); then the show is over and the caster's
// palette object stops.
ORBT_ROUTINE(038950, sub_38950) {
  wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) - 8));
  JSR(Razi_Animate, RA_SELF);
  if (!tech_anim_ended()) return RTS();
  tech_free();
  tech_over();
  palette_obj_clear(rd32(A0 + Fighter_CastPaletteObj));
  return RTS();
}

// ---- the palette dimmer (type 0x044C) ------------------------------------------------------
// Never drawn: palette line 0's colours 1-13 become the target, one step
// darker at once and another in the 5th frame, one step back 225 frames
// later and the second 5 frames after that.
ORBT_ROUTINE_VIA(BattleObj_ZoraziChild, 0x0367F6, 19, LONG) {
  if (first_run()) {
    TECH_DIM_LINE0();
  }
  OBJ_STEP(ZoraziDimmer_StepTbl);
  return RTS();
}

ORBT_ROUTINE(0389AA, sub_389AA) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 224);
  return tech_darken();
}

ORBT_ROUTINE(0389C4, sub_389C4) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 4);
  return tech_brighten();
}

ORBT_ROUTINE(0389DE, sub_389DE) {
  if (!countdown_below_zero()) return RTS();
  tech_free();
  return tech_brighten();
}

// ---- a piece of debris (type 0x0450) -------------------------------------------------------
// Starts 16-79 lines above the whirlwind's place at that moment, plays its
// script once on palette line 3.
ORBT_ROUTINE_VIA(BattleObj_ZoraziChild2, 0x0367F6, 20, LONG) {
  if (first_run()) {
    tech_anim(A4, 0xA940, 0x60, 0x25CC6E);
    A0 = rd32(A4 + BattleObj_Owner);
    wr16(A4 + BattleObj_X, rd16(A0 + BattleObj_X));
    wr16(A4 + BattleObj_Y, rd16(A0 + BattleObj_Y));
    JSR(UpdateRNGSeed2, RA_SELF);
    setw(D0, D0 & 0x3F);
    setw(D0, D0 + 16);
    wr16(A4 + BattleObj_Y, (u16)SUB16(rd16(A4 + BattleObj_Y), D0));
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) tech_free();
  return RTS();
}
