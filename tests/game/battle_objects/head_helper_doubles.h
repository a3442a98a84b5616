// Recording-free doubles of bank 2240's two head helpers, which keep their
// described fields: the placing helper (on the owner, Y 0xD8, byte + 4 and
// the step cleared) and the clearing helper (frame index and timer 0, end
// flag cleared). Attack tests install them over the real ones.
#pragma once

#include "tests/game/battle_objects/object_kit.h"

namespace hkit {

inline u32 place_on_owner() {
  A1 = rd32(A4 + BattleObj_Owner);
  wr16(A4 + BattleObj_Y, 0x00D8);
  wr16(A4 + BattleObj_X, rd16(A1 + Fighter_X));
  wr16(A4 + BattleObj_Vram, rd16(A1 + Fighter_KindVram));
  wr8(A4 + BattleObj_TileHigh, rd8(A1 + Fighter_PaletteByte));
  wr8(A4 + 0x04, 0);
  wr16(A4 + BattleObj_Step, 0);
  return RTS();
}
inline u32 clear_anim() {
  wr8(A4 + BattleObj_ListFrame, 0);
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr8(A4 + BattleObj_Flags, (u8)(rd8(A4 + BattleObj_Flags) & ~(1u << BattleObjFlag_AnimEnded)));
  return RTS();
}
// Both doubles in place of the helpers at 0x0334D0 and 0x0334F6.
inline void install_head_helpers() {
  m68k_set_double(0x0334D0, &place_on_owner);
  m68k_set_double(0x0334F6, &clear_anim);
}

}  // namespace hkit
