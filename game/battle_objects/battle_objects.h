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

// Waits of attack objects on the countdown (+ 0x1C) of the party's fighter
// slots 1-5: a slot whose class word is 0 holds no member and counts as
// done, whatever its countdown reads, so an attack that struck "every
// member" never waits for an empty place. Use these for every such wait;
// the writes the attack makes (routine 5 and a countdown, routine 12) stay
// as they are, empty slots included.
inline bool party_countdown_done(u32 slot) {
  u32 f = Battle_Fighters + Fighter_Size * (slot - 1);
  return rd16(f + Fighter_Class) == 0 || rd16(f + Fighter_Timer) == 0;
}
inline bool party_countdowns_done() {
  for (u32 s = 1; s <= 5; s++)
    if (!party_countdown_done(s)) return false;
  return true;
}
