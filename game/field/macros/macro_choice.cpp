// The battle-macro editor's entry and its central window: the label window
// that loads the command icons and opens the choice and contents windows,
// the choice window that lists the eight macros and leads to erasing one or
// setting one up (and resumes a set-up after each entry), and the drawing of
// one macro's entries (member name, command icon, ability or item name)
// into the contents window.
#include "game/field/macros/macro_editor.h"

namespace {

// Sprite place of the choice cursor on macro 0.
constexpr u16 kChoiceCursorX = 0xE0, kChoiceCursorY = 0x98;
// Longs cleared when the editor opens: the list state, the list bytes, the
// menu selection and MacroEdit_State (0xFFE200-0xFFE3EF).
constexpr u32 kEditorClearLongs = 124;
constexpr u16 kRowsPerEntry = 3, kIconColumn = 5, kNameColumn = 8;
constexpr u32 kLoopFrameRegs = 0x1180;  // d7/a0/a4
// The command branch tables of the two drawings (six 2-byte branches each).
constexpr u32 kStoredBranchTable = 0x062422, kWorkBranchTable = 0x06258A;

// Steps f, 3 and 4 of the contents window's drawing: with the loop's frame
// on top of the stack, the entry done is left, the next ones drawn, the
// caller's A4 taken back.
u32 draw_macro_entries(ORBT_CALLER, u32 branch_table, bool frame_on_stack) {
  if (frame_on_stack) goto next_entry;
  setw(D7, Macro_Entries - 1);
  for (;;) {
    if (rd8(A0 + MacroEntry_Command) == 0) break;
    movem_push_l(kLoopFrameRegs);
    {
      const u32 rec = group_window_record(kMacroWin_Contents);
      wr16(MacroEdit_DrawColumn, (u16)(rd8(rec + 2) + 1));
      wr16(MacroEdit_DrawRow,
           (u16)(rd8(rec + 3) + 1 + kRowsPerEntry * rd16(MacroEdit_DrawIndex)));
      const u32 index = rd16(MacroEdit_DrawIndex);
      flags_btst(rd8(A4), index & 7);
      setw(D2, m68k.Z ? kWindowTextAttr : kMacroUnusableAttr);
      // The member's name, the first text of its record.
      const u8 command = rd8(A0 + MacroEntry_Command);
      const u8 id = rd8(A0 + MacroEntry_Id);
      setw(D0, rd16(MacroEdit_DrawColumn));
      setw(D1, rd16(MacroEdit_DrawRow));
      setw(D3, 0);
      D4 = 1;
      A1 = A0;
      A0 = CharStats + CharStats_Size * rd8(A1 + MacroEntry_Char);
      JSR(LoadWindowTiles, RA_SELF);
      // The command's icon, its map words as they stand.
      const u16 attr = (u16)D2;
      setw(D3, rd16(MacroEdit_DrawColumn) + kIconColumn);
      setw(D4, rd16(MacroEdit_DrawRow));
      JSR(GetPlaneAOffset, RA_SELF);
      A1 = A0;
      A0 = MacroIcon_Maps + 8u * (u8)(command - 1);
      setw(D1, 2);
      setw(D2, 2);
      JSR(PlaneMapToRAM, RA_SELF);
      // The command's branch: attack and defend show no more; a technique,
      // skill or item its name one row lower.
      u32 names = 0;
      switch (command) {
        case Cmd_Attack:
        case Cmd_Defend:
          break;
        case Cmd_Technique: names = Technique_Names; break;
        case Cmd_Skill: names = Skill_Names; break;
        case Cmd_Item: names = Item_Names; break;
        default:
          // Outside the branch table's six entries: the cartridge would run
          // whatever follows it.
          return m68k_call(branch_table + 2u * command);
      }
      if (names != 0) {
        A0 = names;
        D0 = 0;
        setb(D0, id);
        setw(D0, D0 - 1);
        JSR(GetOffsetByID_FE_Delim, RA_SELF);
        setw(D0, rd16(MacroEdit_DrawColumn) + kNameColumn);
        setw(D1, rd16(MacroEdit_DrawRow) + 1);
        setw(D2, attr);
        setw(D3, 0);
        D4 = 1;
        JSR(LoadWindowTiles, RA_SELF);
      }
    }
  next_entry:
    movem_pop_l(kLoopFrameRegs);
    wr16(MacroEdit_DrawIndex, (u16)(rd16(MacroEdit_DrawIndex) + 1));
    A0 += MacroEntry_Size;
    if (!DBF(D7)) break;
  }
  A4 = POP32();
  return RTS();
}

// Steps 1-2 of the drawing: the contents window cleared at once, then the
// loop over the macro at `source`.
u32 draw_macro(ORBT_CALLER, u32 branch_table, u32 source) {
  PUSH32(A4);
  bset_ram(Window_DrawMode, 0);
  setw(D0, kMacroWin_Contents);
  JSR(Window_Draw, RA_SELF);
  A4 = MacroEdit_Unusable + rd8(Window_Choice2);
  wr16(MacroEdit_DrawIndex, 0);
  A0 = source;
  return draw_macro_entries(SELF, branch_table, false);
}

}  // namespace

ORBT_ROUTINE(062114, Win_MacroLabel) {
  setw(D0, kMacroIconTile);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = MacroIcon_Art;
  JSR(NemDecomp, RA_SELF);
  A0 = 0xFFFF0000u | MenuList_State;
  setw(D7, kEditorClearLongs - 1);
  TRAP(0, RA_SELF);  // the list state, the selection and the editor's cells cleared
  PRINT_IN_WINDOW(MacroLabel_Text, 1, 1);
  setw(D0, kMacroWin_Choice);
  bset_ram(Window_DrawMode, 1);
  JSR(Window_Create, RA_SELF);
  JSR(F_063976, RA_SELF);  // the eight macro lines
  setw(D0, kMacroWin_Contents);
  bset_ram(Window_DrawMode, 1);
  JSR(Window_Create, RA_SELF);
  // The choice window is the step although the contents window is on top.
  wr16(Window_Top, kMacroWin_Choice);
  bclr_ram(MacroEdit_Flags, MacroEdit_Resume);
  return RTS();
}

// The eight lines of the current window: macro m's two texts on row 2 m,
// the second in the colour of an empty macro unless m is in use; the
// unusable-entry bits of every macro computed anew on the way.
ORBT_ROUTINE(063976, sub_63976) {
  const u16 col = window_column(), row = window_row();
  for (u32 m = 0; m < Macro_Count; m++)
    PRINT_SCRIPT(MacroLine_FirstTexts + 2 * m, col + 1, row + 1 + 2 * m, 0, 1);
  for (u32 m = 0; m < Macro_Count; m++) {
    D6 = m;
    JSR(F_063A30, RA_SELF);  // techniques and skills that cannot be paid
    JSR(F_063ABC, RA_SELF);  // items not at hand
    JSR(F_063A0A, RA_SELF);  // in use?
    const u16 attr = m68k.Z ? kWindowTextAttr : kMacroEmptyAttr;
    print_args(MacroLine_SecondTexts + 2 * m, col + 3, row + 1 + 2 * m, attr, 0, 1);
    JSR(LoadWindowTiles, RA_SELF);
  }
  return RTS();
}

ORBT_ROUTINE(062192, Win_MacroLetters) {
  if (window_first_call()) {
    A0 = 0xFFFF0000u | MacroEdit_Unusable;
    setw(D7, 1);
    TRAP(0, RA_SELF);  // the eight unusable-entry bytes cleared
    JSR(F_063976, RA_SELF);
    INIT_CURSOR(Window_Choice2, kChoiceCursorX, kChoiceCursorY);
    if (rd16(MacroEdit_Written) != 0) {
      JSR(F_062490, RA_SELF);  // the set-up's work macro
    } else {
      JSR(F_062320, RA_SELF);  // the stored macro under the cursor
    }
  }

  if (rd8(MacroEdit_Flags) & (1u << MacroEdit_Resume)) {
    // A set-up in progress: the next member list, or the closing message
    // once every member has an entry.
    JSR(F_069A32, RA_SELF);  // the arrow left in the window
    REMOVE_CURSOR();
    const u16 last = (u16)(rd16(MacroEdit_LastMember) + 1);
    setw(D0, last != rd16(MacroEdit_Written)
                 ? (u16)(kMacroWin_MemberList + rd16(MacroEdit_Remaining))
                 : kMacroWin_SetUpDone);
    wr8(Window_DrawMode, 2);
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }

  const u8 before = rd8(Window_Choice2);
  STEP_CURSOR(Window_Choice2, Macro_Count - 1);
  if (rd8(Window_Choice2) != before) JSR(F_062320, RA_SELF);

  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    if (rd8(macro_address(rd8(Window_Choice2)) + MacroEntry_Command) != 0) {
      wr8(Window_DrawMode, 2);
      setw(D0, kMacroWin_EraseQuestion);
      JSR(Window_Create, RA_SELF);
    } else {
      wr16(MacroEdit_Written, 0);
      for (u32 i = 0; i < Party_Places; i++) wr8(MacroEdit_Members + i, rd8(Party_Members + i));
      JSR(CalcPartyNumber, RA_SELF);
      const u16 last = (u16)(D0 - 1);
      wr16(MacroEdit_LastMember, last);
      wr16(MacroEdit_Remaining, last);
      wr8(Window_DrawMode, 0);
      setw(D0, kMacroWin_MemberList + last);
      JSR(Window_Create, RA_SELF);
    }
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadCancel) {
    // The contents, choice and label windows closed; the options current.
    REMOVE_CURSOR();
    for (int i = 0; i < 3; i++) {
      bset_ram(Window_DrawMode, 1);
      JSR(Window_Destroy, RA_SELF);
    }
    wr16(Window_Top, 0);
    restart_window_handler();
    wr8(Window_Choice2, 0);
    wr8(Window_Choice3, 0);
    wr8(Window_TargetCursor, 0);
    D0 = 0;
  }
  return RTS();
}

// The contents window drawn from the stored macro under the cursor.
ORBT_ROUTINE(062320, sub_62320) {
  return draw_macro(SELF, kStoredBranchTable, macro_address(rd8(Window_Choice2)));
}

// The contents window drawn from the set-up's work macro.
ORBT_ROUTINE(062490, sub_62490) {
  return draw_macro(SELF, kWorkBranchTable, MacroEdit_WorkMacro);
}

// The branch tables' first entries: the entry in hand is done; the loop
// goes on with the frame it left on the stack.
ORBT_ROUTINE(062422, loc_62422) { return draw_macro_entries(SELF, kStoredBranchTable, true); }
ORBT_ROUTINE(06258A, loc_6258A) { return draw_macro_entries(SELF, kWorkBranchTable, true); }
