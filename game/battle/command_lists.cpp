// The lists a member chooses from, built when the member's command window
// opens: the battle-usable techniques (marked when the TP do not reach),
// the battle-usable skills with their uses (marked when a weapon is
// missing or no use is left) and the items, equipped ones first. A list
// is empty when its first word is 0. Also the default enemy target of a
// command.
#include "game/battle/battle.h"

namespace {

constexpr u32 kMarked = 0x80;
constexpr u32 kListedInBattle = 4;  // bit of a technique's or skill's byte + 2
constexpr u32 kNeedsWeapon = 7;     // bit of a skill's byte + 1

// D0-D7 and A0-A4, saved and restored around each filler.
constexpr u16 kFillerRegs = 0x1FFF;

}  // namespace

// Battle_TechList from the statistics record at A4: the technique slots
// from the last (+ 0x61) to the first (+ 0x52), those listed in battle,
// each with bit 7 set when its TP cost is above the TP now (unsigned).
// Registers are kept.
ORBT_ROUTINE(001028, Battle_FillTechList) {
  movem_push_l(kFillerRegs);
  for (u32 i = 0; i < 16; i++) wr8(Battle_TechList + i, 0);
  A1 = Battle_TechList;
  A2 = A4 + Stats_Techniques + 16;
  setw(D7, 15);
  do {
    A2 -= 1;
    D0 = rd8(A2);
    if (D0 == 0) continue;
    setw(D1, SUB16(D0, 1));
    setw(D1, m68k_lsl(D1, 3, 16));
    A0 = TechData + 8 + sx16(D1);
    flags_btst(rd8(A0 + 2), kListedInBattle);
    if (m68k.Z) continue;
    D1 = rd8(A0 + 1);
    CMP16(rd16(A4 + Stats_TP), D1);
    if (m68k.C) setb(D0, D0 | kMarked);
    wr8(A1, (u8)D0);
    A1 += 1;
  } while (DBF(D7));
  movem_pop_l(kFillerRegs);
  return RTS();
}

// Battle_SkillList from the record at A4: the skill slots from the last
// to the first, those listed in battle, as (id, uses left) pairs; the id
// has bit 7 set when the skill needs a weapon and neither hand (+ 0x4C,
// + 0x4D) holds one of type 1-4, or when no use is left. Registers are
// kept.
ORBT_ROUTINE(00107E, Battle_FillSkillList) {
  movem_push_l(kFillerRegs);
  for (u32 i = 0; i < 16; i++) wr8(Battle_SkillList + i, 0);
  A1 = Battle_SkillList;
  setw(D7, 7);
  do {
    A2 = A4 + Stats_Skills + (D7 & 0xFFFF);
    D2 = rd8(A2);
    if (D2 == 0) continue;
    setw(D1, SUB16(D2, 1));
    setw(D1, m68k_lsl(D1, 3, 16));
    A3 = SkillData + 8 + sx16(D1);
    flags_btst(rd8(A3 + 2), kListedInBattle);
    if (m68k.Z) continue;
    flags_btst(rd8(A3 + 1), kNeedsWeapon);
    if (!m68k.Z) {
      D0 = rd8(A4 + Stats_Equipment);
      JSR(Battle_GetItemType, RA_SELF);
      setb(D0, D0 - 1);
      CMP8(D0, 3);
      if (cc_ls()) goto weapon_ok;
      D0 = rd8(A4 + Stats_Equipment + 1);
      JSR(Battle_GetItemType, RA_SELF);
      setb(D0, D0 - 1);
      CMP8(D0, 3);
      if (cc_ls()) goto weapon_ok;
      setb(D2, D2 | kMarked);
    }
  weapon_ok:
    D3 = rd8(A4 + Stats_SkillUses + 2 * (D7 & 0xFFFF));
    if (D3 == 0) setb(D2, D2 | kMarked);
    wr8(A1, (u8)D2);
    wr8(A1 + 1, (u8)D3);
    A1 += 2;
  } while (DBF(D7));
  movem_pop_l(kFillerRegs);
  return RTS();
}

// Battle_ItemList from the record at A4: the non-zero equipment ids (+
// 0x4C to + 0x4F), then the non-zero bag ids in bag order, the 48 bytes
// cleared first. Registers are kept.
ORBT_ROUTINE(00111E, Battle_FillItemList) {
  movem_push_l(kFillerRegs);
  A0 = Battle_ItemList;
  setw(D7, 11);
  TRAP(0, RA_SELF);
  A2 = Battle_ItemList;
  A1 = A4 + Stats_Equipment;
  setw(D7, 3);
  JSR(F_001144, RA_SELF);
  A1 = Inventory;
  setw(D7, Inventory_Size - 1);
  JSR(F_001144, RA_SELF);
  movem_pop_l(kFillerRegs);
  return RTS();
}

// Copies the non-zero bytes among the D7.w + 1 bytes at A1 to A2 on, in
// order. Leaves A1 past the source, A2 past the last byte written, D7.w =
// 0xFFFF and D0 = the last byte read.
ORBT_ROUTINE(001144, sub_1144) {
  do {
    D0 = rd8(A1);
    A1 += 1;
    flags_move8(D0);
    if (!m68k.Z) {
      wr8(A2, (u8)D0);
      A2 += 1;
    }
  } while (DBF(D7));
  return RTS();
}

// The member's default enemy target: the first occupied fighter slot from
// 6 on. Its class word less 2 (the slot number for an enemy) goes to the
// target word of the entry of Battle_InputMember. Leaves D1.w = that
// target, D0.w = 4 x the member, A0 = the entry, N and Z from D1.w.
//
// The search stops at the fighter table's last slot (12): with no slot
// from 6 to 12 occupied the target is that slot's class word 0 less 2.
ORBT_ROUTINE(001152, sub_1152) {
  A0 = fighter_slot(Slot_FirstEnemy - 1);
  do {
    A0 += Fighter_Size;
    setw(D1, rd16(A0 + Fighter_Class));
  } while ((D1 & 0xFFFF) == 0 && A0 < fighter_slot(Fighter_Count));
  setw(D1, SUB16(D1, 2));
  setw(D0, rd16(Battle_InputMember));
  setw(D0, m68k_lsl(D0, 2, 16));
  A0 = Battle_Commands + sx16(D0);
  wr16(A0 + Command_Target, (u16)D1);
  flags_move16(D1);
  return RTS();
}
