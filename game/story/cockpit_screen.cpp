// The cockpit's screen: its art, the two plane maps with a coloured marker
// for each of the six destinations, the pieces that cover destinations 2,
// 4 and 5 when they are not on offer, and the markers' colours reloaded
// each frame of the menu with the one under the cursor blinking white.
#include "game/story/cockpit.h"

namespace {

constexpr u8 kFlagThirdPlanetSeen = 0xD0;
constexpr u16 kDimColour = 0x0400, kBlinkColour = 0x0EEE;

// Destination 2's cells drawn over one at a time: {column, row, word}.
struct Cell {
  u16 x, y, word;
};
constexpr Cell kDest2Cells[] = {{0x0D, 4, 0x21EB},  {0x0B, 7, 0x21EB},  {0x0B, 0x0A, 0x21EB},
                                {0x19, 7, 0x21EB},  {0x17, 0x0A, 0x21EB}, {0x1A, 6, 0x21EC},
                                {0x16, 0x0B, 0x21EC}};

// Colours 14 and 15 of line 0 darkened with destination 2's pieces.
void dim_destination2_colours() {
  A0 = 0xFFFF0000u | (Palette_Buf + 0x1E);
  wr16(Palette_Buf + 0x1C, kDimColour);
  wr16(Palette_Buf + 0x1E, kDimColour);
}

}  // namespace

// An Enigma map decoded into the scratch RAM with tile words from `base`
// and put into plane A (or B) at screen cell (x, y), w x h cells.
#define MAP_PIECE(src, base, x, y, w, h, plane_b)       \
  do {                                                  \
    A0 = (src);                                         \
    A1 = 0xFFFF0000u | Scratch_RAM;                     \
    setw(D0, (base));                                   \
    JSR(EniDecomp, RA_SELF);                            \
    setw(D3, (x));                                      \
    setw(D4, (y));                                      \
    JSR(GetPlaneAOffset, RA_SELF);                      \
    A1 = A0 + ((plane_b) ? 0x1000 : 0);                 \
    A0 = 0xFFFF0000u | Scratch_RAM;                     \
    setw(D1, (w));                                      \
    setw(D2, (h));                                      \
    JSR(PlaneMapToRAM, RA_SELF);                        \
  } while (0)

// Destination 2 drawn as not reached: when the third planet has not been
// seen yet (flag 0xD0 clear), or when the mask does not offer it (bit 5).
// Tests the flag; Z clear when the pieces go on.
#define DESTINATION2_COVERED(statements)                    \
  do {                                                      \
    setb(D0, kFlagThirdPlanetSeen);                         \
    JSR(EventFlags_Test, RA_SELF);                          \
    if (m68k.Z || !(rd8(Flight_DestMask) & 0x20)) {         \
      statements;                                           \
    }                                                       \
  } while (0)

ORBT_ROUTINE(063F00, sub_63F00) {
  A0 = Cockpit_Art;
  setw(D0, 0x100);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  A0 = Cockpit_Art2;
  setw(D0, 0x1EB);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  return NemDecomp();
}

ORBT_ROUTINE(063F2C, sub_63F2C) {
  MAP_PIECE(Cockpit_MapA, 0x0100, 2, 2, 0x1A, 0x15, false);
  MAP_PIECE(Cockpit_MapB, 0x2100, 2, 2, 0x1A, 0x15, true);
  A0 = Cockpit_Colours;
  A1 = 0xFFFF0000u | Palette_Buf;
  setw(D7, 31);
  TRAP(1, RA_SELF);
  DESTINATION2_COVERED({
    MAP_PIECE(Cockpit_Dest2Piece1, 0x0100, 0x0B, 8, 1, 2, false);
    MAP_PIECE(Cockpit_Dest2Piece2, 0x0100, 0x13, 0x0D, 2, 2, false);
    MAP_PIECE(Cockpit_Dest2Piece3, 0x0100, 0x0C, 5, 2, 2, false);
    for (const Cell& c : kDest2Cells) {
      setw(D3, c.x);
      setw(D4, c.y);
      JSR(GetPlaneAOffset, RA_SELF);
      wr16(A0, c.word);
    }
    dim_destination2_colours();
  });
  if (!(rd8(Flight_DestMask) & 0x08))
    MAP_PIECE(Cockpit_Dest4Piece, 0x0100, 6, 0x0C, 3, 2, false);
  if (!(rd8(Flight_DestMask) & 0x04))
    MAP_PIECE(Cockpit_Dest5Piece, 0x0100, 0x0F, 0x0C, 2, 2, false);
  return DMAPlanes_VInt();
}

// Once a frame of the menu: lines 0 and 1 loaded again (which undoes the
// last blink), destination 2's dark colours, and on the white half of
// every 16 frames colour 7 + n of line 0 white for the destination n
// under the cursor.
ORBT_ROUTINE(064144, sub_64144) {
  A0 = Cockpit_Colours;
  A1 = 0xFFFF0000u | Palette_Buf;
  setw(D7, 31);
  TRAP(1, RA_SELF);
  DESTINATION2_COVERED(dim_destination2_colours());
  if (rd8(VInt_Counter + 1) & 0x08) {
    D0 = rd8(Flight_DestList + rd8(Window_Choice1)) & 7;
    setw(D1, 2 * D0 + 0x0E);
    A0 = 0xFFFF0000u | (Palette_Buf + 0x0E + 2 * D0);
    wr16(A0, kBlinkColour);
    m68k.X = m68k.N = m68k.Z = m68k.V = m68k.C = 0;
  }
  return RTS();
}
