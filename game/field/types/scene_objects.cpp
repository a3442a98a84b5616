// Six object types that stage particular scenes (their story events also
// call them directly, once a frame, with A4 = the slot), and the sideways
// picker one of them uses. Each sets itself up on its first run.
#include "game/field/objects/steps.h"

namespace {

constexpr u8 kPaletteLine3 = 0x60;  // tile-word bits: palette line 3
constexpr u8 kPriestLastFrame = 5;  // the fainted priest stays on this frame

void set_looks(u32 anim, u32 mapping, u8 tile_bits) {
  wr32(A4 + FieldObj_AnimTable, anim);
  wr32(A4 + FieldObj_Mapping, mapping);
  wr8(A4 + FieldObj_TileBits, tile_bits);
}

void no_step() {
  wr16(A4 + FieldObj_StepX, 0);
  wr16(A4 + FieldObj_StepY, 0);
}

void wander_box(u8 w, u8 h, u8 x, u8 y) {
  wr8(A4 + FieldObj_WanderW, w);
  wr8(A4 + FieldObj_WanderH, h);
  wr8(A4 + FieldObj_WanderX, x);
  wr8(A4 + FieldObj_WanderY, y);
}

bool on_screen_flag() { return rd8(A4 + FieldObj_OffScreen) == 0; }

}  // namespace

// A solid walker that walks, one axis at a time, to the points its
// cutscene writes into its target (it stands on its own position first).
ORBT_ROUTINE(048388, FieldObj_NPCScriptMove) {
  if (walker_first_run()) {
    set_looks(SceneNPC_AnimTbl, SceneNPC_Mapping, kPaletteLine3);
    wr8(A4 + FieldObj_FrameTimer, 4);
    no_step();
    wr16(A4 + FieldObj_TargetX, rd16(A4 + FieldObj_PosX));
    wr16(A4 + FieldObj_TargetY, rd16(A4 + FieldObj_PosY));
    walker_set_flag(FieldObjFlag_Solid);
  }
  JSR(FieldObj_GetInput, RA_SELF);
  JSR(FieldObj_Move, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// A solid non-player object that steps aside (speed class 1) when the
// kLeader comes within 16 pixels; off screen it neither moves nor animates.
ORBT_ROUTINE(048680, FieldObj_NPCType7) {
  if (walker_first_run()) {
    set_looks(SceneNPC_AnimTbl, SceneNPC_Mapping, kPaletteLine3);
    wr8(A4 + FieldObj_FrameTimer, 4);
    no_step();
    wander_box(0x01, 0x00, 0x01, 0x00);
    wr16(A4 + FieldObj_Work, 0);
    walker_set_flag(FieldObjFlag_Solid);
  }
  JSR(FieldObj_OnScreenTest, RA_SELF);
  if (m68k.Z) {
    JSR(F_049C86, RA_SELF);  // the sideways pick
    D7 = 1;
    JSR(FieldObj_NPCMove, RA_SELF);
    JSR(FieldObj_UpdateStepDuration, RA_SELF);
    JSR(FieldObj_UpdatePosition, RA_SELF);
  }
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  if (on_screen_flag()) return FieldObj_Animate2();
  return RTS();
}

// A solid object without a sprite (hidden) that never animates: it only
// blocks the kLeader from its own position.
ORBT_ROUTINE(0488D8, FieldObj_InvisibleBlock) {
  if (walker_first_run()) {
    set_looks(InvisibleBlock_AnimTbl, InvisibleBlock_Mapping, 0);
    no_step();
    wander_box(0, 0, 0, 0);
    walker_set_flag(FieldObjFlag_Solid);
    walker_set_flag(FieldObjFlag_Hidden);
  }
  JSR(FieldObj_OnScreenTest, RA_SELF);
  if (m68k.Z) JSR(FieldObj_UpdatePosition, RA_SELF);
  return FieldObj_CalcSpritePos();
}

// A non-solid object that walks up (speed class 2) while on screen and
// frees its slot the first frame it is found off screen.
ORBT_ROUTINE(0489D6, sub_489D6) {
  if (walker_first_run()) {
    set_looks(SceneNPC_AnimTbl, SceneNPC_Mapping, kPaletteLine3);
    wr8(A4 + FieldObj_FrameTimer, 4);
    no_step();
    wander_box(0x20, 0x20, 0x10, 0x10);
    wr8(A4 + FieldObj_Flags, (u8)(rd8(A4 + FieldObj_Flags) & ~(1u << FieldObjFlag_Solid)));
  }
  JSR(FieldObj_OnScreenTest, RA_SELF);
  if (!m68k.Z) {
    wr16(A4 + FieldObj_Type, 0);
    return RTS();
  }
  D0 = kDirUp;
  D7 = 2;
  JSR(FieldObj_NPCMove, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// A solid object always shown with animation offset 0, moved only by
// velocities others write; it animates on screen and off.
ORBT_ROUTINE(049212, sub_49212) {
  if (walker_first_run()) {
    set_looks(ZuvFanatic_AnimTbl, ZuvFanatic_Mapping, kPaletteLine3);
    wr8(A4 + FieldObj_FrameTimer, 4);
    no_step();
    wander_box(0, 0, 0, 0);
    walker_set_flag(FieldObjFlag_Solid);
  }
  wr16(A4 + FieldObj_AnimOffset, 0);
  JSR(FieldObj_OnScreenTest, RA_SELF);
  if (m68k.Z) JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// A solid object whose animation plays (on screen only) until it reaches
// frame 5 with its timer at 1 while on screen, and then stays there.
ORBT_ROUTINE(049582, FieldObj_FaintedPriest) {
  if (walker_first_run()) {
    set_looks(FaintedPriest_AnimTbl, FaintedPriest_Mapping, kPaletteLine3);
    wr8(A4 + FieldObj_FrameTimer, 7);
    no_step();
    wander_box(0, 0, 0, 0);
    walker_set_flag(FieldObjFlag_Solid);
  }
  JSR(FieldObj_OnScreenTest, RA_SELF);
  if (m68k.Z) {
    JSR(FieldObj_UpdatePosition, RA_SELF);
    if (rd8(A4 + FieldObj_Frame) == kPriestLastFrame && rd8(A4 + FieldObj_FrameTimer) == 1) {
      wr8(A4 + FieldObj_FrameTimer, 1);
      return FieldObj_CalcSpritePos();
    }
  }
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  if (on_screen_flag()) return FieldObj_Animate2();
  return RTS();
}

// The picker of FieldObj_NPCType7: between steps, picker index 3 when the
// object is up to 16 pixels right of the kLeader and 4 when up to 16 pixels
// left of it, both within 16 pixels vertically; 2 otherwise (level with
// it in X too). The kLeader's point is its position plus its raw step
// counter. While stepping, index 0. D0 = the direction value (the rest 0),
// A0 = NPC_PickDirTbl.
ORBT_ROUTINE(049C86, sub_49C86) {
  D0 = 0;
  u32 index = 0;
  if (walker_standing()) {
    index = 2;
    const u16 ly = (u16)(rd16(kLeader + FieldObj_PosY) + rd16(kLeader + FieldObj_StepY));
    const s16 dy = (s16)(u16)(rd16(A4 + FieldObj_PosY) - ly);
    const u16 ady = (u16)(dy < 0 ? -dy : dy);
    if (ady <= 16) {
      const u16 lx = (u16)(rd16(kLeader + FieldObj_PosX) + rd16(kLeader + FieldObj_StepX));
      const s16 dx = (s16)(u16)(rd16(A4 + FieldObj_PosX) - lx);
      if (dx > 0 && dx <= 16) index = 3;
      if (dx < 0 && dx >= -16) index = 4;
    }
  }
  A0 = NPC_PickDirTbl;
  D0 = rd8(A0 + index);
  flags_move8(D0);
  return RTS();
}
