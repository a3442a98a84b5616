// The state command's status pages, first page: the list of members (none
// for a party of one) and, for the chosen member, the portrait and the
// windows of name, label, level, number, HP and TP, of the statistics and
// of the equipment, drawn in one call; the experience window then takes
// over the page's buttons.
//
// The portrait's Nemesis decoding uses 0xFFE200-0xFFE3FF for its code
// table, over the shown member's cells: they are read back afterwards all
// the same, which holds because no portrait's code table writes the entries
// of the prefixes that lie there.
#include "game/field/menus/equip_menu.h"
#include "game/field/field_windows.h"
#include "game/battle/memory_map.h"

namespace {

constexpr u16 kStatusWin_Portrait = 0xC9, kStatusWin_Values = 0xCA, kStatusWin_Stats = 0xCB,
              kStatusWin_Equipment = 0xCC, kStatusWin_Exp = 0xCD;
constexpr u16 kEmptyPlacesAlone = 4;
constexpr u16 kCursorX = 0x98, kCursorY = 0xE0;
// The portrait: 10 x 10 cells from screen cell (3, 2).
constexpr u16 kPortraitColumn = 3, kPortraitRow = 2, kPortraitCells = 10;
// The number of a character without one: a blank and two dashes.
constexpr u8 kNoNumberCode = 0xB2;
// Statistics with equipment in the order shown: four bytes, two words.
constexpr u32 kShownStatBytes[4] = {0x19, 0x1C, 0x1F, 0x22};
constexpr u32 kShownStatWords[2] = {0x24, 0x28};

// The shown member's record (from its cell, as the page reads it each time).
u32 shown_record() { return CharStats + rd16(Equip_ShownRecord); }

// LoadWindowTiles at once at (col, row) with list spacing `d3`.
#define PRINT_AT(script, col, row, d3)                             \
  do {                                                             \
    print_args((script), (col), (row), kWindowTextAttr, (d3), 1);  \
    JSR(LoadWindowTiles, RA_SELF);                                 \
  } while (0)

// `value` through Decimal_FiveDigits in digit set `set`, its last three
// digits printed at (col, row).
#define PRINT_THREE_OF_FIVE(value, set, col, row)      \
  do {                                                 \
    D0 = (value);                                      \
    setw(D1, (set));                                   \
    JSR(Decimal_FiveDigits, RA_SELF);                  \
    PRINT_AT(Menu_TextBuffer + 2, (col), (row), 0);    \
  } while (0)

// An equipment slot's item name, or the empty-slot script, at (col, row).
#define PRINT_SLOT(slot, col, row)                              \
  do {                                                          \
    const u8 item_ = rd8(shown_record() + Stats_Equipment + (slot)); \
    if (item_ == 0) {                                           \
      A0 = Status_EmptySlotScript;                              \
    } else {                                                    \
      A0 = Item_Names;                                          \
      D0 = (u8)(item_ - 1);                                     \
      JSR(GetOffsetByID_FE_Delim, RA_SELF);                     \
    }                                                           \
    PRINT_AT(A0, (col), (row), 2);                              \
  } while (0)

// The first page of the member `id`, in one call; the experience window
// runs from the next frame.
u32 show_member(ORBT_CALLER, u8 id) {
  wr16(Equip_ShownChar, id);
  wr16(Equip_ShownRecord, (u16)(id * CharStats_Size));
  wr8(Window_DrawMode, 1);
  setw(D0, kStatusWin_Portrait);
  JSR(Window_Create, RA_SELF);

  setw(D0, kStatus_PortraitTile);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = rd32(Status_PortraitArtTbl + 4u * id);
  JSR(NemDecomp, RA_SELF);
  setw(D3, kPortraitColumn);
  setw(D4, kPortraitRow);
  JSR(GetPlaneAOffset, RA_SELF);
  A1 = A0;
  A0 = rd32(Status_PortraitMapTbl + 4u * rd16(Equip_ShownChar));
  setw(D1, kPortraitCells);
  setw(D2, kPortraitCells);
  JSR(PlaneMapToRAM, RA_SELF);

  wr8(Window_DrawMode, 2);
  setw(D0, kStatusWin_Values);
  JSR(Window_Create, RA_SELF);
  {
    const u16 c = window_column(), r = window_row();
    PRINT_AT(Status_LabelsScript, c + 1, r + 5, 0);
    PRINT_AT(shown_record(), c + 2, r + 1, 0);
    setw(D0, rd16(shown_record() + Stats_Kind));
    JSR(F_05DE10, RA_SELF);  // the label into the text buffer
    PRINT_AT(Menu_TextBuffer, c + 2, r + 3, 0);
    PRINT_THREE_OF_FIVE(rd16(shown_record() + Stats_Level), 0, c + 7, r + 5);
    const u16 number = rd16(Char_StatusNumberTbl + 2u * rd16(Equip_ShownChar));
    if (number != 0) {
      D0 = number;
      setw(D1, 0);
      JSR(Decimal_FiveDigits, RA_SELF);
    } else {
      wr8(Menu_TextBuffer + 2, 0);
      wr8(Menu_TextBuffer + 3, kNoNumberCode);
      wr8(Menu_TextBuffer + 4, kNoNumberCode);
    }
    PRINT_AT(Menu_TextBuffer + 2, c + 7, r + 7, 0);
    PRINT_THREE_OF_FIVE(rd16(shown_record() + CharStat_HP), 1, c + 4, r + 9);
    PRINT_THREE_OF_FIVE(rd16(shown_record() + CharStat_MaxHP), 1, c + 8, r + 9);
    PRINT_THREE_OF_FIVE(rd16(shown_record() + Stats_TP), 1, c + 4, r + 10);
    PRINT_THREE_OF_FIVE(rd16(shown_record() + Stats_MaxTP), 1, c + 8, r + 10);
  }

  wr8(Window_DrawMode, 2);
  setw(D0, kStatusWin_Stats);
  JSR(Window_Create, RA_SELF);
  {
    const u16 c = window_column(), r = window_row();
    PRINT_AT(Status_StatsScript, c + 1, r + 1, 0);
    u16 line = 1;
    for (u32 off : kShownStatBytes) {
      PRINT_THREE_OF_FIVE(rd8(shown_record() + off), 0, c + 9, r + line);
      line += 2;
    }
    for (u32 off : kShownStatWords) {
      PRINT_THREE_OF_FIVE(rd16(shown_record() + off), 0, c + 9, r + line);
      line += 2;
    }
  }

  wr8(Window_DrawMode, 2);
  setw(D0, kStatusWin_Equipment);
  JSR(Window_Create, RA_SELF);
  {
    const u16 c = window_column(), r = window_row();
    PRINT_SLOT(2, c + 1, r + 1);
    PRINT_SLOT(3, c + 1, r + 7);
    PRINT_SLOT(0, c + 1, r + 3);
    if (equip_two_handed(rd8(shown_record() + Stats_Equipment)))
      PRINT_AT(Equip_TwoHandedMark, c + 2, r + 5, 2);
    else
      PRINT_SLOT(1, c + 1, r + 5);
  }

  wr8(Window_DrawMode, 2);
  setw(D0, kStatusWin_Exp);
  JSR(Window_Create, RA_SELF);
  restart_window_handler();
  return RTS();
}

}  // namespace

// Windows 0xC5-0xC8, the member list sized for the party; a party of one
// goes straight to its member's page on the first call.
ORBT_ROUTINE(05CD04, Win_StatusCharList) {
  JSR(CalcWinIDAndCharNum, RA_SELF);
  if ((u16)D0 == kEmptyPlacesAlone) return show_member(SELF, rd8(Party_Members));
  const u16 count = rd16(Menu_PartySize);
  if (window_first_call()) {
    const u16 c = window_column(), r = window_row();
    for (u32 k = 0; k < count; k++) PRINT_AT(ItemTarget_RowScript, c + 1, r + 1 + 2 * k, 2);
    PRINT_AT(Status_EndScript, c + 2, r + 2 * count + 1, 2);
    for (u32 k = 0; k < count; k++)
      PRINT_AT(CharStats + CharStats_Size * rd8(Party_Members + k), c + 3, r + 1 + 2 * k, 2);
    INIT_CURSOR(Window_Choice3, kCursorX, kCursorY);
    return RTS();
  }
  STEP_CURSOR(Window_Choice3, count - 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    return show_member(SELF, rd8(Party_Members + rd8(Window_Choice3)));
  }
  if (pressed & kPadCancel) {
    REMOVE_CURSOR();
    wr8(Window_Choice3, 0);
    JSR(Window_Destroy, RA_SELF);
    restart_window_handler();
  }
  return RTS();
}

// D0.w = label index: that entry of Char_LabelList copied into the text
// buffer and ended by 0xFE. A1 at the 0xFE, A0 at the entry's 0xFF, D1 = D0.
ORBT_ROUTINE(05DE10, sub_5DE10) {
  A0 = Char_LabelList;
  setw(D1, 0);
  while ((u16)D1 != (u16)D0) {
    if (rd8(A0) == 0xFF) setw(D1, D1 + 1);
    A0 += 1;
  }
  A1 = 0xFFFF0000u | Menu_TextBuffer;
  while (rd8(A0) != 0xFF) {
    wr8(A1, rd8(A0));
    A0 += 1;
    A1 += 1;
  }
  wr8(A1, 0xFE);
  return RTS();
}

// A2 = destination: the digits of the text buffer after its leading blanks
// and its first digit, up to the 0xFF, copied to A2, then two 0xFB. A1 is
// left at the 0xFF, A2 after the second 0xFB. Nothing calls it.
ORBT_ROUTINE(05DE3E, sub_5DE3E) {
  A1 = 0xFFFF0000u | Menu_TextBuffer;
  u8 b;
  do {
    b = rd8(A1);
    A1 += 1;
  } while (b == 0);
  while (rd8(A1) != 0xFF) {
    wr8(A2, rd8(A1));
    A1 += 1;
    A2 += 1;
  }
  wr8(A2, 0xFB);
  wr8(A2 + 1, 0xFB);
  A2 += 2;
  return RTS();
}
