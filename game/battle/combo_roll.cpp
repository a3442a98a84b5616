// The combination attack's roll: before a combination's animation, the
// participants' powers are added up and one chance test is made against
// each enemy present, with the combination record's threshold, the
// enemy's opposing statistic and its multiplier. Enemies the roll reaches
// are marked 0xFF in the first byte of their Battle_EffectTargets pair.
#include "game/battle/battle.h"

// Marks the enemies combination Battle_ActionId reaches. The power sum
// adds a technique participant's second statistic in force and a skill
// participant's statistic its skill selects: bytes into the sum's low byte
// (wrapping at 256 without a carry into bit 8), words into its low word.
// Each technique participant sets bit 2 of byte + 0x2A of the record at
// A4 (the launcher's fighter slot). One draw per occupied enemy slot (the
// down ones too); D5 reaches the test as its high threshold, whose side of
// the result is not looked at. Every register but A5-A7 comes back.
ORBT_ROUTINE(005FB4, sub_5FB4) {
  movem_push_l(0x1FFF);  // d0-d7/a0-a4
  JSR(Battle_ClearEffects, RA_SELF);
  D1 = 0;
  A3 = Battle_ComboCandidates;
  setw(D7, rd16(Battle_ComboCount));
  setw(D7, D7 - 1);
  do {
    setw(D0, rd16(A3));
    A3 += 2;
    JSR(Battle_GetFighterAddr, RA_SELF);
    A0 = rd32(A0 + Fighter_Stats);
    setb(D2, rd8(A3));
    A3++;
    CMP8(D2, Cmd_Technique);
    if (m68k.Z) {
      wr8(A4 + Fighter_EventBits, (u8)(rd8(A4 + Fighter_EventBits) | 1u << HitBy_Technique));
      setb(D1, ADD8(D1, rd8(A0 + Stats_PowerInForce)));
      A3++;
    } else {
      D0 = 0;
      setb(D0, rd8(A3));
      A3++;
      setw(D0, m68k_lsl(D0, 3, 16));
      A1 = SkillData;
      setw(D0, rd8(A1 + sx16(D0) + Ability_Power) & PowerSel_Mask);
      setw(D0, D0 + D0);
      setw(D0, rd16(Combo_StatOffsetTbl + sx16(D0)));
      CMP16(D0, StatOffset_FirstWord);
      if (cc_lt()) setb(D1, ADD8(D1, rd8(A0 + sx16(D0))));
      else setw(D1, ADD16(D1, rd16(A0 + sx16(D0))));
    }
  } while (DBF(D7));

  D6 = Slot_FirstEnemy;
  D7 = 3;
  do {
    setw(D0, D6);
    JSR(Battle_GetFighterAddr, RA_SELF);
    flags_move16(rd16(A0 + Fighter_Class));
    if (m68k.Z) goto next;
    A1 = rd32(A0 + Fighter_Stats);
    D0 = 0;
    setb(D0, rd8(Battle_ActionId));
    setw(D0, m68k_lsl(D0, 3, 16));
    A2 = ComboData + sx16(D0);
    D4 = rd8(A2 + Combo_Threshold);
    D3 = rd8(Combo_SusceptibilityOffsetTbl + rd8(A2 + Combo_SusceptibilitySel));
    D3 = rd8(A1 + sx16(D3));
    D2 = 0;
    setb(D2, rd8(A2 + Combo_OpposingSel));
    setw(D2, D2 + D2);
    setw(D2, rd16(Combo_StatOffsetTbl + sx16(D2)));
    CMP16(D2, StatOffset_FirstWord);
    if (cc_lt()) setb(D2, rd8(A1 + sx16(D2)));
    else setw(D2, rd16(A1 + sx16(D2)));
    A7 -= 2;
    wr16(A7, (u16)D1);
    JSR(Battle_CalculateChances, RA_SELF);
    setw(D1, rd16(A7));
    A7 += 2;
    flags_move16(D0);
    if (!m68k.N) wr8(Battle_EffectTargets + 2 * ((D6 & 0xFFFF) - 1), Effect_ComboMark);
  next:
    setw(D6, D6 + 1);
  } while (DBF(D7));
  movem_pop_l(0x1FFF);
  return RTS();
}
