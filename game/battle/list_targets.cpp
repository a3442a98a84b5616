// The target choice after a technique, skill or item is taken from its
// list window, one of five entries per family picked by the ability's
// range code: no target to choose, one enemy, or one ally with one of the
// three kinds of ally cursor. Where the field leaves a single candidate
// the entry takes it without a cursor. Each entry ends in the family's
// closing routine (9, 18, 24) or in the cursor routine (12 enemy, 13
// ally), which later goes on to that closing or back to the list.
#include "game/battle/battle.h"
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u16 kPickEnemy = 12, kPickAlly = 13;
constexpr u16 kAllyCursor16 = ObjType_AllyTargetCursor, kAllyCursor20 = 20, kAllyCursor24 = 24;

// No target to choose: the family's closing routine.
u32 no_target(u16 closing) {
  wr16(Battle_InputRoutine, closing);
  return RTS();
}

// One enemy: with two or more of the enemy slots 6-9 occupied the enemy
// target cursor starts; with fewer the default target (the first occupied
// slot from 6) is taken and the window closes.
u32 one_enemy(ORBT_CALLER, u16 closing) {
  D0 = 0;
  A0 = fighter_slot(9);
  for (u32 i = 0; i < 4; i++) {
    if (rd16(A0 + Fighter_Class) != 0) setw(D0, D0 + 1);
    A0 -= Fighter_Size;
  }
  CMP16(D0, 2);
  if (!m68k.C) {
    wr16(Battle_TargetCursorObj + BattleObj_Type, ObjType_EnemyTargetCursor);
    wr16(Battle_InputRoutine, kPickEnemy);
    return RTS();
  }
  JSR(F_001152, RA_SELF);  // the default enemy target
  return no_target(closing);
}

// One ally with the cursor type in D0.w: a party of one takes its only
// member (the target word's high byte cleared, its low byte kept) and
// the window closes; otherwise the ally cursor starts.
u32 one_ally(u16 closing) {
  if (rd8(Party_Members + 1) & 0x80) {
    setw(D1, rd16(Battle_InputMember));
    setw(D1, m68k_lsl(D1, 2, 16));
    wr8(Battle_Commands + sx16(D1) + Command_Target, 0);
    return no_target(closing);
  }
  wr16(Battle_TargetCursorObj + BattleObj_Type, (u16)D0);
  wr16(Battle_InputRoutine, kPickAlly);
  return RTS();
}

constexpr u16 kTechClosing = 9, kSkillClosing = 18, kItemClosing = 24;

}  // namespace

// ---- techniques --------------------------------------------------------------------------
ORBT_ROUTINE(001A98, Battle_ComdTechTarget_All) { return no_target(kTechClosing); }
ORBT_ROUTINE(001AA2, Battle_ComdTechTarget_SingleEnemy) { return one_enemy(SELF, kTechClosing); }
ORBT_ROUTINE(001AD6, Battle_ComdTechTarget_SingleBioChar) {
  setw(D0, kAllyCursor16);
  return one_ally(kTechClosing);
}
ORBT_ROUTINE(001ADA, Battle_ComdTechTarget_SingleBioChar2) {
  setw(D0, kAllyCursor20);
  return one_ally(kTechClosing);
}
ORBT_ROUTINE(001ADE, Battle_ComdTechTarget_SingleChar) {
  setw(D0, kAllyCursor24);
  return one_ally(kTechClosing);
}

// ---- skills ------------------------------------------------------------------------------
ORBT_ROUTINE(001E20, Battle_ComdSkillTarget_All) { return no_target(kSkillClosing); }
ORBT_ROUTINE(001E2A, Battle_ComdSkillTarget_SingleEnemy) { return one_enemy(SELF, kSkillClosing); }
ORBT_ROUTINE(001E5E, Battle_ComdSkillTarget_SingleBioChar) {
  setw(D0, kAllyCursor16);
  return one_ally(kSkillClosing);
}
ORBT_ROUTINE(001E62, Battle_ComdSkillTarget_SingleBioChar2) {
  setw(D0, kAllyCursor20);
  return one_ally(kSkillClosing);
}
ORBT_ROUTINE(001E66, Battle_ComdSkillTarget_SingleChar) {
  setw(D0, kAllyCursor24);
  return one_ally(kSkillClosing);
}

// ---- items -------------------------------------------------------------------------------
ORBT_ROUTINE(00229C, Battle_ComdItemTarget_All) { return no_target(kItemClosing); }
ORBT_ROUTINE(0022A6, Battle_ComdItemTarget_SingleEnemy) { return one_enemy(SELF, kItemClosing); }
ORBT_ROUTINE(0022DA, Battle_ComdItemTarget_SingleBioChar) {
  setw(D0, kAllyCursor16);
  return one_ally(kItemClosing);
}
ORBT_ROUTINE(0022DE, Battle_ComdItemTarget_SingleBioChar2) {
  setw(D0, kAllyCursor20);
  return one_ally(kItemClosing);
}
ORBT_ROUTINE(0022E2, Battle_ComdItemTarget_SingleChar) {
  setw(D0, kAllyCursor24);
  return one_ally(kItemClosing);
}
