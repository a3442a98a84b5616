// The per-target results of a healing ability: once started (phase 1) it is
// called once a battle frame until the phase is 0 again. Each call runs the
// current phase for every fighter slot 1-9 that the ability marked in
// Battle_EffectTargets: the first phase computes the healing, adds it to
// the target's HP (TP for the TP skill) and builds the number window in the
// target's damage window record; the next ones put the window on plane A,
// hold it for Battle_MessageTime frames and take it away. All targets share
// the phase; each record keeps its own step counter and timer.
#include "game/battle/battle.h"

namespace {

// Battle_TargetDamage's word of the slot in D6.w (1-9).
u32 amount_cell() { return Battle_TargetDamage + 2 * (u32)(sx16((u16)D6) - 1); }

// The common end of the healing: D2.w = base, D3.w = power, A1 = the
// target's statistics. The amount is noted for the number window, then
// added to HP (or TP), capped at the maximum; the number keeps the
// uncapped amount.
u32 heal_end(ORBT_CALLER) {
  JSR(Battle_CalcHealing, RA_SELF);
  wr16(amount_cell(), (u16)D0);
  wr8(Battle_DamageFlags, 0xFF);
  u32 value = Stats_HP, max = Stats_MaxHP;
  if (rd16(Battle_ActionCommand) == Action_TPHealSkill) value = Stats_TP, max = Stats_MaxTP;
  setw(D1, (u16)(rd16(A1 + value) + (u16)D0));
  CMP16(D1, rd16(A1 + max));
  if (cc_gt()) setw(D1, rd16(A1 + max));
  wr16(A1 + value, (u16)D1);
  return RTS();
}

// D2 = the healer's (A2) statistic named by the record A0's byte + 1: a
// byte below offset 0x26, a word from there on.
void stat_base() {
  setw(D0, rd8(A0 + Ability_Power) & PowerSel_Mask);
  setw(D0, (u16)(D0 + D0));
  setw(D0, rd16(Battle_HealStatOffsetTbl + (u16)D0));
  D2 = 0;
  CMP16(D0, StatOffset_FirstWord);
  if (cc_lt())
    setb(D2, rd8(A2 + sx16((u16)D0)));
  else
    setw(D2, rd16(A2 + sx16((u16)D0)));
}

}  // namespace

// One frame of the results of every marked slot 1-9; then the phase moves
// on (bit 7 set during the walk) or ends (a clear step ended the display).
// With no slot marked the display ends at once. Every register is kept.
ORBT_ROUTINE(002D0E, sub_2D0E) {
  movem_push_l(0x1FFF);  // d0-d7/a0-a4
  bool any = false;
  for (u32 i = 0; i < 18; i++) any |= rd8(Battle_EffectTargets + i) != 0;
  if (!any) {
    wr8(Battle_DamageFlags, 0);
    wr8(Battle_ResultPhase, 0);
    movem_pop_l(0x1FFF);
    return RTS();
  }
  wr8(Battle_ResultsDone, 0);
  A0 = Battle_EffectTargets;
  D6 = 1;
  setw(D7, 8);
  do {
    if (rd16(A0) != 0) {
      movem_push_l(0x01C0);  // d6-d7/a0
      JSR(F_002D8A, RA_SELF);
      movem_pop_l(0x01C0);
    }
    A0 += 2;
    D6++;
  } while (DBF(D7));
  u8 phase = rd8(Battle_ResultPhase);
  if (rd8(Battle_ResultsDone) != 0)
    wr8(Battle_ResultPhase, 0);
  else if (phase & ResultPhase_Advance)
    wr8(Battle_ResultPhase, (u8)((phase & 0x7F) + 1));
  movem_pop_l(0x1FFF);
  return RTS();
}

// The phase routine of the slot D6: A4 = its fighter slot, the routine from
// Battle_ResultPhaseTbl by the phase.
ORBT_ROUTINE(002D8A, sub_2D8A) {
  setw(D0, (u16)D6);
  JSR(Battle_GetFighterAddr, RA_SELF);
  A4 = A0;
  D0 = rd8(Battle_ResultPhase) & 0x7F;
  A0 = Battle_ResultPhaseTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// A phase or step that does nothing.
ORBT_ROUTINE(002DB0, sub_2DB0) { return RTS(); }

// Starts a target's display: the healing applied, its number window built
// at Battle_WindowScratch and copied into the target's window record, then
// the first show step.
ORBT_ROUTINE(002DB2, sub_2DB2) {
  wr8(Battle_ResultPhase, rd8(Battle_ResultPhase) | ResultPhase_Advance);
  wr8(Battle_DamageFlags, 0xFF);
  JSR(F_002E68, RA_SELF);
  setw(D1, rd16(amount_cell()));
  BUILD_NUMBER_WINDOW();
  return F_002DF6();
}

// A show step: A1 = the window's place on plane A, A2 = its record; the
// step from Battle_ResultShowStepTbl by the record's step counter, which
// moves on.
ORBT_ROUTINE(002DF6, sub_2DF6) {
  JSR(F_0029B4, RA_SELF);
  NUMBER_WINDOW_STEP(Battle_ResultShowStepTbl);
  return RTS();
}

// The whole window on plane A (the step counter to 0, the timer to
// Battle_MessageTime); the next phase is requested. The window writer
// lowers the fighter's routine word, which goes back up here.
ORBT_ROUTINE(002E16, sub_2E16) {
  JSR(F_0024BE, RA_SELF);
  wr8(Battle_ResultPhase, rd8(Battle_ResultPhase) | ResultPhase_Advance);
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) + 1));
  return RTS();
}

// Holds the window until its timer runs below 0, then takes it away (its
// cells cleared, the background put back) and runs a clear step from
// Battle_ResultClearStepTbl by the record's step counter.
ORBT_ROUTINE(002E28, sub_2E28) {
  return hold_number_window(SELF, Battle_ResultClearStepTbl);
}

// The last clear step: the display is over.
ORBT_ROUTINE(002E5A, sub_2E5A) {
  wr8(Battle_DamageFlags, 0);
  wr8(Battle_ResultsDone, 0xFF);
  return RTS();
}

// The healing of the target A4 (slot D6): A1 = its statistics, A3 the
// healer's fighter slot, A2 the healer's statistics. A technique, skill or
// item takes its parameters in its own routine (Battle_HealKindTbl); any
// other action kind is an enemy's skill, named by the healer's byte + 0x25.
ORBT_ROUTINE(002E68, sub_2E68) {
  A1 = rd32(A4 + Fighter_Stats);
  setw(D0, rd16(Battle_Actor));
  JSR(Battle_GetFighterAddr, RA_SELF);
  A3 = A0;
  A2 = rd32(A0 + Fighter_Stats);
  setw(D0, rd16(Battle_ActionCommand));
  setw(D1, (u16)D0);
  setw(D0, m68k_lsr((u16)D0, 8, 16));
  setw(D0, (u16)(D0 - Source_Technique));
  if ((u16)D0 < 3) {
    A0 = Battle_HealKindTbl;
    TRAP(2, RA_SELF);
    return RTS();
  }
  A0 = EnemySkillData + 8 * rd8(A3 + Fighter_AbilityId + 1);
  stat_base();
  D3 = rd8(A0 + Ability_Bonus);
  return heal_end(SELF);
}

// An item heals by its record's byte + 1 with the power of byte + 3.
ORBT_ROUTINE(002EAA, sub_2EAA) {
  setb(D0, rd8(Battle_ActionId));
  JSR(Battle_GetItemOffset, RA_SELF);
  D2 = rd8(A0 + Ability_Power);
  D3 = rd8(A0 + Ability_Bonus);
  return heal_end(SELF);
}

// A technique heals by the healer's byte + 0x1D with the power of its
// record's byte + 3.
ORBT_ROUTINE(002EC4, sub_2EC4) {
  A0 = TechData + 8 * (D1 & 0xFF);
  D2 = rd8(A2 + Stats_HealBase);
  D3 = rd8(A0 + Ability_Bonus);
  return heal_end(SELF);
}

// A skill heals by the healer's statistic its record's byte + 1 names,
// with the power of byte + 3.
ORBT_ROUTINE(002ED8, sub_2ED8) {
  A0 = SkillData + 8 * (D1 & 0xFF);
  stat_base();
  D3 = rd8(A0 + Ability_Bonus);
  return heal_end(SELF);
}
