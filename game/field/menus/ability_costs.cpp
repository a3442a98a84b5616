// Paying for techniques and skills: a technique costs technique points, a
// skill one of its uses. Both routines test (D2.w not 0) or pay (D2.w = 0)
// and answer in Z alone (set: affordable, and paid when asked), giving
// every register they touch back, so a caller can test and then pay with
// the same registers.
#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "runtime/core/recomp.h"

// Cost D0.b against the current TP of character D1.w. N, V and C are clear
// in both answers.
ORBT_ROUTINE(06112A, SubtractTP) {
  movem_push_l(0x0103);  // d0-d1/a0
  setw(D0, D0 & 0x00FF);
  setw(D1, D1 << 7);
  A0 = CharStats + sx16(D1);
  CMP16(D0, rd16(A0 + Stats_TP));
  if (cc_hi()) {  // the cost is above the TP left
    D0 = 1;
  } else {
    if ((D2 & 0xFFFF) == 0) wr16(A0 + Stats_TP, SUB16(rd16(A0 + Stats_TP), D0));
    D0 = 0;
  }
  flags_move32(D0);
  movem_pop_l(0x0103);
  return RTS();
}

// One use of skill D0.b of character D1.w: found among the character's
// eight skill ids, its uses-left byte tested or lowered by one. An id the
// character lacks runs past the eight and reads the byte after the uses
// pairs, as the cartridge does; callers only pass the character's own.
ORBT_ROUTINE(0620D2, sub_620D2) {
  movem_push_l(0x031F);  // d0-d4/a0-a1
  setw(D1, D1 << 7);
  A0 = CharStats + sx16(D1);
  D3 = 0;
  A1 = A0 + Stats_Skills;
  setw(D4, 7);
  do {
    if (rd8(A1++) == (D0 & 0xFF)) break;
    D3 += 1;
  } while (DBF(D4));
  A1 = A0 + Stats_SkillUses + 2 * D3;
  if (rd8(A1) == 0) {
    D0 = 1;
  } else {
    if ((D2 & 0xFFFF) == 0) wr8(A1, rd8(A1) - 1);
    D0 = 0;
  }
  flags_move32(D0);
  movem_pop_l(0x031F);
  return RTS();
}
