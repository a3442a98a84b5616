// The damage of one hit on one target: the four inputs of the damage
// formula chosen by who acts (a party member or an enemy), by a plain
// attack or an ability and, for the party's abilities, by the action kind;
// the result clamped to 1-999 into the target's damage word.
//
// Registers while the inputs are chosen: A4 the target's slot, D6.w its
// slot - 1, A1 its statistics, A3 the actor's slot, A0 the actor's
// statistics, A2 an ability record table and D0.w the record's offset.
// The kind handlers enter the shared steps below in the middle, as the
// cartridge's code does, and return to the caller of the entry.
#include "game/battle/battle.h"

namespace {

// A statistic of the block at `base`: the offset `o` read as a byte
// (zero-extended) when it is below 0x26 (signed), else as a word.
u16 stat_at(u32 base, u16 o) {
  CMP16(o, 0x26);
  if (cc_lt()) return rd8(base + sx16(o));
  return rd16(base + sx16(o));
}

// D3.w = the factor offset `off`, its low byte replaced by the target's
// factor byte there.
void factor_from(u16 off) {
  D3 = 0;
  setw(D3, off);
  setb(D3, rd8(A1 + sx16((u16)D3)));
}

// Store of the clamped result of the formula: D1 attack, D2 defence, D3
// element factor, D4 bonus.
u32 formula(ORBT_CALLER) {
  JSR(Battle_CalculateDamage, RA_SELF);
  flags_move16(D0);
  if (cc_le()) D0 = 1;
  CMP16(D0, 999);
  if (cc_gt()) setw(D0, 999);
  wr16(Battle_TargetDamage + 2 * sx16((u16)D6), (u16)D0);
  wr8(Battle_DamageFlags, 0xFF);
  return RTS();
}

// The weapon factor of the actor's two hands into D3.w: the first hand's
// factor, replaced by the second's only when that one is larger. D0 is
// kept. A macro: its calls are those of the routine it is expanded in.
#define WEAPON_FACTOR()                                   \
  do {                                                    \
    u32 keep_d0_ = D0;                                    \
    D3 = 0;                                               \
    if (rd8(A0 + Stats_Equipment) != 0) {                 \
      setb(D0, rd8(A0 + Stats_Equipment));                \
      JSR(Fighter_GetElementProp, RA_SELF);               \
      setw(D3, D0);                                       \
    }                                                     \
    if (rd8(A0 + Stats_Equipment + 1) != 0) {             \
      setb(D0, rd8(A0 + Stats_Equipment + 1));            \
      JSR(Fighter_GetElementProp, RA_SELF);               \
      CMP16(D3, D0);                                      \
      if (cc_lt()) setw(D3, D0);                          \
    }                                                     \
    D0 = keep_d0_;                                        \
  } while (0)

// Attack in force against defence in force; a critical hit adds a quarter
// of the attack's low byte as the bonus.
u32 plain_inputs(ORBT_CALLER) {
  setw(D1, rd16(A0 + Stats_AttackInForce));
  setw(D2, rd16(A1 + Stats_DefenceInForce));
  D4 = 0;
  if ((s8)rd8(Battle_TargetResults + sx16((u16)D6)) > 0) setw(D4, (D1 & 0xFF) >> 2);
  return formula(SELF);
}

// From the element on, for a record at A2 + D0.w with the attack in D1.
u32 record_inputs_from_element(ORBT_CALLER) {
  u32 rec = A2 + sx16((u16)D0);
  if ((s8)rd8(rec + Ability_Element) >= 16) {
    WEAPON_FACTOR();
  } else {
    factor_from(rd8(Battle_ElementOffsetTbl + rd8(rec + Ability_Element)));
  }
  u16 o = rd16(Battle_StatOffsetTbl + 2 * rd8(rec + Ability_DefenceSel));
  setw(D2, stat_at(A1, o));
  D4 = rd8(rec + Ability_Bonus);
  return formula(SELF);
}

// An ability record: D0.w = its id in the table at A2.
u32 record_inputs(ORBT_CALLER) {
  setw(D0, m68k_lsl(D0, 3, 16));
  u32 rec = A2 + sx16((u16)D0);
  u16 o = rd16(Battle_StatOffsetTbl + 2 * (rd8(rec + Ability_AttackSel) & 0x7F));
  setw(D1, stat_at(A0, o));
  return record_inputs_from_element(SELF);
}

}  // namespace

// The damage of the current hit on the target at A4 (D6.w = its slot - 1)
// into its Battle_TargetDamage word, Battle_DamageFlags set. A party
// member's hit also marks how the target was hit in its event bits.
ORBT_ROUTINE(002648, Figher_DamageCheckActor) {
  A1 = rd32(A4 + Fighter_Stats);
  setw(D0, rd16(Battle_Actor));
  JSR(Battle_GetFighterAddr, RA_SELF);
  A3 = A0;
  A0 = rd32(A3 + Fighter_Stats);
  setw(D0, rd16(A3 + Fighter_AbilityId));
  if ((s16)rd16(Battle_Actor) > 5) {
    if ((u16)D0 == 0) {
      factor_from((u16)(2 * rd8(A0 + Stats_PlainElement) + Stats_Factors));
      return plain_inputs(SELF);
    }
    A2 = EnemySkillData;
    return record_inputs(SELF);
  }
  if ((u16)D0 != 0) {
    wr8(A4 + Fighter_EventBits, rd8(A4 + Fighter_EventBits) | 1u << HitBy_Ability);
    if ((s16)rd16(Battle_Target) < 0)
      wr8(A4 + Fighter_EventBits, rd8(A4 + Fighter_EventBits) | 1u << HitBy_Group);
    D1 = rd8(Battle_ActionCommand);
    setw(D1, (u16)(D1 - 2));
    setw(D1, ADD16(D1, D1));
    return m68k_call(Battle_DamageKindTbl + sx16(rd16(Battle_DamageKindTbl + sx16((u16)D1))));
  }
  wr8(A4 + Fighter_EventBits, rd8(A4 + Fighter_EventBits) | 1u << HitBy_Attack);
  WEAPON_FACTOR();
  return plain_inputs(SELF);
}

// D0.b = an item id, A1 = the target's statistics: D0.w = 2 e + 0x2E for
// the item's element e, its low byte replaced by the target's factor byte
// at that offset.
ORBT_ROUTINE(0027C2, Fighter_GetElementProp) {
  JSR(Battle_LoadWpnAttackElem, RA_SELF);
  setw(D0, ADD16(D0, D0));
  setw(D0, ADD16(D0, Stats_Factors));
  setb(D0, rd8(A1 + sx16((u16)D0)));
  return RTS();
}

// Kind handler: the factor of element 2, then a plain attack's inputs.
ORBT_ROUTINE(00280A, sub_280A) {
  D3 = 0;
  setb(D3, rd8(A1 + Stats_Factors + 2 * 2));
  return plain_inputs(SELF);
}

// Kind handler: the record of ExtraAbilityData.
ORBT_ROUTINE(002812, sub_2812) {
  A2 = ExtraAbilityData;
  return record_inputs(SELF);
}

// Kind handler, a technique: marks the target and attacks with the
// actor's power in force.
ORBT_ROUTINE(00281E, sub_281E) {
  wr8(A4 + Fighter_EventBits, rd8(A4 + Fighter_EventBits) | 1u << HitBy_Technique);
  A2 = TechData;
  setw(D0, m68k_lsl(D0, 3, 16));
  D1 = rd8(A0 + Stats_PowerInForce);
  return record_inputs_from_element(SELF);
}

// Kind handler, a skill.
ORBT_ROUTINE(002836, sub_2836) {
  A2 = SkillData;
  return record_inputs(SELF);
}

// Kind handler, an item: its ItemData record, its byte + 1 the attack.
ORBT_ROUTINE(002842, sub_2842) {
  D0 = 0;
  setb(D0, rd8(Battle_ActionId));
  u32 keep = A0;
  JSR(Battle_GetItemOffset, RA_SELF);
  A2 = A0;
  A0 = keep;
  D0 = 0;
  D1 = rd8(A2 + Ability_AttackSel);
  return record_inputs_from_element(SELF);
}

// Kind handler, a combination attack: the members' attacks and bonuses
// summed (a technique member's power goes into D1's low byte alone, its
// carry lost), the element and defence of the combination's record.
ORBT_ROUTINE(002864, sub_2864) {
  D1 = 0;
  D4 = 0;
  setw(D7, (u16)(rd16(Battle_ComboMembers) - 1));
  A5 = Battle_ComboMemberList;
  do {
    setw(D0, rd16(A5));
    JSR(Battle_GetFighterAddr, RA_SELF);
    A0 = rd32(A0 + Fighter_Stats);
    u32 id = rd8(A5 + 3);
    if (rd8(A5 + 2) != 2) {
      A2 = SkillData + 8 * id;
      u16 o = rd16(Battle_ComboStatOffsetTbl + 2 * (rd8(A2 + Ability_AttackSel) & 0x7F));
      setw(D1, ADD16(D1, stat_at(A0, o)));
    } else {
      wr8(A4 + Fighter_EventBits, rd8(A4 + Fighter_EventBits) | 1u << HitBy_Technique);
      A2 = TechData + 8 * id;
      setb(D1, ADD8(D1, rd8(A0 + Stats_PowerInForce)));
    }
    setw(D4, ADD16(D4, rd8(A2 + Ability_Bonus)));
    A5 += 4;
  } while (DBF(D7));
  A5 = VDP_Data;
  A2 = ComboData + 8 * rd16(A3 + Fighter_AbilityId);
  factor_from(rd8(Battle_ComboElementOffsetTbl + rd8(A2 + Ability_Element)));
  D2 = 0;
  setw(D2, stat_at(A1, rd16(Battle_ComboStatOffsetTbl + 2 * rd8(A2 + Ability_DefenceSel))));
  return formula(SELF);
}

// Clears the second strike byte of the action; computes nothing.
ORBT_ROUTINE(002698, sub_2698) {
  wr8(Battle_SecondStrike, 0);
  return RTS();
}
