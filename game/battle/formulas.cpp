// The battle's arithmetic: the three-way chance roll, the damage and
// healing formulas, the party's highest agility and the surprise roll made
// while a battle loads. Everything is the 68000's 16-bit arithmetic: sums
// and products wrap at 16 bits, shifts are logical, and the number of
// random draws is fixed, since every later roll of the battle sees the
// draws these made.
#include "game/battle/battle.h"

namespace {

// D6.w = 8 + the low three bits of sixteen draws, taken back to back;
// D7.w ends at 0xFFFF. A macro: each draw is a call of the routine it is
// expanded in.
#define SUM_OF_SIXTEEN_DRAWS()      \
  do {                              \
    setw(D6, 8);                    \
    setw(D7, 15);                   \
    do {                            \
      JSR(UpdateRNGSeed2, RA_SELF); \
      setw(D0, D0 & 7);             \
      setw(D6, ADD16(D6, D0));      \
    } while (DBF(D7));              \
  } while (0)

}  // namespace

// One draw r, then D1.w -= D2.w and p = ((r & 0x3F) + D1.w) x D3.w (the
// low word, signed): D0.l = -1 when p <= D4.w, 0 when p <= D5.w, else 1
// (signed compares). N is set only for -1, Z only for 0.
ORBT_ROUTINE(00B5A6, Battle_CalculateChances) {
  JSR(UpdateRNGSeed2, RA_SELF);
  setw(D1, SUB16(D1, D2));
  setw(D0, D0 & 0x3F);
  setw(D0, ADD16(D0, D1));
  setw(D0, m68k_mulu(D0, D3));
  CMP16(D0, D4);
  if (cc_le()) {
    D0 = 0xFFFFFFFF;
  } else {
    CMP16(D0, D5);
    D0 = cc_le() ? 0 : 1;
  }
  flags_move32(D0);
  return RTS();
}

// Damage of attack D1.w against defence D2.w with the multiplier D3.w (in
// quarters) and the bonus D4.w: with t = 8 + sixteen draws of 0-7,
// ((((t x D1) & 0xFFFF) >> 6) + 2 D4 + D1) x D3, its low word >> 2, minus
// D2, as a signed word in D0.w (never clamped). Only the low word of each
// product is shifted, so large attacks wrap. D0's high word and D1-D7 are
// kept.
ORBT_ROUTINE(00B5CA, Battle_CalculateDamage) {
  movem_push_l(0x00FE);  // d1-d7
  SUM_OF_SIXTEEN_DRAWS();
  setw(D6, m68k_mulu(D6, D1));
  setw(D6, m68k_lsr(D6, 6, 16));
  setw(D4, ADD16(D4, D4));
  setw(D6, ADD16(D6, D4));
  setw(D6, ADD16(D6, D1));
  setw(D6, m68k_mulu(D6, D3));
  setw(D6, m68k_lsr(D6, 2, 16));
  setw(D6, SUB16(D6, D2));
  setw(D0, D6);
  flags_move16(D0);
  movem_pop_l(0x00FE);
  return RTS();
}

// Healing of base D2.w with the bonus D3.w: with t as for damage,
// (D2 + 2 D3 + (((t x D2) & 0xFFFF) >> 6)) & 0xFFFF, halved, in D0.w (0 to
// 0x7FFF). D0's high word and D1-D7 are kept.
ORBT_ROUTINE(00B5FC, Battle_CalcHealing) {
  movem_push_l(0x00FE);  // d1-d7
  SUM_OF_SIXTEEN_DRAWS();
  setw(D6, m68k_mulu(D6, D2));
  setw(D6, m68k_lsr(D6, 6, 16));
  setw(D3, ADD16(D3, D3));
  setw(D6, ADD16(D6, D3));
  setw(D6, ADD16(D6, D2));
  setw(D6, m68k_lsr(D6, 1, 16));
  setw(D0, D6);
  flags_move16(D0);
  movem_pop_l(0x00FE);
  return RTS();
}

// The surprise roll, made once while a battle loads on foot: the party's
// highest agility against the formation's, D3 = 2, D4 = 12, D5 = 116. A
// fixed battle opens normally unless an enemy claimed the first strike,
// which makes the enemies open in any battle. When the enemies open, every
// occupied enemy slot gets its ambush bit.
ORBT_ROUTINE(00B62A, sub_B62A) {
  JSR(Battle_GetCharHighestAgility, RA_SELF);
  D2 = rd8(Battle_Formation + Formation_Agility);
  D3 = 2;
  D4 = 12;
  D5 = 116;
  JSR(Battle_CalculateChances, RA_SELF);
  flags_move8(rd8(Field_BattleRequest));
  if (!m68k.N) setb(D0, 0);
  flags_move8(rd8(Battle_BossOpening));
  if (!m68k.Z) setb(D0, 0xFF);
  wr8(Battle_OpeningSide, (u8)D0);
  flags_move8(D0);
  if (!m68k.N) return RTS();
  A0 = fighter_slot(Slot_FirstEnemy);
  setw(D7, 3);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      u32 bits = rd8(A0 + Fighter_EventBits);
      flags_btst(bits, FighterEvent_Ambush);
      wr8(A0 + Fighter_EventBits, (u8)(bits | 1u << FighterEvent_Ambush));
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// D1.l = the highest agility in force (+0x20, compared as signed bytes, so
// 0x80 and above never win) among the occupied party slots whose member is
// not down; 0 when none. Leaves D0.b, D7.w = 0xFFFF, A3 = the last occupied
// slot's statistics and A4 = slot 6.
ORBT_ROUTINE(00B672, Battle_GetCharHighestAgility) {
  D1 = 0;
  A4 = Battle_Fighters;
  setw(D7, 4);
  do {
    flags_move16(rd16(A4 + Fighter_Class));
    if (m68k.Z) goto next;
    A3 = rd32(A4 + Fighter_Stats);
    setb(D0, rd8(A3 + Stats_Status) & StatusMask_Down);
    flags_move8(D0);
    if (!m68k.Z) goto next;
    setb(D0, rd8(A3 + Stats_Agility + Triple_InForce));
    CMP8(D0, D1);
    if (!cc_le()) setb(D1, D0);
  next:
    A4 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}
