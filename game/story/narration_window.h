// The narration window of the picture scenes: the message window opened by
// the scene itself with the text printed in it and held until A, B or C is
// newly pressed, and its closing with the speaker window a text may have
// opened on top of it. Start does not end the narration.
#pragma once

#include "game/story/character_steps.h"

// The text at A0 printed in a newly opened message window, the planes sent
// until A, B or C is pressed. The window stays open.
#define NARRATION_OPEN()                                                    \
  do {                                                                      \
    movem_push_l(0x0900); /* a0, a3 */                                      \
    setw(D0, 1);                                                            \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x02);                      \
    JSR(Window_Create, RA_SELF);                                            \
    movem_pop_l(0x0900);                                                    \
    setw(D3, 1);                                                            \
    D4 = 0;                                                                 \
    JSR(RunText, RA_SELF);                                                  \
    JSR(DMAPlane_A_VInt, RA_SELF);                                          \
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
    const u8 speaker_ = rd8(Text_SpeakerOpen);                     \
    if (speaker_ & 1) {                                            \
      wr8(Text_SpeakerOpen, speaker_ & (u8)~1u);                   \
      wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x01);           \
      JSR(Window_Destroy, RA_SELF);                                \
    }                                                              \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x02);             \
    JSR(Window_Destroy, RA_SELF);                                  \
    A0 = rd32(MapSection_ChunkList);                               \
    JSR(Map_LoadChunks, RA_SELF);                                  \
  } while (0)
