// The number printer: an unsigned 32-bit value as a fixed number of decimal
// places in Text_NumberBuffer, leading zeros blank, ended by 0xFE, for a
// window contents script to print.
#include "game/kernel/text_engine.h"
#include "runtime/core/recomp.h"

namespace {

// The body the three entries share once they saved D0-D4/A0-A2 and set
// D3 = places - 1 and A0 = the first place value. D0 = the value, D1.w =
// the digit set (0, 2, anything else).
u32 print_places() {
  D4 = 0;
  A1 = sx16(Text_NumberBuffer);
  if ((D1 & 0xFFFF) == 0)
    A2 = Decimal_DigitSets;
  else if ((D1 & 0xFFFF) == 2)
    A2 = Decimal_DigitSets + 0x20;
  else
    A2 = Decimal_DigitSets + 0x10;
  do {
    D1 = 0;
    D2 = rd32(A0);
    A0 += 4;
    // The place's count of subtractions that fit; a value too large for the
    // places gives a count past 9, which reads on past the ten digits. (No
    // place value is 0.)
    if (D2 != 0) {
      u32 count = D0 / D2;
      D0 -= count * D2;
      setw(D1, count);
      if (count) D4 = 1;
    }
    if ((D1 & 0xFFFF) != 0 || D4 != 0 || (D3 & 0xFFFF) == 0)
      wr8(A1, rd8(A2 + sx16(D1)));
    else
      wr8(A1, 0x00);
    A1++;
  } while (DBF(D3));
  wr8(A1++, 0xFE);
  movem_pop_l(0x071F);
  return RTS();
}

}  // namespace

ORBT_ROUTINE(069FC0, Decimal_ThreeDigits) {
  movem_push_l(0x071F);
  D3 = 2;
  A0 = Decimal_PlaceValues + 7 * 4;
  return print_places();
}

ORBT_ROUTINE(069FCC, Decimal_FiveDigits) {
  movem_push_l(0x071F);
  D3 = 4;
  A0 = Decimal_PlaceValues + 5 * 4;
  return print_places();
}

ORBT_ROUTINE(069FD8, Decimal_TenDigits) {
  movem_push_l(0x071F);
  D3 = 9;
  A0 = Decimal_PlaceValues;
  return print_places();
}
