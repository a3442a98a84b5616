// Vortex. The hidden controller waits 30 runs, then opens the vortex
// (F_03B406, which Death's controller calls too): the caster's picture from
// its picture record's map at + 18, the party panels redrawn, two common
// animated objects and the Vortex child at the controller's place. The
// child flies the slashers' path, reappears hidden, sweeps in from the right
// edge to the target, leaves three slashes there and gives the end signal,
// on which the controller moves the caster's action on.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/skills/skill_owner.h"

namespace {

constexpr u32 kOpeningMapOffset = 18;
constexpr u16 kOpeningY = 0x0128;
constexpr u16 kOpeningTiles = 0x9B86;
constexpr u8 kPaletteLine3 = 0x60, kPaletteLine2 = 0x40;
constexpr u16 kEndWait = 32;
constexpr u16 kSweepStartX = 0x01C0, kSweepY = 0x00E8, kSweepStep = 16;
constexpr u16 kSlashReach = 40;  // the sweep stops this far right of the target

}  // namespace

// ---- the controller (type 0x0554) ------------------------------------------------------
ORBT_ROUTINE(03B3CE, BattleObj_Vortex) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    wr16(A4 + BattleObj_Countdown, 30);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(Battle_CastDone, 0);
  }
  OBJ_STEP(Vortex_StepTbl);
  return RTS();
}

// Step 0: the opening when the countdown reaches 0.
ORBT_ROUTINE(03B3FE, sub_3B3FE) {
  if (!countdown_to_zero()) return RTS();
  return F_03B406();
}

// The opening: the caller's next step; the owner's picture and the party
// panels (with A4 = the owner); two common animated objects and the child.
// Out: A1 = the child.
ORBT_ROUTINE(03B406, sub_3B406) {
  NEXT_STEP();
  A0 = rd32(A4 + BattleObj_Owner);
  A2 = rd32(rd32(A0 + Fighter_ArtRecord) + kOpeningMapOffset);
  setw(D1, rd16(A0 + Fighter_Vram));
  movem_push_l(1u << 12);
  A4 = A0;
  JSR(F_00A5A2, RA_SELF);  // the picture map into the owner's map buffer
  JSR(F_008612, RA_SELF);  // the party panels
  movem_pop_l(1u << 12);
  JSR(F_03B460, RA_SELF);  // one object at the caller
  wr16(A1 + BattleObj_Type, ObjType_SlasherTrace);
  wr32(A1 + BattleObj_Script, SlasherScript_A);
  JSR(F_03B460, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_SlasherTrace);
  wr32(A1 + BattleObj_Script, SlasherScript_B);
  JSR(F_03B460, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_VortexChild);
  wr32(A1 + BattleObj_Script, SlasherScript_C);
  return RTS();
}

// One object from slot 2 at the caller's X, Y 0x0128, the caller as its
// owner; the caller gives its type. Out: A1 = it.
ORBT_ROUTINE(03B460, sub_3B460) {
  A1 = BattleObj_Slot2;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Y, kOpeningY);
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  wr32(A1 + BattleObj_Owner, A4);
  wr16(A1 + BattleObj_Vram, kOpeningTiles);
  wr8(A1 + BattleObj_TileHigh, kPaletteLine3);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  return RTS();
}

// Step 1: on the end signal the owner at its effect step for 32 frames, and
// a wait of 32.
ORBT_ROUTINE(03B490, sub_3B490) {
  flags_move8(rd8(Battle_CastDone));
  if (m68k.Z) return RTS();
  NEXT_STEP();
  owner_to_effect_step(kEndWait);
  wr16(A4 + BattleObj_Countdown, kEndWait);
  return RTS();
}

// ---- the child (type 0x0558) -----------------------------------------------------------
ORBT_ROUTINE(03B4B4, BattleObj_VortexChild) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(VortexChild_StepTbl);
  return RTS();
}

// The flight along the slashers' path; when it frees the child at the end
// the child takes its slot back at once, hidden, with the sweep's script.
ORBT_ROUTINE(03B4D4, sub_3B4D4) {
  JSR(Battle_ThrowSlasher, RA_SELF);
  flags_move16(rd16(A4 + BattleObj_Type));
  if (!m68k.Z) return RTS();
  wr16(A4 + BattleObj_Type, BattleObj_Initialised | ObjType_VortexChild);
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  NEXT_STEP();
  wr8(A4 + BattleObj_TileHigh, kPaletteLine2);
  wr32(A4 + BattleObj_Script, 0x25E58C);
  wr16(A4 + BattleObj_Vram, 0xAC00);
  wr16(A4 + BattleObj_Countdown, 20);
  return RTS();
}

// The pause; then shown at the right edge.
ORBT_ROUTINE(03B508, sub_3B508) {
  if (!countdown_to_zero()) return RTS();
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr16(A4 + BattleObj_Y, kSweepY);
  wr16(A4 + BattleObj_X, kSweepStartX);
  NEXT_STEP();
  return RTS();
}

// The sweep, 16 pixels left a run; at the target (its X + 40 reached) the
// child hides and leaves three slashes (sound 0xF5 after 5, 22 and 39).
ORBT_ROUTINE(03B526, sub_3B526) {
  JSR(Battle_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_X, (u16)SUB16(rd16(A4 + BattleObj_X), kSweepStep));
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  setw(D0, rd16(A0 + Fighter_X));
  setw(D0, ADD16(D0, kSlashReach));
  CMP16(D0, rd16(A4 + BattleObj_X));
  if (!cc_ge()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 17);
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  setw(D0, 5);
  JSR(F_03B58A, RA_SELF);  // one slash
  setw(D0, 22);
  JSR(F_03B58A, RA_SELF);
  wr16(A1 + BattleObj_Y, (u16)SUB16(rd16(A1 + BattleObj_Y), 10));
  setw(D0, 39);
  JSR(F_03B58A, RA_SELF);
  wr16(A1 + BattleObj_Y, (u16)SUB16(rd16(A1 + BattleObj_Y), 20));
  return RTS();
}

// The end: the signal, and the child frees itself.
ORBT_ROUTINE(03B57A, sub_3B57A) {
  if (!countdown_to_zero()) return RTS();
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// One slash from slot 16 at the target's X - 40, Y 0x00D8, sound 0xF5
// after D0.w frames. Out: A1 = it.
ORBT_ROUTINE(03B58A, sub_3B58A) {
  A1 = BattleObj_Slot16;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_AbilityAnim);
  setw(D0, ADD16(D0, 0xF500));
  wr16(A1 + BattleObj_Countdown, (u16)D0);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr8(A1 + BattleObj_TileHigh, kPaletteLine2);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A1 + BattleObj_X, (u16)(rd16(A0 + Fighter_X) - kSlashReach));
  wr16(A1 + BattleObj_Y, 0x00D8);
  wr32(A1 + BattleObj_Script, 0x25E5A8);
  wr16(A1 + BattleObj_Vram, 0xAD20);
  return RTS();
}
