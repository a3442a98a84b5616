// The palette effects that events and cutscenes are written with: fades to
// and from black at the pace of Palette_StepDelay, the darkening of palette
// lines 0-1 and its return, the red alarm tint and its undo, the fixed
// colours 14 and 15 of every line, and the scene start that clears the
// screen for a cutscene.
//
// A colour word is four 4-bit fields stepped one at a time; a step walks a
// word's fields by turning it four bits at a time, so that after four turns
// it is back in place. Every step, the last included, waits
// Palette_StepDelay + 1 frames.
#include "game/field/field.h"

namespace {

// The frames after a step: Palette_StepDelay + 1 of them.
#define STEP_FRAMES()                         \
  do {                                        \
    D2 = rd8(Palette_StepDelay);              \
    do {                                      \
      JSR(VInt_Prepare, RA_SELF);             \
    } while (DBF(D2));                        \
  } while (0)

// One step down over `count` colours of Palette_Buf: every non-zero field
// less one. D7.w = every colour after the step ORed together.
#define FADE_DOWN_STEP(count)                 \
  do {                                        \
    D7 = 0;                                   \
    A1 = Palette_Buf;                         \
    setw(D6, (count) - 1);                    \
    do {                                      \
      setw(D1, rd16(A1));                     \
      D5 = 3;                                 \
      do {                                    \
        setb(D0, D1 & 0xF);                   \
        if (D0 & 0xFF) setw(D1, D1 - 1);      \
        setw(D1, m68k_rol(D1, 4, 16));        \
      } while (DBF(D5));                      \
      wr16(A1, (u16)D1);                      \
      A1 += 2;                                \
      setw(D7, D7 | D1);                      \
    } while (DBF(D6));                        \
  } while (0)

// One step up over `count` colours: every field of Palette_Buf that differs
// from Palette_Target's plus one. D3.b = 0xFF when a field changed, else 0.
#define FADE_UP_STEP(count)                   \
  do {                                        \
    setb(D3, 0);                              \
    A0 = Palette_Buf;                         \
    A1 = Palette_Target;                      \
    setw(D7, (count) - 1);                    \
    do {                                      \
      setw(D0, rd16(A0));                     \
      setw(D1, rd16(A1));                     \
      A1 += 2;                                \
      D6 = 3;                                 \
      do {                                    \
        if ((D0 & 0xF) != (D1 & 0xF)) {       \
          setw(D0, D0 + 1);                   \
          setb(D3, 0xFF);                     \
        }                                     \
        setw(D0, m68k_ror(D0, 4, 16));        \
        setw(D1, m68k_ror(D1, 4, 16));        \
      } while (DBF(D6));                      \
      wr16(A0, (u16)D0);                      \
      A0 += 2;                                \
    } while (DBF(D7));                        \
  } while (0)

// Palette_Buf's first `count` colours saved in Palette_Target.
#define SAVE_COLOURS(count)                   \
  do {                                        \
    A0 = Palette_Buf;                         \
    A1 = Palette_Target;                      \
    setw(D7, (count) - 1);                    \
    TRAP(1, RA_SELF);                         \
  } while (0)

// Palette_Buf's first `count` colours saved in Palette_Target, then taken
// down a step a pass until they are black.
#define FADE_TO_BLACK(count)       \
  do {                             \
    SAVE_COLOURS(count);           \
    do {                           \
      FADE_DOWN_STEP(count);       \
      STEP_FRAMES();               \
    } while (D7 & 0xFFFF);         \
  } while (0)

// Palette_Buf's first `count` colours taken up a step a pass towards
// Palette_Target's until a step changes nothing.
#define FADE_BACK_UP(count)        \
  do {                             \
    do {                           \
      FADE_UP_STEP(count);         \
      STEP_FRAMES();               \
    } while (D3 & 0xFF);           \
  } while (0)

inline constexpr u32 kAllColours = 64;
inline constexpr u32 kLines01 = 32;   // palette lines 0 and 1
inline constexpr u32 kTintSteps = 8;  // two levels a step: 14 to 0 in 7

}  // namespace

// The whole palette to black, then the display off and the sprite table
// cleared. A black palette still takes one step.
ORBT_ROUTINE(05B168, sub_5B168) {
  FADE_TO_BLACK(kAllColours);
  return ClearSpriteTableBuf();
}

// The palette it is called with faded in from black, the display on. Ends
// after a step that changed nothing.
ORBT_ROUTINE(05B1B8, sub_5B1B8) {
  SAVE_COLOURS(kAllColours);
  A0 = Palette_Buf;
  setw(D7, kAllColours / 2 - 1);
  TRAP(0, RA_SELF);
  JSR(VDP_EnableDisplay, RA_SELF);
  FADE_BACK_UP(kAllColours);
  return RTS();
}

// Palette lines 0 and 1 to black, kept in the first half of Palette_Target;
// lines 2 and 3, the display and the sprites untouched.
ORBT_ROUTINE(05B222, sub_5B222) {
  FADE_TO_BLACK(kLines01);
  return RTS();
}

// Palette lines 0 and 1 back up to the first half of Palette_Target.
ORBT_ROUTINE(05B26E, sub_5B26E) {
  FADE_BACK_UP(kLines01);
  return RTS();
}

// The red alarm tint: eight steps that take blue and green down two levels
// where they are not 0, red untouched; the palette kept in Palette_Target.
ORBT_ROUTINE(05B2BE, loc_5B2BE) {
  SAVE_COLOURS(kAllColours);
  setw(D6, kTintSteps - 1);
  do {
    A0 = Palette_Buf;
    setw(D7, kAllColours - 1);
    do {
      setw(D0, rd16(A0));
      if (D0 & 0x0F00) setw(D0, D0 - 0x0200);
      if (D0 & 0x00F0) setw(D0, D0 - 0x0020);
      wr16(A0, (u16)D0);
      A0 += 2;
    } while (DBF(D7));
    STEP_FRAMES();
  } while (DBF(D6));
  return RTS();
}

// The tint undone: eight steps that take blue and green up two levels where
// they differ from Palette_Target's.
ORBT_ROUTINE(05B30E, loc_5B30E) {
  setw(D6, kTintSteps - 1);
  do {
    A0 = Palette_Buf;
    A1 = Palette_Target;
    setw(D7, kAllColours - 1);
    do {
      setw(D0, rd16(A0));
      setw(D1, rd16(A1));
      A1 += 2;
      if ((D0 & 0x0F00) != (D1 & 0x0F00)) setw(D0, D0 + 0x0200);
      if ((D0 & 0x00F0) != (D1 & 0x00F0)) setw(D0, D0 + 0x0020);
      wr16(A0, (u16)D0);
      A0 += 2;
    } while (DBF(D7));
    STEP_FRAMES();
  } while (DBF(D6));
  return RTS();
}

// Colours 14 and 15 of each palette line set to their fixed values, at
// once; the next frame wait sends them. D0.w = 0x0620, A0 = Palette_Buf.
ORBT_ROUTINE(05B368, sub_5B368) {
  static constexpr u16 kColour15[4] = {0x0CC4, 0x062E, 0x0EEE, 0x02CE};
  A0 = Palette_Buf;
  setw(D0, 0x0620);
  for (u32 line = 0; line < 4; line++) {
    wr16(A0 + 32 * line + 28, (u16)D0);
    wr16(A0 + 32 * line + 30, kColour15[line]);
  }
  return RTS();
}

// The screen cleared for a scene: the palette faded out (display off),
// tile 0 blank, both plane buffers empty and sent (one frame), the scroll
// at 0 and the scene's start palette in Palette_Buf, sent at the next
// frame. The display stays off.
ORBT_ROUTINE(05A658, InitVRAMAndCRAM) {
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  wr16(A6, 0x8B00);  // full-screen scrolling both ways
  JSR(F_042024, RA_SELF);  // VRAM tiles 0-15 solid colours: tile 0 blank
  A0 = PlaneABuf;
  setw(D7, 0x7FF);  // both plane buffers
  TRAP(0, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  for (u32 i = 0; i < 4; i++) wr32(PlaneScroll + 4 * i, 0);
  A0 = Scene_StartPalette;
  A1 = Palette_Buf;
  for (u32 i = 0; i < 32; i++) {
    wr32(A1, rd32(A0));
    A0 += 4;
    A1 += 4;
  }
  wr8(Palette_DMA_Flag, 1);
  return RTS();
}
