// The maker-logo screen (game mode 0x00): the logo on a blue screen, its
// music, a short colour animation over the logo, then the title.
#include "game/kernel/kernel.h"
#include "game/kernel/title.h"
#include "runtime/core/recomp.h"

namespace {


// Table byte max(D1.w, 0) of the table at A0 into D2.b; D1.w - 1.
void wave_byte() {
  if ((s16)D1 < 0) setw(D1, 0);
  setb(D2, rd8(A0 + sx16(D1)));
  setw(D1, D1 - 1);
}

// One frame of the logo's colour animation, palette line 0 at A1. Every
// fifth call (the first on the sixth) takes the next of 21 steps: steps 0-7
// raise the backdrop's blue (colours 0 and 1), steps 8-13 run a wave of
// blue over colours 2-6 and one of green and red over colours 13 down to 8,
// steps 14-20 brighten colour 1 towards white. After step 20 the colours
// stay and the timer runs on. Changes D0-D2, D7 and A0-A2.
ORBT_LOCAL_ROUTINE(DoVantorPaletteCycling, 04103A) {
  A1 = Palette_Buf;
  if (rd16(LogoCycle_Timer) != 5) goto tick;
  setw(D0, rd16(LogoCycle_Step));
  if ((D0 & 0xFFFF) < 8) {
    A0 = LogoBackdropTbl;
    D1 = 0;
    setb(D1, rd8(A0 + (D0 & 0xFFFF)));
    setw(D1, D1 << 8);
    wr16(A1, (u16)D1);
    wr16(A1 + 2, (u16)D1);
  } else if ((D0 & 0xFFFF) < 14) {
    // k = step - 7: colour 2 + i takes wave byte k - i (at least byte 0).
    setw(D0, D0 - 7);
    A0 = LogoBlueWaveTbl;
    A2 = A1 + 4;
    setw(D1, D0);
    D7 = 4;
    do {
      D2 = 0;
      wave_byte();
      setw(D2, D2 << 8);
      wr16(A2, (u16)D2);
      A2 += 2;
    } while (DBF(D7));
    // The low bytes of colours 13, 12, ... 8.
    A0 = LogoGreenRedWaveTbl;
    A2 = A1 + 2 * 13 + 1;
    setw(D1, D0);
    D7 = 5;
    do {
      wave_byte();
      wr8(A2, (u8)D2);
      A2 -= 2;
    } while (DBF(D7));
  } else if ((D0 & 0xFFFF) < 21) {
    wr16(A1 + 2, (u16)(rd16(A1 + 2) + 0x0222));
  } else {
    goto tick;
  }
  wr16(LogoCycle_Step, (u16)(rd16(LogoCycle_Step) + 1));
  wr16(LogoCycle_Timer, 0);
tick:
  wr16(LogoCycle_Timer, (u16)(rd16(LogoCycle_Timer) + 1));
  return RTS();
}

}  // namespace

// Game mode 0x00: the whole maker-logo screen in one call. Fades the last
// screen out, shows the logo on blue, starts its music and runs the colour
// animation for up to 180 frames (Start ends them), shows the final colours
// for a frame, fades out and moves on to the title (Game_Mode + 4).
ORBT_ROUTINE(04103A, GameMode_Vantor) {
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  wr16(A6, 0x8B00);     // whole-screen scrolling
  JSR(ClearPlanes_A_B_Buf, RA_SELF);

  // The logo's map, 17 x 5 cells from row 11, column 12 of plane A.
  D0 = 0x0010;
  A0 = LogoMap;
  A1 = Scratch_RAM;
  JSR(EniDecomp, RA_SELF);
  A0 = Scratch_RAM;
  A1 = PlaneABuf + 11 * 0x80 + 12 * 2;
  D1 = 17;
  D2 = 5;
  JSR(PlaneMapToRAM, RA_SELF);
  JSR(DMA_PlaneA, RA_SELF);

  // Every colour blue: the logo shows only as the animation colours it.
  A0 = Palette_Buf;
  setw(D7, 63);
  do {
    wr16(A0, 0x0E00);
    A0 += 2;
  } while (DBF(D7));

  D0 = 16;
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = LogoArt;
  JSR(NemDecomp, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);

  wr8(Sound_Queue, 0xAC);
  wr32(LogoCycle_Step, 0);

  D1 = 179;
  do {
    PUSH32(D1);
    JSR(DoVantorPaletteCycling, RA_SELF);
    D1 = POP32();
    JSR(VInt_Prepare, RA_SELF);
    if (rd8(Joypad_Pressed) & 0x80) break;
  } while (DBF(D1));

  JSR(F_0410E2, RA_SELF);  // the logo's final colours
  JSR(VInt_Prepare, RA_SELF);  // the final colours for one frame
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  wr16(Game_Mode, (u16)(rd16(Game_Mode) + 4));
  return RTS();
}

// The logo's final colours into palette line 0; D0 = 0.
ORBT_ROUTINE(0410E2, sub_410E2) {
  static constexpr u16 kFinal[16] = {0x0000, 0x0EEE, 0x0000, 0x0400, 0x0600, 0x0800,
                                     0x0A00, 0x0C00, 0x0E00, 0x0E00, 0x0E20, 0x0E40,
                                     0x0E60, 0x0E80, 0x0000, 0x0000};
  D0 = 0;
  for (u32 i = 0; i < 16; i++) wr16(Palette_Buf + 2 * i, kFinal[i]);
  return RTS();
}
