// The narration window of the picture scenes: the message window opened by
// the scene itself with the text printed in it and held until A, B or C is
// newly pressed, and its closing with the speaker window a text may have
// opened on top of it. Start does not end the narration.
#pragma once

#include "game/story/character_steps.h"
#include "game/story/text_windows.h"

// The text at A0 printed in a newly opened message window, the planes sent
// until A, B or C is pressed. The window stays open.
#define NARRATION_OPEN()                                                    \
  do {                                                                      \
    STORY_RUN_MESSAGE_TEXT();                                               \
    while ((rd8(Joypad_Pressed) & 0x70) == 0) JSR(DMAPlane_A_VInt, RA_SELF); \
  } while (0)

// The stopped narration goes on in a newly opened window, in the cutscene
// layout.
#define NARRATION_CONTINUE()                  \
  do {                                        \
    wr8(Text_CutsceneMode, 1);                \
    A0 = story::resume_address();             \
    D0 = A0;                                  \
    NARRATION_OPEN();                         \
  } while (0)

// The speaker window (when a text opened one) and the message window
// closed, the map's chunk definitions unpacked again where the windows kept
// their cells.
#define NARRATION_CLOSE()                                          \
  do {                                                             \
    STORY_CLOSE_TEXT_WINDOWS();                                    \
    A0 = rd32(MapSection_ChunkList);                               \
    JSR(Map_LoadChunks, RA_SELF);                                  \
  } while (0)
