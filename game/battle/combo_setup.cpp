// The combination set-up routines: each compares the ability codes turn
// execution collected (Battle_ComboCodes, in turn order) with the
// alternatives of one Battle_ComboTbl record. They start with A1 at the
// record's first alternative, D3 = 0 and D7.w = 14 - the record's id; on a
// match D3 = the id (1-14). A record is alternatives of 2, 3 or 4 codes
// ended by 0xFF: without a match A1 ends past the 0xFF, at the next record.
// D0 and D7 are kept; D1 and A0 change.
#include "game/battle/battle.h"

namespace {

// Reads alternatives of n codes from A1 and compares each with the n bytes
// at A0, code by code; a mismatch skips the rest of its alternative. Stops
// past the record's 0xFF (D3 unchanged) or just after the first alternative
// that matches (D3 = 14 - D7.w).
void match_codes(u32 n) {
  for (;;) {
    u32 i = 0;
    setb(D1, rd8(A1));
    A1++;
    CMP8(D1, 0xFF);
    if (m68k.Z) return;
    for (;;) {
      CMP8(D1, rd8(A0 + i));
      if (!m68k.Z) {
        A1 += n - 1 - i;
        break;
      }
      if (++i == n) {
        D3 = 14;
        setw(D3, SUB16(D3, D7));
        return;
      }
      setb(D1, rd8(A1));
      A1++;
    }
  }
}

// Writes the collected codes (a, b, c) in the order given by the positions
// into the set-up's work bytes.
void reorder3(u32 first, u32 second, u32 third) {
  wr8(Battle_ComboWork + 0, rd8(Battle_ComboCodes + first));
  wr8(Battle_ComboWork + 1, rd8(Battle_ComboCodes + second));
  wr8(Battle_ComboWork + 2, rd8(Battle_ComboCodes + third));
}

}  // namespace

// Two codes in either order: as collected, then swapped, each over the
// whole record; a match of the first pass survives the second.
ORBT_ROUTINE(27DFD0, ComboSetup_2Techs) {
  PUSH32(A1);
  JSR(ComboSetup_2TechsOrdered, RA_SELF);
  A1 = POP32();
  wr8(Battle_ComboWork + 0, rd8(Battle_ComboCodes + 1));
  wr8(Battle_ComboWork + 1, rd8(Battle_ComboCodes + 0));
  A0 = Battle_ComboWork;
  match_codes(2);
  return RTS();
}

// Two codes as collected.
ORBT_ROUTINE(27DFF2, ComboSetup_2TechsOrdered) {
  wr16(Battle_ComboCount, 2);
  A0 = Battle_ComboCodes;
  match_codes(2);
  return RTS();
}

// Three codes in any order: six passes over the whole record, as collected
// (a, b, c), then (a, c, b), (b, a, c), (b, c, a), (c, a, b), (c, b, a); A1
// comes back to the first alternative after each of the first five.
ORBT_ROUTINE(27E020, ComboSetup_3Techs) {
  static constexpr u8 kOrders[5][3] = {{0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  wr16(Battle_ComboCount, 3);
  A0 = Battle_ComboCodes;
  PUSH32(A1);
  JSR(F_27E10A, RA_SELF);  // the three-code match
  A1 = POP32();
  for (u32 k = 0; k < 5; k++) {
    reorder3(kOrders[k][0], kOrders[k][1], kOrders[k][2]);
    A0 = Battle_ComboWork;
    if (k < 4) {
      PUSH32(A1);
      JSR(F_27E10A, RA_SELF);
      A1 = POP32();
    } else {
      JSR(F_27E10A, RA_SELF);
    }
  }
  return RTS();
}

// Three codes as collected.
ORBT_ROUTINE(27E0FC, ComboSetup_3TechsOrdered) {
  wr16(Battle_ComboCount, 3);
  A0 = Battle_ComboCodes;
  return F_27E10A();
}

// The three-code match against the bytes at A0.
ORBT_ROUTINE(27E10A, sub_27E10A) {
  match_codes(3);
  return RTS();
}

// Four codes as collected.
ORBT_ROUTINE(27E134, ComboSetup_4Techs) {
  wr16(Battle_ComboCount, 4);
  A0 = Battle_ComboCodes;
  match_codes(4);
  return RTS();
}
