// What the reviving objects do to a party member's panel while it is
// down: clear its 6 x 6 cells of Battle_FigureBand, and draw the acting
// fighter's ability-name window again over it afterwards.
#pragma once

#include "game/battle_objects/battle_objects.h"

// Clears the panel of the party member at `fighter`: six rows of six cells
// from Battle_FigureBand + 2 x ((X - 152) >> 3), rows 128 bytes apart. The
// column is worked out on 16 bits as the game does; a figure left of X 152
// gives a column far to the right, and cells that would lie outside
// PlaneABuf are not written.
inline void clear_member_panel(u32 fighter) {
  u16 col = (u16)m68k_lsr((u16)(rd16(fighter + Fighter_X) - MemberPanel_LeftX), 3, 16);
  u32 row = Battle_FigureBand + 2u * col;
  for (u32 r = 0; r < MemberPanel_Cells; r++, row += 128)
    for (u32 c = 0; c < MemberPanel_Cells; c++) {
      u32 cell = row + 2 * c;
      if (cell >= PlaneABuf && cell < PlaneBBuf) wr16(cell, 0);
    }
}

// The panel of the party member at A0 while it is down: drawn again
// (F_008612 with A4 = A0; A4 kept) when the object at A4 is hidden, its
// script's current frame being blank; cleared otherwise.
#define REDRAW_OR_CLEAR_PANEL_OF_A0()                                          \
  do {                                                                         \
    flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_Hidden);               \
    if (!m68k.Z) {                                                             \
      movem_push_l(1u << 12);                                                  \
      A4 = A0;                                                                 \
      JSR(F_008612, RA_SELF); /* the panel drawn again */                      \
      movem_pop_l(1u << 12);                                                   \
    } else {                                                                   \
      clear_member_panel(A0);                                                  \
    }                                                                          \
  } while (0)

// The ability-name window's image (12 x 3 cells) copied again into plane A
// at the byte offset Fighter_WindowX of the fighter at A1 (PlaneMapToRAM).
#define REDRAW_NAME_WINDOW_OF_A1()                                                 \
  do {                                                                             \
    A0 = Battle_MainWindowImage;                                                   \
    A1 = (0xFFFF0000u | plane_cell(PlaneABuf, 0, 18)) + sx16(rd16(A1 + Fighter_WindowX)); \
    setw(D1, 12);                                                                  \
    setw(D2, 3);                                                                   \
    JSR(PlaneMapToRAM, RA_SELF);                                                   \
  } while (0)
