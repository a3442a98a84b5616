// The water techniques: Duvo (a cast, a burst and its impact), Veduvo (a
// hidden controller raising three water columns, each with its impact) and
// Zoduvo (a blinking cast, five delayed splashes and a closing splash). The
// delayed one-shot object of Zoduvo's splashes also draws the wind
// techniques' gust.
#include "game/battle_objects/techniques/tech_objects.h"

// ---- Duvo ------------------------------------------------------------------------------
ORBT_ROUTINE(038034, BattleObj_Duvo) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    tech_anim(A4, 0xA240, 0x40, SweepTakeOver_ShotScript);  // the cast
  }
  OBJ_STEP(Duvo_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03806E, Duvo_Cast) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) tech_cast_ended();
  return RTS();
}

// The impact at the controller's place; the controller takes the burst,
// still hidden.
ORBT_ROUTINE(038090, Duvo_LoadAttack) {
  if (!countdown_to_zero()) return RTS();
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_DuvoAttack);
  wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
  wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  tech_anim(A4, 0xA4A0, 0x40, DuvoEffect_Script3);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  return RTS();
}

ORBT_ROUTINE(0380DE, Duvo_AdvanceParentAction) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 9);
  tech_landed(25);
  return RTS();
}

ORBT_ROUTINE(038100, BattleObj_DuvoAttack) {
  if (first_run()) {
    tech_anim(A4, 0x9F40, 0x40, FallingPiece_LandScript);  // the impact
    wr8(Sound_Queue, 0xC4);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) {
    tech_free();
    tech_over();
  }
  return RTS();
}

// ---- Veduvo ----------------------------------------------------------------------------
// The controller is never drawn; only it writes the caster's steps.
ORBT_ROUTINE(038144, BattleObj_Veduvo) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    tech_hide();
  }
  OBJ_STEP(Veduvo_StepTbl);
  return RTS();
}

// A water column (A1), casting; it carries no owner. The controller's next
// step.
ORBT_ROUTINE(0381FA, Veduvo_LoadAttack) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_VeduvoColumn);
  tech_anim(A1, 0xA240, 0x40, SweepTakeOver_ShotScript);
  NEXT_STEP();
  return RTS();
}

ORBT_ROUTINE(03816A, Veduvo_InitAttack) {
  JSR(Veduvo_LoadAttack, RA_SELF);
  wr16(A1 + BattleObj_Y, 0xD0);
  wr16(A1 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) - 8));
  wr16(A4 + BattleObj_Countdown, 8);
  return RTS();
}

ORBT_ROUTINE(038186, Veduvo_AdvanceParentAction) {
  if (!countdown_to_zero()) return RTS();
  tech_landed(30);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 40);
  return RTS();
}

ORBT_ROUTINE(0381A8, Veduvo_InitAttack2) {
  if (!countdown_to_zero()) return RTS();
  JSR(Veduvo_LoadAttack, RA_SELF);
  wr16(A1 + BattleObj_Y, 0xE0);
  wr16(A1 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) + 16));
  wr16(A4 + BattleObj_Countdown, 8);
  return RTS();
}

ORBT_ROUTINE(0381CA, Veduvo_InitAttack3) {
  if (!countdown_to_zero()) return RTS();
  JSR(Veduvo_LoadAttack, RA_SELF);
  wr16(A4 + BattleObj_Countdown, 7);
  wr16(A1 + BattleObj_Y, 0xF0);
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  return RTS();
}

ORBT_ROUTINE(0381E6, Veduvo_Delete) {
  if (!countdown_to_zero()) return RTS();
  tech_over();
  tech_free();
  return RTS();
}

// A column runs no first-run set-up: it casts with what its creator wrote;
// at the cast's end it marks itself initialised, hides for 19 frames and
// makes its impact, then bursts once and ends.
ORBT_ROUTINE(03822A, BattleObj_VeduvoAttack) {
  if ((rd8(A4 + BattleObj_Type) & 0x80) == 0) {
    JSR(Battle_AnimateSprite, RA_SELF);
    if (!tech_anim_ended()) return RTS();
    bset_byte(A4 + BattleObj_Type, 7);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
    tech_hide();
    wr16(A4 + BattleObj_Vram, 0xA4A0);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr16(A4 + BattleObj_Countdown, 19);
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr32(A4 + BattleObj_Script, DuvoEffect_Script3);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_VeduvoImpact);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A1 + BattleObj_Countdown, 8);
    wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
    wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
    return RTS();
  }
  if (!countdown_to_zero()) return RTS();
  tech_show();
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) tech_free();
  return RTS();
}

// A column's impact: hidden and silent until its countdown runs out, then
// the impact with sound 0xC4, once.
ORBT_ROUTINE(0382B2, BattleObj_VeduvoAttack2) {
  if (!countdown_to_zero()) return RTS();
  if (first_run()) {
    tech_show();
    tech_anim(A4, 0x9F40, 0x40, FallingPiece_LandScript);
    wr8(Sound_Queue, 0xC4);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) tech_free();
  return RTS();
}

// ---- Zoduvo ----------------------------------------------------------------------------
ORBT_ROUTINE(0382F8, BattleObj_Zoduvo) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    tech_anim(A4, 0x9F40, 0x40, 0x25B3D8);  // the blinking cast
    tech_hide();
  }
  OBJ_STEP(Zoduvo_StepTbl);
  return RTS();
}

// A hidden splash (A1) at the controller's place.
ORBT_ROUTINE(0383E2, Zoduvo_LoadAttack) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_DelayedOneShot);
  wr16(A1 + BattleObj_Vram, 0xA000);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr32(A1 + BattleObj_Script, 0x25B7AE);
  wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  wr8(A1 + BattleObj_TileHigh, 0x40);
  return RTS();
}

// One splash, shown after `delay` frames, moved from the controller's place.
#define ZODUVO_SPLASH(delay, dx, dy)                                              \
  do {                                                                            \
    JSR(Zoduvo_LoadAttack, RA_SELF);                                              \
    wr16(A1 + BattleObj_Countdown, (delay));                                      \
    if ((dx) != 0) wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + (dx)));  \
    if ((dy) != 0) wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + (dy)));  \
  } while (0)

#define ZODUVO_SOUND_AFTER(delay)      \
  do {                                 \
    setw(D0, 0xC400 + (delay));        \
    JSR(Battle_LoadSoundObj, RA_SELF); \
  } while (0)

// Five splashes 8 frames apart, each with sound 0xC4; the controller then
// takes the splash itself, hidden for 40 frames.
ORBT_ROUTINE(038338, Zoduvo_InitAttacks) {
  if (!countdown_to_zero()) return RTS();
  ZODUVO_SPLASH(0, -24, -4);
  wr8(Sound_Queue, 0xC4);
  ZODUVO_SPLASH(8, 8, 0);
  ZODUVO_SOUND_AFTER(8);
  ZODUVO_SPLASH(16, 24, -4);
  ZODUVO_SOUND_AFTER(16);
  ZODUVO_SPLASH(24, -16, -2);
  ZODUVO_SOUND_AFTER(24);
  ZODUVO_SPLASH(32, -8, 0);
  ZODUVO_SOUND_AFTER(32);
  wr16(A4 + BattleObj_Vram, 0xA000);
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_AnimFrame, 0);
  wr32(A4 + BattleObj_Script, 0x25B7AE);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 40);
  ZODUVO_SOUND_AFTER(40);
  return RTS();
}

// Hands over two frames into the 40-frame wait, which keeps running.
ORBT_ROUTINE(038420, Zoduvo_AdvanceParentAction) {
  u16 left = (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1);
  wr16(A4 + BattleObj_Countdown, left);
  CMP16(left, 39);
  if (!cc_lt()) return RTS();
  NEXT_STEP();
  tech_landed(45);
  return RTS();
}

ORBT_ROUTINE(038442, Zoduvo_AnimateAndDelete) {
  if (!countdown_to_zero()) return RTS();
  tech_show();
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) {
    tech_free();
    tech_over();
  }
  return RTS();
}

// Hidden until its countdown runs out, then shows its animation once and
// ends; it never touches an owner.
ORBT_ROUTINE(038468, BattleObj_ZoduvoAttack) {
  if (!countdown_to_zero()) return RTS();
  tech_show();
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) tech_free();
  return RTS();
}
