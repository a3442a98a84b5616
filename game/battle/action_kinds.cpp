// The two lookups turn execution makes on the action it sets up, each a
// dispatcher on the command through a seven-entry table (commands 1-7):
// the action kind (1 an attack; a technique's, skill's or item's range
// code), which may aim the action at a whole side or at the actor itself,
// and the retarget class (1: a vanished enemy target becomes the most
// damaged enemy, anything else the least damaged).
#include "game/battle/battle.h"

namespace {

// Kind = the range code of the ability record at A0 (+ 2, low nibble); a
// range-4 ability of a party of one aims at the actor (its class word at
// A3 is its slot).
u32 range_kind() {
  setw(D1, rd8(A0 + Ability_RangeByte) & 0x0F);
  CMP16(D1, 4);
  if (!m68k.Z) return RTS();
  flags_move8(rd8(Party_Members + 1));
  if (m68k.N) wr16(Battle_Target, rd16(A3 + Fighter_Class));
  return RTS();
}

}  // namespace

// The action kind of the command word D1.w (command x 256 + id) for the
// actor whose fighter slot is A3: the kind routine of the command runs with
// D0.w = command - 1 and D1.w = the id, and leaves the kind in D1. D0 and
// A0 are kept.
ORBT_ROUTINE(005BDC, sub_5BDC) {
  movem_push_l(0x0101);  // d0/a0
  setw(D0, D1);
  setw(D1, D1 & 0x00FF);
  setw(D0, m68k_lsr(D0, 8, 16));
  setw(D0, SUB16(D0, 1));
  A0 = Battle_ActionKindTbl;
  TRAP(2, RA_SELF);
  movem_pop_l(0x0101);
  return RTS();
}

// Attack: a first-hand item of type 4 aims the attack at the whole
// opposing side; the kind is 1.
ORBT_ROUTINE(005C04, sub_5C04) {
  setw(D0, m68k_lsl(rd16(Battle_Actor), 6, 16));
  A0 = Battle_Fighters - Fighter_Size + sx16(D0);
  A0 = rd32(A0 + Fighter_Stats);
  setb(D0, rd8(A0 + Stats_Equipment));
  JSR(Battle_GetItemType, RA_SELF);
  CMP8(D0, 4);
  if (m68k.Z) wr16(Battle_Target, 0xFFFF);
  return F_005C30();
}

// Kind 1.
ORBT_ROUTINE(005C30, sub_5C30) {
  D1 = 1;
  return RTS();
}

// The kind is the id itself.
ORBT_ROUTINE(005C32, sub_5C32) { return RTS(); }

// Technique: the range code of its TechData record.
ORBT_ROUTINE(005C34, sub_5C34) {
  setw(D1, m68k_lsl(D1, 3, 16));
  A0 = TechData + sx16(D1);
  return range_kind();
}

// Skill: the range code of its SkillData record.
ORBT_ROUTINE(005C3C, sub_5C3C) {
  setw(D1, m68k_lsl(D1, 3, 16));
  A0 = SkillData + sx16(D1);
  return range_kind();
}

// Item: the range code of its ItemData record.
ORBT_ROUTINE(005C62, sub_5C62) {
  setw(D0, D1);
  JSR(Battle_GetItemOffset, RA_SELF);
  return range_kind();
}

// Kind 2.
ORBT_ROUTINE(005C86, sub_5C86) {
  D1 = 2;
  return RTS();
}

// The retarget class of the action's command and id: the class routine of
// the command runs with D0.w = command - 1 and D1.w = the id and leaves
// the class in D0.w.
ORBT_ROUTINE(005C8A, sub_5C8A) {
  setw(D0, rd16(Battle_ActionCommand));
  setw(D1, D0 & 0x00FF);
  setw(D0, m68k_lsr(D0, 8, 16));
  setw(D0, SUB16(D0, 1));
  A0 = Battle_RetargetClassTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Class 1.
ORBT_ROUTINE(005CB0, sub_5CB0) {
  D0 = 1;
  return F_005CB2();
}

// The class is what D0 holds.
ORBT_ROUTINE(005CB2, sub_5CB2) { return RTS(); }

// Technique: the low nibble of its effect code.
ORBT_ROUTINE(005CB4, sub_5CB4) {
  setw(D1, m68k_lsl(D1, 3, 16));
  A0 = TechData + sx16(D1);
  setw(D0, rd8(A0 + Ability_EffectCode) & 0x0F);
  return RTS();
}

// Skill: the low nibble of its effect code.
ORBT_ROUTINE(005CBC, sub_5CBC) {
  setw(D1, m68k_lsl(D1, 3, 16));
  A0 = SkillData + sx16(D1);
  setw(D0, rd8(A0 + Ability_EffectCode) & 0x0F);
  return RTS();
}

// Item: the low nibble of its effect code.
ORBT_ROUTINE(005CCE, sub_5CCE) {
  setw(D0, D1);
  JSR(Battle_GetItemOffset, RA_SELF);
  setw(D0, rd8(A0 + Ability_EffectCode) & 0x0F);
  return RTS();
}

// The vehicle's skill: the low nibble of its record's first byte.
ORBT_ROUTINE(005CDE, sub_5CDE) {
  setw(D1, m68k_lsl(D1, 3, 16));
  A0 = ExtraAbilityData + sx16(D1);
  setw(D0, rd8(A0) & 0x0F);
  return RTS();
}
