// What the battle-macro editor's windows share: their window ids, the
// macro layout, the member whose entry is being set, the closings and the
// way back to the macro choice step.
#pragma once

#include "game/battle/memory_map.h"
#include "game/field/field_windows.h"
#include "game/field/macros/macro_editor.h"

// Window ids of the set-up's windows in the camp menu's group (the others
// are with the macro choice window's).
inline constexpr u16 kMacroWin_Commands = 0xE4;
inline constexpr u16 kMacroWin_TechList = 0xEC;    // + 8 page (+ 7 - last index)
inline constexpr u16 kMacroWin_SkillList = 0xFC;   // + 7 - last index
inline constexpr u16 kMacroWin_ItemList = 0x104;   // + 8 page (+ 7 - last index)
inline constexpr u16 kMacroWin_Message = 0x134;
inline constexpr u16 kMacroWin_SetupConfirm = 0x136;

// A macro: five entries {character, command, ability or item id, 0}
// (the MacroEntry_ fields).
inline constexpr u32 kMacroSize = Macro_Size, kMacroEntrySize = MacroEntry_Size,
                     kMacroEntries = Macro_Entries;
inline constexpr u8 kMacroCmd_Attack = 1, kMacroCmd_Technique = 2, kMacroCmd_Skill = 3,
                    kMacroCmd_Item = 4, kMacroCmd_Defend = 5;
// A member list row of the set-up is five bytes apart from the next.
inline constexpr u32 kMacroMemberRow = 5;
// The character code of macro m's letter is this + m.
inline constexpr u8 kMacroLetterBase = 0x80;
// The candidate lists' NoCandidates bits.
inline constexpr u32 kNoTechnique = 0, kNoSkill = 1, kNoItem = 2;
// Where the two yes/no windows put their cursor.
inline constexpr u16 kYesNoCursorX = 0xA0, kYesNoCursorY = 0x100;

// The member list of the entry being set (row s of MacroEdit_Members).
inline u32 macro_member_row() {
  return MacroEdit_Members + kMacroMemberRow * rd16(MacroEdit_Written);
}
// The character under the member cursor in that row.
inline u8 macro_member() { return rd8(macro_member_row() + rd8(Window_Choice3)); }
// The work macro's entry being set.
inline u32 macro_work_entry() { return MacroEdit_WorkMacro + kMacroEntrySize * rd16(MacroEdit_Written); }

// The top window closed with the pace's double-speed bit added to what the
// pace byte holds.
#define CLOSE_WINDOW_QUICKER()                \
  do {                                        \
    bset_ram(Window_DrawMode, 1);             \
    JSR(Window_Destroy, RA_SELF);             \
  } while (0)

// The macro choice step current again and set up anew on its next call
// (which goes on with a set-up under way), the member and command cursors
// cleared, D0 = 0.
inline void back_to_macro_choice() {
  wr16(Window_Top, kMacroWin_Choice);
  restart_window_handler();
  D0 = 0;
  wr16(Window_Choice3, 0);
}

// A macro yes/no window's step: on its first call the yes/no text printed
// and the cursor (Window_Choice3, yes = 0) set up; every call then moves the
// cursor up or down over the two choices.
#define MACRO_YES_NO_STEP()                             \
  do {                                                  \
    if (window_first_call()) {                          \
      PRINT_IN_WINDOW(Text_YesNoScript, 1, 1);          \
      INIT_CURSOR(Window_Choice3, kYesNoCursorX,        \
                  kYesNoCursorY);                       \
    }                                                   \
    STEP_CURSOR(Window_Choice3, 1);                     \
  } while (0)

// Menu_TextBuffer := macro m's letter, then the cartridge text `question`
// up to its first 0xFE, then 0xFE. The buffer ends where the editor's work
// cells begin: a text without an end byte in the room stops through the
// fatal path naming it rather than run on over them.
#define BUILD_MACRO_QUESTION(question)                                          \
  do {                                                                          \
    A1 = 0xFFFF0000u | Menu_TextBuffer;                                        \
    wr8(A1, (u8)(kMacroLetterBase + rd8(Window_Choice2)));                      \
    A1 += 1;                                                                    \
    A0 = (question);                                                            \
    for (;;) {                                                                  \
      const u8 b = rd8(A0);                                                     \
      A0 += 1;                                                                  \
      if (b == 0xFE) break;                                                     \
      if ((A1 & 0xFFFFFF) + 1 >= MacroEdit_State)                               \
        m68k_fatal("a macro question text has no end byte within its buffer", SELF, \
                   (question));                                                 \
      wr8(A1, b);                                                               \
      A1 += 1;                                                                  \
    }                                                                           \
    wr8(A1, 0xFE);                                                              \
  } while (0)
