// What the battle-macro editor's windows share: their window ids, the
// layout of a macro in Macro_Table, the cartridge's icon art and texts, and
// the stack frame the macro drawing loop keeps while it draws an entry.
#pragma once

#include "game/battle/memory_map.h"
#include "game/field/field_windows.h"

// Window ids of the camp menu's group.
inline constexpr u16 kMacroWin_Choice = 0xE2;      // the eight macros
inline constexpr u16 kMacroWin_Contents = 0xE3;    // the entries of one macro
inline constexpr u16 kMacroWin_EraseQuestion = 0xE5;
inline constexpr u16 kMacroWin_EraseYesNo = 0xE6;
inline constexpr u16 kMacroWin_MemberList = 0xE7;  // + members without an entry - 1
inline constexpr u16 kMacroWin_SetUpDone = 0x135;  // every member has an entry

// Macro_Table's layout (Macro_Size, MacroEntry_*) and the commands
// (Cmd_Attack ... Cmd_Defend) are the battle's names.
inline constexpr u32 macro_address(u32 m) { return Macro_Table + Macro_Size * m; }

// The command icons: Nemesis art loaded from tile kMacroIconTile, and for
// command c (1-5) a 2 x 2 map of name-table words at MacroIcon_Maps +
// 8 (c - 1), row by row.
inline constexpr u32 MacroIcon_Art = 0x2977F6;
inline constexpr u32 MacroIcon_Maps = 0x297938;
inline constexpr u16 kMacroIconTile = 0x580;
// The label window's text, and the two 2-byte texts of macro m's line at
// + 2 m.
inline constexpr u32 MacroLabel_Text = 0x2AA2DE;
inline constexpr u32 MacroLine_FirstTexts = 0x2AA2E4;
inline constexpr u32 MacroLine_SecondTexts = 0x2AA2F4;

// Text colours of the choice and contents windows: an empty macro's second
// column, and an entry that cannot be carried out now.
inline constexpr u16 kMacroEmptyAttr = 0xA000, kMacroUnusableAttr = 0xE000;

// While the contents window's drawing loop handles an entry it keeps, on
// top of the stack, the loop counter (D7), the entry pointer (A0) and the
// macro's unusable-entry byte (A4), pushed in that order of addresses
// (MOVEM D7/A0/A4); under them the caller's A4, then the return address.
// The command's branch table is entered with that frame in place.
inline constexpr u32 kMacroLoopFrame_Counter = 0, kMacroLoopFrame_Entry = 4,
                     kMacroLoopFrame_Unusable = 8, kMacroLoopFrame_SavedA4 = 12,
                     kMacroLoopFrame_Return = 16;
