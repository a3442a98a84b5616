// The helpers at the head of bank 2072: a boss's palettes for an object it
// owns, two colours of palette lines 1 and 2, placing an object on its
// owner and restarting a list stepper.
#include "game/battle_objects/battle_objects.h"

// A4 = an object whose owner (+ 0x3C) is a boss (id 130 on). In
// Palette_Target: colour 1 of the owner's line white, colour 2 black,
// colours 3-13 from Enemy_PaletteTbl; then line 0 whole from the boss's
// entry of Boss_Line0PaletteTbl (after the line's colours, so it wins for
// an owner on line 0). In Palette_Buf: colours 14 and 15 of lines 0-2.
// A0-A2, D0-D2 and D7 changed.
ORBT_ROUTINE(02D9A0, sub_2D9A0) {
  A2 = rd32(A4 + BattleObj_Owner);
  A1 = (0xFFFF0000u | (Palette_Target + 2)) + sx16(rd16(A2 + Fighter_Palette));
  setw(D0, rd16(A2 + Fighter_Id));
  D0 = m68k_mulu(D0, EnemyPalette_Size);
  A0 = Enemy_PaletteTbl + sx16(D0);
  wr16(A1, 0x0EEE);
  wr16(A1 + 2, 0x0000);
  A1 += 4;
  setw(D7, 10);
  TRAP(1, 0x02D9D2);
  setw(D1, (u16)(rd16(A2 + Fighter_Id) - Boss_FirstId));
  setw(D1, (u16)(D1 * 4));
  A0 = rd32(Boss_Line0PaletteTbl + sx16(D1));
  A1 = 0xFFFF0000u | Palette_Target;
  setw(D2, 15);
  do {
    wr16(A1, rd16(A0));
    A0 += 2;
    A1 += 2;
  } while (DBF(D2));
  wr16(Palette_Buf + 0x1C, 0x0600);
  wr16(Palette_Buf + 0x1E, 0x02CE);
  wr16(Palette_Buf + 0x3C, 0x0600);
  wr16(Palette_Buf + 0x3E, 0x0CC4);
  wr16(Palette_Buf + 0x5C, 0x0600);
  wr16(Palette_Buf + 0x5E, 0x062E);
  return RTS();
}

// Colours 1 and 2 of Palette_Buf lines 1 and 2: white and black. A2 =
// colour 1 of line 2 (sign-extended); flags of the last clear (Z set).
ORBT_ROUTINE(02DA1E, sub_2DA1E) {
  A2 = 0xFFFF0000u | (Palette_Buf + 0x22);
  wr16(A2, 0x0EEE);
  wr16(A2 + 2, 0);
  A2 = 0xFFFF0000u | (Palette_Buf + 0x42);
  wr16(A2, 0x0EEE);
  wr16(A2 + 2, 0);
  flags_move16(0);
  return RTS();
}

// Places the object at A4 on its owner (+ 0x3C): Y on the floor line, the
// owner's X, kind tiles and palette byte; byte + 4 and the state word
// cleared. A1 = the owner; flags of the clear (Z set), X kept.
ORBT_ROUTINE(02DA3C, sub_2DA3C) {
  place_on_owner();
  return RTS();
}

// Clears the list steppers' frame index and timer and the animation-ended
// flag: Z = 1 when that flag was clear before, N = V = C = 0, X kept.
ORBT_ROUTINE(02DA62, sub_2DA62) {
  reset_list_stepper();
  return RTS();
}
