// The effect routines of the ability effect codes, reached through
// AbilityEffectTbl for each target of a range visit (A4 = the target's
// statistics, A1 = the actor's, A2 = the actor's slot, A3 =
// Battle_EffectTargets, D6.w = the target slot, D0.w = twice the effect
// code, D3 = 0). Each decides from the target's status whether the effect
// can take hold, lets Battle_ProcessEffect make the chance test and record
// it, and makes its change: most only on success, a few before the test or
// whatever its result. A skip before the test draws nothing. All keep D6,
// D7 and A1-A3; D3's low byte is the parameter a physical attack by an
// enemy reads (the offset of the target's susceptibility byte).
#include "game/battle/battle.h"

namespace {

// The chance test and the record, for an effect routine that goes on after
// it; leaves D0.w negative when the test failed.
#define ROLL()                                  \
  do {                                          \
    JSR(Battle_ProcessEffect, RA_SELF);         \
    flags_move16(D0);                           \
  } while (0)

// The target test: D5 = Battle_RangeCode, and the routine returns unless
// the range's target rule lets the target qualify (D5.b = 0).
#define TARGET_TEST()                           \
  do {                                          \
    D5 = rd8(Battle_RangeCode);                 \
    JSR(Effect_CheckValidTarget, RA_SELF);      \
    flags_move8(D5);                            \
    if (!m68k.Z) return RTS();                  \
  } while (0)

bool status_has(u32 bits) { return (rd8(A4 + Stats_Status) & bits) != 0; }
void status_set(u32 bits) { wr8(A4 + Stats_Status, (u8)(rd8(A4 + Stats_Status) | bits)); }

// A statistic in force (+ `in_force`) = its equipped byte (+ `in_force` - 1)
// less D1's low byte, 1 when that borrows or gives 0.
void lower_byte_stat(u32 in_force) {
  setb(D0, rd8(A4 + in_force - 1));
  setb(D0, SUB8(D0, D1));
  if (cc_ls()) setb(D0, 1);
  wr8(A4 + in_force, (u8)D0);
}

// A word in force (+ `pair` + 2) = its value (+ `pair`) less D1.w, 0 when
// that borrows or gives 0.
void lower_word_stat(u32 pair) {
  setw(D0, rd16(A4 + pair + Pair_Equipped));
  setw(D0, SUB16(D0, D1));
  if (cc_ls()) setw(D0, 0);
  wr16(A4 + pair + Pair_InForce, (u16)D0);
}

// A word in force = its value + D1.w, 16-bit.
void raise_word_stat(u32 pair) {
  setw(D0, rd16(A4 + pair + Pair_Equipped));
  setw(D0, ADD16(D0, D1));
  wr16(A4 + pair + Pair_InForce, (u16)D0);
}

// A statistic in force = its equipped byte + D1's low byte, 8-bit.
void raise_byte_stat(u32 in_force) {
  setb(D0, rd8(A4 + in_force - 1));
  setb(D0, ADD8(D0, D1));
  wr8(A4 + in_force, (u8)D0);
}

}  // namespace

ORBT_ROUTINE(006216, AbilityEffect_None) { return RTS(); }

// Death: not for a target already down (0x04); the test is its last step.
ORBT_ROUTINE(006218, AbilityEffect_Death) {
  if (status_has(Status_Down)) return RTS();
  setb(D3, Susc_Pair9);
  return Battle_ProcessEffect();
}

ORBT_ROUTINE(00622A, AbilityEffect_AttackDown) {
  setb(D3, Susc_Pair0);
  ROLL();
  if (m68k.N) return RTS();
  lower_word_stat(Stats_Attack);
  return RTS();
}

ORBT_ROUTINE(006248, AbilityEffect_DefenseDown) {
  setb(D3, Susc_Pair0);
  ROLL();
  if (m68k.N) return RTS();
  lower_word_stat(Stats_Defence);
  return RTS();
}

ORBT_ROUTINE(006266, AbilityEffect_AgilityDown) {
  setb(D3, Susc_Pair0);
  ROLL();
  if (m68k.N) return RTS();
  lower_byte_stat(Stats_Agility + Triple_InForce);
  return RTS();
}

// Sleep: not for a target asleep (0x08) or paralysed; the status itself
// is set by the effect messages.
ORBT_ROUTINE(006286, AbilityEffect_SleepParalyze) {
  if (status_has(Status_Asleep | Status_Paralysed)) return RTS();
  setb(D3, Susc_Pair10);
  JSR(Battle_ProcessEffect, RA_SELF);
  return RTS();
}

ORBT_ROUTINE(0062A0, AbilityEffect_SealTech) {
  if (status_has(Status_Sealed)) return RTS();
  setb(D3, Susc_Pair10);
  ROLL();
  if (m68k.N) return RTS();
  status_set(Status_Sealed);
  return RTS();
}

// Not from an item on an android.
ORBT_ROUTINE(0062BC, AbilityEffect_AttackUp) {
  if (rd16(Battle_EffectSource) == Source_Item && rd16(A4 + Stats_Kind) == Kind_Android)
    return RTS();
  TARGET_TEST();
  ROLL();
  if (m68k.N) return RTS();
  raise_word_stat(Stats_Attack);
  return RTS();
}

ORBT_ROUTINE(0062F0, AbilityEffect_DefenseUp) {
  TARGET_TEST();
  ROLL();
  if (m68k.N) return RTS();
  raise_word_stat(Stats_Defence);
  return RTS();
}

ORBT_ROUTINE(006314, AbilityEffect_MagicDefenseUp) {
  TARGET_TEST();
  ROLL();
  if (m68k.N) return RTS();
  raise_word_stat(Stats_MagicDefence);
  return RTS();
}

ORBT_ROUTINE(006338, AbilityEffect_AgilityUp) {
  TARGET_TEST();
  ROLL();
  if (m68k.N) return RTS();
  raise_byte_stat(Stats_Agility + Triple_InForce);
  return RTS();
}

ORBT_ROUTINE(00635A, AbilityEffect_DexterityUp) {
  ROLL();
  if (m68k.N) return RTS();
  raise_byte_stat(Stats_Dexterity + Triple_InForce);
  return RTS();
}

// Whatever the test gave: the target's byte at 0x2E + the byte at A0 +
// D0.w + 3 becomes 1. Without a chance test that is the ability record's
// byte + 3, whose value 2 k + 2 names susceptibility pair k; after a test
// D0.w is its result and A0 the executor's.
ORBT_ROUTINE(006370, AbilityEffect_ElementResistanceUp) {
  TARGET_TEST();
  JSR(Battle_ProcessEffect, RA_SELF);
  setw(D0, rd8(A0 + sx16(D0) + 3));
  setw(D0, ADD16(D0, Stats_Factors));
  wr8(A4 + sx16(D0), 1);
  return RTS();
}

ORBT_ROUTINE(006396, AbilityEffect_NormalLogic) {
  TARGET_TEST();
  JSR(Battle_ProcessEffect, RA_SELF);
  return RTS();
}

// D5.b := 0 when the target qualifies under the target rule of range code
// D5.w, 0xFF when not; the rule's return is the caller's.
ORBT_ROUTINE(0063AA, Effect_CheckValidTarget) {
  setw(D5, D5 + D5);
  setw(D5, rd16(EffectTargetTbl + sx16(D5)));
  u32 rule = EffectTargetTbl + sx16(D5);
  switch (rule) {
    case 0x0063C8: return EffectTarget_None();
    case 0x0063CC: return EffectTarget_Humans();
    case 0x0063DA: return EffectTarget_Androids();
    case 0x0063E8: return EffectTarget_All();
    default: return m68k_call(rule);
  }
}

ORBT_ROUTINE(0063C8, EffectTarget_None) {
  setb(D5, 0xFF);
  return RTS();
}

ORBT_ROUTINE(0063CC, EffectTarget_Humans) {
  setb(D5, 0);
  CMP16(rd16(A4 + Stats_Kind), Kind_Android);
  if (m68k.Z) setb(D5, 0xFF);
  return RTS();
}

ORBT_ROUTINE(0063DA, EffectTarget_Androids) {
  setb(D5, 0xFF);
  CMP16(rd16(A4 + Stats_Kind), Kind_Android);
  if (m68k.Z) setb(D5, 0);
  return RTS();
}

ORBT_ROUTINE(0063E8, EffectTarget_All) {
  setb(D5, 0);
  return RTS();
}

// Only for a sleeper (0x08); marks the waking (0x80) before the test,
// which is its last step.
ORBT_ROUTINE(0063EC, AbilityEffect_WakeUp) {
  if (!status_has(Status_Asleep)) return RTS();
  status_set(Status_WokeUp);
  return Battle_ProcessEffect();
}

// Agility and dexterity in force back to their equipped values, then the
// test as the last step.
ORBT_ROUTINE(006400, AbilityEffect_RestoreAgiAndDex) {
  wr8(A4 + Stats_Agility + Triple_InForce, rd8(A4 + Stats_Agility + Triple_Equipped));
  wr8(A4 + Stats_Dexterity + Triple_InForce, rd8(A4 + Stats_Dexterity + Triple_Equipped));
  return Battle_ProcessEffect();
}

ORBT_ROUTINE(006410, AbilityEffect_Poison) {
  if (status_has(Status_Poisoned)) return RTS();
  setb(D3, Susc_Pair12);
  ROLL();
  if (m68k.N) return RTS();
  status_set(Status_Poisoned);
  return RTS();
}

// Paralysis ends sleep (0x08) and leaves agility and dexterity at 1.
ORBT_ROUTINE(00642C, AbilityEffect_Paralyze) {
  if (status_has(Status_Paralysed)) return RTS();
  setb(D3, Susc_Pair12);
  ROLL();
  if (m68k.N) return RTS();
  status_set(Status_Paralysed);
  wr8(A4 + Stats_Status, (u8)(rd8(A4 + Stats_Status) & ~Status_Asleep));
  wr8(A4 + Stats_Agility + Triple_InForce, 1);
  wr8(A4 + Stats_Dexterity + Triple_InForce, 1);
  return RTS();
}

// An android's fall (0x40); hit points are not touched.
ORBT_ROUTINE(00645A, AbilityEffect_AndroidDeath) {
  if (status_has(Status_Down2)) return RTS();
  setb(D3, Susc_Pair12);
  ROLL();
  if (m68k.N) return RTS();
  status_set(Status_Down2);
  wr8(A4 + Stats_Agility + Triple_InForce, 1);
  wr8(A4 + Stats_Dexterity + Triple_InForce, 1);
  return RTS();
}

ORBT_ROUTINE(006484, AbilityEffect_DexterityDown) {
  setb(D3, Susc_Pair0);
  ROLL();
  if (m68k.N) return RTS();
  lower_byte_stat(Stats_Dexterity + Triple_InForce);
  return RTS();
}

// Whatever the test gave: every susceptibility, statistic and word in
// force back to its base or equipped value; the status stays.
ORBT_ROUTINE(0064A4, AbilityEffect_RestoreStats) {
  JSR(Battle_ProcessEffect, RA_SELF);
  movem_push_l(0x0380);  // d7/a0-a1
  A0 = A4 + Stats_Susceptibility;
  A1 = A0 + 1;
  setw(D7, Stats_SusceptibilityCount - 1);
  do {
    wr8(A0, rd8(A1));
    A0 += 2;
    A1 += 2;
  } while (DBF(D7));
  movem_pop_l(0x0380);
  for (u32 t : {Stats_Stat1, Stats_Power, Stats_Agility, Stats_Dexterity})
    wr8(A4 + t + Triple_InForce, rd8(A4 + t + Triple_Equipped));
  for (u32 p : {Stats_Attack, Stats_Defence, Stats_MagicDefence})
    wr16(A4 + p + Pair_InForce, rd16(A4 + p + Pair_Equipped));
  return RTS();
}

// Whatever the test gave: 20 more on every statistic in force (8-bit) and
// every word in force (16-bit), added to what is in force.
ORBT_ROUTINE(0064EE, AbilityEffect_IncreaseStats) {
  JSR(Battle_ProcessEffect, RA_SELF);
  D1 = 20;
  for (u32 t : {Stats_Stat1, Stats_Power, Stats_Agility, Stats_Dexterity})
    wr8(A4 + t + Triple_InForce, (u8)ADD8(rd8(A4 + t + Triple_InForce), D1));
  for (u32 p : {Stats_Attack, Stats_Defence, Stats_MagicDefence})
    wr16(A4 + p + Pair_InForce, (u16)ADD16(rd16(A4 + p + Pair_InForce), D1));
  return RTS();
}
