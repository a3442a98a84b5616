// The battle-macro editor's messages and the end of a set-up: the member
// has nothing to put in the macro; every member has an entry, so the
// question and the yes/no that stores the macro or takes the last entry
// back; and the message for a party of one.
#include "game/field/macros/macro_setup.h"
#include "game/field/menus/item_menu.h"

namespace {

// The words after the member's name in the no-technique and no-skill
// messages are copied at this length.
constexpr u32 kMessageWords = 32;

}  // namespace

// Window 0x134: the member's name and the cartridge's words (techniques or
// skills), or the whole no-item message, typed out; A, B or C goes back to
// the command window. Start is not read here.
ORBT_ROUTINE(063668, Win_MacroMessage) {
  if (window_first_call()) {
    A0 = CharStats + CharStats_Size * macro_member();
    A1 = 0xFFFF0000u | Menu_TextBuffer;
    copy_text(0xFE, false);
    const u16 col = window_column(), row = window_row();
    if (rd8(MacroEdit_NoCandidates) & (1u << kNoItem)) {
      PRINT_SCRIPT(ItemMessage_Script, col + 1, row + 1, 0, 0);
    } else {
      A0 = (rd8(MacroEdit_NoCandidates) & (1u << kNoSkill)) ? MacroNoSkill_Words
                                                             : MacroNoTech_Words;
      for (u32 i = 0; i < kMessageWords; i++) {
        wr8(A1, rd8(A0));
        A0 += 1;
        A1 += 1;
      }
      PRINT_SCRIPT(Menu_TextBuffer, col + 1, row + 1, 0, 0);
    }
  }
  if (rd8(Joypad_Pressed) & kPadAnyABC) {
    REMOVE_CURSOR();
    CLOSE_WINDOW_QUICKER();
    wr16(Window_Top, kMacroWin_Commands);
    restart_window_handler();
  }
  return RTS();
}

// Window 0x135, one call: macro m's letter and the question, then the
// yes/no window opened over it at normal pace.
ORBT_ROUTINE(063758, Win_MacroSetupMsg) {
  BUILD_MACRO_QUESTION(MacroSetup_Question);
  PRINT_IN_WINDOW(Menu_TextBuffer, 1, 1);
  wr8(Window_DrawMode, 0);
  setw(D0, kMacroWin_SetupConfirm);
  JSR(Window_Create, RA_SELF);
  return RTS();
}

// Window 0x136: yes copies the work macro into macro m and ends the set-up;
// no or B takes the last entry back (the choice step then reopens that
// member's list); Start closes the menu.
ORBT_ROUTINE(0637B4, Win_MacroSetupConfirm) {
  MACRO_YES_NO_STEP();

  const u8 pressed = rd8(Joypad_Pressed);
  bool take_back = false;
  if (pressed & kPadConfirm) {
    if (rd8(Window_Choice3) == 0) {
      wr8(Sound_Queue, kMenuSound);
      REMOVE_CURSOR();
      const u32 macro = macro_address(rd8(Window_Choice2));
      for (u32 i = 0; i < kMacroSize; i++) wr8(macro + i, rd8(MacroEdit_WorkMacro + i));
      for (u32 i = 0; i < kMacroSize; i++) wr8(MacroEdit_WorkMacro + i, 0);
      wr16(MacroEdit_Written, 0);
      bclr_ram(MacroEdit_Flags, MacroEdit_Resume);
      REMOVE_CURSOR();
      CLOSE_WINDOW_QUICKER();  // the yes/no
      CLOSE_WINDOW_QUICKER();  // the question
      back_to_macro_choice();
      return RTS();
    }
    take_back = true;
  } else if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  } else {
    take_back = (pressed & kPadCancel) != 0;
  }
  if (take_back) {
    REMOVE_CURSOR();
    wr16(MacroEdit_Written, (u16)(rd16(MacroEdit_Written) - 1));
    wr16(MacroEdit_Remaining, (u16)(rd16(MacroEdit_Remaining) + 1));
    wr16(macro_work_entry(), 0);
    wr16(macro_work_entry() + 2, 0);
    CLOSE_WINDOW_QUICKER();  // the yes/no
    CLOSE_WINDOW_QUICKER();  // the question
    back_to_macro_choice();
  }
  return RTS();
}

// Window 0x137: the macro command refused to a party of one; A, B or C
// closes it and the camp menu's window takes over again.
ORBT_ROUTINE(0638FC, Win_MacroAloneMsg) {
  if (window_first_call()) {
    PRINT_SCRIPT(MacroAlone_Message, window_column() + 1, window_row() + 1, 0, 0);
  }
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
  } else if (pressed & kPadAnyABC) {
    CLOSE_MESSAGE_WINDOW();
  }
  return RTS();
}
