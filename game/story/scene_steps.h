// Steps of the scripted scenes whose text goes on in parts between the
// scene's moves.
#pragma once

#include "game/story/character_steps.h"
#include "game/story/event_steps.h"

// The text that stopped at its continue code goes on; the scenes hand the
// place over in D0 as well as in A0.
#define RESUME_TEXT()                                         \
  do {                                                        \
    D0 = A0 = story::resume_address();                        \
    JSR(Event_RunDialogue, RA_SELF);                          \
  } while (0)
