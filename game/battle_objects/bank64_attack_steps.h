// The small steps the later attack objects of the 64 range share beyond
// the body-attack ones: their position, frame counter and phase bits, the
// owner's tiles taken over, and a child made with the target and owner.
#pragma once

#include "game/battle_objects/body_attack_steps.h"

namespace bank64 {

inline u16 x() { return rd16(A4 + BattleObj_X); }
inline void set_x(u32 v) { wr16(A4 + BattleObj_X, (u16)v); }
inline u16 y() { return rd16(A4 + BattleObj_Y); }
inline void set_y(u32 v) { wr16(A4 + BattleObj_Y, (u16)v); }
inline u8 timer() { return rd8(A4 + BattleObj_FrameTimer); }
inline void set_timer(u8 v) { wr8(A4 + BattleObj_FrameTimer, v); }

// Bits of Battle_AttackPhase, by which the objects of one attack hand over.
inline bool phase_bit(u32 bit) { return (rd8(Battle_AttackPhase) >> bit & 1) != 0; }
inline void set_phase_bit(u32 bit) {
  wr8(Battle_AttackPhase, (u8)(rd8(Battle_AttackPhase) | 1u << bit));
}

inline u16 owner_x() { return rd16(rd32(A4 + BattleObj_Owner) + Fighter_X); }
// The owner's tiles and palette byte into the object (A1 = the owner).
inline void take_owner_tiles() {
  A1 = rd32(A4 + BattleObj_Owner);
  wr16(A4 + BattleObj_Vram, rd16(A1 + Fighter_KindVram));
  wr8(A4 + BattleObj_TileHigh, rd8(A1 + Fighter_PaletteByte));
}

// The damage handshake on the target (the link): once its reaction's
// countdown has run out (`or_below`: or gone below 0) it is handed routine
// 12 and Battle_DamageFlags is raised, progress bit `bit` marking that
// done. True once the engine has cleared the flags again.
inline bool damage_step_over(u32 bit, bool or_below = false) {
  if (!(rd8(A4 + BattleObj_Progress) >> bit & 1)) {
    A1 = rd32(A4 + BattleObj_Link);
    s16 t = (s16)rd16(A1 + Fighter_Timer);
    if (or_below ? t > 0 : t != 0) return false;
    bset_byte(A4 + BattleObj_Progress, bit);
    wr16(A1 + Fighter_Routine, 12);
    wr8(Battle_DamageFlags, 0xFF);
    return false;
  }
  return rd8(Battle_DamageFlags) == 0;
}

}  // namespace bank64

// A child from slot 40 with the object's target and owner (A1 = the child).
#define CHILD_WITH_LINKS(type)                                 \
  do {                                                         \
    A1 = BattleObj_Slot40;                                     \
    JSR(Battle_LoadObject, RA_SELF);                           \
    wr16(A1 + BattleObj_Type, (type));                         \
    wr32(A1 + BattleObj_Link, rd32(A4 + BattleObj_Link));      \
    wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));    \
  } while (0)
