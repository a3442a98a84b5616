// The small lookups at the end of the program that code all over the battle
// calls with fixed registers: fighter slots and their statistics blocks,
// item records and their fields, names in name tables, a plane rectangle
// cleared, and the bag packed. Their register side effects are part of
// their interfaces.
#include "game/battle/battle.h"

namespace {

// Skips the strings from A0 on: D0.w + 1 string ends (bytes 0xFE or 0xFF)
// are passed, counting D0.w down to 0xFFFF. The flags are those of the
// last end byte's compare.
void skip_strings() {
  do {
    u32 c;
    do {
      c = rd8(A0);
      A0++;
      CMP8(c, 0xFE);
    } while (m68k.C);
  } while (DBF(D0));
}

// Entry n (D0.w on entry, 1 = the first; anything below 2 gives the first)
// of the name table at `table`; D0.w ends at 0xFFFF after a skip, or at
// n - 2 when there is none.
u32 name_from_one(u32 table) {
  A0 = table;
  setw(D0, SUB16(D0, 2));
  if (!m68k.N) skip_strings();
  return RTS();
}

// A0 = ItemData + 22 x ((id - 1) & 0xFF) for the id in D0.b; D0-D2 are
// saved and restored.
void item_record() {
  movem_push_l(0x0007);
  setb(D0, D0 - 1);
  D0 &= 0xFF;
  D0 = m68k_mulu(D0, ItemData_Size);
  A0 = ItemData + D0;
  movem_pop_l(0x0007);
}

// D0.l = the byte at A0 + 22 x (id - 1) for the id in D0.b: the field at
// A0 of that item's record, when A0 points at the field in item 1's.
void item_field() {
  setb(D0, D0 - 1);
  D0 &= 0xFF;
  D0 = m68k_mulu(D0, ItemData_Size);
  D0 = rd8(A0 + sx16(D0));
  flags_move32(D0);
}

}  // namespace

// A0 = fighter slot D0.w (1-12); D0.w = 64 x (slot - 1). Slot 0 gives the
// 64 bytes before the table.
ORBT_ROUTINE(27DDC6, Battle_GetFighterAddr) {
  setw(D0, SUB16(D0, 1));
  setw(D0, m68k_lsl(D0, 6, 16));
  A0 = Battle_Fighters + sx16(D0);
  return RTS();
}

// A0 = the statistics block of fighter slot D0.w; D0.w = 64 x (slot - 1).
ORBT_ROUTINE(27DDB6, Battle_GetFighterStatsAddr) {
  setw(D0, SUB16(D0, 1));
  setw(D0, m68k_lsl(D0, 6, 16));
  A0 = rd32(Battle_Fighters + Fighter_Stats + sx16(D0));
  return RTS();
}

// A0 = the record of item D0.b (id 0 gives the 255th after item 1).
ORBT_ROUTINE(27DD90, Battle_GetItemOffset) {
  item_record();
  return RTS();
}

// D0.b = the equipment type of item D0.b, with N and Z from it, and A0 =
// its record; item 0 returns at once with Z set and A0 unchanged.
ORBT_ROUTINE(27DD84, Battle_GetItemType) {
  flags_move8(D0);
  if (m68k.Z) return RTS();
  item_record();
  setb(D0, rd8(A0 + Item_Type));
  flags_move8(D0);
  return RTS();
}

// D0.l = the field at A0 (an address in item 1's record) of item D0.b,
// zero-extended, with N and Z from it.
ORBT_ROUTINE(27DE14, Battle_GetItemValue) {
  item_field();
  return RTS();
}

// D0.l = the element of item D0.b; A0 is kept.
ORBT_ROUTINE(27DDD4, Battle_LoadWpnAttackElem) {
  PUSH32(A0);
  A0 = ItemData + Item_Element;
  item_field();
  A0 = POP32();
  return RTS();
}

// D0.l = the added effect code of weapon D0.b; A0 is kept.
ORBT_ROUTINE(27DE38, sub_27DE38) {
  PUSH32(A0);
  A0 = ItemData + Item_AddedEffect;
  item_field();
  A0 = POP32();
  return RTS();
}

// A0 = string D0.b (0 = the first) of the table at A0, strings ended by a
// byte of 0xFE or more. D0.w comes back unchanged, N and Z from it.
ORBT_ROUTINE(27DDE2, Battle_GetOffsetByID_FE_Delim) {
  A7 -= 2;
  wr16(A7, (u16)D0);
  setw(D0, D0 & 0xFF);
  if ((D0 & 0xFFFF) != 0) {
    setw(D0, D0 - 1);
    skip_strings();
  }
  setw(D0, rd16(A7));
  A7 += 2;
  flags_move16(D0);
  return RTS();
}

// Name D0.w (1 = the first) of the five name tables.
ORBT_ROUTINE(27DE46, sub_27DE46) { return name_from_one(VehicleSkill_Names); }
ORBT_ROUTINE(27DE4E, sub_27DE4E) { return name_from_one(AbilityName_Names); }
ORBT_ROUTINE(27DE56, sub_27DE56) { return name_from_one(Item_Names); }
ORBT_ROUTINE(27DE5E, sub_27DE5E) { return name_from_one(Skill_Names); }
ORBT_ROUTINE(27DE66, sub_27DE66) { return name_from_one(Technique_Names); }

// Clears a rectangle of a plane buffer: A0 = its top-left word, D1.w words
// a row, D2.w rows, 128 bytes apart. Leaves D0 = 0, D1.w = width - 1,
// D2.w = D7.w = 0xFFFF, A2 = the last row's start and A0 = the start + 128
// x height.
ORBT_ROUTINE(27DDFA, sub_27DDFA) {
  D0 = 0;
  flags_move32(D0);
  setw(D1, SUB16(D1, 1));
  setw(D2, SUB16(D2, 1));
  do {
    A2 = A0;
    setw(D7, D1);
    do {
      wr16(A0, (u16)D0);
      A0 += 2;
    } while (DBF(D7));
    A0 = A2 + 128;
  } while (DBF(D2));
  return RTS();
}

// Packs the bag: its non-zero bytes move to the front in their order and
// the rest become 0. Leaves A0 = A1 = the end of the bag, D7.w = 0xFFFF and
// D0.b = the last byte read.
ORBT_ROUTINE(27E178, sub_27E178) {
  A0 = Inventory;
  A1 = Inventory;
  setw(D7, Inventory_Size - 1);
  do {
    setb(D0, rd8(A0));
    A0++;
    flags_move8(D0);
    if (!m68k.Z) {
      wr8(A1, (u8)D0);
      A1++;
    }
  } while (DBF(D7));
  while (A1 < A0) {
    wr8(A1, 0);
    A1++;
  }
  return RTS();
}
