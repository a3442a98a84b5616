// An enemy's action: the roll into its action list (never the index the
// enemy action before it used), the conditions that may replace it, the
// attack object prepared from slot 40, the enemy's attack routine, and
// the fighters the action aims at marked for their reactions.
#include "game/battle/battle.h"

namespace {

// Draws after which a draw that keeps giving the same value is taken as
// stuck: the quick random value changes between draws only through the
// seed's turning high word, which is 0x0000 or 0xFFFF then.
constexpr u32 kStuckDraws = 16;

}  // namespace

// Enemy class routine: one action of the enemy at A4, all within the frame.
// The attack routine (EnemyAttackTbl by the enemy id) ends through the
// object end or the skip end, which step the routine word back by 2.
ORBT_ROUTINE(00CFCA, Enemy_Attack) {
  wr16(Battle_ActionNameRoutine, 1);
  for (u32 n = 1; n <= 5; n++) wr16(fighter_slot(n) + Fighter_Timer, 0);

  // The roll. The cartridge draws again while the roll repeats the last
  // one; a draw stuck on the same value would do so for ever, so after
  // kStuckDraws equal draws the roll is taken from the frame counter,
  // stepped past the last roll.
  u32 equal_draws = 0;
  u16 previous = 0;
  for (;;) {
    JSR(UpdateRNGSeed2, RA_SELF);
    const u16 drawn = (u16)D0;
    equal_draws = (equal_draws != 0 && drawn == previous) ? equal_draws + 1 : 1;
    previous = drawn;
    setw(D0, D0 & 7);
    CMP16(rd16(Battle_LastEnemyRoll), D0);
    if (!m68k.Z) break;
    if (equal_draws >= kStuckDraws) {
      const u32 last = rd16(Battle_LastEnemyRoll);
      setw(D0, (last + 1 + rd16(VInt_Counter) % 7) & 7);
      break;
    }
  }
  wr16(Battle_LastEnemyRoll, (u16)D0);
  A3 = rd32(A4 + Fighter_Stats);
  wr8(A4 + Fighter_AbilityId + 1, rd8(A3 + Stats_EnemyActions + sx16(D0)));

  // The conditions, in list order; the first that reports non-zero in D1.b
  // ends the scan. A number outside the table ends it too.
  D0 = 0;
  setw(D7, 3);
  A0 = A3 + Stats_EnemyConditions;
  do {
    setb(D0, rd8(A0));
    A0 += 1;
    flags_move8(D0);
    if (m68k.Z) break;
    if ((D0 & 0xFF) > EnemyAI_LastCondition) break;
    setb(D0, D0 + D0);
    A1 = EnemyAITbl + sx16(rd16(EnemyAITbl + sx16(D0)));
    JSR_TO(A1, RA_SELF);
    flags_move8(D1);
    if (!m68k.Z) break;
  } while (DBF(D7));

  A1 = 0xFFFF0000u | BattleObj_Slot40;
  JSR(LoadBattleObject, RA_SELF);
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr32(A1 + BattleObj_TargetFighter, A0);

  setw(D0, rd16(A4 + Fighter_Id));
  if ((D0 & 0xFFFF) > EnemyAttack_LastId) {
    // No attack routine for this id: the action ends as a skip end does.
    wr16(Battle_Routine, BattleRoutine_ActionShown);
    wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) - 2));
  } else {
    A0 = EnemyAttackTbl;
    TRAP(2, RA_SELF);
  }

  // The targets.
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  const u32 slot = A0 & 0xFFFFFF;
  const bool is_fighter = slot >= Battle_Fighters && slot <= fighter_slot(Fighter_Count) &&
                          (slot - Battle_Fighters) % Fighter_Size == 0;
  if (is_fighter) wr16(A0 + Fighter_Routine, FighterRoutine_Targeted);
  const u16 target = rd16(Battle_Target);
  if (target & 0x8000) {
    A0 = Battle_Fighters;
    setw(D7, 4);
    do {
      if (rd16(A0 + Fighter_Class) != 0) {
        A1 = rd32(A0 + Fighter_Stats);
        if ((rd8(A1 + Stats_Status) & StatusMask_Down) == 0)
          wr16(A0 + Fighter_Routine, FighterRoutine_PartyHit);
      }
      A0 += Fighter_Size;
    } while (DBF(D7));
  } else if (target >= 1 && target <= Fighter_Count) {
    wr16(A0 + Fighter_Routine, FighterRoutine_SingleHit);
    wr16(A0 + Fighter_X, rd16(A4 + Fighter_X));
  }
  JSR(F_00B6A2, RA_SELF);  // the action's target list
  return RTS();
}

// The object end of an attack routine: the attack object at A1 carries the
// action for the enemy at A4, which steps back to its routine before the
// attack.
ORBT_ROUTINE(00D200, sub_D200) {
  wr32(A1 + BattleObj_ParentFighter, A4);
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) - 2));
  return RTS();
}

// The skip end: no object shows the action; the battle goes on at once.
ORBT_ROUTINE(00D20A, sub_D20A) {
  wr16(Battle_Routine, BattleRoutine_ActionShown);
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) - 2));
  return RTS();
}
