// The party strike entries that continuations and step tables name: each
// loads one or two party slots into A2 and ends in its bank's strike
// routine.
#pragma once

#include "game/battle_objects/battle_objects.h"

// One slot: A2 = party slot k, then `strike` (its return is the entry's).
inline u32 party_strike_entry(ORBT_CALLER, m68k_func* strike, u32 k) {
  (void)SELF;
  A2 = fighter_slot(k);
  return strike();
}
// Two slots: `strike` called for the first (it returns to the entry's
// address + 10, where the second slot's load stands), then the one-slot
// form for the second.
inline u32 party_strike_entry2(ORBT_CALLER, m68k_func* strike, u32 first, u32 second) {
  A2 = fighter_slot(first);
  JSR(strike, SELF + 10);
  return party_strike_entry(SELF, strike, second);
}
