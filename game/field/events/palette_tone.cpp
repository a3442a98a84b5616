// The palette tone steps: towards white, and back down to Palette_Target.
// Each acts only in every fourth frame (VInt_Counter AND 3 = 0), so a
// caller that runs it once a frame gets a step every 4 frames. Colours are
// 0000 BBB0 GGG0 RRR0.
#include "game/field/field.h"

namespace {

inline constexpr u16 kWhite = 0x0EEE;
inline constexpr u16 kComponentMasks[3] = {0x000E, 0x00E0, 0x0E00};  // red, green, blue
inline constexpr u16 kComponentSteps[3] = {0x0002, 0x0020, 0x0200};

bool tone_frame() { return (rd16(VInt_Counter) & 3) == 0; }

}  // namespace

// Every colour of Palette_Buf but white one step brighter in each
// component, a component at 7 staying at 7. All registers kept.
ORBT_ROUTINE(058608, Pal_IncreaseTone) {
  if (!tone_frame()) return RTS();
  for (u32 a = Palette_Buf; a < Palette_Buf + 128; a += 2) {
    u16 c = rd16(a);
    if (c == kWhite) continue;
    for (int k = 0; k < 3; k++) {
      if ((c & kComponentMasks[k]) != kComponentMasks[k]) c = (u16)(c + kComponentSteps[k]);
    }
    wr16(a, c);
  }
  return RTS();
}

// Every component of Palette_Buf that differs from Palette_Target's one
// step lower (it only lowers: callers run it after brightening). D0-D2,
// A1 and A2 are saved and restored as words, so they come back as their
// low words sign-extended.
ORBT_ROUTINE(058666, loc_58666) {
  if (!tone_frame()) return RTS();
  u32* saved[5] = {&D0, &D1, &D2, &A1, &A2};
  for (int i = 4; i >= 0; i--) {  // D0 at the lowest address, as MOVEM stores
    A7 -= 2;
    wr16(A7, (u16)*saved[i]);
  }
  A1 = 0xFFFF0000u | Palette_Buf;
  A2 = 0xFFFF0000u | Palette_Target;
  for (int n = 0; n < 64; n++) {
    u16 c = rd16(A1);
    const u16 t = rd16(A2);
    for (int k = 0; k < 3; k++) {
      if ((c & kComponentMasks[k]) != (t & kComponentMasks[k])) c = (u16)(c - kComponentSteps[k]);
    }
    wr16(A1, c);
    A1 += 2;
    A2 += 2;
  }
  for (int i = 0; i < 5; i++) {
    *saved[i] = sx16(rd16(A7));
    A7 += 2;
  }
  return RTS();
}
