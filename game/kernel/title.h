// What the maker logo's and the title's routines share: the plane cells and
// the registers of the plane-map routines, the loading of a Nemesis art
// list, and the dissolve of the title art (the intro reveals it, the
// press-start phase makes it vanish). Their RAM cells and cartridge data
// are in the kernel's memory map.
#pragma once

#include "game/kernel/kernel.h"
#include "runtime/core/m68k.h"
#include "runtime/core/recomp.h"

inline constexpr u32 kTitleArtLongs = 0x5D0;  // 1,488 longs of Title_Art
inline constexpr u32 kTitleArtVram = 0x0200;  // tiles 16-201

// The two intro text lines live in one colour each: colour 15 of palette
// line 1 and of line 2, 32 bytes on. Fading changes only that word.
inline constexpr u32 kLine1Colour = Palette_Buf + 0x3E;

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
