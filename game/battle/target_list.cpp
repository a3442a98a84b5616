// The hit results of an action: before the animation of an attack or of a
// damaging ability, one byte per fighter slot the action aims at says
// whether it is missed (0xFF), hit (0) or hit critically (1). Weapon
// attacks roll dexterity against agility for each standing target, one
// draw per target in slot order; abilities hit every target that is not
// down and draw nothing. A group action never hits critically.
#include "game/battle/battle.h"

// Fills Battle_TargetResults for the action of the fighter at A4 (its
// ability id word 0 = a weapon attack; kind 6 always rolls), on the target
// word or, when it is negative, the whole opposing side. The target word is
// never changed: a single target that is down or absent is simply missed.
// Leaves D0, D6 (one past the last slot), D7.w = 0xFFFF, A0 = the results
// and A3 = their end + 9 words; after a roll D1-D5 as the roll leaves them.
ORBT_ROUTINE(00B6A2, sub_B6A2) {
  A3 = Battle_TargetResults;
  D0 = 0xFFFFFFFF;
  setw(D7, TargetResults_Words - 1);
  do {
    wr16(A3, (u16)D0);
    A3 += 2;
  } while (DBF(D7));
  setw(D6, rd16(Battle_Target));
  D7 = 0;
  flags_move16(D6);
  wr8(Battle_GroupTarget, m68k.N ? 0xFF : 0x00);
  if (m68k.N) {
    CMP16(rd16(Battle_Actor), 5);
    if (cc_gt()) {
      D6 = 1;  // an enemy's: the party's slots 1-5
      D7 = 4;
    } else {
      D6 = 6;  // the party's: the enemies' slots 6-9
      D7 = 3;
    }
  }
  do {
    CMP8(rd8(Battle_ActionCommand), 6);
    bool weapon = m68k.Z;
    if (!weapon) {
      flags_move16(rd16(A4 + Fighter_AbilityId));
      weapon = m68k.Z;
    }
    if (weapon) {
      setw(D0, D6);
      JSR(Battle_GetFighterAddr, RA_SELF);
      flags_move16(rd16(A0 + Fighter_Class));
      if (m68k.Z) goto missed;
      A0 = rd32(A0 + Fighter_Stats);
      setb(D0, rd8(A0 + Stats_Status) & StatusMask_Down);
      flags_move8(D0);
      if (!m68k.Z) goto missed;
      JSR(F_00B716, RA_SELF);  // roll the hit
    } else {
      setw(D0, D6);
      JSR(Battle_GetFighterStatsAddr, RA_SELF);
      setb(D0, rd8(A0 + Stats_Status) & StatusMask_Down);
      flags_move8(D0);
      if (!m68k.Z) goto missed;
      JSR(F_00B782, RA_SELF);  // hit
    }
    goto next;
  missed:
    A0 = Battle_TargetResults;
    wr8(A0 + sx16(D6) - 1, Hit_Missed);
  next:
    setw(D6, D6 + 1);
  } while (DBF(D7));
  return RTS();
}

// The hit roll of slot D6.w: the actor's dexterity in force against the
// target's agility in force, D3 = 2, D4 = 8, D5 = 116: missed (0xFF), hit
// (0) or critical (1), a critical being a plain hit in a group action.
ORBT_ROUTINE(00B716, sub_B716) {
  setw(D0, rd16(Battle_Actor));
  JSR(Battle_GetFighterStatsAddr, RA_SELF);
  D1 = 0;
  setb(D1, rd8(A0 + Stats_Dexterity + Triple_InForce));
  setw(D0, D6);
  JSR(Battle_GetFighterStatsAddr, RA_SELF);
  D2 = 0;
  setb(D2, rd8(A0 + Stats_Agility + Triple_InForce));
  D3 = 2;
  D4 = 8;
  D5 = 0x74;
  JSR(Battle_CalculateChances, RA_SELF);
  flags_move8(rd8(Battle_GroupTarget));
  if (!m68k.Z) {
    CMP8(D0, Hit_Critical);
    if (m68k.Z) setb(D0, Hit_Plain);
  }
  A0 = Battle_TargetResults;
  wr8(A0 + sx16(D6) - 1, (u8)D0);
  return RTS();
}

// An ability's hit on slot D6.w.
ORBT_ROUTINE(00B782, sub_B782) {
  A0 = Battle_TargetResults;
  wr8(A0 + sx16(D6) - 1, Hit_Plain);
  return RTS();
}
