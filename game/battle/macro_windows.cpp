// The macro menus in battle (input routines 43, 44 and 48-50): the letter
// window with one letter per macro, coloured from the entry checks; the
// character window listing the entries of the macro under the cursor
// (member name, a mark, the command or the ability or item name); the
// cursor that applies the macro to the whole party on A or C or cancels on
// B; and the two closing steps, after which the round goes straight to the
// turn order or the main options open again.
//
// Macro_Table comes from the saved game: an entry whose character is in no
// party slot shows no name and is passed over when the macro is applied,
// and a command outside 1-5 shows no command text.
#include "game/battle/macro_members.h"
#include "game/battle_objects/battle_objects.h"

namespace {

// The letter window: 5 x 17 at row 4, column 4; macro m's cursor cell in
// image row 1 + 2m, column 1, its letter in column 3.
constexpr u32 kLetterWidth = 5, kLetterHeight = 17;
constexpr u32 kLetterPlane = PlaneABuf + 4 * 128 + 2 * 4;
constexpr u32 kLetterScratch = Battle_WindowScratch + 4 * 128 + 2 * 4;
constexpr u32 kLetterSave = Battle_WindowSave + 4 * Battle_WindowSaveRow + 2 * 4;
constexpr u32 kLetterCursorCell = Battle_MainWindowImage + 2 * (kLetterWidth + 1);
constexpr u32 kLetterCursorPlane = PlaneABuf + 5 * 128 + 2 * 5;
constexpr u32 kLetterTilePlane = kLetterCursorPlane + 4;
// The character window: 17 x 11 at row 9, column 10; entry e's name in
// image row 1 + 2e from column 1.
constexpr u32 kCharWidth = 17, kCharHeight = 11;
constexpr u32 kCharPlane = PlaneABuf + 9 * 128 + 2 * 10;
constexpr u32 kCharScratch = Battle_WindowScratch + 9 * 128 + 2 * 10;
constexpr u32 kCharSave = Battle_WindowSave + 9 * Battle_WindowSaveRow + 2 * 10;
constexpr u32 kCharFirstName = kCharScratch + 128 + 2;
constexpr u32 kCursorBlank = 0xE6E7;
constexpr u32 kLetterUsable = 0xE7C0, kLetterFailing = 0x87C0, kLetterUnused = 0xC7C0;
constexpr u32 kBaseUsable = 0xE000, kBaseGrey = 0xC000;
constexpr u32 kMark = 0x7F3;
// Bit 7 of the first byte of Battle_MacroNumber: a macro was applied.
constexpr u32 kApplied = 7;

}  // namespace

// Input routine 43: on its first frame rebuilds the entry checks, restores
// plane rows 4-20 (the main options go) and composes the letter window:
// 0xC7C0 + m for a macro not in use, 0xE7C0 + m when every entry passes,
// 0x87C0 + m when one fails. Every frame one opening step; the end
// continues in F_004C68.
ORBT_ROUTINE(004BBE, Battle_OpenMacroLetters) {
  if (!bset_byte(Battle_InputRoutine, 7)) {
    JSR(F_004C72, RA_SELF);
    A0 = Battle_WindowSave + 4 * Battle_WindowSaveRow;
    A1 = plane_cell(PlaneABuf, 0, 4);
    setw(D1, 40);
    setw(D2, 17);
    JSR(PlaneMapToRAM, RA_SELF);
    SETUP_MAIN_WINDOW(kLetterWidth, kLetterHeight);
    A1 = kLetterScratch;
    JSR(PlaneMapToRAM, RA_SELF);
    A0 = kLetterCursorCell;
    A1 = Battle_MacroChecks;
    A2 = Macro_Table;
    setw(D0, 0);
    setw(D7, Macro_Count - 1);
    do {
      wr16(A0, kCursorBlank);
      u32 tile = kLetterFailing;
      if (rd16(A2) == 0)
        tile = kLetterUnused;
      else if (rd32(A1) == 0 && rd16(A1 + 4) == 0)
        tile = kLetterUsable;
      wr16(A0 + 4, (u16)(tile + D0));
      setw(D0, D0 + 1);
      A0 += 2 * 2 * kLetterWidth;
      A1 += MacroChecks_Size;
      A2 += Macro_Size;
    } while (DBF(D7));
    wr16(Battle_WindowSize, 0);
  }
  A0 = Battle_MainWindowImage;
  A1 = kLetterPlane;
  setw(D1, kLetterWidth);
  setw(D2, kLetterHeight);
  JSR(Battle_CreateWindow, 0x004C66);
  return RTS();
}

// The letter window is open: input routine 44.
ORBT_ROUTINE(004C68, loc_4C68) {
  wr16(Battle_InputRoutine, 44);
  return RTS();
}

// Input routine 44: on its first frame composes the character window of
// the macro under the cursor; every frame one opening step, whose end
// continues in F_004E18.
ORBT_ROUTINE(004DEE, Battle_OpenMacroChar) {
  if (!bset_byte(Battle_InputRoutine, 7)) {
    JSR(F_004E22, RA_SELF);
    wr16(Battle_WindowSize, 0);
  }
  A0 = Battle_MacroCharWindowImage;
  A1 = kCharPlane;
  setw(D1, kCharWidth);
  setw(D2, kCharHeight);
  JSR(Battle_CreateWindow, 0x004E16);
  return RTS();
}

// The character window is open: input routine 48.
ORBT_ROUTINE(004E18, loc_4E18) {
  wr16(Battle_InputRoutine, 48);
  return RTS();
}

// Composes the character window of macro Battle_MacroNumber into its image:
// for each entry up to the first empty one (first word 0), two rows apart,
// the member's name, the mark in its fifth cell and the command text, all
// in the grey base when the entry's check byte is not 0. The first entry's
// marks go into the frame's top edge (D1.b = 0xFF).
ORBT_ROUTINE(004E22, sub_4E22) {
  A0 = Battle_MacroCharWindowImage;
  setw(D1, kCharWidth);
  setw(D2, kCharHeight);
  JSR(Battle_SetupWindow, RA_SELF);
  A1 = kCharScratch;
  JSR(PlaneMapToRAM, RA_SELF);
  setw(D0, rd16(Battle_MacroNumber));
  setw(D2, m68k_lsl(D0, 2, 16));
  setw(D0, m68k_lsl(D0, 4, 16));
  setw(D0, D0 + D2);
  A2 = Macro_Table + (D0 & 0xFFFF);
  setw(D0, rd16(Battle_MacroNumber));
  setw(D2, D0 + D0);
  setw(D0, D2 + D0);
  setw(D0, D0 + D0);
  A3 = Battle_MacroChecks + (D0 & 0xFFFF);
  A1 = kCharFirstName;
  setb(D1, 0xFF);
  setw(D3, Macro_Entries - 1);
  do {
    if (rd16(A2) == 0) break;
    const u32 slot = macro_member_slot(rd8(A2));
    A2++;
    setw(D0, kBaseUsable);
    if (rd8(A3) != 0) setw(D0, kBaseGrey);
    A3++;
    if (slot != 0) {
      A0 = rd32(fighter_slot(slot) + Fighter_Stats);
      JSR(F_27DB9C, RA_SELF);
    }
    wr16(A1 + 8, (u16)(D0 + kMark));
    A1 += 10;
    JSR(F_004ECE, RA_SELF);
    A1 += 246;
    setw(D1, 0);
  } while (DBF(D3));
  setw(D1, kCharWidth);
  setw(D2, kCharHeight);
  A0 = kCharScratch;
  A1 = Battle_MacroCharWindowImage;
  return F_27DD04();
}

// One entry's command text at A1 with the tile base D0.w: the command byte
// (A2, advanced) picks the routine of Macro_CommandTextTbl, which points A0
// at the text and moves A2 past the entry. Command 0 (an entry with a
// character but no command) and commands above 5 show no text.
ORBT_ROUTINE(004ECE, sub_4ECE) {
  setb(D2, rd8(A2));
  A2++;
  if ((D2 & 0xFF) == 0 || (D2 & 0xFF) > Macro_LastCommand) {
    A2 += 2;
    return RTS();
  }
  setw(D2, (D2 & 0xFF) - 1);
  setw(D2, D2 + D2);
  A0 = Macro_CommandTextTbl;
  setw(D2, rd16(A0 + (D2 & 0xFFFF)));
  JSR_TO(A0 + sx16(D2), RA_SELF);
  JSR(F_27DB9C, RA_SELF);
  return RTS();
}

// Command 1, attack: the attack's text.
ORBT_ROUTINE(004EF0, sub_4EF0) {
  A2 += 2;
  A0 = Battle_AttackText;
  return RTS();
}

// Commands 2-4: the technique, skill or item name of the entry's id, the
// tile base in D0 kept across the lookup.
#define MACRO_ABILITY_NAME(lookup) \
  do {                             \
    PUSH32(D0);                    \
    D0 = rd8(A2);                  \
    A2 += 2;                       \
    JSR(lookup, RA_SELF);          \
    D0 = POP32();                  \
    return RTS();                  \
  } while (0)

ORBT_ROUTINE(004EFA, sub_4EFA) { MACRO_ABILITY_NAME(F_27DE66); }
ORBT_ROUTINE(004F0C, sub_4F0C) { MACRO_ABILITY_NAME(F_27DE5E); }
ORBT_ROUTINE(004F1E, sub_4F1E) { MACRO_ABILITY_NAME(F_27DE56); }

// Command 5, defend: the defend text.
ORBT_ROUTINE(004F30, sub_4F30) {
  A2 += 2;
  A0 = Battle_DefendText;
  return RTS();
}

// Input routine 48: the red cursor over the eight letters (the character
// window redrawn when it moves); B cancels (input 49); A or C marks the
// round as a macro round, and on a macro in use copies each entry's command
// and id into Battle_Commands of the member's slot, notes the macro as
// applied and closes (input 49, sound 0xF3). A macro not in use takes
// nothing and plays nothing.
ORBT_ROUTINE(004F3A, Battle_MacroWindows) {
  setw(D1, Macro_Count - 1);
  A0 = kLetterCursorPlane;
  A1 = Battle_MacroNumber;
  JSR(F_000F78, RA_SELF);
  if (D5 & 0x03) {
    JSR(F_004E22, RA_SELF);
    A0 = Battle_MacroCharWindowImage;
    A1 = kCharPlane;
    setw(D1, kCharWidth);
    setw(D2, kCharHeight);
    JSR(PlaneMapToRAM, RA_SELF);
  }
  if (D5 & 0x10) {
    bclr_byte(Battle_MacroNumber, kApplied);
    wr16(Battle_InputRoutine, 49);
    return RTS();
  }
  if ((D5 & 0x60) == 0) return RTS();
  wr8(Battle_MacroRound, 0xFF);
  setw(D0, rd16(Battle_MacroNumber));
  setw(D0, m68k_lsl(D0, 8, 16));
  setw(D1, rd16(kLetterTilePlane + (D0 & 0xFFFF)));
  if ((s16)D1 >= (s16)kBaseGrey && (s16)D1 < (s16)kBaseUsable) return RTS();
  setw(D0, rd16(Battle_MacroNumber));
  A2 = Macro_Table + Macro_Size * (D0 & 0xFFFF);
  setw(D7, Macro_Entries - 1);
  do {
    const u32 slot = macro_member_slot(rd8(A2 + MacroEntry_Char));
    if (slot != 0 && rd8(A2 + MacroEntry_Command) != 0) {
      A1 = Battle_Commands + Command_Size * (slot - 1);
      wr8(A1 + Command_Code, rd8(A2 + MacroEntry_Command));
      wr8(A1 + Command_Id, rd8(A2 + MacroEntry_Id));
    }
    A2 += MacroEntry_Size;
  } while (DBF(D7));
  bset_byte(Battle_MacroNumber, kApplied);
  wr16(Battle_InputRoutine, 49);
  wr8(Sound_Queue, 0xF3);
  return RTS();
}

// Input routine 49: the cells under the character window restored, then
// one closing step; the end continues in F_005032.
ORBT_ROUTINE(005012, Battle_CloseMacro) {
  A0 = kCharSave;
  A1 = kCharPlane;
  setw(D1, kCharWidth);
  setw(D2, kCharHeight);
  JSR(F_005044, RA_SELF);
  A0 = Battle_MacroCharWindowImage;
  JSR(Battle_DestroyWindow, 0x005030);
  return RTS();
}

// The character window is closed: input routine 50, from the letter
// window's open width.
ORBT_ROUTINE(005032, loc_5032) {
  wr16(Battle_InputRoutine, 50);
  wr16(Battle_WindowSize, 6);
  return RTS();
}

// Copies D2.w rows of D1.w words from A0 (80-byte rows, as
// Battle_WindowSave) to A1 (128-byte rows, as PlaneABuf), one TRAP #1 a
// row. D1, D2, D7 and A0-A3 come back unchanged.
ORBT_ROUTINE(005044, sub_5044) {
  movem_push_l(0x0F06 | 0x0080);  // d1-d2/d7/a0-a3
  setw(D2, D2 - 1);
  do {
    A2 = A0;
    A3 = A1;
    setw(D7, D1 - 1);
    TRAP(1, RA_SELF);
    A0 = A2 + Battle_WindowSaveRow;
    A1 = A3 + 128;
  } while (DBF(D2));
  movem_pop_l(0x0F06 | 0x0080);
  return RTS();
}

// Input routine 50: the cells under the letter window restored, then one
// closing step; the end continues in F_00508A.
ORBT_ROUTINE(00506A, Battle_MacroSelected) {
  A0 = kLetterSave;
  A1 = kLetterPlane;
  setw(D1, kLetterWidth);
  setw(D2, kLetterHeight);
  JSR(F_005044, RA_SELF);
  A0 = Battle_MainWindowImage;
  JSR(Battle_DestroyWindow, 0x005088);
  return RTS();
}

// The letter window is closed: after an applied macro the turn order
// (battle routine 0x0E) with every party slot's routine word 3, occupied
// or not; after a cancel the main options again (input routine 1).
ORBT_ROUTINE(00508A, loc_508A) {
  bclr_byte(Battle_MacroNumber, kApplied);
  if (!m68k.Z) {
    wr16(Battle_Routine, 0x0E);
    wr16(Battle_InputRoutine, 0);
    for (u32 s = 1; s <= Macro_PartySlots; s++) wr16(fighter_slot(s) + Fighter_Routine, 3);
    return RTS();
  }
  wr16(Battle_InputRoutine, 1);
  return RTS();
}
