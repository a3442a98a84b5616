// What the maker logo's and the title's routines share: their RAM cells and
// cartridge data, the plane cells and the registers of the plane-map
// routines, the loading of a Nemesis art list, and the dissolve of the
// title art (the intro reveals it, the press-start phase makes it vanish).
#pragma once

#include "game/kernel/kernel.h"
#include "runtime/core/m68k.h"
#include "runtime/core/recomp.h"

// The title's work words: the intro counts scrolled pixels and copied rows
// in them, the scrolling text printed lines and frames to the next line.
inline constexpr u32 Title_LineIndex = 0xFFED90;     // word
inline constexpr u32 Title_LineTimer = 0xFFED92;     // word
inline constexpr u32 TitleIntro_Flags = 0xFFED95;    // byte
inline constexpr u32 Title_SkipIntro = 0xFFED96;     // byte, bit 0: skip the intro once
inline constexpr u32 Title_DissolveStep = 0xFFEDA0;  // byte
inline constexpr u32 Title_DissolveMask = 0xFFEDA1;  // byte, one bit per pixel column
inline constexpr u32 Title_Art = 0xFF2000;           // 186 tiles, decompressed by the intro
inline constexpr u32 Title_MaskedArt = 0xFF0000;     // the dissolve's output
inline constexpr u32 kTitleArtLongs = 0x5D0;         // 1,488 longs
inline constexpr u32 kTitleArtVram = 0x0200;         // tiles 16-201

// The two intro text lines live in one colour each: colour 15 of palette
// line 1 and of line 2, 32 bytes on. Fading changes only that word.
inline constexpr u32 kLine1Colour = Palette_Buf + 0x3E;
inline constexpr u32 kLine2Colour = Palette_Buf + 0x5E;

// The maker logo's animation words; scratch RAM, free again after the screen.
inline constexpr u32 LogoCycle_Step = 0xFF0000;
inline constexpr u32 LogoCycle_Timer = 0xFF0002;

// ---- cartridge: the maker logo --------------------------------------------------
inline constexpr u32 LogoBackdropTbl = 0x0411B8;      // 8 bytes: blue of colours 0 and 1
inline constexpr u32 LogoBlueWaveTbl = 0x0411C0;      // 8 bytes: blue of colours 2-6
inline constexpr u32 LogoGreenRedWaveTbl = 0x0411C8;  // 8 bytes: green and red of colours 8-13
inline constexpr u32 LogoArt = 0x0411D0;              // Nemesis, to tiles 16 on
inline constexpr u32 LogoMap = 0x0415BC;              // Enigma, 17 x 5 cells

// ---- cartridge: the title's intro -------------------------------------------------
// {word tile, long Nemesis art}, ended by bit 15
inline constexpr u32 TitleIntro_ArtList = 0x0429BC;
inline constexpr u32 TitleIntro_Events = 0x042A30;   // {trigger, type, argument}, ended by 0xFF
inline constexpr u32 TitleIntro_Texts = 0x2AAB9C;    // text scripts, each ended by 0xFF
inline constexpr u32 kTitlePalette = 0x1D29BC;       // 64 colours
inline constexpr u32 kTitleArtMapA = 0x1D20F2;       // Enigma, 17 x 13
inline constexpr u32 kTitleArtMapB = 0x1D2126;       // Enigma, 29 x 3
inline constexpr u32 kTitleRowMap1 = 0x1D2160;       // Enigma, 18 x 1
inline constexpr u32 kTitleRowMap2 = 0x1D2152;       // Enigma, 17 x 1
inline constexpr u32 kTitleArt1 = 0x1CC47A;          // Nemesis, to Title_Art
inline constexpr u32 kTitleArt2 = 0x1CCEAA;          // Nemesis, to Title_Art + 0x1040
// The four background maps (Enigma, base 0x60E3).
inline constexpr u32 kBackgroundMaps[4] = {0x1D2172, 0x1D223E, 0x1D22CA, 0x1D236C};

// ---- cartridge: the title's other phases ---------------------------------------------
inline constexpr u32 TitleRoutineTbl = 0x0424DE;      // five longs, by GameMode_RoutineIndex
inline constexpr u32 PressStart_Colours = 0x042CE6;   // 32 colours
inline constexpr u32 kStartLine2Colours = 0x296300;   // 16 colours
inline constexpr u32 Portraits_WipeTiles = 0x042FDA;  // 16 tiles: the animated tile 0
inline constexpr u32 kBorderTile = 0x0431DA;          // to tile 13
// {word tile, long Nemesis / Kosinski art}, ended by bit 15
inline constexpr u32 kPortraitNemList = 0x0431FA;
inline constexpr u32 kPortraitKosList = 0x043202;
inline constexpr u32 kPortraitPalette = 0x2F4994;        // 64 colours
inline constexpr u32 kBackgroundPalette = 0x1D2A3C;      // 64 colours
inline constexpr u32 kPortraitBackgroundMap = 0x1D2710;  // Enigma, 40 x 16
inline constexpr u32 ScrollingText_Lines = 0x2AAC68;     // 44 scripts, each ended by 0xFF

// The cells of the RAM plane buffers at a row and column.
constexpr u32 plane_a_cell(u32 row, u32 column) { return PlaneABuf + row * 0x80 + column * 2; }
constexpr u32 plane_b_cell(u32 row, u32 column) { return PlaneBBuf + row * 0x80 + column * 2; }

// The registers of PlaneMapToRAM: map A0 into the cells from A1, D1 x D2.
inline void map_rect(u32 map, u32 cell, u32 width, u32 height) {
  A0 = map;
  A1 = cell;
  D1 = width;
  D2 = height;
}

// The registers of PlaneMapToRAM2: the cells from A1, D1 x D2, set to D3.w.
inline void fill_rect(u32 cell, u32 width, u32 height, u32 word) {
  A1 = cell;
  D1 = width;
  D2 = height;
  setw(D3, word);
}

// Loads an art list of {word tile number, long Nemesis art}, ended by a
// word with bit 15 set, into VRAM: each art from its tile on. A1 walks the
// list; the calls push RA_SELF. Written out in each routine that loads one.
#define TITLE_LOAD_NEMESIS_LIST(list) \
  do {                                \
    A1 = (list);                      \
    for (;;) {                        \
      setw(D0, rd16(A1));             \
      A1 += 2;                        \
      flags_move16(D0);               \
      if (m68k.N) break;              \
      setw(D0, D0 << 5);              \
      JSR(LoadVRAMAddress, RA_SELF);  \
      A0 = rd32(A1);                  \
      A1 += 4;                        \
      JSR(NemDecomp, RA_SELF);        \
    }                                 \
  } while (0)

// The dissolve's mask long in D1 from the mask byte in D0.b: bit k of the
// byte stands for the pixel field 4 x ((5k) mod 8) of a tile row. The intro
// builds it from zero and sets a field for each 1 bit (reveal); the
// press-start phase builds it from all ones and clears a field for each 0
// bit. Each step shifts the byte right, sets or clears the low field and
// turns D1 left by 4 and then 8 bits. D0.b ends at 0, D2.w at 0xFFFF.
inline void title_dissolve_mask(bool reveal) {
  D1 = reveal ? 0 : 0xFFFFFFFFu;
  D2 = 7;
  do {
    bool out = D0 & 1;
    setb(D0, (D0 & 0xFF) >> 1);
    if (reveal && out) D1 |= 0xF;
    if (!reveal && !out) D1 &= ~0xFu;
    D1 = m68k_rol(D1, 4, 32);
    D1 = m68k_rol(D1, 8, 32);
  } while (DBF(D2));
}

// Title_Art ANDed with the mask long D1 into Title_MaskedArt, D1 turned
// left by 12 bits after each long: row r of every tile is masked with D1
// turned 12r bits, so each mask bit covers one pixel of every row, in a
// different column in each. A0 and A1 end past the art, D7.w at 0xFFFF.
inline void title_mask_art() {
  A0 = Title_Art;
  A1 = Title_MaskedArt;
  setw(D7, kTitleArtLongs - 1);
  do {
    D0 = rd32(A0) & D1;
    A0 += 4;
    wr32(A1, D0);
    A1 += 4;
    D1 = m68k_rol(D1, 4, 32);
    D1 = m68k_rol(D1, 8, 32);
  } while (DBF(D7));
}

// The transfer of the masked art to its tiles (for QueueDMACommands).
inline void title_masked_art_transfer() {
  D0 = (0xFF000000u | Title_MaskedArt) >> 1;  // the 68000's 0xFFFF0000, halved
  D1 = kTitleArtVram;
  D2 = kTitleArtLongs * 2;
}
