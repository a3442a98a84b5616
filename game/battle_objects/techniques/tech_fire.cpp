// The main technique object, which hands its place to an ability
// animation, and the fire techniques: Fevo's controller (also drawn three
// times for Vefevo) with its flying attack object, and Zofevo, which is
// controller and attack at once.
#include "game/battle_objects/techniques/tech_objects.h"

namespace {

// Fevo's flight: Y, then X, by their 16.16 velocities; the high words are
// the sprite's coordinates.
inline void fevo_move() {
  wr32(A4 + TechObj_PosY, rd32(A4 + TechObj_PosY) + rd32(A4 + TechObj_VelY));
  wr16(A4 + BattleObj_Y, rd16(A4 + TechObj_PosY));
  wr32(A4 + TechObj_PosX, rd32(A4 + TechObj_PosX) + rd32(A4 + TechObj_VelX));
  wr16(A4 + BattleObj_X, rd16(A4 + TechObj_PosX));
}

}  // namespace

// Frees its own slot and puts an ability animation (sound 0xBB at once) at
// the caster in the first free slot from slot 7, which may be this one.
ORBT_ROUTINE(037D72, BattleObj_MainTechProps) {
  wr16(A4 + BattleObj_Type, 0);
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr16(A1 + BattleObj_Y, 0x100);
  wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 16));
  wr16(A1 + BattleObj_Vram, 0x9B80);
  wr32(A1 + BattleObj_Script, RedLine_ShotScript);
  wr16(A1 + BattleObj_Countdown, 0xBB00);
  return RTS();
}

// ---- Fevo ------------------------------------------------------------------------------
ORBT_ROUTINE(037DA0, BattleObj_Fevo) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    tech_anim(A4, 0xA240, 0x40, SweepTakeOver_ShotScript);  // the cast
  }
  OBJ_STEP(Fevo_StepTbl);
  fevo_move();
  return RTS();
}

ORBT_ROUTINE(037DF6, Fevo_Cast) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) tech_cast_ended();
  return RTS();
}

// The attack flies on from the controller's place and speed; the
// controller takes its burst, still hidden.
ORBT_ROUTINE(037E18, Fevo_LoadAttack) {
  if (!countdown_to_zero()) return RTS();
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_FevoAttack);
  for (u32 off : {BattleObj_Owner, TechObj_PosY, TechObj_PosX, TechObj_VelX, TechObj_VelY})
    wr32(A1 + off, rd32(A4 + off));
  tech_anim(A4, 0xA4A0, 0x40, Emitter_ThirdScript);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  return RTS();
}

ORBT_ROUTINE(037E72, Fevo_AdvanceParentAction) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 6);
  tech_landed(25);
  return RTS();
}

// Waits, then shows its animation once and ends (Fevo's and Duvo's last
// step).
ORBT_ROUTINE(037E94, FevoDuvo_AnimateAndDelete) {
  if (!countdown_to_zero()) return RTS();
  tech_show();
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) tech_free();
  return RTS();
}

ORBT_ROUTINE(037EB0, BattleObj_FevoAttack) {
  if (first_run()) {
    tech_anim(A4, 0x9F40, 0x40, FallingPiece_LandScript);  // the impact
    wr8(Sound_Queue, 0xBE);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  fevo_move();
  if (tech_anim_ended()) {
    tech_free();
    tech_over();
  }
  return RTS();
}

// ---- Zofevo ----------------------------------------------------------------------------
ORBT_ROUTINE(037F54, BattleObj_Zofevo) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    tech_anim(A4, 0xA300, 0x40, 0x25B3D8);  // the blinking cast
  }
  OBJ_STEP(Zofevo_StepTbl);
  return RTS();
}

// The cast blinks: visibility toggles after every animator call.
ORBT_ROUTINE(037F8E, ZofevoZoduvo_Cast) {
  JSR(Battle_AnimateSprite, RA_SELF);
  u32 f = A4 + BattleObj_Flags;
  wr8(f, (u8)(rd8(f) ^ (1u << BattleObjFlag_Hidden)));
  if (tech_anim_ended()) tech_cast_ended();
  return RTS();
}

ORBT_ROUTINE(037FC4, Zofevo_LoadAttack) {
  if (!countdown_to_zero()) return RTS();
  wr16(A4 + BattleObj_Vram, 0x9F40);
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_AnimFrame, 0);
  tech_show();
  wr32(A4 + BattleObj_Script, 0x25B2B4);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  wr8(Sound_Queue, 0xC3);
  return RTS();
}

ORBT_ROUTINE(037FFA, Zofevo_AdvanceParentAction) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  tech_landed(25);
  return RTS();
}

ORBT_ROUTINE(03801A, Zofevo_AnimateAndDelete) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) {
    tech_free();
    tech_over();
  }
  return RTS();
}
