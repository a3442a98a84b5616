// The small animated children of bank 800's attacks. Each plays one
// animation where its creator put it and, as a rule, reports its end by
// counting up a byte of Battle_EffectVars (0xFFEE85 for the script
// players, the phase byte 0xFFEE80 for the list players). Some land the
// attack's hit on the target at a chosen list frame, one waits a number of
// frames before it shows, one moves along a 16.16 path, and two never end
// by themselves (another object frees them).
#include "game/battle_objects/bank800/bank800.h"

namespace {

// The end of most members: the slot freed, flip and priority cleared.
inline void free_slot_clear_flags() {
  wr16(A4 + BattleObj_Type, 0);
  wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) & 0x6F);
}

// The hit of the hit members: once, when the list frame reaches the hit
// frame byte (+ 0x06, bit 7 once landed), the target's reaction with
// `countdown`. True in the run it lands.
inline bool land_hit(u16 countdown) {
  u8 at = rd8(A4 + Child_HitFrame);
  if (at & 0x80) return false;
  if (at != rd8(A4 + BattleObj_ListFrame)) return false;
  wr8(A4 + Child_HitFrame, (u8)(at | 0x80));
  A1 = rd32(A4 + BattleObj_Link);
  wr16(A1 + Fighter_Routine, Fighter_RoutineHitReaction);
  wr16(A1 + Fighter_Timer, countdown);
  return true;
}

using body_attack::anim_ended;

// Adds 1 to a counter byte.
inline void count_up(u32 cell) { wr8(cell, (u8)(rd8(cell) + 1)); }

// The first run's common part: the list stepper's state cleared.
#define CHILD_SETUP() JSR(F_0249F8, RA_SELF)

// A script player's first run: shown, the script's frame word at 0.
#define SCRIPT_CHILD_SETUP()                                           \
  do {                                                                 \
    CHILD_SETUP();                                                     \
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);             \
    wr16(A4 + BattleObj_AnimFrame, 0);                                 \
  } while (0)

// A list player's first run: shown.
#define LIST_CHILD_SETUP()                                             \
  do {                                                                 \
    CHILD_SETUP();                                                     \
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);             \
  } while (0)

// The end of the list players that count in the phase byte.
#define LIST_CHILD_END()                                               \
  do {                                                                 \
    if (anim_ended()) {                                                \
      wr16(A4 + BattleObj_Type, 0);                                    \
      count_up(Battle_AttackPhase);                                    \
      wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) & 0x6F);     \
    }                                                                  \
  } while (0)

}  // namespace

// Plays the script its creator left in 0xFFEE90, holding 0xFFEE85 at 0xFF
// while it runs and clearing it at its end.
ORBT_ROUTINE(024DE2, BattleObj_EnemyRizitChild) {
  if (first_run()) {
    CHILD_SETUP();
    wr32(A4 + BattleObj_Script, rd32(Battle_NextShotScript));
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_AnimFrame, 0);
  }
  wr8(Battle_ChildWait, 0xFF);
  JSR(Battle_AnimateSprite, RA_SELF);
  if (anim_ended()) {
    wr8(Battle_ChildWait, 0);
    free_slot_clear_flags();
  }
  return RTS();
}

// Plays its script once and counts its end in 0xFFEE85.
ORBT_ROUTINE(024E22, BattleObj_EnemyDuvoChild2) {
  if (first_run()) SCRIPT_CHILD_SETUP();
  JSR(Battle_AnimateSprite, RA_SELF);
  if (anim_ended()) {
    count_up(Battle_ChildWait);
    free_slot_clear_flags();
  }
  return RTS();
}

// Plays its script over and over.
ORBT_ROUTINE(024E58, sub_24E58) {
  if (first_run()) SCRIPT_CHILD_SETUP();
  return Battle_AnimateSprite();
}

// Moves by its 16.16 velocity (the position first, so the first picture is
// one step from the start), plays its script once and counts its end in
// 0xFFEE85.
ORBT_ROUTINE(024E72, sub_24E72) {
  if (first_run()) SCRIPT_CHILD_SETUP();
  wr32(A4 + TechObj_PosX, rd32(A4 + TechObj_PosX) + rd32(A4 + TechObj_VelX));
  wr16(A4 + BattleObj_X, rd16(A4 + TechObj_PosX));
  wr32(A4 + TechObj_PosY, rd32(A4 + TechObj_PosY) + rd32(A4 + TechObj_VelY));
  wr16(A4 + BattleObj_Y, rd16(A4 + TechObj_PosY));
  JSR(Battle_AnimateSprite, RA_SELF);
  if (anim_ended()) {
    count_up(Battle_ChildWait);
    free_slot_clear_flags();
  }
  return RTS();
}

// Plays its list (one duration for all frames) and counts its end in the
// phase byte, its loop count cleared.
ORBT_ROUTINE(024EC4, BattleObj_ToadstoolAtkChild) {
  if (first_run()) LIST_CHILD_SETUP();
  JSR(F_0256AE, RA_SELF);
  if (anim_ended()) {
    wr16(A4 + BattleObj_Type, 0);
    count_up(Battle_AttackPhase);
    wr8(A4 + BattleObj_Loops, 0);
    wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) & 0x6F);
  }
  return RTS();
}

// Plays its list (a duration per frame) and counts its end in the phase
// byte.
ORBT_ROUTINE(024EFA, sub_24EFA) {
  if (first_run()) LIST_CHILD_SETUP();
  JSR(F_0256F4, RA_SELF);
  LIST_CHILD_END();
  return RTS();
}

// The same, landing the hit (countdown 14) at its hit frame.
ORBT_ROUTINE(024F2C, sub_24F2C) {
  if (first_run()) LIST_CHILD_SETUP();
  JSR(F_0256F4, RA_SELF);
  land_hit(14);
  LIST_CHILD_END();
  return RTS();
}

// The same without a hit, hidden until its start delay (+ 0x1C) has run
// out: a delay of n shows it from its n-th run (0 never shows it).
ORBT_ROUTINE(024F86, sub_24F86) {
  if (first_run()) {
    CHILD_SETUP();
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
  u8 delay = rd8(A4 + Child_Delay);
  if (!(delay & 0x80)) {
    delay = (u8)(delay - 1);
    wr8(A4 + Child_Delay, delay);
    if (delay != 0) return RTS();
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + Child_Delay, 0x80);
  }
  JSR(F_0256F4, RA_SELF);
  LIST_CHILD_END();
  return RTS();
}

// Plays its list (one duration for all frames), lands the hit (countdown
// 14, strike signal bit 4) at its hit frame and counts its end in the
// phase byte.
ORBT_ROUTINE(024FD2, sub_24FD2) {
  if (first_run()) LIST_CHILD_SETUP();
  JSR(F_0256AE, RA_SELF);
  if (land_hit(14)) wr8(Battle_StrikeSignals, rd8(Battle_StrikeSignals) | 0x10);
  LIST_CHILD_END();
  return RTS();
}

// Plays its list (one duration for all frames) over and over.
ORBT_ROUTINE(025032, sub_25032) {
  if (first_run()) LIST_CHILD_SETUP();
  return F_0256AE();
}

// Plays its list through its table of mappings (+ 0x28), lands the hit
// (countdown 20, strike signal bit 7) at its hit frame and counts its end
// in the phase byte; its flags are left as they are.
ORBT_ROUTINE(0251A2, BattleObj_VadeZuridoMicroMissl2) {
  if (first_run()) CHILD_SETUP();
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  JSR(F_025270, RA_SELF);
  if (land_hit(20)) wr8(Battle_StrikeSignals, rd8(Battle_StrikeSignals) | 0x80);
  if (anim_ended()) {
    wr16(A4 + BattleObj_Type, 0);
    count_up(Battle_AttackPhase);
  }
  return RTS();
}
