// Nedavis, Tevele and Shadow: skills aimed at every enemy. Each controller
// puts its pieces on the caster and on every enemy whose result word is
// set (the enemy slots 6-9 in turn); Tevele and Shadow give each such enemy
// a ring of twelve lights. Nedavis kills the enemies it hit and hands the
// turn back with step 22, Tevele clears the caster's figure and hands back
// with step 15, Shadow marks the effect shown.
#include "game/battle_objects/skill_walks.h"

namespace {

constexpr u16 kTeveleEnd = 15;        // the caster's step word at Tevele's end
constexpr u16 kRingTilesMember = 10;  // the caster (word + 0x12) whose ring has its own tiles

// Z set when no enemy was hit: the two longs over the enemies' four words.
inline bool no_enemy_hit() {
  u32 any = rd32(Battle_EnemyResultWords) | rd32(Battle_EnemyResultWords + 4);
  flags_move32(any);
  return m68k.Z;
}

// The ring's offsets from (enemy X, 0x00D8), element 1 first.
constexpr s16 kRingDx[12] = {32, 29, 25, 19, 12, 4, -4, -12, -19, -25, -29, -32};
constexpr s16 kRingDy[12] = {-6, -4, -3, -2, -1, -1, -1, -1, -2, -3, -4, -6};

}  // namespace

// ---- Nedavis ------------------------------------------------------------------------
ORBT_ROUTINE(03BCD8, BattleObj_Nedavis) {
  if (first_run()) {
    controller_start(30);
    JSR(F_03CCAA, RA_SELF);  // the cast light at the caster
    wr16(A1 + BattleObj_Vram, 0xA400);
    JSR(F_03CCC8, RA_SELF);  // the cast picture at the caster
    wr16(A1 + BattleObj_Vram, 0x9DE0);
    HIT_ENEMY_WALK(A3, {
      setw(D0, 0x70);
      JSR(F_03BD8E, RA_SELF);  // a dark flash at the enemy
      setw(D0, 0x60);
      JSR(F_03BD8E, RA_SELF);
      setw(D0, 0x48);
      JSR(F_03BD8E, RA_SELF);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr32(A1 + BattleObj_Script, TakeOver_AttackSpriteScript);
      wr16(A1 + BattleObj_Countdown, 0xCB20);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr32(A1 + BattleObj_Script, SweepTakeOver_ShotScript);
      wr16(A1 + BattleObj_Countdown, 0x007C);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Type, ObjType_NedavisChild);
      wr16(A1 + BattleObj_Vram, 0xA780);
      wr32(A1 + BattleObj_Script, 0x25E2DE);
      wr16(A1 + BattleObj_Countdown, 0x0038);
    });
  }
  OBJ_STEP(Nedavis_StepTbl);
  return RTS();
}

// One dark flash at the enemy A0 (kept): sound 0xD3 after D0.w frames;
// D0.w = the start word.
ORBT_ROUTINE(03BD8E, sub_3BD8E) {
  FLASH_WITH_SOUND_D3(0xA1A0);
  return RTS();
}

// After the wait, a long wait (140), or a short one (20) when nothing was
// hit.
ORBT_ROUTINE(03BDAA, sub_3BDAA) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, no_enemy_hit() ? 20 : 140);
  return RTS();
}

// After the wait: every enemy hit dies (routine word 7, hit points 0).
ORBT_ROUTINE(03BDD2, sub_3BDD2) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  HIT_ENEMY_WALK(A3, {
    wr16(A0 + Fighter_Routine, Fighter_RoutineDying);
    A2 = rd32(A0 + Fighter_Stats);
    wr16(A2 + Stats_HP, 0);
  });
  wr16(A4 + BattleObj_Countdown, 30);
  return RTS();
}

// The end: the controller frees itself and the caster goes on at step 22.
ORBT_ROUTINE(03BE0E, sub_3BE0E) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_KillEnd);
  return RTS();
}

// ---- Nedavis's child ------------------------------------------------------------------
// Waits out its countdown hidden, plays its script up to frame 6, then
// blinks (two frames shown, two hidden) for 64 frames and frees itself.
ORBT_ROUTINE(03BE22, BattleObj_NedavisChild) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(NedavisChild_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03BE3E, sub_3BE3E) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  JSR(Battle_AnimateSprite, RA_SELF);
  return RTS();
}

ORBT_ROUTINE(03BE4E, sub_3BE4E) {
  JSR(Battle_AnimateSprite, RA_SELF);
  CMP16(rd16(A4 + BattleObj_AnimFrame), 6);
  if (!m68k.Z) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 64);
  return RTS();
}

ORBT_ROUTINE(03BE66, sub_3BE66) {
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  if (rd8(A4 + BattleObj_Countdown + 1) & 0x02) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  if (!countdown_to_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// ---- Tevele -------------------------------------------------------------------------
ORBT_ROUTINE(03BE84, BattleObj_Tevele) {
  if (first_run()) {
    controller_start(30);
    JSR(F_03CCAA, RA_SELF);  // the cast light at the caster
    wr16(A1 + BattleObj_Vram, 0xA0C0);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9B80, FallingPiece_LandScript, 0x0100, 0xBE1E);
    D5 = 108;
    JSR(F_03BF1C, RA_SELF);  // the rings at the enemies hit
  }
  OBJ_STEP(Tevele_StepTbl);
  return RTS();
}

// The wait set: 130, or 30 when nothing was hit; the end step runs at once.
ORBT_ROUTINE(03BEE0, sub_3BEE0) {
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, no_enemy_hit() ? 30 : 130);
  return F_03BF00();
}

// The end: the controller frees itself, the caster's figure is cleared and
// the caster goes on at step 15.
ORBT_ROUTINE(03BF00, sub_3BF00) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  setw(D0, rd16(A0 + Fighter_Class));
  JSR(F_00871C, RA_SELF);  // the caster's figure erased
  wr16(A0 + Fighter_Step, kTeveleEnd);
  return RTS();
}

// The ring: for every enemy hit, twelve lights around it from slot 16,
// delays D5.w, D5.w - 6, ... from the right end to the left; only the last
// (the first shown) requests a sound, 0xCA.
ORBT_ROUTINE(03BF1C, sub_3BF1C) {
  HIT_ENEMY_WALK(A2, {
    setw(D1, D5);
    for (u32 k = 0; k < 12; k++) {
      JSR(F_03BFE8, RA_SELF);  // one light of the ring
      wr16(A1 + BattleObj_X, (u16)ADD16(rd16(A1 + BattleObj_X), (u16)kRingDx[k]));
      wr16(A1 + BattleObj_Y, (u16)ADD16(rd16(A1 + BattleObj_Y), (u16)kRingDy[k]));
    }
    wr16(A1 + BattleObj_Countdown, (u16)SUB16(rd16(A1 + BattleObj_Countdown), 0x3600));
  });
  return RTS();
}

// One light of the ring at the enemy A0 (kept), delay D1.w; D1.w -= 6; A3
// = the caster.
ORBT_ROUTINE(03BFE8, sub_3BFE8) {
  JSR(Battle_LoadAbilityAnim2, RA_SELF);
  A3 = rd32(A4 + BattleObj_Owner);
  CMP16(rd16(A3 + Fighter_Id), kRingTilesMember);
  wr16(A1 + BattleObj_Vram, m68k.Z ? 0x9E80 : 0x9DE0);
  wr32(A1 + BattleObj_Script, ArcSpawner_ChildScript);
  wr16(A1 + BattleObj_Countdown, (u16)D1);
  setw(D1, SUB16(D1, 6));
  return RTS();
}

// ---- Shadow -------------------------------------------------------------------------
ORBT_ROUTINE(03C014, BattleObj_Shadow) {
  if (first_run()) {
    skill_cast_start(30);
    JSR(F_03CC68, RA_SELF);  // the cast effect and its sound
    D5 = 108;
    JSR(F_03BF1C, RA_SELF);  // the rings at the enemies hit
  }
  OBJ_STEP(Shadow_StepTbl);
  return RTS();
}

// The wait set: 125, or 25 when nothing was hit; the next step runs at
// once.
ORBT_ROUTINE(03C050, sub_3C050) {
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, no_enemy_hit() ? 25 : 125);
  return F_03C070();
}

// After the wait: the effect shown, and the closing picture at the caster.
ORBT_ROUTINE(03C070, sub_3C070) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Countdown, 20);
  D0 = 0;
  JSR(F_03CC2E, RA_SELF);  // the closing picture, silent
  return RTS();
}
