// The two walks over the result words that the skill controllers aimed at
// a side share: over the enemies hit (fighter slots 6-9) and over the party
// members reached (slots 1-5). Each visits the slots in order, reads the
// slot's result word and, when it is set, finds the fighter and runs the
// caller's statements with A0 = its fighter slot.
#pragma once

#include "game/battle_objects/ability_objects.h"

// Over the slots from `first` with their result words from `words`:
// D6 the slot, D7 the passes left (down to -1), `ptr` (an address
// register) at the next result word.
#define RESULT_SLOT_WALK(ptr, words, first, passes, ...) \
  do {                                                   \
    ptr = (words);                                       \
    D6 = (first);                                        \
    D7 = (passes);                                       \
    do {                                                 \
      flags_move16(rd16(ptr));                           \
      ptr += 2;                                          \
      if (!m68k.Z) {                                     \
        setw(D0, D6);                                    \
        JSR(Battle_GetFighterAddr, RA_SELF);             \
        __VA_ARGS__                                      \
      }                                                  \
      setw(D6, (u16)(D6 + 1));                           \
    } while (DBF(D7));                                   \
  } while (0)

// Over the enemy slots 6-9: D7 from 3.
#define HIT_ENEMY_WALK(ptr, ...) \
  RESULT_SLOT_WALK(ptr, Battle_EnemyResultWords, 6, 3, __VA_ARGS__)

// Over the party slots 1-5: D7 from 4.
#define PARTY_REACHED_WALK(ptr, ...) \
  RESULT_SLOT_WALK(ptr, Battle_ResultWords + 2, 1, 4, __VA_ARGS__)
