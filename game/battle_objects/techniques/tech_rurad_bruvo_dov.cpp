// Rurad (the battle palette flashed red while seven explosions go off at
// random places), Bruvo (the upper screen torn apart line by line with the
// per-line horizontal scroll) and Dov (a death animation, then every enemy
// the technique's effect marked is killed).
//
// Their routines are reached only through the technique type table (codes
// 0x046C, 0x0470, 0x0464 and 0x0468).
#include "game/battle_objects/techniques/tech_objects.h"

// ---- Rurad (type 0x046C) ---------------------------------------------------------------------
// Never drawn. Keeps the colours from line 0's colour 1 to line 2's colour
// 13 as the target and holds the palette steps of the large animations
// back for the whole show; its first step acts at once.
ORBT_ROUTINE_VIA(BattleObj_Rurad, 0x0367F6, 27, LONG) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    tech_hide();
    wr16(A4 + BattleObj_Countdown, 0);
    A0 = Palette_Line0Colour1;
    A1 = Palette_TargetLine0Colour1;
    D7 = 44;
    TRAP(1, RA_SELF);
    wr8(Battle_LargeAnimRunning, 0xFF);
  }
  OBJ_STEP(Rurad_StepTbl);
  return RTS();
}

// Red one step up on lines 0-2, and the four fire colours over line 2's
// colours 10-13.
ORBT_ROUTINE(038D88, sub_38D88) {
  if (!countdown_to_zero()) return RTS();
  for (u32 line : {0x00u, 0x20u, 0x40u}) {
    D0 = line;
    JSR(F_27E19C, RA_SELF);  // red one step up
  }
  A0 = Palette_AbilityColours;
  for (u16 c : {0x06CE, 0x028E, 0x024C, 0x0008}) {
    wr16(A0, c);
    A0 += 2;
  }
  wr16(A4 + BattleObj_Countdown, 2);
  NEXT_STEP();
  return RTS();
}

// Two frames later line 0's red a second step up.
ORBT_ROUTINE(038DC2, sub_38DC2) {
  if (!countdown_to_zero()) return RTS();
  D0 = 0;
  JSR(F_27E19C, RA_SELF);  // red one step up
  wr16(A4 + BattleObj_Countdown, 2);
  NEXT_STEP();
  return RTS();
}

// The caster takes its hit phase (60 frames); the explosions take as long.
ORBT_ROUTINE(038DDC, sub_38DDC) {
  wr16(A4 + BattleObj_Countdown, 60);
  tech_landed(60);
  NEXT_STEP();
  return RTS();
}

// An explosion every 8th frame of the countdown (seven in 60 frames).
ORBT_ROUTINE(038DF8, sub_38DF8) {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (cc_le()) {
    NEXT_STEP();
    return RTS();
  }
  if ((rd16(A4 + BattleObj_Countdown) & 7) == 0) {
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    wr32(A1 + BattleObj_Owner, A4);
    wr16(A1 + BattleObj_Type, ObjType_RuradExplosion);
  }
  return RTS();
}

// Red back down toward the target: lines 0-2, then line 0 again two
// frames later.
ORBT_ROUTINE(038E22, sub_38E22) {
  if (!countdown_to_zero()) return RTS();
  for (u32 line : {0x00u, 0x20u, 0x40u}) {
    D0 = line;
    JSR(F_27E280, RA_SELF);  // red one step down toward the target
  }
  wr16(A4 + BattleObj_Countdown, 2);
  NEXT_STEP();
  return RTS();
}

ORBT_ROUTINE(038E4C, sub_38E4C) {
  if (!countdown_to_zero()) return RTS();
  D0 = 0;
  JSR(F_27E280, RA_SELF);  // red one step down toward the target
  wr16(A4 + BattleObj_Countdown, 2);
  NEXT_STEP();
  return RTS();
}

// The show is over; the palette steps work again.
ORBT_ROUTINE(038E66, sub_38E66) {
  tech_over();
  tech_free();
  wr8(Battle_LargeAnimRunning, 0);
  return RTS();
}

// One explosion (type 0x0470) somewhere in X 168-423, Y 160-223, with its
// sound 0xC0; plays its script once.
ORBT_ROUTINE_VIA(BattleObj_RuradChild, 0x0367F6, 28, LONG) {
  if (first_run()) {
    tech_anim(A4, 0x9F40, 0x40, Battle_BurstScript);
    JSR(UpdateRNGSeed2, RA_SELF);
    setw(D0, D0 & 0x3F);
    setw(D0, D0 + 160);
    wr16(A4 + BattleObj_Y, (u16)D0);
    JSR(UpdateRNGSeed2, RA_SELF);
    setw(D0, D0 & 0xFF);
    setw(D0, D0 + 168);
    wr16(A4 + BattleObj_X, (u16)D0);
    wr8(Sound_Queue, 0xC0);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) tech_free();
  return RTS();
}

// ---- Bruvo (type 0x0464) ---------------------------------------------------------------------
// Never drawn. Palette line 0's colours 1-13 are kept as the target and
// darkened a step; step 0 acts in the 5th frame.
ORBT_ROUTINE_VIA(BattleObj_Bruvo, 0x0367F6, 25, LONG) {
  if (first_run()) {
    TECH_DIM_LINE0();
    tech_hide();
  }
  OBJ_STEP(Bruvo_StepTbl);
  return RTS();
}

// The whole scroll table is sent, from the cleared buffer, before the
// scroll mode goes per line, so no line is left with an old value; the
// tearing steps send only the first 120 lines.
#define BRUVO_SEND(words)                      \
  do {                                         \
    D0 = 0x7FFF8000;                           \
    D1 = Battle_HScrollVram;                   \
    setw(D2, (words));                         \
    JSR(QueueDMACommands, RA_SELF);            \
  } while (0)

// A second step darker, horizontal scroll per line, the table cleared and
// sent, sound 0xCB.
ORBT_ROUTINE(038F1C, sub_38F1C) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 8);
  NEXT_STEP();
  D0 = 0;
  JSR(F_27E238, RA_SELF);  // darken palette line 0 one step
  wr16(A6, 0x8B03);
  A0 = 0xFFFF0000u | Bruvo_HScrollBuf;
  setw(D7, 255);
  TRAP(0, RA_SELF);
  BRUVO_SEND(0x200);
  wr8(Sound_Queue, 0xCB);
  return RTS();
}

// 120 line pairs: plane A of the even line moved by `even`, of the odd one
// by -`even`; plane B of both 0.
#define BRUVO_TEAR(even)                                                    \
  do {                                                                      \
    A0 = 0xFFFF0000u | Bruvo_HScrollBuf;                                    \
    setw(D7, 119);                                                          \
    do {                                                                    \
      wr16(A0, (u16)ADD16(rd16(A0), (u16)(even)));                          \
      wr16(A0 + 2, 0);                                                      \
      wr16(A0 + 4, (u16)SUB16(rd16(A0 + 4), (u16)(even)));                  \
      wr16(A0 + 6, 0);                                                      \
      A0 += 8;                                                              \
    } while (DBF(D7));                                                      \
    BRUVO_SEND(0xF0);                                                       \
  } while (0)

// Nine frames apart ...
ORBT_ROUTINE(038F62, sub_38F62) {
  BRUVO_TEAR(-2);
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 8);
  NEXT_STEP();
  return RTS();
}

// ... and nine frames back together.
ORBT_ROUTINE(038F9E, sub_38F9E) {
  BRUVO_TEAR(2);
  if (countdown_below_zero()) NEXT_STEP();
  return RTS();
}

// One step back toward the target at once, the second four frames later
// with the whole-screen scroll again.
ORBT_ROUTINE(038FD4, sub_38FD4) {
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 4);
  return tech_brighten();
}

ORBT_ROUTINE(038FE6, sub_38FE6) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A6, 0x8B00);
  return tech_brighten();
}

// ---- Dov (type 0x0468) -----------------------------------------------------------------------
// Plays its script once with sound 0xC8, stays hidden 16 frames, then
// kills the marked enemies.
ORBT_ROUTINE_VIA(BattleObj_Dov, 0x0367F6, 26, LONG) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    tech_anim(A4, 0x9F40, 0x40, Felling_TechScript);
    setw(D0, 0xC800);
    JSR(Battle_LoadSoundObj, RA_SELF);
  }
  OBJ_STEP(Dov_StepTbl);
  return RTS();
}

ORBT_ROUTINE(039042, sub_39042) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!tech_anim_ended()) return RTS();
  tech_hide();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 16);
  return RTS();
}

ORBT_ROUTINE(039060, sub_39060) {
  if (!countdown_to_zero()) return RTS();
  return F_039068();  // the end
}

// The caster's step 11, and every enemy the effect reached dies (routine
// 7, no hit points). Several Dov objects (Sadov) each mark them again.
ORBT_ROUTINE(039068, sub_39068) {
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, TechStep_EffectShown);
  tech_free();
  A1 = Battle_EnemyResultWords;
  A0 = Battle_EnemySlots;
  setw(D7, Battle_EnemySlotCount - 1);
  do {
    flags_move16(rd16(A1));
    if (!m68k.Z) {
      wr16(A0 + Fighter_Routine, Fighter_RoutineDying);
      A2 = rd32(A0 + Fighter_Stats);
      wr16(A2 + Stats_HP, 0);
    }
    A1 += 2;
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}
