// The ability engine: every technique, skill, item, enemy skill and weapon
// effect reaches its targets here. An entry point reads the ability's
// record (effect code, range code), clears the per-target effect list and
// visits the fighter slots the range routine names; each occupied slot
// that passes the down and android filters gets the effect routine of the
// effect code, which reaches the executor of the current source through
// Battle_ProcessEffect. After a physical attack Battle_DoAttackEffect
// applies the weapons' added effects the same way and then starts an
// effect object or the effect messages.
#include "game/battle/battle.h"

namespace {

// The technique and skill entry points: the ability D0.w of the 8-byte
// record table `table`, from source `source`. Every register but A5-A7
// comes back as it was.
u32 apply_ability(ORBT_CALLER, u32 table, u32 source) {
  movem_push_l(0x1FFF);  // d0-d7/a0-a4
  setw(D0, m68k_lsl(D0, 3, 16));
  A0 = table;
  D2 = 0;
  setb(D2, rd8(A0 + sx16(D0) + Ability_EffectCode));
  setb(D1, rd8(A0 + sx16(D0) + Ability_RangeByte) & AbilityRange_Mask);
  wr8(Battle_RangeCode, (u8)D1);
  JSR(Battle_ClearEffects, RA_SELF);
  wr16(Battle_EffectSource, (u16)source);
  JSR(Ability_GetEffectAndRange, RA_SELF);
  movem_pop_l(0x1FFF);
  return RTS();
}

// Whether either byte of the pair at A3 holds `code`.
bool pair_holds(u32 code) { return rd8(A3) == code || rd8(A3 + 1) == code; }

// The added effect code of the party member's weapon in hand byte
// `hand`: D0.l = the id, `reg` = the id in the high word and the code in
// the low word (left 0 for an empty hand).
#define WEAPON_EFFECT(reg, hand)                 \
  do {                                           \
    D0 = 0;                                      \
    setb(D0, rd8(A1 + (hand)));                  \
    flags_move8(D0);                             \
    if (!m68k.Z) {                               \
      setw(reg, D0);                             \
      reg = reg << 16 | reg >> 16;               \
      JSR(F_27DE38, RA_SELF); /* added effect */ \
      setw(reg, D0);                             \
    }                                            \
  } while (0)

}  // namespace

// Battle routine 0x16 after an action: waits until no message,
// result or fighter animation is busy, then applies the actor's weapon
// effects (party: the added effects of the items in both hands; enemy: its
// own) to the targets it hit. A target with effect 2 or 7 recorded gets an
// effect object that hands over to the effect messages when it ends (the
// first such slot decides); otherwise the effect messages follow at once.
// An ability action, or an attack that hit nobody, ends the action.
ORBT_ROUTINE(005CE6, Battle_DoAttackEffect) {
  if (battle_unsettled()) return RTS();

  JSR(Battle_ClearEffects, RA_SELF);
  setw(D0, rd16(Battle_Actor));
  JSR(Battle_GetFighterAddr, RA_SELF);
  flags_move16(rd16(A0 + Fighter_AbilityId));
  if (!m68k.Z) {
    wr16(Battle_Routine, 0x12);
    return RTS();
  }
  A0 = Battle_TargetResults;
  setw(D7, 8);
  for (;;) {
    flags_move8(rd8(A0));
    A0++;
    if (!m68k.N) break;
    if (!DBF(D7)) {
      wr16(Battle_Routine, 0x12);
      return RTS();
    }
  }

  D2 = 0;
  D3 = 0;
  setw(D0, rd16(Battle_Actor));
  JSR(Battle_GetFighterAddr, RA_SELF);
  A2 = A0;
  A1 = rd32(A0 + Fighter_Stats);
  CMP16(rd16(Battle_Actor), 5);
  if (cc_le()) {
    WEAPON_EFFECT(D2, Stats_RightHand);
    WEAPON_EFFECT(D3, Stats_LeftHand);
  } else {
    setb(D2, rd8(A1 + Stats_EnemyAddedEffect));
  }
  wr16(Battle_EffectSource, Source_Physical);
  wr8(Battle_RangeCode, 0);
  PUSH32(D3);
  JSR(Ability_GetEffectAndRange, RA_SELF);  // the first weapon's
  D2 = POP32();
  D3 = D2;
  JSR(Ability_GetEffectAndRange, RA_SELF);  // the second's
  wr8(Battle_Handshake, 0xFF);

  A2 = fighter_slot(1);
  A3 = Battle_EffectTargets;
  setw(D7, 8);
  do {
    if (pair_holds(Effect_ObjectA)) {
      wr16(Battle_InputRoutine, 0);
      wr16(Battle_Routine, 0);
      A3 = A1;
      A1 = BattleObj_Slot7;
      JSR(Battle_LoadObject, RA_SELF);
      wr32(A1 + BattleObj_TargetFighter, A2);
      wr16(A1 + BattleObj_Type, ObjType_WeaponEffectA);
      CMP8(rd8(A3 + Stats_RightHand), Item_EffectObjPlain);
      wr8(A2 + Fighter_EffectObjFlag, m68k.Z ? 0x00 : 0xFF);
      return RTS();
    }
    if (pair_holds(Effect_ObjectB)) {
      wr16(Battle_InputRoutine, 0);
      wr16(Battle_Routine, 0);
      A1 = BattleObj_Slot7;
      JSR(Battle_LoadObject, RA_SELF);
      wr32(A1 + BattleObj_TargetFighter, A2);
      wr16(A1 + BattleObj_Type, ObjType_WeaponEffectB);
      return RTS();
    }
    A2 += Fighter_Size;
    A3 += 2;
  } while (DBF(D7));
  return F_005DCA();  // the effect messages
}

// The effect messages follow the action: input routine 39, battle routine
// 0x12.
ORBT_ROUTINE(005DCA, sub_5DCA) {
  wr16(Battle_InputRoutine, Input_EffectMessages);
  wr16(Battle_Routine, 0x12);
  return RTS();
}

// Clears Battle_EffectTargets; A3 ends past it, at Battle_RangeCode, Z set.
ORBT_ROUTINE(005E6E, Battle_ClearEffects) {
  A3 = Battle_EffectTargets;
  for (int i = 0; i < 4; i++) {
    wr32(A3, 0);
    A3 += 4;
  }
  wr16(A3, 0);
  A3 += 2;
  flags_move16(0);
  return RTS();
}

// Applies enemy skill D2.w (source 1). The range code is stored before D2
// takes the effect code into its low word; D2's high word stays the
// caller's. Every register but A5-A7 comes back as it was.
ORBT_ROUTINE(005E80, GetEnemySkillEffectAndRange) {
  movem_push_l(0x1FFF);  // d0-d7/a0-a4
  setw(D2, m68k_lsl(D2, 3, 16));
  A3 = EnemySkillData;
  setb(D0, rd8(A3 + sx16(D2) + Ability_RangeByte) & AbilityRange_Mask);
  wr8(Battle_RangeCode, (u8)D0);
  setw(D2, rd8(A3 + sx16(D2) + Ability_EffectCode));
  JSR(Battle_ClearEffects, RA_SELF);
  wr16(Battle_EffectSource, Source_EnemySkill);
  JSR(Ability_GetEffectAndRange, RA_SELF);
  movem_pop_l(0x1FFF);
  return RTS();
}

// Applies technique D0.w (source 2).
ORBT_ROUTINE(005EB6, GetTechEffectAndRange) {
  return apply_ability(SELF, TechData, Source_Technique);
}

// Applies skill D0.w (source 3).
ORBT_ROUTINE(005EEA, GetSkillEffectAndRange) {
  return apply_ability(SELF, SkillData, Source_Skill);
}

// Applies the item of the action's id byte (source 4).
ORBT_ROUTINE(005F20, GetItemEffectAndRange) {
  movem_push_l(0x1FFF);  // d0-d7/a0-a4
  D0 = 0;
  setb(D0, rd8(Battle_ActionId));
  JSR(Battle_GetItemOffset, RA_SELF);
  D2 = 0;
  setb(D2, rd8(A0 + Ability_EffectCode));
  setb(D1, rd8(A0 + Ability_RangeByte) & AbilityRange_Mask);
  wr8(Battle_RangeCode, (u8)D1);
  JSR(Battle_ClearEffects, RA_SELF);
  wr16(Battle_EffectSource, Source_Item);
  JSR(Ability_GetEffectAndRange, RA_SELF);
  movem_pop_l(0x1FFF);
  return RTS();
}

// Visits the range of Battle_RangeCode with effect code D2.w (0 does
// nothing): for each occupied slot in ascending order whose target passes
// the down test (code 0x15 only the fallen, 0x16 anyone, the rest only the
// standing) and the android test of range codes 4-7, the effect routine
// runs with A4 = the target's statistics, A1 = the actor's, A2 = the
// actor's slot, A3 = Battle_EffectTargets, D6.w = the slot and D7.w = the
// slots still to visit. D2's low word is kept across each; for a physical
// attack, whose executor exchanges D2's halves, the weapon id the caller
// gave in D2's high word is put back before each slot, so every target of
// a weapon effect is tested with that weapon.
ORBT_ROUTINE(0060B8, Ability_GetEffectAndRange) {
  flags_move16(D2);
  if (m68k.Z) return RTS();
  const u32 weapon = D2 & 0xFFFF0000u;
  A3 = Battle_EffectTargets;
  setw(D0, rd16(Battle_Actor));
  JSR(Battle_GetFighterAddr, RA_SELF);
  A2 = A0;
  A1 = rd32(A0 + Fighter_Stats);
  D0 = rd8(Battle_RangeCode);
  A0 = AbilityRangeTbl;
  TRAP(2, RA_SELF);
  do {
    setw(D0, D6);
    JSR(Battle_GetFighterAddr, RA_SELF);
    flags_move16(rd16(A0 + Fighter_Class));
    if (m68k.Z) goto next;
    A0 = rd32(A0 + Fighter_Stats);
    setb(D0, rd8(A0 + Stats_Status));
    CMP16(D2, Effect_Anyone);
    if (!m68k.Z) {
      CMP16(D2, Effect_Revive);
      bool revive = m68k.Z;
      setb(D0, D0 & StatusMask_Down);
      flags_move8(D0);
      if (revive ? m68k.Z : !m68k.Z) goto next;
    }
    setb(D0, rd8(Battle_RangeCode));
    if ((D0 & 0xFF) == Range_NoAndroids1 || (D0 & 0xFF) == Range_NoAndroids2) {
      CMP16(rd16(A0 + Stats_Kind), Kind_Android);
      if (m68k.Z) goto next;
    } else if ((D0 & 0xFF) == Range_AndroidsOnly1 || (D0 & 0xFF) == Range_AndroidsOnly2) {
      CMP16(rd16(A0 + Stats_Kind), Kind_Android);
      if (!m68k.Z) goto next;
    }
    A4 = A0;
    if (rd16(Battle_EffectSource) == Source_Physical) D2 = weapon | (D2 & 0xFFFF);
    A7 -= 2;
    wr16(A7, (u16)D2);
    JSR(Ability_GetEffect, RA_SELF);
    setw(D2, rd16(A7));
    A7 += 2;
  next:
    setw(D6, D6 + 1);
  } while (DBF(D7));
  return RTS();
}

// The range routines: D6.w = the first slot to visit, D7.w = the count - 1.
// The target, or the whole opposing side when the target word is negative
// (the enemies 6-9 for a party actor, the party 1-5 for an enemy).
ORBT_ROUTINE(0060FA, AbilityRange_Varied) {
  D7 = 0;
  setw(D6, rd16(Battle_Target));
  flags_move16(D6);
  if (!m68k.N) return RTS();
  CMP16(rd16(Battle_Actor), 5);
  if (cc_le()) {
    D6 = 6;
    D7 = 3;
  } else {
    D6 = 1;
    D7 = 4;
  }
  return RTS();
}

ORBT_ROUTINE(00611A, AbilityRange_Single) {
  setw(D6, rd16(Battle_Target));
  D7 = 0;
  return RTS();
}

ORBT_ROUTINE(006124, AbilityRange_Self) {
  setw(D6, rd16(Battle_Actor));
  D7 = 0;
  return RTS();
}

ORBT_ROUTINE(00612E, AbilityRange_MultiEnemies) {
  D6 = 6;
  D7 = 3;
  return RTS();
}

ORBT_ROUTINE(006134, AbilityRange_MultiChars) {
  D6 = 1;
  D7 = 4;
  return RTS();
}

// Runs the effect routine of effect code D2.w with D3 = 0 (its parameter).
ORBT_ROUTINE(0061B2, Ability_GetEffect) {
  D3 = 0;
  A0 = AbilityEffectTbl;
  setw(D0, D2);
  TRAP(2, RA_SELF);
  return RTS();
}

// Runs the executor of Battle_EffectSource for the effect routine that
// calls (or jumps) here with D0.w = twice its effect code: D5.w = the code.
ORBT_ROUTINE(006510, Battle_ProcessEffect) {
  setw(D5, m68k_lsr(D0, 1, 16));
  setw(D0, rd16(Battle_EffectSource));
  flags_move16(D0);
  A0 = Battle_EffectSourceTbl;
  TRAP(2, RA_SELF);
  return RTS();
}
