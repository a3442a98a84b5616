// What bank 2072's strike with the flashing colour, green glow and sleep
// skill share: their state word and the start they make on their first
// run; their children come from bank 1792's NEW_CHILD, included here.
#pragma once

#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace bank2072_strikes {

// The object's state word (+ 0x14): the byte offset of its branch.
inline u16 state() { return rd16(A4 + BattleObj_State); }

}  // namespace bank2072_strikes

// The first run's start: the list stepper from the start (F_02DA62), the
// object placed on its owner in state 0 (F_02DA3C), hidden.
#define BANK2072_OBJECT_START()                                 \
  do {                                                          \
    JSR(F_02DA62, RA_SELF);                                     \
    JSR(F_02DA3C, RA_SELF);                                     \
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);      \
  } while (0)
