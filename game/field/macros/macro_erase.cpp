// Erasing a battle macro: the question window (the macro's letter and the
// question) opens the yes/no window, whose first choice zeroes the macro;
// either way both windows close and the macro choice step takes over again.
#include "game/field/macros/macro_setup.h"

// Window 0xE5, one call: the question built and printed, the yes/no window
// opened at normal pace over it (its handler sets itself up next frame).
ORBT_ROUTINE(0625F8, Win_MacroEraseMsg) {
  BUILD_MACRO_QUESTION(MacroErase_Question);
  PRINT_IN_WINDOW(Menu_TextBuffer, 1, 1);
  wr8(Window_DrawMode, 0);
  setw(D0, kMacroWin_EraseYesNo);
  return Window_Create();
}

// Window 0xE6: yes erases macro m (the macro cursor); yes, no and B all
// close both windows and go back to the choice step; Start closes the menu.
ORBT_ROUTINE(062654, Win_MacroEraseConfirm) {
  MACRO_YES_NO_STEP();

  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    if (rd8(Window_Choice3) == 0) {
      wr8(Sound_Queue, kMenuSound);
      REMOVE_CURSOR();
      A0 = macro_address(rd8(Window_Choice2));
      for (u32 i = 0; i < kMacroEntries; i++) wr32(A0 + kMacroEntrySize * i, 0);
    }
  } else if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  } else if (!(pressed & kPadCancel)) {
    return RTS();
  }
  REMOVE_CURSOR();
  CLOSE_WINDOW_QUICKER();  // the yes/no window
  CLOSE_WINDOW_QUICKER();  // the question
  back_to_macro_choice();
  return RTS();
}
