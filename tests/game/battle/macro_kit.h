// The battle macros for tests: the check and command-text tables with the
// game's routines, command texts and name tables in the fake cartridge,
// and writers of Macro_Table entries.
#pragma once

#include <string>

#include "tests/game/battle/input_kit.h"

namespace mkit {

inline constexpr u32 kChecks[] = {0x004D10, 0x004D44, 0x004D60, 0x004D96, 0x004DEA};
inline constexpr u32 kTexts[] = {0x004EF0, 0x004EFA, 0x004F0C, 0x004F1E, 0x004F30};

inline void tables(kit::FakeCart& cart) {
  ikit::offsets(cart, Macro_CheckTbl, kChecks);
  ikit::offsets(cart, Macro_CommandTextTbl, kTexts);
  cart.text(Battle_AttackText, "ATK").b(Battle_AttackText + 3, {0xFF});
  cart.text(Battle_DefendText, "DEF").b(Battle_DefendText + 3, {0xFF});
  ikit::name_table(cart, Technique_Names, 9, '1');
  ikit::name_table(cart, Skill_Names, 9, 'a');
  ikit::name_table(cart, Item_Names, 9, 'A');
}

// Entry e of macro m.
inline void entry(u32 m, u32 e, u8 character, u8 command, u8 id = 0) {
  u32 a = Macro_Table + Macro_Size * m + MacroEntry_Size * e;
  wr8(a + MacroEntry_Char, character);
  wr8(a + MacroEntry_Command, command);
  wr8(a + MacroEntry_Id, id);
  wr8(a + 3, 0xEE);
}
inline void clear_macros() {
  for (u32 i = 0; i < Macro_Count * Macro_Size; i++) wr8(Macro_Table + i, 0);
}
// Macro m's check bytes.
inline std::vector<u8> checks(u32 m) {
  return kit::ram_read(Battle_MacroChecks + MacroChecks_Size * m, MacroChecks_Size);
}

}  // namespace mkit
