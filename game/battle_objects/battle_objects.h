// What the battle object routines are written with: the battle objects'
// memory map and the battle's and the kernel's headers.
#pragma once

#include "game/battle/battle.h"
#include "game/battle_objects/memory_map.h"

// Battle object slot n (0-63).
inline constexpr u32 battle_obj_slot(u32 n) { return Battle_ObjectSlots + BattleObj_Size * n; }

// Palette object slot n (0-31).
inline constexpr u32 palette_obj_slot(u32 n) {
  return Battle_PaletteObjSlots + PaletteObj_Size * n;
}

// BSET #bit on the byte at addr: Z from the bit before; true when it was
// set already.
inline bool bset_byte(u32 addr, u32 bit) {
  u8 v = rd8(addr);
  flags_btst(v, bit);
  wr8(addr, (u8)(v | 1u << bit));
  return !m68k.Z;
}

// BCLR #bit on the byte at addr: Z from the bit before.
inline void bclr_byte(u32 addr, u32 bit) {
  u8 v = rd8(addr);
  flags_btst(v, bit);
  wr8(addr, (u8)(v & ~(1u << bit)));
}
