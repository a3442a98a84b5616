// Explode, Eliminat and Diem: single-target skills whose show depends on
// the target's result word. Explode and Eliminat knock the target out
// (routine 7, hit points 0, the down status bit) when the skill reached
// it. Explode plays a byte script of the owner's routines; Eliminat shows
// a picture whose art goes to the owner's tiles and flickers it in; Diem
// shows three hits at the target and hands the turn back with step 22.
#include "game/battle_objects/ability_objects.h"

namespace {

constexpr u16 kEliminatPictureOwner = 3;  // the owner whose picture is the first record
constexpr u16 kPictureWords = 0x240;
constexpr u8 kPaletteLine3 = 0x60;
constexpr u16 kLastFighterSlot = 12;

// The target word names one fighter slot (1-12), not a group.
inline bool target_is_one_fighter() {
  u16 slot = rd16(Battle_Target);
  return slot >= 1 && slot <= kLastFighterSlot;
}

}  // namespace

// The knock-out of a reached target: its routine 7, hit points 0 and the
// down bit in its status. A group target (a target word that is no fighter
// slot) has no record of its own, so nothing is written for it.
#define KNOCK_OUT_REACHED_TARGET()                          \
  do {                                                      \
    test_target_result_a1();                                   \
    if (!m68k.Z && target_is_one_fighter()) {               \
      KILL_TARGET();                                        \
      wr8(A2 + Stats_Status, rd8(A2 + Stats_Status) | Status_Down); \
    }                                                       \
  } while (0)

// ---- Explode (type 0x0518) -------------------------------------------------------------
// The blast at the owner (sound 0xC5 after 50); at a reached target a
// second one (sound 0xBF after 55).
ORBT_ROUTINE(03ABCC, BattleObj_Explode) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
    wr16(A1 + BattleObj_Vram, 0xA1A0);
    wr32(A1 + BattleObj_Script, 0x25DB0A);
    wr16(A1 + BattleObj_Countdown, 0xC532);
    test_target_result_a1();
    if (!m68k.Z) {
      A0 = rd32(A4 + BattleObj_Owner);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr32(A1 + BattleObj_Script, PlaceStrike_ImpactScript);
      wr16(A1 + BattleObj_Countdown, 0xBF37);
    }
  }
  OBJ_STEP(Explode_StepTbl);
  return RTS();
}

// After the wait, sound 0xCD at once; the countdown stays at -1 for the
// script that follows.
ORBT_ROUTINE(03AC44, sub_3AC44) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr8(Sound_Queue, 0xCD);
  return RTS();
}

// The owner's script: a byte a run, the countdown as its index; each byte
// picks an owner routine (A1 = the owner); a byte with bit 7 ends it.
ORBT_ROUTINE(03AC58, sub_3AC58) {
  setw(D0, (u16)(rd16(A4 + BattleObj_Countdown) + 1));
  wr16(A4 + BattleObj_Countdown, (u16)D0);
  setb(D0, rd8(Explode_OwnerScript + sx16(D0)));
  flags_move8(D0);
  if (m68k.N) {
    NEXT_STEP();
    wr16(A4 + BattleObj_Countdown, 30);
    return RTS();
  }
  D0 &= 0xFF;
  A1 = rd32(A4 + BattleObj_Owner);
  A0 = Explode_OwnerRoutineTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// After the wait, the knock-out of a reached target.
ORBT_ROUTINE(03AC9A, sub_3AC9A) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 30);
  KNOCK_OUT_REACHED_TARGET();
  return RTS();
}

// ---- Eliminat (type 0x0524) ------------------------------------------------------------
// At a reached target the hit (sound 0xD2 after 16); the child, dormant for
// 33 runs, with its picture's art queued to the owner's tiles now.
ORBT_ROUTINE_VIA(BattleObj_Eliminat, 0x03962E, 26, LONG) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 70);
    test_target_result_a1();
    if (!m68k.Z) {
      A0 = rd32(A4 + BattleObj_Owner);
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr32(A1 + BattleObj_Script, 0x25E0A6);
      wr16(A1 + BattleObj_Countdown, 0xD210);
    }
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_EliminatChild);
    wr16(A1 + BattleObj_Vram, 0x9B80);
    wr16(A1 + BattleObj_Countdown, 33);
    A2 = Eliminat_Picture;
    CMP16(rd16(A0 + Fighter_Id), kEliminatPictureOwner);
    if (!m68k.Z) A2 = Eliminat_PictureOther;
    wr32(A1 + BattleObj_Script, A2);
    D0 = m68k_lsr(rd32(A2), 1, 32);
    setw(D1, rd16(A0 + Fighter_Vram));
    wr16(A1 + BattleObj_Vram, (u16)D1);
    setw(D2, kPictureWords);
    JSR(QueueDMACommands, RA_SELF);
    wr32(A1 + BattleObj_Mapping, A2 + 4);
    wr8(A1 + BattleObj_TileHigh, kPaletteLine3);
  }
  OBJ_STEP(Eliminat_StepTbl);
  return RTS();
}

// After 70 the knock-out of a reached target; a wait of 35.
ORBT_ROUTINE(03AD84, sub_3AD84) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 35);
  KNOCK_OUT_REACHED_TARGET();
  return RTS();
}

// The end: the controller frees itself, the owner goes on at step 13.
ORBT_ROUTINE(03ADC6, sub_3ADC6) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_FlickerEnd);
  return RTS();
}

// ---- Eliminat's child (type 0x052C) ----------------------------------------------------
// Dormant (the initialised bit clear) until its countdown goes below 0;
// then initialised and stepped in the same run.
ORBT_ROUTINE_VIA(BattleObj_EliminatChild, 0x03962E, 28, LONG) {
  flags_btst(rd8(A4 + BattleObj_Type), 7);
  if (m68k.Z) {
    if (!countdown_below_zero()) return RTS();
    bset_byte(A4 + BattleObj_Type, 7);
    wr16(A4 + BattleObj_Step, 0);
  }
  OBJ_STEP(EliminatChild_StepTbl);
  return RTS();
}

// The flicker: a byte a run (the countdown, from -1, as its index): 0 shown,
// other hidden for the run; bit 7 ends it, with a hold of 40.
ORBT_ROUTINE(03ADFE, sub_3ADFE) {
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  setw(D0, (u16)(rd16(A4 + BattleObj_Countdown) + 1));
  wr16(A4 + BattleObj_Countdown, (u16)D0);
  setb(D0, rd8(EliminatChild_Script + sx16(D0)));
  flags_move8(D0);
  if (m68k.N) {
    NEXT_STEP();
    wr16(A4 + BattleObj_Countdown, 40);
    return RTS();
  }
  if (!m68k.Z) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  return RTS();
}

// After the hold the child frees itself.
ORBT_ROUTINE(03AE46, sub_3AE46) {
  if (countdown_below_zero()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// ---- Diem (type 0x0528) ----------------------------------------------------------------
// Two cast pictures at the owner; at a reached target three hits (sound
// 0xCB after 32, 40 and 48): 16 lower, 16 left and 16 right.
ORBT_ROUTINE(03AE50, BattleObj_Diem) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    JSR(F_03CCAA, RA_SELF);  // cast picture, sound 0xCD after 16
    wr16(A1 + BattleObj_Vram, 0xA1A0);
    JSR(F_03CCC8, RA_SELF);  // cast picture, sound 0xBB after 30
    wr16(A1 + BattleObj_Vram, 0x9DE0);
    test_target_result_a1();
    if (!m68k.Z) {
      JSR(Battle_GetFighterAddr, RA_SELF);
      setw(D0, 32);
      JSR(F_03AED0, RA_SELF);  // one hit at the target
      wr16(A1 + BattleObj_Y, (u16)ADD16(rd16(A1 + BattleObj_Y), 16));
      setw(D0, 40);
      JSR(F_03AED0, RA_SELF);
      wr16(A1 + BattleObj_X, (u16)SUB16(rd16(A1 + BattleObj_X), 16));
      setw(D0, 48);
      JSR(F_03AED0, RA_SELF);
      wr16(A1 + BattleObj_X, (u16)ADD16(rd16(A1 + BattleObj_X), 16));
    }
  }
  OBJ_STEP(Diem_StepTbl);
  return RTS();
}

// One hit at the fighter A0 (kept), sound 0xCB after D0.w frames. Out: A1 =
// it, D0.w = its start word.
ORBT_ROUTINE(03AED0, sub_3AED0) {
  JSR(Battle_LoadAbilityAnim2, RA_SELF);
  wr16(A1 + BattleObj_Vram, 0x9B80);
  wr32(A1 + BattleObj_Script, SweepTakeOver_ShotScript);
  setw(D0, ADD16(D0, 0xCB00));
  wr16(A1 + BattleObj_Countdown, (u16)D0);
  return RTS();
}

// After the wait, the next one: 40 at a reached target, else 0.
ORBT_ROUTINE(03AEEC, sub_3AEEC) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 0);
  test_target_result_a1();
  if (!m68k.Z) wr16(A4 + BattleObj_Countdown, 40);
  return RTS();
}

// The end: the controller frees itself, the owner goes on at step 22.
ORBT_ROUTINE(03AF16, sub_3AF16) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, SkillStep_KillEnd);
  return RTS();
}
