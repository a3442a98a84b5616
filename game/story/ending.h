// The ending's chain: the story, then the credits, the final screen and the
// restart at the maker's logo. Each part hands on to the next as a tail
// call; none of them returns to the event dispatcher.
#pragma once

#include "game/story/cutscene_steps.h"
#include "game/story/memory_map.h"
#include "runtime/core/recomp.h"

// Credits_Flags bits: the planes to send and the page fades running.
namespace credits {
inline constexpr u8 kSendPlaneA = 0x01, kSendPlaneB = 0x02;
inline constexpr u8 kLine3In = 0x04, kNameIn = 0x08, kLine3Out = 0x10, kNameOut = 0x20,
                    kLastIn = 0x40, kPagesDone = 0x80;
}  // namespace credits

// The credits: their screen, the three scroll phases with the page
// routines, the closing palette ramp and the whitening; then the final
// screen. Reached only as a tail call; never returns.
u32 ending_credits(ORBT_CALLER);

// The final screen until Start, the completion mark in the save memory, the
// fade to black and the restart at the maker's logo. Reached only as a tail
// call; never returns.
u32 ending_final_screen(ORBT_CALLER);

// n frames, each raising the palette a step towards white on the frames
// whose counter allows it (every fourth).
#define ENDING_TONE_UP(n)                 \
  do {                                    \
    D7 = (n) - 1;                         \
    do {                                  \
      JSR(Pal_IncreaseTone, RA_SELF);     \
      JSR(VInt_Prepare, RA_SELF);         \
    } while (DBF(D7));                    \
  } while (0)

// n frames, each stepping the palette towards Palette_Target on the frames
// whose counter allows it (every fourth).
#define ENDING_TONE_BACK(n)               \
  do {                                    \
    D7 = (n) - 1;                         \
    do {                                  \
      JSR(F_058666, RA_SELF);             \
      JSR(VInt_Prepare, RA_SELF);         \
    } while (DBF(D7));                    \
  } while (0)
