// The gravity techniques (Grov, Vegrov, Zogrov): a hidden controller that
// darkens palette line 0, then for 40 frames bends plane A line by line, in
// blocks of four frames shown and four hidden, through a horizontal-
// interrupt handler it writes into work RAM; meanwhile one spawner per
// enemy rains small fragments. At the end the interrupt set-up and the
// colours are put back and the caster's turn goes on.
//
// The handler (Battle_GrovRasterCode) is 121 copies of the cartridge's
// four-instruction template, one per line: set VSRAM word 0 (plane A's
// vertical scroll) to the line's wave value, advance the interrupt's jump
// target to the next copy, return. A tail after them switches the
// horizontal interrupt off. Its first word is the switch of the whole
// handler: the vertical interrupt (F_00063E) writes a bare RTE there for a
// hidden frame and the template's first word for a shown one, by HInt_Mode.
//
// The controllers and the spawner's two objects are reached only through
// the technique type table (codes 0x0438, 0x0458, 0x045C, 0x0454, 0x0460).
#include "game/battle_objects/techniques/tech_objects.h"

namespace {

// The enemy in fighter slot 6 is one for which no wave is shown.
inline bool no_wave_enemy() {
  const u16 id = rd16(Battle_EnemySlots + Fighter_Id);
  return id >= Grov_NoWaveEnemyFirst && id <= Grov_NoWaveEnemyLast;
}

inline constexpr u32 kTemplateWords = 14;
inline constexpr u32 kCopyBytes = 2 * kTemplateWords;
inline constexpr u32 kValueInCopy = 12;  // the move.w immediate

// The controller of every gravity technique with its wave table. The first
// run builds the handler, keeps palette line 0's colours 1-13 as the target
// and darkens them one step; it runs no step.
u32 grov_controller(ORBT_CALLER, u32 wave) {
  if (first_run()) {
    A2 = wave;
    JSR(F_038C04, RA_SELF);  // build the raster handler
    TECH_DIM_LINE0();
    tech_hide();
    return RTS();
  }
  OBJ_STEP(Grov_StepTbl);
  return RTS();
}

}  // namespace

ORBT_ROUTINE_VIA(BattleObj_Grov, 0x0367F6, 14, LONG) { return grov_controller(SELF, Grov_WaveTbl); }
ORBT_ROUTINE_VIA(BattleObj_Vegrov, 0x0367F6, 22, LONG) {
  return grov_controller(SELF, Vegrov_WaveTbl);
}
ORBT_ROUTINE_VIA(BattleObj_Zogrov, 0x0367F6, 23, LONG) {
  return grov_controller(SELF, Zogrov_WaveTbl);
}

// A2 = the wave table: builds the handler (121 copies of the template with
// the table's words as their values, then the tail) and points the
// horizontal interrupt at it, hidden (HInt_Mode 0x3C) until the vertical
// interrupt is told otherwise. The jump target is written only once the
// code is complete. With a no-wave enemy in slot 6 the interrupt is
// switched off instead and nothing is built.
ORBT_ROUTINE(038C04, sub_38C04) {
  if (no_wave_enemy()) {
    wr16(A6, 0x8004);
    wr8(Battle_RasterActive, 0);
    return RTS();
  }
  A1 = 0xFFFF0000u | Battle_GrovRasterCode;
  setw(D7, Grov_RasterLines - 1);
  do {
    A0 = Grov_RasterTemplate;
    setw(D6, kTemplateWords - 1);
    do {
      wr16(A1, rd16(A0));
      A0 += 2;
      A1 += 2;
    } while (DBF(D6));
  } while (DBF(D7));
  for (u16 w : {0x3CBC, 0x8004, 0x4E73}) {  // move.w #$8004,(a6); rte
    wr16(A1, w);
    A1 += 2;
  }
  A0 = A2;
  A1 = (0xFFFF0000u | Battle_GrovRasterCode) + kValueInCopy;
  setw(D7, Grov_RasterLines - 1);
  do {
    wr16(A1, rd16(A0));
    A0 += 2;
    A1 += kCopyBytes;
  } while (DBF(D7));
  wr16(HInt_Mode, 0x003C);
  wr32(HInt_Target, 0xFFFF0000u | Battle_GrovRasterCode);
  return RTS();
}

// The template as a routine of its own (no code calls it): one line's
// plane A vertical scroll (its value is the immediate in its own code),
// the next interrupt to the next copy.
ORBT_ROUTINE(038C74, sub_38C74) {
  wr32(VDP_Control, 0x40000010);
  flags_move32(0x40000010);
  const u16 v = rd16(SELF + kValueInCopy);
  wr16(VDP_Data, v);
  flags_move16(v);
  wr16(HInt_Target + 2, (u16)ADD16(rd16(HInt_Target + 2), kCopyBytes));
  return RTE();
}

// Step 0: four frames, then the second step darker and 40 frames of wave,
// the interrupt on with the handler switched off (as a hidden frame).
ORBT_ROUTINE(038B18, sub_38B18) {
  if (!countdown_to_zero()) return RTS();
  D0 = 0;
  JSR(F_27E238, RA_SELF);  // darken palette line 0 one step
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 40);
  wr32(HInt_Target, 0x000758);  // HInt, the bare return
  if (no_wave_enemy()) return RTS();
  wr16(Battle_GrovRasterCode, 0x4E73);
  wr32(HInt_Target, 0xFFFF0000u | Battle_GrovRasterCode);
  wr16(A6, 0x8014);
  return RTS();
}

// Step 1, the wave: a frame's mode by the countdown left (shown while its
// bit 2 is set, so four frames shown and four hidden), the gravity sound
// every 8th frame; when it runs out, the default handler, the interrupt
// off, the raster flag down and plane A's vertical scroll back to 0.
ORBT_ROUTINE(038B6C, sub_38B6C) {
  wr8(Battle_RasterActive, 0xFF);
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (cc_gt()) {
    wr16(HInt_Mode, 0x003C);
    setw(D0, rd16(A4 + BattleObj_Countdown));
    setb(D0, D0 & 7);
    flags_move8(D0);
    if (m68k.Z) wr8(Sound_Queue, 0xC7);
    flags_btst(D0, 2);
    if (!m68k.Z) wr16(HInt_Mode, 0x0040);
    return RTS();
  }
  NEXT_STEP();
  wr32(HInt_Target, 0x000758);  // HInt, the bare return
  wr16(A6, 0x8004);
  wr8(Battle_RasterActive, 0);
  wr32(A6, 0x40000010);
  wr16(A5, 0);
  return RTS();
}

// Steps 2 and 3: the colours two steps back toward the target, four frames
// apart.
ORBT_ROUTINE(038BBE, sub_38BBE) {
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 4);
  return tech_brighten();
}

ORBT_ROUTINE(038BD0, sub_38BD0) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  return tech_brighten();
}

// Step 4: the show is over; the caster's action gets its target list again
// (built with A4 = the caster).
ORBT_ROUTINE(038BE4, sub_38BE4) {
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, TechStep_Over);
  tech_free();
  const u32 own = A4;
  A4 = A0;
  A0 = own;
  JSR(F_00B6A2, RA_SELF);  // the action's target list
  A4 = own;
  return RTS();
}

// ---- the fragments ---------------------------------------------------------------------------
// A spawner over one enemy (type 0x0454, its parent the controller): never
// drawn; a fragment at once and then every 4-19 frames while the
// controller's countdown is above 0.
ORBT_ROUTINE_VIA(BattleObj_GrovChild, 0x0367F6, 21, LONG) {
  if (first_run()) {
    tech_hide();
  } else {
    A0 = rd32(A4 + BattleObj_Owner);
    flags_move16(rd16(A0 + BattleObj_Countdown));
    if (cc_le()) {
      tech_free();
      return RTS();
    }
    wr16(A4 + TechObj_SpawnDelay, (u16)SUB16(rd16(A4 + TechObj_SpawnDelay), 1));
    if (cc_gt()) return RTS();
  }
  JSR(UpdateRNGSeed2, RA_SELF);
  setw(D0, D0 & 0x0F);
  setw(D0, D0 + 4);
  wr16(A4 + TechObj_SpawnDelay, (u16)D0);
  A1 = BattleObj_Slot2;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_GrovFragment);
  wr32(A1 + BattleObj_Owner, A4);
  flags_btst(rd16(A4 + TechObj_SpawnDelay), 0);
  if (!m68k.Z) bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);  // odd delays mirrored
  return RTS();
}

// A fragment (type 0x0460): from 27 lines above to 4 below its spawner,
// plays its script once.
ORBT_ROUTINE_VIA(BattleObj_GrovChild2, 0x0367F6, 24, LONG) {
  if (first_run()) {
    tech_anim(A4, 0x9F40, 0x40, SkillEffect_Script);
    A0 = rd32(A4 + BattleObj_Owner);
    wr16(A4 + BattleObj_X, rd16(A0 + BattleObj_X));
    JSR(UpdateRNGSeed2, RA_SELF);
    setw(D0, D0 & 0x1F);
    setw(D0, D0 - 4);
    wr16(A4 + BattleObj_Y, (u16)SUB16(rd16(A0 + BattleObj_Y), D0));
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) tech_free();
  return RTS();
}
