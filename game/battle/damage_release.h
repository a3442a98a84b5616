// The release test that ends a hit's hold on the battle: Battle_DamageFlags
// returns to 0 once no fighter of slots 1-9 is still busy with a hit.
#pragma once

#include "game/battle/memory_map.h"
#include "runtime/core/recomp.h"

// A slot is busy when it is occupied, its statistics block is not down
// (neither 0x04 nor 0x40) and its whole routine word is 12, 13, 14 or 7
// (bit 15 included, so a routine that has begun does not count). The
// first busy slot leaves the flags as they are.
inline void damage_release_test() {
  for (u32 n = 0; n < 9; n++) {
    u32 slot = Battle_Fighters + Fighter_Size * n;
    if (rd16(slot + Fighter_Class) == 0) continue;
    if (rd8(rd32(slot + Fighter_Stats) + Stats_Status) & StatusMask_Down) continue;
    u16 r = rd16(slot + Fighter_Routine);
    if (r == 12 || r == 13 || r == 14 || r == 7) return;
  }
  wr8(Battle_DamageFlags, 0);
}
