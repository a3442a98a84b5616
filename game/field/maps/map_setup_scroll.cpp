// The written-out set-up entries that set scroll positions, the VDP's
// scroll mode, chunk definitions and palette lines: entries 9, 10, 38, 63,
// 88, 89, 108 and 131.
#include "game/field/maps/map_setup.h"

namespace {

// Chunk n's definition in Map_ChunkDefs, as the entries address it.
constexpr u32 chunk(u32 n) { return 0xFFFF0000u | (Map_ChunkDefs + ChunkDef_Size * n); }

constexpr u16 kChunkWords = ChunkDef_Size / 2;
// Chunks 0x27 and 0x28, made high priority by entries 63 and 89.
constexpr u32 kPriorityChunk = 0x27;
constexpr u16 kPriorityWords = 2 * kChunkWords;

// Sets the priority bit (bit 7 of the high byte) of the 32 cell words of
// chunks 0x27 and 0x28, A0 stepping by 2, D7.w counting 31 down to -1.
void priority_chunks() {
  A0 = chunk(kPriorityChunk);
  setw(D7, kPriorityWords - 1u);
  do {
    wr8(A0, rd8(A0) | 0x80);
    A0 += 2;
  } while (DBF(D7));
}

// Entry 9: both BG scroll words a sixteenth of the way to 600.
constexpr u16 kBgDrift = 600;
void drift(u32 at) {
  setw(D0, rd16(at));
  setw(D1, D0);
  setw(D1, SUB16(D1, kBgDrift));
  setw(D1, m68k_asr(D1 & 0xFFFF, 4, 16));
  setw(D0, SUB16(D0, D1));
  wr16(at, D0);
}

// Entry 10: the BG X from which the scroll starts at 0x80, else at 0.
constexpr u16 kTunnelSplit = 0x0160, kTunnelStart = 0x0080;

// Entry 38's copies by TRAP #1: destination chunk, source chunk, words.
struct ChunkCopy {
  u8 dest, src;
  u16 words;
};
constexpr ChunkCopy kEntry38[] = {
    {1, 3, 2 * kChunkWords}, {5, 6, kChunkWords}, {7, 11, kChunkWords}, {16, 12, kChunkWords},
    {22, 0, kChunkWords},    {73, 0, kChunkWords}, {74, 0, kChunkWords}, {101, 0, kChunkWords},
    {102, 0, kChunkWords},   {103, 0, kChunkWords},
};
constexpr ChunkCopy kEntry38Late = {75, 8, kChunkWords};

// Entry 108: the map palette's second set of lines 0 and 1.
constexpr u32 kPaletteSecondSet = 0x60;
constexpr u16 kPaletteTwoLines = 32;

// Entry 131's two BG layout bytes (fixed addresses).
constexpr u32 kEntry131Cells[] = {Map_LayoutBG + 0x706, Map_LayoutBG + 0x709};
constexpr u8 kEntry131Chunk = 0x06;

}  // namespace

// One copy by TRAP #1: A0 = the source chunk, A1 = the destination, D7.w =
// the words less one.
#define COPY_CHUNKS(c)               \
  do {                               \
    A0 = chunk((c).src);             \
    A1 = chunk((c).dest);            \
    setw(D7, (c).words - 1u);        \
    TRAP(1, RA_SELF);                \
  } while (0)

// Entry 9.
ORBT_ROUTINE(051B88, loc_51B88) {
  drift(PlaneB_ScrollX);
  drift(PlaneB_ScrollY);
  return map_setup_end();
}

// Entry 10: the BG X starts at 0x80 or 0, the FG camera steps are cleared
// and the BG steps take D1 as the previous entry left it; the tunnels'
// update runs once and the VDP scrolls by rows of cells.
ORBT_ROUTINE(051B8C, loc_51B8C) {
  wr16(PlaneB_ScrollX, rd16(PlaneB_ScrollX) >= kTunnelSplit ? kTunnelStart : 0);
  wr32(Field_CameraDeltaFGX, 0);
  wr32(Field_CameraDeltaFGY, 0);
  wr32(Field_CameraDeltaBGX, D1);
  wr32(Field_CameraDeltaBGY, D1);
  D0 = 0;
  JSR(MapUpdate_ZuvFortTunnels, RA_SELF);
  wr16(A6, 0x8B02);
  return map_setup_end();
}

// Entry 38 (also run by Map_LoadChunks on map 1): event 158 copies chunks
// over others; then event 156 copies chunk 8 over chunk 75. No chunk it
// writes is one it copies from, so a second run changes nothing.
ORBT_ROUTINE(051BFC, loc_51BFC) {
  SETUP_TEST_E(158);
  if (!m68k.Z) {
    for (const ChunkCopy& c : kEntry38) COPY_CHUNKS(c);
  }
  SETUP_TEST_E(156);
  if (!m68k.Z) COPY_CHUNKS(kEntry38Late);
  return map_setup_end();
}

// Entry 63: the tower's update once, scroll by lines, chunks 0x27 and 0x28
// in front.
ORBT_ROUTINE(051C60, loc_51C60) {
  JSR(MapUpdate_VarudekTower, RA_SELF);
  wr16(A6, 0x8B03);
  priority_chunks();
  return map_setup_end();
}

// Entry 88: the wave's first table built and queued from phase 0, then
// scroll by lines (through A6 as the game keeps it).
ORBT_ROUTINE(051CC4, loc_51CC4) {
  wr8(Map_WaveTimer, 0);
  JSR(F_055D1E, RA_SELF);  // the line-scroll wave
  wr16(A6, 0x8B03);
  return map_setup_end();
}

// Entry 89: chunks 0x27 and 0x28 in front.
ORBT_ROUTINE(051CC8, loc_51CC8) {
  priority_chunks();
  return map_setup_end();
}

// Entry 108: until event 158, lines 0 and 1 from the 32 words after the
// first 0x60 bytes of the map's palette data.
ORBT_ROUTINE(051D14, loc_51D14) {
  SETUP_TEST_E(158);
  if (m68k.Z) {
    A0 = rd32(rd32(Map_SectionPtrs)) + kPaletteSecondSet;
    A1 = 0xFFFF0000u | Palette_Buf;
    setw(D7, kPaletteTwoLines - 1u);
    TRAP(1, RA_SELF);
  }
  return map_setup_end();
}

// Entry 131: two bytes of the BG layout at fixed addresses.
ORBT_ROUTINE(051D70, loc_51D70) {
  for (u32 at : kEntry131Cells) wr8(at, kEntry131Chunk);
  return map_setup_end();
}
