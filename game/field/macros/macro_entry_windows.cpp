// One entry of a macro being set up: the member list (the party members
// still without an entry) and the command window with its five icons.
// Attack and defend are written at once; technique, skill and item have
// their candidates gathered and open the list of them, or the message that
// there is none. B in the member list takes the last entry back.
#include "game/field/macros/macro_setup.h"

namespace {

// Where the cursors stand on their first choice.
constexpr u16 kMemberCursorX = 0x98, kMemberCursorY = 0xF0;
constexpr u16 kCommandCursorX = 0xF0, kCommandCursorY = 0x138;
// The command icons: five, three cells apart; each a 2 x 2 map.
constexpr u32 kCommandCount = 5, kIconPitch = 3, kIconMapSize = 8, kIconCells = 2;
// Command cursor j stands for command j + 1.
constexpr u8 kCursorAttack = 0, kCursorTechnique = 1, kCursorSkill = 2, kCursorItem = 3,
             kCursorDefend = 4;

// The candidate list's window: the one for n entries (B + 8 - n) when the
// list fits one page, else the one for eight (B).
u16 candidate_window(u16 base) {
  if (rd16(MenuList_LastPage) != 0) return base;
  return (u16)(base + 7 - rd16(MenuList_LastIndex));
}

}  // namespace

// Windows 0xE7-0xEB: the members without an entry, a line mark before each
// and the step's text under them; A or C opens the command window, B leaves
// the set-up or takes the last entry back, Start closes the menu.
ORBT_ROUTINE(06273A, Win_MacroCharList) {
  if (window_first_call()) {
    const u16 col = window_column(), row = window_row();
    const u16 last = (u16)(rd16(MacroEdit_LastMember) - rd16(MacroEdit_Written));
    for (u16 j = 0; j <= last; j++)
      PRINT_SCRIPT(ItemTarget_RowScript, col + 1, row + 1 + 2 * j, 0, 1);
    PRINT_SCRIPT(MacroEdit_StepTexts + 2 * rd16(MacroEdit_Written), col + 3, row + 3 + 2 * last, 0,
                 1);
    for (u16 j = 0; j <= last; j++) {
      const u8 id = rd8(macro_member_row() + j);
      PRINT_SCRIPT(CharStats + CharStats_Size * id, col + 3, row + 1 + 2 * j, 2, 1);
    }
    INIT_CURSOR(Window_Choice3, kMemberCursorX, kMemberCursorY);
  }
  STEP_CURSOR(Window_Choice3, rd16(MacroEdit_Remaining));

  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    wr8(Window_DrawMode, 2);
    setw(D0, kMacroWin_Commands);
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadCancel) {
    bclr_ram(MacroEdit_Flags, MacroEdit_Resume);
    if (rd16(MacroEdit_Written) != 0) {
      // The last entry taken back; the choice step reopens its member list.
      bset_ram(MacroEdit_Flags, MacroEdit_Resume);
      wr16(MacroEdit_Written, (u16)(rd16(MacroEdit_Written) - 1));
      wr16(MacroEdit_Remaining, (u16)(rd16(MacroEdit_Remaining) + 1));
      wr32(macro_work_entry(), 0);
    }
    REMOVE_CURSOR();
    CLOSE_WINDOW_QUICKER();
    back_to_macro_choice();
  }
  return RTS();
}

// Window 0xE4: the five command icons in a row; Left and Right choose.
ORBT_ROUTINE(0628E0, Win_MacroCommands) {
  if (window_first_call()) {
    const u16 col = window_column(), row = window_row();
    for (u16 j = 0; j < kCommandCount; j++)
      PRINT_SCRIPT(ItemTarget_RowScript, col + 1 + kIconPitch * j, row + 4, 0, 1);
    for (u16 j = 0; j < kCommandCount; j++) {
      setw(D3, col + 1 + kIconPitch * j);
      setw(D4, row + 1);
      JSR(GetPlaneAOffset, RA_SELF);
      A1 = A0;
      A0 = MacroIcon_Maps + kIconMapSize * j;
      setw(D1, kIconCells);
      setw(D2, kIconCells);
      JSR(PlaneMapToRAM, RA_SELF);
    }
    setw(D0, kCommandCursorX);
    setw(D1, kCommandCursorY);
    A0 = 0xFFFF0000u | Window_TargetCursor;
    JSR(F_06989E, RA_SELF);  // the cursor under the icon chosen
  }
  setw(D0, kCommandCount - 1);
  A0 = 0xFFFF0000u | Window_TargetCursor;
  JSR(F_0699BE, RA_SELF);  // Left and Right

  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    wr8(MacroEdit_NoCandidates, 0);
    bset_ram(MacroEdit_Flags, MacroEdit_Resume);
    const u8 choice = rd8(Window_TargetCursor);
    if (choice == kCursorAttack || choice == kCursorDefend) {
      const u8 id = macro_member();
      const u32 entry = macro_work_entry();
      wr8(entry + MacroEntry_Char, id);
      wr8(entry + MacroEntry_Command, choice == kCursorAttack ? kMacroCmd_Attack : kMacroCmd_Defend);
      wr16(entry + MacroEntry_Id, 0);
      D0 = id;
      A1 = 0xFFFF0000u | macro_member_row();
      JSR(F_062DA8, RA_SELF);  // the next member list without this member
      wr16(MacroEdit_Written, (u16)(rd16(MacroEdit_Written) + 1));
      wr16(MacroEdit_Remaining, (u16)(rd16(MacroEdit_Remaining) - 1));
      REMOVE_CURSOR();
      CLOSE_WINDOW_QUICKER();  // this window
      CLOSE_WINDOW_QUICKER();  // the member list
      back_to_macro_choice();
      return RTS();
    }
    u16 base;
    u8 pace;
    if (choice == kCursorTechnique) {
      JSR(F_062BB6, RA_SELF);  // the member's battle techniques
      base = kMacroWin_TechList, pace = 0;
    } else if (choice == kCursorSkill) {
      JSR(F_062C40, RA_SELF);  // the member's battle skills
      base = kMacroWin_SkillList, pace = 2;
    } else {
      JSR(F_062CC6, RA_SELF);  // the member's items and the bag
      base = kMacroWin_ItemList, pace = 0;
    }
    if (rd8(MacroEdit_NoCandidates) != 0) {
      wr8(Window_DrawMode, 2);
      setw(D0, kMacroWin_Message);
    } else {
      wr8(Window_DrawMode, pace);
      setw(D0, candidate_window(base));
    }
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadCancel) {
    // Back to the member list, its cursor kept; the command cursor reset.
    REMOVE_CURSOR();
    CLOSE_WINDOW_QUICKER();
    restart_window_handler();
    D0 = 0;
    wr8(Window_TargetCursor, 0);
  }
  return RTS();
}

// A lone return inside the command window's code, reached through a table.
ORBT_ROUTINE(062AF0, loc_62AF0) { return RTS(); }

// D0.b = the chosen character, A1 = member list row s (MacroEdit_Written = s):
// row s + 1 (at A1 + 5) written as row s without that character, order
// kept. A1 ends past the 5 - s bytes read, A2 past those written, D7.w =
// 0xFFFF.
ORBT_ROUTINE(062DA8, sub_62DA8) {
  A2 = A1 + kMacroMemberRow;
  setw(D7, (u16)(kMacroMemberRow - 1 - rd16(MacroEdit_Written)));
  do {
    const u8 b = rd8(A1);
    A1 += 1;
    CMP8(b, D0);
    if (!m68k.Z) {
      wr8(A2, b);
      A2 += 1;
    }
  } while (DBF(D7));
  return RTS();
}
