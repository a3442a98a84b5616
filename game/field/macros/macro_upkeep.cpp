// Upkeep of the eight battle macros (Macro_Table, 20 bytes each: five
// entries {character, command, ability or item id, 0}, packed, one entry
// per party member while the macro is in use). Three checks for the macro
// choice window (in use; entries that cannot be paid or whose item is not
// at hand, as bits in MacroEdit_Unusable + m) and the two routines the story
// calls when a member leaves or joins. All five keep every register.
#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u32 kMacroSize = 20, kMacroEntries = 5, kMacroCount = 8, kEntrySize = 4;
constexpr u32 Entry_Char = 0, Entry_Command = 1, Entry_Id = 2;
constexpr u8 kCmdAttack = 1, kCmdTechnique = 2, kCmdSkill = 3, kCmdItem = 4;
constexpr u32 kAbilityRecordSize = 8, TechData_Cost = 1;

// The macro D6.w (0-7) starts at.
u32 macro_at(u32 m) { return Macro_Table + kMacroSize * (m & 0xFFFF); }

}  // namespace

// Macro D6.w: Z set when it is in use (entry 0 has a command), clear when
// it is empty; N, V and C clear.
ORBT_ROUTINE(063A0A, sub_63A0A) {
  movem_push_l(0x0101);  // d0/a0
  A0 = macro_at(D6);
  D0 = rd8(A0 + Entry_Command) != 0 ? 0 : 1;
  flags_move32(D0);
  movem_pop_l(0x0101);
  return RTS();
}

// Macro D6.w: its unusable byte cleared, then bit i for each technique
// entry whose character has too few TP and each skill entry whose skill has
// no use left (both asked in test form). Z set when no bit is set.
ORBT_ROUTINE(063A30, sub_63A30) {
  movem_push_l(0x0307);  // d0-d2/a0-a1
  A1 = MacroEdit_Unusable + (D6 & 0xFFFF);
  wr8(A1, 0);
  A0 = macro_at(D6);
  D2 = 1;  // test only
  for (u32 i = 0; i < kMacroEntries; i++, A0 += kEntrySize) {
    u8 command = rd8(A0 + Entry_Command);
    if (command == 0) break;
    if (command == kCmdTechnique) {
      D0 = rd8(TechData + kAbilityRecordSize * rd8(A0 + Entry_Id) + TechData_Cost);
      D1 = rd8(A0 + Entry_Char);
      JSR(SubtractTP, RA_SELF);
      if (!m68k.Z) wr8(A1, rd8(A1) | 1u << i);
    } else if (command == kCmdSkill) {
      D0 = rd8(A0 + Entry_Id);
      D1 = rd8(A0 + Entry_Char);
      JSR(F_0620D2, RA_SELF);  // a use left?
      if (!m68k.Z) wr8(A1, rd8(A1) | 1u << i);
    }
  }
  flags_move8(rd8(A1));
  movem_pop_l(0x0307);
  return RTS();
}

// Macro D6.w: bit i added for each item entry whose item is neither in the
// bag nor among the entry's own character's four equipped items. The byte
// is not cleared first: this runs after the technique and skill check. Z
// set when the whole byte is 0.
ORBT_ROUTINE(063ABC, sub_63ABC) {
  movem_push_l(0x0707);  // d0-d2/a0-a2
  A1 = MacroEdit_Unusable + (D6 & 0xFFFF);
  A0 = macro_at(D6);
  for (u32 i = 0; i < kMacroEntries; i++, A0 += kEntrySize) {
    u8 command = rd8(A0 + Entry_Command);
    if (command == 0) break;
    if (command != kCmdItem) continue;
    D0 = rd8(A0 + Entry_Id);
    D1 = rd8(A0 + Entry_Char);
    bool at_hand = false;
    A2 = Inventory;
    for (D2 = 0; D2 < Inventory_Size && !at_hand; D2++) at_hand = rd8(A2++) == D0;
    A2 = CharStats + CharStats_Size * D1 + Stats_Equipment;
    for (D2 = 0; D2 < 4 && !at_hand; D2++) at_hand = rd8(A2++) == D0;
    if (!at_hand) wr8(A1, rd8(A1) | 1u << i);
  }
  flags_move8(rd8(A1));
  movem_pop_l(0x0707);
  return RTS();
}

// Character D0.b leaves: in every macro in use, its entry goes and the
// entries after it move up, entry 4 cleared. A macro in use without an
// entry for the character breaks the one-entry-per-member rule; it is left
// as it is.
ORBT_ROUTINE(063B3A, sub_63B3A) {
  movem_push_l(0x0306);  // d1-d2/a0-a1
  A0 = Macro_Table;
  for (D1 = 0; D1 < kMacroCount; D1++, A0 += kMacroSize) {
    if (rd8(A0 + Entry_Command) == 0) continue;
    for (D2 = 0; D2 < kMacroEntries; D2++)
      if (rd8(A0 + kEntrySize * D2 + Entry_Char) == (D0 & 0xFF)) break;
    if (D2 == kMacroEntries) continue;
    for (A1 = A0 + kEntrySize * D2; A1 < A0 + kEntrySize * (kMacroEntries - 1); A1 += kEntrySize)
      wr32(A1, rd32(A1 + kEntrySize));
    wr32(A0 + kEntrySize * (kMacroEntries - 1), 0);
  }
  movem_pop_l(0x0306);
  return RTS();
}

// Character D0.b joins: every macro in use gets (character, attack, 0, 0)
// in its first empty entry, so the newcomer attacks, last. A full macro in
// use has no room and is left as it is.
ORBT_ROUTINE(063B82, Event_AddMacro) {
  movem_push_l(0x0306);  // d1-d2/a0-a1
  A0 = Macro_Table;
  for (D1 = 0; D1 < kMacroCount; D1++, A0 += kMacroSize) {
    if (rd8(A0 + Entry_Command) == 0) continue;
    for (D2 = 0; D2 < kMacroEntries; D2++) {
      A1 = A0 + kEntrySize * D2;
      if (rd8(A1 + Entry_Command) != 0) continue;
      wr8(A1 + Entry_Char, D0);
      wr8(A1 + Entry_Command, kCmdAttack);
      wr16(A1 + Entry_Id, 0);
      break;
    }
  }
  movem_pop_l(0x0306);
  return RTS();
}
