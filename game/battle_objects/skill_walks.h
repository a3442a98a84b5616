// The two walks over the result words that the skill controllers aimed at
// a side share: over the enemies hit (fighter slots 6-9) and over the party
// members reached (slots 1-5). Each visits the slots in order, reads the
// slot's result word and, when it is set, finds the fighter and runs the
// caller's statements with A0 = its fighter slot.
#pragma once

#include "game/battle_objects/ability_objects.h"

// Over the enemy slots 6-9: D6 the slot, D7 the passes left (3 down to
// -1), `ptr` (an address register) at the next result word.
#define HIT_ENEMY_WALK(ptr, ...)             \
  do {                                       \
    ptr = Battle_EnemyResultWords;           \
    D6 = 6;                                  \
    D7 = 3;                                  \
    do {                                     \
      flags_move16(rd16(ptr));               \
      ptr += 2;                              \
      if (!m68k.Z) {                         \
        setw(D0, D6);                        \
        JSR(Battle_GetFighterAddr, RA_SELF); \
        __VA_ARGS__                          \
      }                                      \
      setw(D6, (u16)(D6 + 1));               \
    } while (DBF(D7));                       \
  } while (0)

// Over the party slots 1-5, the same with D6 from 1 and D7 from 4.
#define PARTY_REACHED_WALK(ptr, ...)         \
  do {                                       \
    ptr = Battle_ResultWords + 2;            \
    D6 = 1;                                  \
    D7 = 4;                                  \
    do {                                     \
      flags_move16(rd16(ptr));               \
      ptr += 2;                              \
      if (!m68k.Z) {                         \
        setw(D0, D6);                        \
        JSR(Battle_GetFighterAddr, RA_SELF); \
        __VA_ARGS__                          \
      }                                      \
      setw(D6, (u16)(D6 + 1));               \
    } while (DBF(D7));                       \
  } while (0)
