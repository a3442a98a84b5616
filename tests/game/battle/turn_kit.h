// Cartridge bytes and RAM of the turns for tests: the enemies' target
// weights, the kind and retarget class tables naming the game's routines,
// the command routine numbers, the combination set-up table and records,
// the macro target rule list, turn-order entries and macros.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/game/battle/input_kit.h"

namespace tkit {

// The kind routines by command 1-7, the retarget class routines, the
// macro target rules by rule number and the set-up routines by entry.
inline constexpr u32 kKindRoutines[7] = {0x005C04, 0x005C34, 0x005C3C, 0x005C62,
                                         0x005C30, 0x005C86, 0x005C32};
inline constexpr u32 kClassRoutines[7] = {0x005CB0, 0x005CB4, 0x005CBC, 0x005CCE,
                                          0x005CB2, 0x005CB0, 0x005CDE};
inline constexpr u32 kMacroRules[7] = {0x00588A, 0x0058D2, 0x00591A, 0x00595E,
                                       0x0059A2, 0x005A0E, 0x005A50};
// Entries 0-5: kinds 2, 0x82, 3, 0x83, 4, 0x84.
inline constexpr u32 kComboSetups[6] = {0x27DFF2, 0x27DFD0, 0x27E0FC,
                                        0x27E020, 0x27E134, 0x27E134};
// The fighter routine each command 1-8 starts.
inline constexpr u8 kCommandRoutines[8] = {10, 11, 15, 16, 6, 18, 19, 17};

// Thresholds of the enemies' weighted choice by standing count 2-5.
inline constexpr u8 kWeights2[] = {0x80};
inline constexpr u8 kWeights3[] = {0xA0, 0x50};
inline constexpr u8 kWeights4[] = {0xC0, 0x80, 0x40};
inline constexpr u8 kWeights5[] = {0xD0, 0xA0, 0x70, 0x40};

inline void weights(kit::FakeCart& cart) {
  // Offsets from each byte to its list, then the four lists.
  cart.b(Enemy_TargetWeightTbl, {4, 4, 5, 7});
  u32 at = Enemy_TargetWeightTbl + 4;
  for (u8 v : kWeights2) cart.b(at++, {v});
  for (u8 v : kWeights3) cart.b(at++, {v});
  for (u8 v : kWeights4) cart.b(at++, {v});
  for (u8 v : kWeights5) cart.b(at++, {v});
}

// Every table the turns read, with no combination record matching and an
// empty macro rule list.
inline void tables(kit::FakeCart& cart) {
  ikit::tables(cart);
  weights(cart);
  ikit::offsets(cart, Battle_ActionKindTbl, kKindRoutines);
  ikit::offsets(cart, Battle_RetargetClassTbl, kClassRoutines);
  ikit::offsets(cart, Macro_TargetRuleTbl, kMacroRules);
  ikit::offsets(cart, ComboSetupTbl, kComboSetups);
  for (u32 c = 0; c < 8; c++) cart.b(Battle_CommandRoutineTbl + c, {kCommandRoutines[c]});
  cart.w(Macro_TargetRuleList, 0xFFFF);
  // Fourteen records of two-code alternatives that nothing collects.
  u32 at = Battle_ComboTbl;
  for (u32 i = 0; i < Combo_Records; i++) cart.b(at, {2, 0x7E, 0x7E, 0xFF}), at += 4;
}

// Battle_TurnOrder: these (slot, key) entries, the rest 0.
inline void order(const std::vector<std::pair<u16, u16>>& entries) {
  for (u32 i = 0; i < TurnOrder_Entries; i++) wr32(Battle_TurnOrder + 4 * i, 0);
  u32 at = Battle_TurnOrder;
  for (auto [slot, key] : entries) {
    wr16(at, slot);
    wr16(at + 2, key);
    at += 4;
  }
}
inline std::vector<std::pair<u16, u16>> order() {
  std::vector<std::pair<u16, u16>> out;
  for (u32 i = 0; i < TurnOrder_Entries; i++)
    out.push_back({rd16(Battle_TurnOrder + 4 * i), rd16(Battle_TurnOrder + 4 * i + 2)});
  return out;
}
inline std::vector<u16> order_slots() {
  std::vector<u16> out;
  for (auto [slot, key] : order())
    if (slot) out.push_back(slot);
  return out;
}

// Macro m's entries: (character, command, id), the rest empty.
struct MacroEntry {
  u8 character, command, id;
};
inline void macro(u32 m, std::initializer_list<MacroEntry> entries) {
  u32 at = Macro_Table + Macro_Size * m;
  for (u32 i = 0; i < Macro_Size; i++) wr8(at + i, 0);
  for (const MacroEntry& e : entries) {
    wr8(at, e.character);
    wr8(at + 1, e.command);
    wr8(at + 2, e.id);
    at += MacroEntry_Size;
  }
}

}  // namespace tkit
