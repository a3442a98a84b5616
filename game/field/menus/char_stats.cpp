// The character records' derived values: the new-game set-up of the eleven
// CharStats records from CharInit_Table, the seven statistics that depend
// on the four equipped items, and the element properties and weapon
// elements those items give. The battle code copies the with-equipment
// values into its own when a battle starts; nothing here clamps, so sums
// wrap at the width of their field.
#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "runtime/core/recomp.h"

namespace {

// ItemData's signed bonuses: to strength, mind, agility and dexterity, then
// to attack, defence and magic defence.
constexpr u8 Item_BonusStat1 = 0x0B, Item_BonusPower = 0x0C, Item_BonusAgility = 0x0D,
             Item_BonusDexterity = 0x0E, Item_BonusAttack = 0x0F, Item_BonusDefence = 0x10,
             Item_BonusMagicDefence = 0x11;

// What each of the seven recomputed values reads and where it goes: the
// base byte, the one or two ItemData bonus bytes added per item (0 = none),
// the field written and whether it is a word.
struct ModStatRow {
  u8 base;
  u8 bonus1, bonus2;
  u8 dest;
  bool word;
};
constexpr ModStatRow kModStatRows[7] = {
    {Stats_Stat1, Item_BonusStat1, 0, Stats_Stat1 + Triple_Equipped, false},
    {Stats_Power, Item_BonusPower, 0, Stats_Power + Triple_Equipped, false},
    {Stats_Agility, Item_BonusAgility, 0, Stats_Agility + Triple_Equipped, false},
    {Stats_Dexterity, Item_BonusDexterity, 0, Stats_Dexterity + Triple_Equipped, false},
    {Stats_Stat1, Item_BonusStat1, Item_BonusAttack, Stats_Attack + Pair_Equipped, true},
    {Stats_Agility, Item_BonusAgility, Item_BonusDefence, Stats_Defence + Pair_Equipped, true},
    {Stats_Power, Item_BonusPower, Item_BonusMagicDefence, Stats_MagicDefence + Pair_Equipped,
     true},
};

// The equipment type whose element protects rather than arms.
constexpr u8 kItemTypeProtective = 5;

}  // namespace

// New game: every record from its CharInit_Table entry, then its derived
// statistics and element properties. The caller has cleared the records
// and written the names; nothing else of them is touched.
ORBT_ROUTINE(044652, InitializeCharStats) {
  A1 = CharInit_Table;
  A0 = CharStats;
  D7 = (D7 & 0xFFFF0000u) | 10;
  do {
    wr16(A0 + Stats_Kind, rd16(A1));
    wr16(A0 + Stats_Level, rd16(A1 + 2));
    wr32(A0 + Stats_Exp, rd32(A1 + 4));
    setw(D0, rd16(A1 + 8));
    wr16(A0 + Stats_HP, D0);
    wr16(A0 + Stats_MaxHP, D0);
    setw(D0, rd16(A1 + 10));
    wr16(A0 + Stats_TP, D0);
    wr16(A0 + Stats_MaxTP, D0);
    wr8(A0 + Stats_Stat1, rd8(A1 + 12));
    wr8(A0 + Stats_Power, rd8(A1 + 13));
    wr8(A0 + Stats_Agility, rd8(A1 + 14));
    wr8(A0 + Stats_Dexterity, rd8(A1 + 15));
    A1 += 16;
    // Base element properties: the second byte of each pair.
    A2 = A0 + Stats_Susceptibility + 1;
    setw(D1, Stats_SusceptibilityCount - 1);
    do {
      wr8(A2, rd8(A1++));
      A2 += 2;
    } while (DBF(D1));
    A2 = A0 + Stats_Equipment;
    setw(D1, 3);
    do wr8(A2++, rd8(A1++));
    while (DBF(D1));
    // Techniques and skills lie together, after the two weapon elements.
    A2 = A0 + Stats_Techniques;
    setw(D1, 16 + 8 - 1);
    do wr8(A2++, rd8(A1++));
    while (DBF(D1));
    // Skill uses: left and full from the same byte.
    A2 = A0 + Stats_SkillUses;
    setw(D1, 7);
    do {
      setb(D0, rd8(A1++));
      wr8(A2++, D0);
      wr8(A2++, D0);
    } while (DBF(D1));

    movem_push_l(0x0780);  // d7/a0-a2
    A3 = A0 + Stats_Equipment;
    JSR(UpdateCharModStats, RA_SELF);
    movem_pop_l(0x0780);
    movem_push_l(0x0780);
    JSR(UpdateCharElems, RA_SELF);
    movem_pop_l(0x0780);
    A0 += CharStats_Size;
  } while (DBF(D7));
  return RTS();
}

// The seven with-equipment values of the record at A0 for the four item
// ids at A3 (the record's own, or a trial set the equipment windows show).
ORBT_ROUTINE(05F754, UpdateCharModStats) {
  D0 = 0;
  do {
    movem_push_l(0x0001);  // d0
    JSR(F_05F766, RA_SELF);  // one value
    movem_pop_l(0x0001);
    D0 += 1;
  } while (D0 < 7);
  return RTS();
}

// Value D0.w (0-6) of UpdateCharModStats: the base byte plus the bonuses
// of every item at A3 that is not 0. Bytes wrap at 256, the three word
// values at 65,536 with each bonus sign-extended.
ORBT_ROUTINE(05F766, sub_5F766) {
  movem_push_l(0x0800);  // a3
  const ModStatRow& row = kModStatRows[D0 & 0xFFFF];
  D1 = rd8(A0 + row.base);
  D7 = (D7 & 0xFFFF0000u) | 3;
  do {
    D2 = rd8(A3++);
    if (D2 == 0) continue;
    D2 = m68k_mulu(D2 - 1, ItemData_Size);
    A1 = ItemData + D2;
    if (!row.word) {
      setb(D1, D1 + rd8(A1 + row.bonus1));
      continue;
    }
    D3 = sx8(rd8(A1 + row.bonus1));
    setw(D1, D1 + D3);
    D4 = sx8(rd8(A1 + row.bonus2));
    setw(D1, D1 + D4);
  } while (DBF(D7));
  A2 = A0 + row.dest;
  if (row.word)
    wr16(A2, D1);
  else
    wr8(A2, D1);
  movem_pop_l(0x0800);
  return RTS();
}

// Every party member's element properties, in party order up to the first
// negative byte, at most five.
ORBT_ROUTINE(05FD08, UpdatePartyElemProps) {
  movem_push_l(0x1000);  // a4
  A4 = CharStats;
  A3 = Party_Members;
  D7 = (D7 & 0xFFFF0000u) | (Party_Places - 1);
  do {
    D0 = rd8(A3++);
    if (D0 & 0x80) break;
    D0 <<= 7;
    A0 = A4 + D0;
    JSR(UpdateCharElems, RA_SELF);
  } while (DBF(D7));
  movem_pop_l(0x1000);
  return RTS();
}

// The element properties of the record at A0 from its four items: a
// protective item (type 5) in either hand and any item in slots 3 and 4
// mark their element (current byte 1); another item in a hand gives its
// element as that hand's weapon element. Unmarked entries take their base.
ORBT_ROUTINE(05FD2A, UpdateCharElems) {
  A1 = A0 + Stats_Susceptibility;
  setw(D0, Stats_SusceptibilityCount - 1);
  do {
    wr8(A1, 0);
    A1 += 2;
  } while (DBF(D0));
  wr16(A0 + Stats_Elements, 0);

  A1 = A0 + Stats_Equipment;
  if (rd8(A1) != 0) {
    JSR(F_05FD9A, RA_SELF);  // its item record
    if (rd8(A2 + Item_Type) != kItemTypeProtective) {
      JSR(F_05FDB0, RA_SELF);  // first weapon element
    } else {
      JSR(F_05FDC0, RA_SELF);  // mark its element
    }
  }
  A1 = A0 + Stats_Equipment + 1;
  if (rd8(A1) != 0) {
    JSR(F_05FD9A, RA_SELF);
    if (rd8(A2 + Item_Type) != kItemTypeProtective) {
      JSR(F_05FDB8, RA_SELF);  // second weapon element
    } else {
      JSR(F_05FDC0, RA_SELF);
    }
  }
  A1 = A0 + Stats_Equipment + 2;
  if (rd8(A1) != 0) {
    JSR(F_05FD9A, RA_SELF);
    JSR(F_05FDC0, RA_SELF);
  }
  A1 = A0 + Stats_Equipment + 3;
  if (rd8(A1) != 0) {
    JSR(F_05FD9A, RA_SELF);
    JSR(F_05FDC0, RA_SELF);
  }

  A1 = A0 + Stats_Susceptibility;
  setw(D0, Stats_SusceptibilityCount - 1);
  do {
    setb(D1, rd8(A1));
    if ((D1 & 0xFF) == 0) {
      setb(D2, rd8(A1 + 1));
      wr8(A1, D2);
    }
    A1 += 2;
  } while (DBF(D0));
  return RTS();
}

// A2 = the ItemData record of the item id at A1.
ORBT_ROUTINE(05FD9A, sub_5FD9A) {
  D0 = rd8(A1);
  setw(D0, D0 - 1);
  D0 = m68k_mulu(D0, ItemData_Size);
  A2 = ItemData + D0;
  return RTS();
}

// The first hand's weapon element from the item at A2.
ORBT_ROUTINE(05FDB0, sub_5FDB0) {
  wr8(A0 + Stats_Elements, rd8(A2 + Item_Element));
  return RTS();
}

// The second hand's weapon element from the item at A2.
ORBT_ROUTINE(05FDB8, sub_5FDB8) {
  wr8(A0 + Stats_Elements + 1, rd8(A2 + Item_Element));
  return RTS();
}

// The element of the item at A2 (1-14; 0 = none) marked in the current
// element properties of the record at A0.
ORBT_ROUTINE(05FDC0, sub_5FDC0) {
  D0 = rd8(A2 + Item_Element);
  if (D0 == 0) return RTS();
  D0 = (D0 - 1) * 2;
  wr8(A0 + Stats_Susceptibility + D0, 1);
  return RTS();
}

// The equipment windows' character (record offset at Equip_ShownRecord):
// its with-equipment values for its own items, then the whole party's
// element properties.
ORBT_ROUTINE(05FDD4, Win_UpdateStatsElems) {
  A0 = CharStats + rd16(Equip_ShownRecord);
  A3 = A0 + Stats_Equipment;
  JSR(UpdateCharModStats, RA_SELF);
  return UpdatePartyElemProps();
}
