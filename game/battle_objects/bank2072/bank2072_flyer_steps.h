// Steps the swarm, the path flyers and the falling debris of bank 2072
// share: a flyer's random side and its place on a path point. (Children
// placed as their creator come from bank800.h's BANK800_CHILD.)
#pragma once

#include "game/battle_objects/bank800/bank800.h"

// Bit 0 of + 4 (the side a flyer's X offsets are taken to) set when the
// next draw's bit 0 is 0.
#define FLYER_RANDOM_SIDE()                                                  \
  do {                                                                       \
    JSR(UpdateRNGSeed2, RA_SELF);                                            \
    if ((D0 & 1) == 0) bset_byte(A4 + BattleObj_Progress, 0);                \
  } while (0)

// The flyer at A4 on a path point: X = the picture's middle plus the
// offset word at `x_at` (minus it when the side bit, bit 0 of + 4, is 0),
// Y = the word at `y_at`.
inline void flyer_to_point(u32 x_at, u32 y_at) {
  u16 dx = rd16(x_at);
  if (!(rd8(A4 + BattleObj_Progress) & 1)) dx = (u16)-dx;
  wr16(A4 + BattleObj_X, (u16)(dx + PathFlyer_MiddleX));
  wr16(A4 + BattleObj_Y, rd16(y_at));
}
