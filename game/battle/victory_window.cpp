// The 20 x 5 message window that the victory, the item drop and the
// results share: a fresh frame, the copy of the composed window into its
// packed image, its place on plane A, and two helpers for the text lines
// (the end of a line's text, a number moved to the start of its field).
#include "game/battle/battle.h"

namespace {

constexpr u16 kBlank = 0xE680;

}  // namespace

// A fresh frame in Battle_MainWindowImage, then as sub_462A.
ORBT_ROUTINE(004624, sub_4624) {
  A0 = Battle_MainWindowImage;
  return F_00462A();
}

// A fresh 20 x 5 frame (blank inside) into the packed image at A0, copied
// to row 16, column 10 of Battle_WindowScratch for composing. D1 = 20, D2
// = 5 afterwards.
ORBT_ROUTINE(00462A, sub_462A) {
  setw(D1, VictoryMsg_Width);
  setw(D2, VictoryMsg_Height);
  JSR(Battle_SetupWindow, RA_SELF);
  A1 = Battle_MessageWindowPlace;
  return PlaneMapToRAM();
}

// A1 moves on cell by cell to the first blank cell at or after it: the end
// of the text written on that line.
ORBT_ROUTINE(004640, sub_4640) {
  while (rd16(A1) != kBlank) A1 += 2;
  return RTS();
}

// The composed window into Battle_MainWindowImage.
ORBT_ROUTINE(00464A, sub_464A) {
  A1 = Battle_MainWindowImage;
  return F_004650();
}

// The composed window, packed, to A1.
ORBT_ROUTINE(004650, sub_4650) {
  setw(D1, VictoryMsg_Width);
  setw(D2, VictoryMsg_Height);
  A0 = Battle_MessageWindowPlace;
  return F_27DD04();
}

// The window's size, image and place on plane A (row 16, or row 10 in a
// vehicle battle), as the window steps and PlaneMapToRAM take them.
ORBT_ROUTINE(004660, sub_4660) {
  setw(D1, VictoryMsg_Width);
  setw(D2, VictoryMsg_Height);
  A0 = Battle_MainWindowImage;
  A1 = rd16(Vehicle_Mode) != 0 ? plane_cell(PlaneABuf, 10, 10) : plane_cell(PlaneABuf, 10, 16);
  return RTS();
}

// The five-cell number field at A0 (leading zeros blank) moved to its
// start: the digits are copied to the front, the cells behind them keep
// what they held. A1 = the cell after the last digit; D7.w = 0xFFFF.
ORBT_ROUTINE(003138, sub_3138) {
  A1 = A0;
  D7 = 5;
  u16 w;
  do {
    setw(D7, (u16)(D7 - 1));
    w = rd16(A0);
    A0 += 2;
  } while (w == kBlank);
  A0 -= 2;
  do {
    wr16(A1, rd16(A0));
    A1 += 2;
    A0 += 2;
  } while (DBF(D7));
  return RTS();
}
