// The lower part of the battle screen: one panel per party position (name,
// the icon of its command, HP and TP coloured by the member's condition)
// in a window frame, or the vehicle's panel with its HP. Drawn into
// PlaneABuf; the battle frame sends it. While drawing a member's panel the
// drawer also rewrites its command byte from its status, so a member who
// cannot act shows, and has, a fixed command code.
#include "game/battle/battle.h"

namespace {

constexpr u32 kPanelRow = 22;
constexpr u32 kSeparatorColumns[] = {9, 16, 23, 30};

// The command byte of the member at A0 (its statistics) from its status,
// and the panel's palette word into D0: down (line 2, code 8), paralysed
// (line 1, code 6), asleep (line 1, code 7), poisoned (line 0), else line
// 3. First a member who can act loses any code above 5.
void apply_status() {
  u32 status = rd8(A0 + Stats_Status);
  if (!(status & StatusMask_NoCommand) && (s8)rd8(A2 + Command_Code) > 5) wr8(A2 + Command_Code, 0);
  if (status & StatusMask_Down) {
    setw(D0, 0xC000);
    wr8(A2 + Command_Code, Cmd_IconDown);
  } else if (status & StatusMask_Held) {
    setw(D0, 0xA000);
    wr8(A2 + Command_Code, (status & Status_Paralysed) ? Cmd_IconParalysed : Cmd_IconAsleep);
  } else if (status & Status_Poisoned) {
    setw(D0, 0x8000);
  } else {
    setw(D0, 0xE000);
  }
}

// The three cells of a label from `cell` on, with the palette word in D0.
void write_label(u32 cell, u32 first) {
  wr16(cell, (u16)(D0 + first));
  wr16(cell + 2, (u16)(D0 + 0x6F9));
  wr16(cell + 4, (u16)(D0 + 0x7F3));
}

// A row of the panel at A1 (saved on the stack): the label and, unless
// `field` is 0, the value of that statistics word (a negative value first
// cleared to 0 in the record). A macro: the number writer is called from
// the routine it is expanded in.
#define PANEL_ROW(row, label, field)                          \
  do {                                                        \
    A1 = rd32(A7) + 128 * (row);                              \
    write_label(A1, (label));                                 \
    if ((field) != 0) {                                       \
      if ((s16)rd16(A0 + (field)) < 0) wr16(A0 + (field), 0); \
      A7 -= 2;                                                \
      wr16(A7, (u16)D0);                                      \
      setw(D1, rd16(A0 + (field)));                           \
      A1 += 6;                                                \
      JSR(F_27DC62, RA_SELF);                                 \
      setw(D0, rd16(A7));                                     \
      A7 += 2;                                                \
    }                                                         \
  } while (0)

}  // namespace

// The panels' art and frame, then their contents.
ORBT_ROUTINE(00737A, sub_737A) {
  JSR(F_007382, RA_SELF);  // art and frame
  return Battle_DrawCommandIcons();
}

// On foot: the panel art, a 36 x 6 window frame at row 21, column 2 and
// four separators. In a vehicle: the vehicle panel's art and its 40 x 13
// map at row 15, its top six rows also packed into the message rows of
// Battle_WindowSave.
ORBT_ROUTINE(007382, sub_7382) {
  flags_move16(rd16(Vehicle_Mode));
  if (m68k.Z) {
    wr32(A6, 0x6BC00000);
    A0 = Battle_PanelArt1;
    JSR(NemDecomp, RA_SELF);
    wr32(A6, 0x6F800000);
    A0 = Battle_PanelArt2;
    JSR(NemDecomp, RA_SELF);
    A0 = Battle_PanelFrameBuf;
    D1 = 36;
    D2 = 6;
    JSR(Battle_SetupWindow, RA_SELF);
    A1 = plane_cell(PlaneABuf, 2, 21);
    JSR(PlaneMapToRAM, RA_SELF);
    D0 = 0xE6F4;
    D1 = 0xE6F5;
    D2 = 0xF6F4;
    for (u32 column : kSeparatorColumns) {
      A0 = plane_cell(PlaneABuf, column, 21);
      JSR(F_0073EA, RA_SELF);  // a separator
    }
    return RTS();
  }
  wr32(A6, 0x70C00000);
  A0 = Battle_VehicleArt1;
  JSR(NemDecomp, RA_SELF);
  wr32(A6, 0x72C00000);
  A0 = Battle_VehicleArt2;
  JSR(NemDecomp, RA_SELF);
  setw(D0, rd16(Vehicle_Mode));
  setw(D0, D0 << 3);
  A2 = Battle_VehicleHudTbl + sx16(D0);
  wr32(A6, 0x73E00000);
  A0 = rd32(A2);
  JSR(NemDecomp, RA_SELF);
  A0 = rd32(A2 + 4);
  A1 = Battle_UnpackBuf;
  D0 = 0xE19F;
  JSR(EniDecomp, RA_SELF);
  A0 = Battle_UnpackBuf;
  A1 = plane_cell(PlaneABuf, 0, 15);
  D1 = 40;
  D2 = 13;
  JSR(PlaneMapToRAM, RA_SELF);
  A0 = plane_cell(PlaneABuf, 0, 15);
  A1 = Battle_FigureRowSave;
  D1 = 40;
  D2 = 6;
  JSR(F_27DD04, RA_SELF);  // the packed copy
  return RTS();
}

// A separator six cells down from A0: D0.w on top, D1.w in the four middle
// cells, D2.w at the bottom. Registers are kept.
ORBT_ROUTINE(0073EA, sub_73EA) {
  wr16(A0, (u16)D0);
  for (u32 r = 1; r <= 4; r++) wr16(A0 + 128 * r, (u16)D1);
  wr16(A0 + 128 * 5, (u16)D2);
  return RTS();
}

// The panels' contents: the vehicle's HP in the panel and in its packed
// copy, or the five party positions in the order 17, 10, 24, 3, 31 (the
// first member in the middle, the outer ones last).
ORBT_ROUTINE(0074A2, Battle_DrawCommandIcons) {
  flags_move16(rd16(Vehicle_Mode));
  if (!m68k.Z) {
    A1 = plane_cell(PlaneABuf, 6, 19);
    JSR(F_0075BC, RA_SELF);  // the vehicle's HP
    A1 = Battle_FigureRowSave + 4 * Battle_WindowSaveRow + 2 * 6;
    JSR(F_0075BC, RA_SELF);
    return RTS();
  }
  static constexpr u32 kPanelColumns[] = {17, 10, 24, 3, 31};
  A3 = Party_Members;
  A2 = Battle_Commands;
  for (u32 column : kPanelColumns) {
    A1 = plane_cell(PlaneABuf, column, kPanelRow);
    JSR(F_0074D6, RA_SELF);  // one panel
  }
  return RTS();
}

// One panel at A1 for the position byte at A3 (A3 advances by 1) and the
// command entry at A2 (A2 advances by 4): an empty position shows the icon
// of code 9 and the two labels; a member its name, icon, HP and TP in the
// palette of its condition.
ORBT_ROUTINE(0074D6, sub_74D6) {
  PUSH32(A1);
  setb(D0, rd8(A3));
  A3++;
  flags_move8(D0);
  if (m68k.N) {
    wr8(A2 + Command_Code, Cmd_IconEmpty);
    JSR(F_0075D8, RA_SELF);  // the icon
    setw(D0, 0xE000);
    PANEL_ROW(2, 0x6F8, 0);
    PANEL_ROW(3, 0x6FA, 0);
    A1 = POP32();
    return RTS();
  }
  setw(D0, (D0 & 0xFF) << 7);
  A0 = CharStats + sx16(D0);
  apply_status();
  D1 = 0xFFFFFFFF;
  JSR(F_27DB9C, RA_SELF);  // the name
  JSR(F_0075D8, RA_SELF);  // the icon
  PANEL_ROW(2, 0x6F8, Stats_HP);
  PANEL_ROW(3, 0x6FA, Stats_TP);
  A1 = POP32();
  return RTS();
}

// The icon of the command code at A2 (four tile words of Battle_CmdIconTbl)
// in columns 4 and 5 of the panel's first two rows at A1; A2 advances to
// the next entry. Only D1 is changed: the panel's palette word (D0) and
// its member's record (A0) are still needed.
ORBT_ROUTINE(0075D8, sub_75D8) {
  D1 = rd8(A2 + Command_Code);
  setw(D1, D1 << 3);
  u32 icon = Battle_CmdIconTbl + sx16(D1);
  wr16(A1 + 8, rd16(icon));
  wr16(A1 + 10, rd16(icon + 2));
  wr16(A1 + 128 + 8, rd16(icon + 4));
  wr16(A1 + 128 + 10, rd16(icon + 6));
  A2 += Command_Size;
  return RTS();
}

// The vehicle's HP from A1: the label cells and three digits.
ORBT_ROUTINE(0075BC, sub_75BC) {
  wr16(A1, 0xE7D2);
  wr16(A1 + 2, 0xE7CF);
  wr16(A1 + 4, 0xE7F3);
  A1 += 6;
  setw(D0, 0xE000);
  setw(D1, rd16(Battle_VehicleStats + Stats_HP));
  return F_27DC62();  // three digits
}
