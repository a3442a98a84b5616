// The palette fades that open and close nearly every screen: the whole
// palette in from black and out to black, one step per frame.
//
// A colour word is four 4-bit nibbles, each stepped on its own. Both fades
// walk a colour's nibbles by turning the word right four bits at a time;
// after four turns it is back in place.
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

// Keeps Palette_Buf as the target in Palette_Target, starts from black and
// switches the display on (one frame), then raises every nibble that differs
// from the target by one per frame. It ends after the first pass that changed
// nothing, which waits a frame too: 1 + m + 1 frames for a largest target
// nibble m. D4 and A2-A4 are kept; D5.b is the change flag of the last pass.
ORBT_ROUTINE(0421D4, Pal_FadeIn) {
  A0 = Palette_Buf;
  A1 = Palette_Target;
  D7 = 0x3F;
  TRAP(1, RA_SELF);
  A0 = Palette_Buf;
  D7 = 0x1F;
  TRAP(0, RA_SELF);
  JSR(VDP_EnableDisplay, RA_SELF);  // one frame, display on
  do {
    setb(D5, 0);
    A0 = Palette_Buf;
    A1 = Palette_Target;
    D7 = 0x3F;
    do {
      setw(D0, rd16(A0));
      setw(D1, rd16(A1));
      A1 += 2;
      D6 = 3;
      do {
        setw(D2, D0 & 0xF);
        setw(D3, D1 & 0xF);
        if ((D2 & 0xFFFF) != (D3 & 0xFFFF)) {
          // A nibble only climbs up to its target, so it never carries.
          setw(D0, D0 + 1);
          setb(D5, 0xFF);
        }
        setw(D0, m68k_ror(D0, 4, 16));
        setw(D1, m68k_ror(D1, 4, 16));
      } while (DBF(D6));
      wr16(A0, (u16)D0);
      A0 += 2;
    } while (DBF(D7));
    JSR(VInt_Prepare, RA_SELF);
    flags_move8(D5);
  } while (D5 & 0xFF);
  return RTS();
}

// Keeps the palette in Palette_Target, then lowers every non-zero nibble of
// Palette_Buf by one per frame until the whole palette is black (m frames
// for a largest nibble m, one when it was black already; the last frame
// shows black), and continues in ClearSpriteTableBuf: display off, sprite
// table cleared. D2-D4 and A2-A4 are kept.
ORBT_ROUTINE(04223E, PalFadeOut_ClrSpriteTbl) {
  A0 = Palette_Buf;
  A1 = Palette_Target;
  D7 = 0x3F;
  TRAP(1, RA_SELF);
  do {
    D7 = 0;  // every colour after the pass, ORed together
    A1 = Palette_Buf;
    D6 = 0x3F;
    do {
      setw(D1, rd16(A1));
      D5 = 3;
      do {
        setb(D0, D1 & 0xF);
        if (D0 & 0xFF) setb(D1, D1 - 1);
        setw(D1, m68k_ror(D1, 4, 16));
      } while (DBF(D5));
      wr16(A1, (u16)D1);
      A1 += 2;
      setw(D7, D7 | D1);
    } while (DBF(D6));
    JSR(VInt_Prepare, RA_SELF);
    flags_move16(D7);
  } while (D7 & 0xFFFF);
  return ClearSpriteTableBuf();
}
