// Hizammer, Duskshad, StasisBm, Bindzo and MindBlst. Each controller puts
// its pieces on the caster and on the enemies hit, then shows the effect:
// Hizammer, Duskshad and Bindzo through the cast step, MindBlst by marking
// it shown with a closing picture. Hizammer ends by handing the turn back
// with step 13 and putting every enemy it hit to sleep. The eight-light
// cast at the caster (F_03C168) serves the combination attacks too.
#include "game/battle_objects/skill_walks.h"

namespace {

constexpr u16 kHizammerEnd = 13;     // the caster's step word at Hizammer's end
constexpr u8 kSleepBit = 3;          // Stats_Status: asleep
constexpr u16 kStasisLowerOwner = 7; // the caster (word + 0x12) drawn 16 pixels lower
constexpr u16 kHigherMapOffset = 14, kBindzoMapOffset = 10;

inline void add_w(u32 addr, u16 v) { wr16(addr, (u16)ADD16(rd16(addr), v)); }
inline void sub_w(u32 addr, u16 v) { wr16(addr, (u16)SUB16(rd16(addr), v)); }

}  // namespace

// ---- Hizammer -----------------------------------------------------------------------
ORBT_ROUTINE(03C08E, BattleObj_Hizammer) {
  if (first_run()) {
    controller_start(30);
    JSR(F_03C168, RA_SELF);  // the eight lights at the caster
    HIT_ENEMY_WALK(A2, {
      setw(D0, 54);
      JSR(F_03C0F4, RA_SELF);  // a hammer flash at the enemy
      add_w(A1 + BattleObj_Y, 8);
      setw(D0, 78);
      JSR(F_03C0F4, RA_SELF);
      setw(D0, 90);
      JSR(F_03C0F4, RA_SELF);
      sub_w(A1 + BattleObj_Y, 16);
    });
  }
  OBJ_STEP(Hizammer_StepTbl);
  return RTS();
}

// One hammer flash at the enemy A0 (kept): sound 0xD3 after D0.w frames;
// D0.w = the start word.
ORBT_ROUTINE(03C0F4, sub_3C0F4) {
  FLASH_WITH_SOUND_D3(0xA2E0);
  return RTS();
}

// After the wait: the cast step (pose map at offset 14) and sound 0xCF at
// once; a wait of 90.
ORBT_ROUTINE(03C110, sub_3C110) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 90);
  setw(D0, kHigherMapOffset);
  JSR(F_03CD2C, RA_SELF);  // the cast step
  wr8(Sound_Queue, 0xCF);
  return RTS();
}

// The end: the controller frees itself, the caster goes on at step 13 and
// every enemy hit falls asleep.
ORBT_ROUTINE(03C130, sub_3C130) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, kHizammerEnd);
  A2 = Battle_EnemyResultWords;
  D6 = 6;
  D7 = 3;
  do {
    flags_move16(rd16(A2));
    A2 += 2;
    if (!m68k.Z) {
      setw(D0, D6);
      JSR(Battle_GetFighterStatsAddr, RA_SELF);
      bset_byte(A0 + Stats_Status, kSleepBit);
    }
    setw(D6, (u16)(D6 + 1));
  } while (DBF(D7));
  return RTS();
}

// The eight lights at the owner of the object at A4, in pairs 12 pixels
// right and left of it, after 38, 53, 68 and 83 frames; the left one of
// each pair requests sound 0xC1. Out: A0 = the owner, A1 = the eighth,
// D0 = 0xC153.
ORBT_ROUTINE(03C168, sub_3C168) {
  D0 = 38;
  JSR(F_03C17C, RA_SELF);  // one pair
  D0 = 53;
  JSR(F_03C17C, RA_SELF);
  D0 = 68;
  JSR(F_03C17C, RA_SELF);
  D0 = 83;
  return F_03C17C();
}

// One pair with delay D0.w: the right light silent, the left one with sound
// 0xC1. Out: D0.w = delay + 0xC100, A1 = the left one, A0 = the owner.
ORBT_ROUTINE(03C17C, sub_3C17C) {
  JSR(F_03C18C, RA_SELF);  // the right light
  setw(D0, ADD16(D0, 0xC100));
  JSR(F_03C196, RA_SELF);  // the left light
  sub_w(A1 + BattleObj_X, 12);
  return RTS();
}

ORBT_ROUTINE(03C18C, sub_3C18C) {
  JSR(F_03C196, RA_SELF);  // a light at the owner
  add_w(A1 + BattleObj_X, 12);
  return RTS();
}

// A light at the owner from slot 7: Y 0x010C, start word D0.w.
ORBT_ROUTINE(03C196, sub_3C196) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr32(A1 + BattleObj_Script, BandShake_DustScript);
  wr16(A1 + BattleObj_Y, 0x010C);
  wr16(A1 + BattleObj_Vram, 0x9B80);
  wr16(A1 + BattleObj_Countdown, (u16)D0);
  return RTS();
}

// ---- Duskshad -----------------------------------------------------------------------
ORBT_ROUTINE(03C1B8, BattleObj_Duskshad) {
  if (first_run()) {
    controller_start(30);
    JSR(F_03C24E, RA_SELF);  // a shade at the caster
    wr16(A1 + BattleObj_Y, 0x0108);
    sub_w(A1 + BattleObj_X, 16);
    add_w(A1 + BattleObj_Countdown, 38);
    JSR(F_03C24E, RA_SELF);
    wr16(A1 + BattleObj_Y, 0x0100);
    sub_w(A1 + BattleObj_X, 12);
    add_w(A1 + BattleObj_Countdown, 46);
    HIT_ENEMY_WALK(A2, {
      JSR(F_03C272, RA_SELF);  // a shade at the enemy
      sub_w(A1 + BattleObj_X, 8);
      add_w(A1 + BattleObj_Y, 8);
      add_w(A1 + BattleObj_Countdown, 54);
      JSR(F_03C272, RA_SELF);
      add_w(A1 + BattleObj_X, 8);
      add_w(A1 + BattleObj_Countdown, 62);
      JSR(F_03C272, RA_SELF);
      sub_w(A1 + BattleObj_Y, 8);
      add_w(A1 + BattleObj_Countdown, 70);
    });
  }
  OBJ_STEP(Duskshad_StepTbl);
  return RTS();
}

// A shade at the caster from slot 7, in front of the planes, sound 0xC4
// with no delay yet.
ORBT_ROUTINE(03C24E, sub_3C24E) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
  wr32(A1 + BattleObj_Script, 0x25D6C0);
  wr16(A1 + BattleObj_Vram, 0x9B80);
  wr16(A1 + BattleObj_Countdown, 0xC400);
  return RTS();
}

// A shade at the enemy A0 (kept) from slot 16, sound 0xC4 with no delay
// yet.
ORBT_ROUTINE(03C272, sub_3C272) {
  JSR(Battle_LoadAbilityAnim2, RA_SELF);
  wr16(A1 + BattleObj_Vram, 0xA260);
  wr32(A1 + BattleObj_Script, 0x25E35E);
  wr16(A1 + BattleObj_Countdown, 0xC400);
  return RTS();
}

// After the wait: the cast step (pose map at offset 14), a wait of 50.
ORBT_ROUTINE(03C28C, sub_3C28C) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 50);
  setw(D0, kHigherMapOffset);
  JSR(F_03CD2C, RA_SELF);  // the cast step
  return RTS();
}

// ---- StasisBm -----------------------------------------------------------------------
// The beam at the caster, and the hit at its one target when the skill
// took effect there. A target word that is no fighter slot 1-9 (a group)
// counts as no hit: nothing is read outside the result words or the
// fighter slots.
ORBT_ROUTINE(03C2A4, BattleObj_StasisBm) {
  if (first_run()) {
    controller_start(60);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9E80, 0x25DA98, 0x0108, 0xC51E);
    CMP16(rd16(A0 + Fighter_Id), kStasisLowerOwner);
    if (m68k.Z) add_w(A1 + BattleObj_Y, 16);
    setw(D0, rd16(Battle_Target));
    u16 target = (u16)D0;
    bool slot_ok = target >= 1 && target <= 9;
    if (slot_ok) flags_move16(rd16(Battle_ResultWords + 2u * target));
    if (slot_ok && !m68k.Z) {
      JSR(Battle_GetFighterAddr, RA_SELF);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr32(A1 + BattleObj_Script, FallingPiece_LandScript);
      wr16(A1 + BattleObj_Countdown, 0xBE26);
    }
  }
  OBJ_STEP(StasisBm_StepTbl);
  return RTS();
}

// ---- Bindzo -------------------------------------------------------------------------
ORBT_ROUTINE(03C332, BattleObj_Bindzo) {
  if (first_run()) {
    controller_start(30);
    JSR(F_03CCAA, RA_SELF);  // the cast light at the caster
    wr16(A1 + BattleObj_Vram, 0xA320);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9B80, FallingPiece_LandScript, 0x0100, 0xBE1E);
    HIT_ENEMY_WALK(A2, {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Vram, 0x9E80);
      wr32(A1 + BattleObj_Script, SleepHold_ShotScript);
      wr16(A1 + BattleObj_Countdown, 0xCB20);
    });
  }
  OBJ_STEP(Bindzo_StepTbl);
  return RTS();
}

// After the wait: the cast step (pose map at offset 10), a wait of 50.
ORBT_ROUTINE(03C3BC, sub_3C3BC) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 50);
  setw(D0, kBindzoMapOffset);
  JSR(F_03CD2C, RA_SELF);  // the cast step
  return RTS();
}

// ---- MindBlst -----------------------------------------------------------------------
ORBT_ROUTINE(03C3D4, BattleObj_MindBlst) {
  if (first_run()) {
    skill_cast_start(30);
    JSR(F_03CC68, RA_SELF);  // the cast effect and its sound
    HIT_ENEMY_WALK(A2, {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Vram, 0x9DE0);
      wr32(A1 + BattleObj_Script, SleepHold_ShotScript);
      wr16(A1 + BattleObj_Countdown, 0xCB2A);
    });
  }
  OBJ_STEP(MindBlst_StepTbl);
  return RTS();
}

// After the wait, a wait of 26.
ORBT_ROUTINE(03C440, sub_3C440) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 26);
  NEXT_STEP();
  return RTS();
}

// After the wait: the effect shown, and the closing picture at the caster.
ORBT_ROUTINE(03C452, sub_3C452) {
  if (!countdown_below_zero()) return RTS();
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Countdown, 15);
  NEXT_STEP();
  D0 = 0;
  JSR(F_03CC2E, RA_SELF);  // the closing picture, silent
  return RTS();
}
