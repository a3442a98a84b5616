// The executors of the five effect sources, run by Battle_ProcessEffect for
// the effect routine of one target (D5.w = the effect code): each finds the
// record of what is used, puts the action's power into D1, makes the
// chance test unless the record asks for none, and on success records the
// effect code in the target's pair of Battle_EffectTargets. Nothing is
// paid, counted or damaged here; the effect messages read the records
// after the action.
#include "game/battle/battle.h"

namespace {

// `reg` = the statistic at offset word `reg`.w of the block at `base`: a
// byte into the low byte below StatOffset_FirstWord (signed), else a word.
#define LOAD_STAT(reg, base)                                 \
  do {                                                       \
    CMP16(reg, StatOffset_FirstWord);                        \
    if (cc_lt()) setb(reg, rd8((base) + sx16(reg)));         \
    else setw(reg, rd16((base) + sx16(reg)));                \
  } while (0)

// The first byte of the target's pair takes the effect code: the record of
// an ability that makes no chance test.
u32 record_first(ORBT_CALLER) {
  setw(D2, D6);
  setw(D2, D2 + D2);
  wr8(A3 + sx16(D2) - 2, (u8)D5);
  return RTS();
}

// The chance test with D1 = power, D2 = the target's statistic, D3 = its
// susceptibility, D4 = the low threshold (D5, the code, as the high one);
// on success the code goes into the first byte of the target's pair, or
// into its second once the first is taken.
u32 test_and_record(ORBT_CALLER) {
  A7 -= 2;
  wr16(A7, (u16)D1);
  JSR(Battle_CalculateChances, RA_SELF);
  setw(D1, rd16(A7));
  A7 += 2;
  flags_move16(D0);
  if (m68k.N) return RTS();
  setw(D2, D6);
  setw(D2, D2 + D2);
  flags_move8(rd8(A3 + sx16(D2) - 2));
  if (!m68k.Z) setw(D2, D2 + 1);
  wr8(A3 + sx16(D2) - 2, (u8)D5);
  return RTS();
}

// The record at A0 + D0.w: no test when its byte + 4 is 0; otherwise D3 =
// the target's byte at 0x2E + 2 x byte + 5, D4 = byte + 3 and D2 = the
// target's statistic that byte + 4 selects.
u32 ability_test(ORBT_CALLER) {
  const u32 rec = A0 + sx16(D0);
  flags_move8(rd8(rec + Ability_ChanceStat));
  if (m68k.Z) return record_first(SELF);
  setw(D3, rd8(rec + Ability_Susceptibility));
  setw(D3, D3 + D3);
  setw(D3, D3 + Stats_Factors);
  setb(D3, rd8(A4 + sx16(D3)));
  D4 = 0;
  setb(D4, rd8(rec + Ability_Threshold));
  D2 = 0;
  setb(D2, rd8(rec + Ability_ChanceStat));
  setw(D2, D2 + D2);
  setw(D2, rd16(Ability_StatOffsetTbl + sx16(D2)));
  LOAD_STAT(D2, A4);
  return test_and_record(SELF);
}

// A skill or enemy skill from the record table `table`: the id in the
// actor's slot word + 0x24; the power is the actor's statistic that the
// record's byte + 1 (bits 0-6) selects, into D1.w.
u32 skill_executor(ORBT_CALLER, u32 table) {
  setw(D0, rd16(A2 + Fighter_AbilityId));
  A0 = table;
  setw(D0, m68k_lsl(D0, 3, 16));
  setw(D1, rd8(A0 + sx16(D0) + Ability_Power) & PowerSel_Mask);
  setw(D1, D1 + D1);
  setw(D1, rd16(Ability_StatOffsetTbl + sx16(D1)));
  LOAD_STAT(D1, A1);
  return ability_test(SELF);
}

}  // namespace

// Source 4: the item of the action's id byte; its power is its byte + 1.
ORBT_ROUTINE(00652A, Effect_DoItem) {
  setb(D0, rd8(Battle_ActionId));
  JSR(Battle_GetItemOffset, RA_SELF);
  D0 = 0;
  D1 = rd8(A0 + Ability_Power);
  return ability_test(SELF);
}

// Source 3: a skill.
ORBT_ROUTINE(006544, Effect_DoSkill) { return skill_executor(SELF, SkillData); }

// Source 2: the technique in the actor's slot word + 0x24; its power is the
// actor's second statistic in force.
ORBT_ROUTINE(00654C, Effect_DoTechnique) {
  setw(D0, rd16(A2 + Fighter_AbilityId));
  A0 = TechData;
  D1 = rd8(A1 + Stats_PowerInForce);
  setw(D0, m68k_lsl(D0, 3, 16));
  return ability_test(SELF);
}

// Source 1: an enemy skill.
ORBT_ROUTINE(00656E, Effect_DoEnemySkill) { return skill_executor(SELF, EnemySkillData); }

// Source 0: a weapon's added effect. An enemy's tests the first statistics
// in force of both against the threshold 0x70, multiplied by the target's
// byte at the effect routine's parameter D3.w. A party member's uses the
// weapon whose id is in D2's high word: its power, its threshold, the
// target's statistic and susceptibility it names. D2's halves are left
// exchanged (the effect code in the high word).
ORBT_ROUTINE(0065E2, Effect_DoPhysicalAttack) {
  CMP16(rd16(Battle_Actor), 5);
  if (cc_gt()) {
    setb(D3, rd8(A4 + sx16(D3)));
    D4 = EnemyAttack_Threshold;
    D1 = rd8(A1 + Stats_Stat1 + Triple_InForce);
    D2 = rd8(A4 + Stats_Stat1 + Triple_InForce);
    return test_and_record(SELF);
  }
  D2 = D2 << 16 | D2 >> 16;
  flags_move32(D2);
  setw(D0, D2);
  setw(D1, D2);
  A0 = ItemData + Ability_ChanceStat;
  JSR(Battle_GetItemValue, RA_SELF);
  setw(D2, D0);
  setw(D0, D0 + D0);
  setw(D2, D2 + D0);
  setb(D2, rd8(A4 + Weapon_StatBase + sx16(D2)));
  A0 = ItemData + Ability_Susceptibility;
  setw(D0, D1);
  JSR(Battle_GetItemValue, RA_SELF);
  setw(D0, D0 + D0);
  setb(D3, rd8(A4 + Stats_Factors + sx16(D0)));
  A0 = ItemData + Ability_Threshold;
  setw(D0, D1);
  JSR(Battle_GetItemValue, RA_SELF);
  D4 = D0;
  A0 = ItemData + Ability_Power;
  setw(D0, D1);
  JSR(Battle_GetItemValue, RA_SELF);
  setw(D1, D0);
  return test_and_record(SELF);
}
