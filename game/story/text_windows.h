// The message window around a dialogue text that a story routine runs
// itself: opened at double speed for the text at A0, and closed again with
// the speaker window the text may have left open.
#pragma once

#include "game/story/memory_map.h"
#include "runtime/core/recomp.h"

// Opens the message window (window 1, A0 and A3 kept across it) and runs
// the text at A0 into it from the window's first line, then sends plane A.
#define STORY_RUN_MESSAGE_TEXT()                           \
  do {                                                     \
    movem_push_l(0x0900); /* a0, a3 */                     \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x02);     \
    setw(D0, 1);                                           \
    JSR(Window_Create, RA_SELF);                           \
    movem_pop_l(0x0900);                                   \
    setw(D3, 1);                                           \
    D4 = 0;                                                \
    JSR(RunText, RA_SELF);                                 \
    JSR(DMAPlane_A_VInt, RA_SELF);                         \
  } while (0)

// Closes the speaker window when the text opened one (its mark cleared
// first), then the message window, each at double speed.
#define STORY_CLOSE_TEXT_WINDOWS()                               \
  do {                                                           \
    const u8 orbt_speaker_ = rd8(Text_SpeakerOpen);              \
    wr8(Text_SpeakerOpen, orbt_speaker_ & ~1u);                  \
    if (orbt_speaker_ & 1) {                                     \
      wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x01);         \
      JSR(Window_Destroy, RA_SELF);                              \
    }                                                            \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x02);           \
    JSR(Window_Destroy, RA_SELF);                                \
  } while (0)
