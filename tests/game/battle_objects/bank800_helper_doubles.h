// Doubles of bank 800's set-up helpers for tests of its attack objects:
// the set-up from the owner and the animation reset, doing what the
// bank's copies do.
#pragma once

#include "game/battle_objects/battle_objects.h"

namespace b800 {

// Y on the floor line, the owner's X, attack tiles and tile high byte;
// the marks byte cleared. A1 = the owner.
inline u32 init_from_owner() {
  A1 = rd32(A4 + BattleObj_Owner);
  wr16(A4 + BattleObj_Y, 0xD8);
  wr16(A4 + BattleObj_X, rd16(A1 + Fighter_X));
  wr16(A4 + BattleObj_Vram, rd16(A1 + Fighter_KindVram));
  wr8(A4 + BattleObj_TileHigh, rd8(A1 + Fighter_Palette + 1));
  wr8(A4 + BattleObj_Progress, 0);
  return RTS();
}
// Frame index and timer cleared, and the animation-ended flag.
inline u32 clear_anim() {
  wr8(A4 + BattleObj_ListFrame, 0);
  wr8(A4 + BattleObj_FrameTimer, 0);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
  return RTS();
}
inline void use_setup_doubles() {
  m68k_set_double(0x020670, &init_from_owner);
  m68k_set_double(0x020692, &clear_anim);
}

}  // namespace b800
