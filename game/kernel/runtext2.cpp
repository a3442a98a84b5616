// The title and cutscene line printer: one line of 8 x 16 text straight
// into a RAM plane buffer, outside the window system. Each glyph is
// expanded into its own slot of a RAM glyph buffer (colour 15 on
// transparent) and uploaded by DMA to a 64-tile VRAM area the caller
// chooses; the line's two rows of cells come from a cartridge table plus
// the caller's base map word. No waits: the caller shows the line.
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

namespace {

// RunText2_GlyphBuf as the game loads it (sign-extended), and halved as a
// DMA source.
constexpr u32 kGlyphBufDma = (0xFFFF0000u | RunText2_GlyphBuf) >> 1;
constexpr u32 kLineColumns = 32;

// After the VRAM address was set: `words` zero words to the data port, then
// `longs` zero longs of RAM from A0 on. D0 = 0, D7.w = 0xFFFF, A0 past them.
void clear_tiles_and_glyphs(u32 words, u32 longs) {
  D0 = 0;
  setw(D7, words - 1);
  do {
    wr16(A5, (u16)D0);
  } while (DBF(D7));
  setw(D7, longs - 1);
  do {
    wr32(A0, D0);
    A0 += 4;
  } while (DBF(D7));
}

}  // namespace

// A0 = the script, A1 = the line's top-left cell in a plane buffer, D3.w =
// base map word (bits 0-10 the first tile T of the line's 64), D4.w = mode:
// 2 one character at column D1.b, 0 a line uploaded after each character,
// else a line uploaded at its end. D3, D4, D6 and A1-A6 kept.
ORBT_ROUTINE(06A9B0, RunText2) {
  if ((D4 & 0xFFFF) == 2) goto single;

  movem_push_l(0x0308);  // d3/a0/a1
  JSR(F_06AA86, RA_SELF);  // the line's tiles cleared
  JSR(F_06AAF2, RA_SELF);  // the line's cells written
  movem_pop_l(0x0308);
  wr8(RunText2_Column, 0);
  D1 = 0;

  for (;;) {
    D0 = rd8(A0++);
    if (D0 >= 0xF0) {
      // F0-FE end the line as it is; FF uploads it first.
      setw(D5, (D0 & 0x0F) << 2);
      if (D0 == 0xFF) JSR(F_06AC98, RA_SELF);  // the glyphs uploaded
      return RTS();
    }
    PUSH32(A1);
    JSR(GetFontGraphics, RA_SELF);
    JSR(F_06AC54, RA_SELF);  // the glyph expanded
    A1 = POP32();
    setw(D1, D1 + 1);
    wr8(RunText2_Column, (u8)D1);
    if ((D1 & 0xFFFF) == kLineColumns) {
      JSR(F_06AC98, RA_SELF);  // the glyphs uploaded
      return RTS();
    }
    if ((D4 & 0xFFFF) == 0) JSR(F_06AC98, RA_SELF);  // the glyphs uploaded
  }

single:
  wr8(RunText2_Column, (u8)D1);
  movem_push_l(0x0308);  // d3/a0/a1
  JSR(F_06AAB2, RA_SELF);  // the character's tiles cleared
  JSR(F_06AB2E, RA_SELF);  // the character's cells written
  movem_pop_l(0x0308);
  D0 = rd8(A0++);
  PUSH32(A1);
  JSR(GetFontGraphics, RA_SELF);
  setb(D1, rd8(RunText2_Column));
  JSR(F_06AC54, RA_SELF);  // the glyph expanded
  A1 = POP32();
  // This column's two tiles alone.
  movem_push_l(0x0007);
  setw(D2, D3 + 2 * (D1 & 0xFF));
  D0 = kGlyphBufDma + 32 * (D1 & 0xFF);
  D1 = (D2 & 0x7FF) << 5;
  D2 = 32;
  JSR(QueueDMACommands, RA_SELF);
  movem_pop_l(0x0007);
  return RTS();
}

// Clears the line's 64 VRAM tiles at once through the data port, and the
// glyph buffer. D0, D1, D7 and A0 changed.
ORBT_ROUTINE(06AA86, loc_6AA86) {
  setw(D0, D3 & 0x7FF);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = 0xFFFF0000u | RunText2_GlyphBuf;
  clear_tiles_and_glyphs(1024, 512);
  return RTS();
}

// Single-character mode: clears the VRAM tiles of columns c and c + 1 (c =
// RunText2_Column) and 128 bytes of the glyph buffer from 128 x c. D0, D1,
// D7 and A0 changed.
ORBT_ROUTINE(06AAB2, loc_6AAB2) {
  D0 = rd8(RunText2_Column);
  setw(D0, (D3 + 2 * D0) & 0x7FF);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = (0xFFFF0000u | RunText2_GlyphBuf) + 128 * rd8(RunText2_Column);
  clear_tiles_and_glyphs(64, 32);
  return RTS();
}

// Blanks the 32 cells of the row above the line (the buffer's last row
// above its first) with map word 0, then writes the line's 32 x 2 cells.
// D3 and A1 kept; D1.w = 32, D2.w = 2, A0 = the cell table.
ORBT_ROUTINE(06AAF2, loc_6AAF2) {
  movem_push_l(0x0208);  // d3/a1
  A1 -= 0x80;
  if ((A1 & 0xFFF) >= 0xF80) A1 += 0x1000;
  setw(D1, kLineColumns);
  setw(D2, 1);
  setw(D3, 0);
  JSR(PlaneMapToRAM2, RA_SELF);
  movem_pop_l(0x0208);
  A0 = RunText2_CellTable;
  setw(D1, kLineColumns);
  setw(D2, 2);
  JSR(F_06AC18, RA_SELF);  // map words into the plane
  return RTS();
}

// Single-character mode: column c's two cells, table word c at cell 2c of
// the line's top row and word 32 + c in the cell below it, that one kept
// inside PlaneABuf (the last row wraps to the first). D3 kept; D1 = D2 = 1;
// D0, A0 and A1 changed.
ORBT_ROUTINE(06AB2E, loc_6AB2E) {
  D0 = rd8(RunText2_Column);
  A0 = RunText2_CellTable + 2 * D0;
  A1 += 4 * D0;
  D1 = 1;
  D2 = 1;
  JSR(F_06AC18, RA_SELF);  // map words into the plane
  A0 += 2 * kLineColumns;
  A1 = sx16((A1 + 0x80) & 0x8FFF);
  JSR(F_06AC18, RA_SELF);  // map words into the plane
  return RTS();
}

// Writes D2.w rows of D1.w cells from A1, each the next map word from A0
// plus D3.w; a row wraps from column 63 to column 0, and the block from row
// 31 to row 0 of the same buffer. D0-D3 and A0-A2 kept; D7.w = 0xFFFF.
ORBT_ROUTINE(06AC18, loc_6AC18) {
  movem_push_l(0x070F);  // d0-d3/a0-a2
  setw(D2, D2 - 1);
  do {
    A2 = A1;
    setw(D7, D1 - 1);
    do {
      wr16(A2, (u16)(rd16(A0) + D3));
      A0 += 2;
      A2 += 2;
      if ((A2 & 0x7F) == 0) A2 -= 0x80;
    } while (DBF(D7));
    A1 += 0x80;
    if ((A1 & 0xF80) == 0) A1 -= 0x1000;
  } while (DBF(D2));
  movem_pop_l(0x070F);
  return RTS();
}

// Expands the glyph at A1 (16 rows of 8 pixels) into slot D1.w of the glyph
// buffer: one long per pixel row, colour 15 for a set bit and 0 for a
// clear one, the leftmost pixel in the top nibble. All registers kept.
ORBT_ROUTINE(06AC54, loc_6AC54) {
  movem_push_l(0x03C7);  // d0-d2/d6/d7/a0/a1
  A0 = (0xFFFF0000u | RunText2_GlyphBuf) + ((D1 & 0xFFFF) << 6);
  setw(D7, 15);
  do {
    D0 = rd8(A1++);
    D2 = 0;
    setw(D6, 7);
    do {
      D2 = D2 << 4 | ((D0 & 0x80) ? 0xF : 0x0);
      D0 <<= 1;
    } while (DBF(D6));
    wr32(A0, D2);
    A0 += 4;
  } while (DBF(D7));
  movem_pop_l(0x03C7);
  return RTS();
}

// The upload: the first n = RunText2_Column slots of the glyph buffer to
// the line's tiles by one queued DMA; nothing for n = 0. All registers
// kept.
ORBT_ROUTINE(06AC98, loc_6AC98) {
  if (rd8(RunText2_Column) == 0) return RTS();
  movem_push_l(0x0007);
  D0 = kGlyphBufDma;
  D1 = (D3 & 0x7FF) << 5;
  D2 = rd8(RunText2_Column) << 5;
  JSR(QueueDMACommands, RA_SELF);
  movem_pop_l(0x0007);
  return RTS();
}
