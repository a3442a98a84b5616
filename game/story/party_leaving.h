// A member leaving the party in a cutscene: the member's object out of the
// party objects (those behind move up), the member out of the roster and
// out of every battle macro in use, and the status byte cleared. The steps
// test nothing; for a character not in the party the object, roster and
// macro steps change nothing and only the status byte is cleared.
#pragma once

#include "game/story/event_steps.h"

#define MEMBER_LEAVES(id)                                              \
  do {                                                                 \
    D0 = (id);                                                         \
    JSR(Event_RemoveCharacter, RA_SELF);                               \
    D0 = (id);                                                         \
    D1 = 0xFFFFFFFF;                                                   \
    JSR(F_05A6E8, RA_SELF); /* out of the roster */                    \
    D0 = (id);                                                         \
    JSR(F_063B3A, RA_SELF); /* out of every macro */                   \
    A0 = 0xFFFF0000u | (CharStats + (id) * CharStats_Size);            \
    wr8(A0 + CharStat_Status, 0);                                      \
  } while (0)
