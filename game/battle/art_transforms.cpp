// Recolouring of 4-bit tile art (two pixels a byte, the high nibble first,
// 0 transparent): the party members' one-colour copies and the enemies'
// two-colour copies that their damage flashes show.
#include "game/battle/battle.h"

namespace {

// A nibble (in the low four bits of v) that is neither 0 nor the keep
// colour D5 becomes the paint colour D3.
u32 recolour_low_nibble(u32 v) {
  u32 n = v & 0x0F;
  if (n == 0 || n == (D5 & 0xFF)) return v;
  return (v & 0xF0) | (D3 & 0x0F);
}

// D7.w + 1 bytes from A0 to A1, both pixels of each byte recoloured; D0.b
// ends with the last byte written. D1-D5, A0 and A1 are saved and
// restored; D7.w ends at 0xFFFF.
void recolour(u32 keep, u32 paint) {
  movem_push_l(0x0300 | 0x003E);  // d1-d5/a0-a1
  D5 = keep;
  D3 = paint;
  do {
    u32 v = rd8(A0);
    A0++;
    v = recolour_low_nibble(v);
    v = m68k_ror(v, 4, 8);
    v = recolour_low_nibble(v);
    v = m68k_ror(v, 4, 8);
    setb(D0, v);
    wr8(A1, (u8)v);
    A1++;
    flags_move8(v);
  } while (DBF(D7));
  movem_pop_l(0x0300 | 0x003E);
}

}  // namespace

// Every non-transparent pixel becomes colour 15: a silhouette.
ORBT_ROUTINE(27DD38, sub_27DD38) {
  recolour(15, 15);
  return RTS();
}

// Colour 2 stays, every other non-transparent pixel becomes colour 1.
ORBT_ROUTINE(27DD42, sub_27DD42) {
  recolour(2, 1);
  return RTS();
}
