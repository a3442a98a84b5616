// Steps of the 64 range's attacks that animate the owner's own tiles: the
// next value of the owner-art list, and colour 8 of the object's palette
// line stepped from a colour list.
#pragma once

#include "game/battle_objects/bank64_attack_steps.h"

// Twelve tiles of the owner's art go to its tiles `to` bytes on.
inline constexpr u16 kOwnerArtWords = 0x00C0;

// The owner-art list at + 8 stepped: D0 = the tile number now due (A1 =
// the owner); the list's wrap sets the animation-ended flag.
#define OWNER_ART_VALUE()                                    \
  do {                                                       \
    A1 = rd32(A4 + BattleObj_Owner);                         \
    JSR(F_025978, RA_SELF);                                  \
  } while (0)

// Colour 8 of the object's palette line from the colour list at + 8
// (0x0000 once it has ended); `at_end` when it has.
#define COLOUR8_STEP(at_end)                                 \
  do {                                                       \
    JSR(F_0258AC, RA_SELF); /* D0 = the colour now due */    \
    D2 = 8;                                                  \
    JSR(F_0258F0, RA_SELF);                                  \
    if (!anim_ended()) return RTS();                         \
    at_end;                                                  \
  } while (0)
