// The wind techniques (Vuzu, Vevuzu, Zovuzu: a whirlwind at the launch
// place, the last two with a gust) and the blade techniques (Razi: a
// flickering blade on every enemy; Verazi: two blades that rise away at the
// end, with a hidden object darkening palette line 0 meanwhile).
#include "game/battle_objects/engine/palette_objects.h"
#include "game/battle_objects/techniques/tech_objects.h"

// ---- the whirlwinds ----------------------------------------------------------------------
ORBT_ROUTINE(038484, BattleObj_Vuzu) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    tech_anim(A4, 0x9F40, 0x40, 0x25B8A0);
    wr16(A4 + BattleObj_Countdown, 2);
    wr8(Sound_Queue, 0xC5);
  }
  OBJ_STEP(Vuzu_StepTbl);
  return RTS();
}

ORBT_ROUTINE(0384C8, Vuzu_AdvanceParentAction) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  tech_landed(10);
  return RTS();
}

// The whirlwinds' last step: animate to the end, then the show is over.
ORBT_ROUTINE(0384E8, Vuzu_AnimateAndDelete) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (tech_anim_ended()) {
    tech_free();
    tech_over();
  }
  return RTS();
}

// The first run of Vevuzu's and Zovuzu's whirlwind: hidden, on palette line
// 3, with a gust at its place that shows at once; sound 0xC5.
#define WHIRLWIND_WITH_GUST(script, gust_script)                           \
  do {                                                                     \
    wr16(A4 + BattleObj_Step, 0);                                          \
    tech_anim(A4, 0xA7C0, 0x60, (script));                                 \
    tech_hide();                                                           \
    wr16(A4 + BattleObj_Countdown, 2);                                     \
    A1 = BattleObj_Slot7;                                                  \
    JSR(Battle_LoadObject, RA_SELF);                                       \
    wr16(A1 + BattleObj_Type, ObjType_DelayedOneShot);                     \
    wr16(A1 + BattleObj_Vram, 0x9F40);                                     \
    wr16(A1 + BattleObj_Countdown, 0);                                     \
    wr8(A1 + BattleObj_FrameTimer, 0);                                     \
    wr16(A1 + BattleObj_AnimFrame, 0);                                     \
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);                 \
    wr32(A1 + BattleObj_Script, (gust_script));                            \
    wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));                        \
    wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));                        \
    wr8(A1 + BattleObj_TileHigh, 0x40);                                    \
    wr16(A4 + BattleObj_Countdown, 2);                                     \
    wr8(Sound_Queue, 0xC5);                                                \
  } while (0)

ORBT_ROUTINE(038502, BattleObj_Vevuzu) {
  if (first_run()) WHIRLWIND_WITH_GUST(0x25B968, 0x25B8AC);
  OBJ_STEP(Vevuzu_StepTbl);
  return RTS();
}

// The whirlwind shows from its second frame, in which the attack lands.
#define WHIRLWIND_LANDS(length)             \
  do {                                      \
    if (!countdown_to_zero()) return RTS(); \
    tech_show();                            \
    JSR(Battle_AnimateSprite, RA_SELF);     \
    NEXT_STEP();                            \
    tech_landed(length);                    \
    return RTS();                           \
  } while (0)

ORBT_ROUTINE(038592, Vevuzu_AdvanceParentAction) { WHIRLWIND_LANDS(30); }

ORBT_ROUTINE(0385B8, BattleObj_Zovuzu) {
  if (first_run()) WHIRLWIND_WITH_GUST(0x25B982, 0x25B8C8);
  OBJ_STEP(Zovuzu_StepTbl);
  return RTS();
}

ORBT_ROUTINE(038648, Zovuzu_AdvanceParentAction) { WHIRLWIND_LANDS(34); }

// ---- the blades --------------------------------------------------------------------------
// Flicker: hidden unless the frame timer is odd before the animator counts
// it; a frame the animator starts keeps the animator's own choice.
ORBT_ROUTINE(0386F6, Razi_Animate) {
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  flags_btst(rd8(A4 + BattleObj_FrameTimer), 0);
  if (!m68k.Z) bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  return Battle_AnimateSprite();
}

// A blade's first run: hidden, its countdown, and the slashing sound 0xC6
// every 4th frame for `slash_frames` frames.
#define BLADE_START(script, wait, slash_frames)          \
  do {                                                   \
    wr16(A4 + BattleObj_Step, 0);                        \
    tech_anim(A4, 0x9F40, 0x40, (script));               \
    tech_hide();                                         \
    wr16(A4 + BattleObj_Countdown, (wait));              \
    setw(D0, 0xC600);                                    \
    setw(D1, (slash_frames));                            \
    JSR(Battle_LoadSoundExtendedObj, RA_SELF);           \
  } while (0)

namespace {

// The blade technique is over: the caster's palette object is freed (none
// when its launcher found every palette object in use and kept 0).
inline void blade_palette_off() {
  palette_obj_clear(rd32(rd32(A4 + BattleObj_Owner) + Fighter_CastPaletteObj));
}

}  // namespace

ORBT_ROUTINE(03866E, BattleObj_Razi) {
  if (first_run()) BLADE_START(WindStorm_WhirlwindScript, 12, 40);
  OBJ_STEP(Razi_StepTbl);
  return RTS();
}

ORBT_ROUTINE(0386BA, Razi_AdvanceParentAction) {
  JSR(Razi_Animate, RA_SELF);
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  tech_landed(34);
  return RTS();
}

ORBT_ROUTINE(0386D8, Razi_AnimateAndDelete) {
  JSR(Razi_Animate, RA_SELF);
  if (tech_anim_ended()) {
    blade_palette_off();
    tech_free();
    tech_over();
  }
  return RTS();
}

ORBT_ROUTINE(03870E, BattleObj_Verazi) {
  if (first_run()) BLADE_START(DarkScreen_PairScript, 10, 70);
  OBJ_STEP(Verazi_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03875E, Verazi_AdvanceParentAction) {
  JSR(Razi_Animate, RA_SELF);
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  tech_landed(50);
  return RTS();
}

// Past the animation's eighth frame the blade counts 30 frames more.
ORBT_ROUTINE(03877C, Verazi_Animate1) {
  JSR(Razi_Animate, RA_SELF);
  CMP16(rd16(A4 + BattleObj_AnimFrame), 8);
  if (cc_gt()) {
    NEXT_STEP();
    wr16(A4 + BattleObj_Countdown, 30);
  }
  return RTS();
}

ORBT_ROUTINE(038794, Verazi_Animate2) {
  JSR(Razi_Animate, RA_SELF);
  if (countdown_to_zero()) NEXT_STEP();
  return RTS();
}

// Rises 8 lines a frame until its animation has wrapped.
ORBT_ROUTINE(0387A4, Verazi_AnimateAndDelete) {
  wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) - 8));
  JSR(Razi_Animate, RA_SELF);
  if (tech_anim_ended()) {
    tech_free();
    tech_over();
    blade_palette_off();
  }
  return RTS();
}

// ---- Verazi's palette darkener -------------------------------------------------------------
// Never drawn: the current colours 1-13 of palette line 0 become the
// target, two darkening steps, 67 frames dark, two steps back.
ORBT_ROUTINE(0387C8, BattleObj_VeraziPalette) {
  if (first_run()) {
    TECH_DIM_LINE0();
  }
  OBJ_STEP(VeraziPalette_StepTbl);
  return RTS();
}

ORBT_ROUTINE(0387FE, sub_387FE) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 66);
  return tech_darken();
}

ORBT_ROUTINE(038818, sub_38818) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 4);
  return tech_brighten();
}

ORBT_ROUTINE(038832, sub_38832) {
  if (!countdown_below_zero()) return RTS();
  tech_free();
  return tech_brighten();
}
