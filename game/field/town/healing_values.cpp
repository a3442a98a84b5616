// What an item, technique or skill does outside battle and how much it
// heals. The record's effect code is looked up in the field effect table
// (seven records {b code, b, w}; the effect word is the byte plus the
// word): bit 15 of that word means no amount (the answer is then bit 11),
// code 0x16 heals 999, everything else heals a randomised amount from the
// record's base (or the user's statistic) and bonus.
#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u32 kAbilityRecordSize = 8;
constexpr u32 Ability_Effect = 0, Ability_Stat = 1;  // Ability_Bonus is the battle's
constexpr u32 Item_BaseAmount = 1;
// Techniques heal by the user's mind with equipment.
constexpr u32 kTechniqueStat = Stats_Power + Triple_Equipped;
constexpr u8 kEffectFullHeal = 0x16;
constexpr u32 kEffectRecords = 7, kEffectRecordSize = 4;
// The previous draw of CalcHealingValue, kept in the counter word.
constexpr u32 Heal_PrevDraw = ORBT_OVERLAY(Field_ShopNumber, 0);

}  // namespace

// D0.b = id (from 1), D1.b = kind (0 technique, 1 skill, 2 item), A0 = the
// user's record (techniques and skills). Out: A1 = the ability's record,
// D1.w = its effect word, D0 = 0 or 1 for an effect without an amount, 999
// in D0.w for the full heal, else the amount. A kind above 2 gives D0.w =
// the id and reads nothing.
ORBT_ROUTINE(067EA0, GetItemTechSkillEffect) {
  setw(D0, D0 & 0x00FF);
  D2 = 0;
  D3 = 0;
  const u8 kind = D1 & 0xFF;
  if (kind >= 3) return RTS();
  setw(D0, D0 - 1);
  if (kind == 2) {
    D0 = m68k_mulu(D0, ItemData_Size);
    A1 = ItemData + D0;
  } else {
    setw(D0, D0 << 3);
    A1 = (kind == 0 ? TechData : SkillData) + kAbilityRecordSize + sx16(D0);
  }
  setb(D2, rd8(A1 + Ability_Effect));
  JSR(GetHealingEffect, RA_SELF);
  if (D1 & 0x8000) {
    D0 = (D1 & 0x0800) ? 1 : 0;
    return RTS();
  }
  if ((D2 & 0xFF) == kEffectFullHeal) {
    setw(D0, 999);
    return RTS();
  }
  if (kind == 0) {
    setb(D2, rd8(A0 + kTechniqueStat));
  } else if (kind == 1) {
    setw(D7, (rd8(A1 + Ability_Stat) & 0x0F) - 1);
    setb(D2, rd8(A0 + rd8(Heal_StatOffsetTbl + (D7 & 0xFFFF))));
  } else {
    setb(D2, rd8(A1 + Item_BaseAmount));
  }
  setb(D3, rd8(A1 + Ability_Bonus));
  JSR(CalcHealingValue, RA_SELF);
  return RTS();
}

// D2.b = effect code. D1.w = the effect word of its record in the field
// effect table (D1 = 0 when none), A2 = that record (the table's end when
// none), D7.w = the records left after it (0xFFFF after a miss).
ORBT_ROUTINE(067F84, GetHealingEffect) {
  D1 = 0;
  A2 = Heal_EffectTbl;
  setw(D7, kEffectRecords - 1);
  do {
    if (rd8(A2) == (D2 & 0xFF)) {
      setb(D1, rd8(A2 + 1));
      setw(D1, ADD16(D1, rd16(A2 + 2)));
      return RTS();
    }
    A2 += kEffectRecordSize;
  } while (DBF(D7));
  return RTS();
}

// D2.w = base, D3.w = bonus. D0 = floor((S + 8) x base / 128) + base / 2 +
// bonus, S the sum of 16 draws of 0-7 in which a draw equal to the one
// before it (0 before the first) is drawn again without counting. Leaves
// D4 = base / 2, D5 = the last draw, D7.w = 0xFFFF, the counter word 0.
ORBT_ROUTINE(067FC0, CalcHealingValue) {
  D0 = 0;
  D4 = 0;
  setw(D4, (D2 & 0xFFFF) >> 1);
  D5 = 0;
  wr16(Heal_PrevDraw, 0);
  setw(D7, 15);
  do {
    do {
      JSR(F_04236C, RA_SELF);  // the next random number
      D5 = rd8(RNG_Byte) & 7;
    } while (D5 == rd16(Heal_PrevDraw));
    wr16(Heal_PrevDraw, D5);
    setw(D0, ADD16(D0, D5));
  } while (DBF(D7));
  setw(D0, ADD16(D0, 8));
  D0 = m68k_mulu(D0, D2);
  setw(D0, m68k_lsr(D0, 7, 16));
  setw(D0, ADD16(D0, D4));
  setw(D0, ADD16(D0, D3));
  wr16(Heal_PrevDraw, 0);
  flags_move16(0);
  return RTS();
}
