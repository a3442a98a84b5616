// The whole-screen palette effects that object routines call: a white flash
// with a line shear, a plain white flash, a white flash that fades back,
// and a fade to black. Each runs to its end inside the call and waits for
// its frames itself through VInt_Prepare, so while it runs the battle frame
// that called it (the calling object, the runner, the fighters) is
// suspended. They save the 64 colours in Palette_Target.
//
// Colour words hold red, green and blue in nibbles 0-2 (bits 1-3 of each
// shown), so a nibble of 0xE is full strength and 0xF shows as 0xE.
#include "game/battle_objects/battle_objects.h"

namespace {

// A VDP control port write: register 11 = 3 (horizontal scroll per line),
// register 15 = 4 and 2 (the address increment).
constexpr u16 kScrollByLine = 0x8B03, kIncrement4 = 0x8F04, kIncrement2 = 0x8F02;

// The copies of the 64 colours through TRAP #1: Palette_Buf to
// Palette_Target and back. Macros: the trap is the routine's own.
#define SAVE_PALETTE()                 \
  do {                                 \
    A0 = 0xFFFF0000u | Palette_Buf;    \
    A1 = 0xFFFF0000u | Palette_Target; \
    setw(D7, 63);                      \
    TRAP(1, RA_SELF);                  \
  } while (0)
#define RESTORE_PALETTE()              \
  do {                                 \
    A0 = 0xFFFF0000u | Palette_Target; \
    A1 = 0xFFFF0000u | Palette_Buf;    \
    setw(D7, 63);                      \
    TRAP(1, RA_SELF);                  \
  } while (0)

// One step of the white flashes over colours 0-13 of lines 0-2 (colours
// 14 and 15 and line 3 stay): each nibble below 0xF of red, green and blue
// goes up by 1. D7.w is 0 afterwards exactly when all 42 colours are
// 0x0FFF (only its bits 0-11 count).
void raise_pass() {
  D7 = 0;
  A0 = 0xFFFF0000u | Palette_Buf;
  setw(D6, 2);
  do {
    setw(D5, 13);
    do {
      setw(D0, rd16(A0));
      setw(D1, 2);
      do {
        if ((D0 & 0xF) != 0xF) setw(D0, D0 + 1);
        setw(D0, m68k_ror(D0, 4, 16));
      } while (DBF(D1));
      setw(D0, m68k_ror(D0, 4, 16));
      wr16(A0, (u16)D0);
      A0 += 2;
      setw(D4, D0 ^ 0x0FFF);
      setw(D7, D7 | D4);
    } while (DBF(D5));
    A0 += 4;
  } while (DBF(D6));
}

}  // namespace

// The white flash with a line shear, for the object at A4: every step of
// the flash shows for four frames, each with a step of the shear; when all
// colours are white the scroll table's line entries are cleared and the
// saved palette comes back at once. D0-D7, A0, A1 and the object's + 0x11,
// + 0x20, + 0x22 and + 0x2C changed.
ORBT_ROUTINE(0252D8, sub_252D8) {
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_X, 0);
  wr16(A4 + BattleObj_ShearSpeed, 0);
  wr16(A4 + BattleObj_ShearSpeed + 2, 0);
  SAVE_PALETTE();
  do {
    raise_pass();
    do {
      JSR(VInt_Prepare, RA_SELF);
      JSR(F_025378, RA_SELF);  // the shear's frame
      wr8(A4 + BattleObj_FrameTimer, (u8)((rd8(A4 + BattleObj_FrameTimer) + 1) & 3));
    } while (rd8(A4 + BattleObj_FrameTimer) != 0);
  } while (D7 & 0x0FFF);
  wr16(A6, kScrollByLine);
  wr16(A6, kIncrement4);
  setw(D0, Battle_HScrollVram);
  JSR(LoadVRAMAddress, RA_SELF);
  setw(D0, 29);
  do {
    wr16(A5, 0);
    wr16(A5, 0);
    wr16(A5, 0);
    wr16(A5, 0);
  } while (DBF(D0));
  wr16(A6, kIncrement2);
  RESTORE_PALETTE();
  return RTS();
}

// One frame of the line shear (A4 = the object, A5 and A6 the VDP ports):
// scrolling per line, the speed (+ 0x20, 16.16) up by 1/16 pixel and the
// offset (+ 0x2C) up by the speed's whole pixels; the even lines of the
// first 120 take the offset, the odd ones its negation. D0, D1, D3.
ORBT_ROUTINE(025378, sub_25378) {
  wr16(A6, kScrollByLine);
  wr16(A6, kIncrement4);
  setw(D0, Battle_HScrollVram);
  JSR(LoadVRAMAddress, RA_SELF);
  wr32(A4 + BattleObj_ShearSpeed, ADD32(rd32(A4 + BattleObj_ShearSpeed), 0x1000));
  wr16(A4 + BattleObj_X,
       (u16)ADD16(rd16(A4 + BattleObj_X), rd16(A4 + BattleObj_ShearSpeed)));
  setw(D3, 59);
  do {
    setw(D0, rd16(A4 + BattleObj_X));
    wr16(A5, (u16)D0);
    setw(D0, NEG16(D0));
    wr16(A5, (u16)D0);
  } while (DBF(D3));
  wr16(A6, kIncrement2);
  return RTS();
}

// The white flash: a step towards white every frame until all is white,
// then the saved palette at once. D0, D1, D4-D7, A0, A1.
ORBT_ROUTINE(0253B0, sub_253B0) {
  SAVE_PALETTE();
  do {
    raise_pass();
    JSR(VInt_Prepare, RA_SELF);
  } while (D7 & 0x0FFF);
  RESTORE_PALETTE();
  return RTS();
}

// The flash that fades back: colours 0-13 of lines 0-2 white at once, then
// every frame each of red, green and blue of all 64 colours one step down
// towards its saved value, until a frame in which nothing changed. D0-D3,
// D5-D7, A0, A1.
ORBT_ROUTINE(02540E, sub_2540E) {
  SAVE_PALETTE();
  A0 = 0xFFFF0000u | Palette_Buf;
  setw(D1, 2);
  do {
    setw(D3, 13);
    do {
      wr16(A0, 0x0FFF);
      A0 += 2;
    } while (DBF(D3));
    A0 += 4;
  } while (DBF(D1));
  do {
    setb(D5, 0);
    A0 = 0xFFFF0000u | Palette_Buf;
    A1 = 0xFFFF0000u | Palette_Target;
    setw(D7, 63);
    do {
      setw(D0, rd16(A0));
      setw(D1, rd16(A1));
      A1 += 2;
      setw(D2, 2);
      do {
        if ((D0 ^ D1) & 0xF) {
          setb(D5, 0xFF);
          setw(D0, D0 - 1);
        }
        setw(D0, m68k_ror(D0, 4, 16));
        setw(D1, m68k_ror(D1, 4, 16));
      } while (DBF(D2));
      setw(D0, m68k_ror(D0, 4, 16));
      wr16(A0, (u16)D0);
      A0 += 2;
    } while (DBF(D7));
    JSR(VInt_Prepare, RA_SELF);
  } while (D5 & 0xFF);
  return RTS();
}

// The fade to black: every Battle_FadeStepFrames frames (256 for 0) each
// nibble of all 64 colours one step down, until a step leaves them all 0;
// the frame of that step is still waited for. D0, D1, D4-D7, A0, A1.
ORBT_ROUTINE(025B64, sub_25B64) {
  SAVE_PALETTE();
  D4 = 0;
  do {
    setb(D4, D4 + 1);
    if ((D4 & 0xFF) == rd8(Battle_FadeStepFrames)) {
      D4 = 0;
      D7 = 0;
      A0 = 0xFFFF0000u | Palette_Buf;
      setw(D5, 63);
      do {
        setw(D0, rd16(A0));
        setw(D1, 3);
        do {
          if (D0 & 0xF) setw(D0, D0 - 1);
          setw(D0, m68k_rol(D0, 4, 16));
        } while (DBF(D1));
        wr16(A0, (u16)D0);
        A0 += 2;
        setw(D7, D7 | D0);
      } while (DBF(D5));
    }
    JSR(VInt_Prepare, RA_SELF);
  } while (D7 & 0xFFFF);
  return RTS();
}
