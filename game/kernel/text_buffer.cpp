// The message text is drawn in software: each character's 8 x 16 glyph is
// expanded into 4-bit tile pixels (14 background, 15 ink) in Text_Buffer
// and sent to the text tiles, which the text area's cells show. The host's
// modern text recognises the message characters by this layout, so the
// tile numbers, their top/bottom order and the two colours stay as they are.
#include "game/kernel/text_buffer.h"

#include "runtime/core/recomp.h"

// Text_Buffer's address halved, as the DMA source wants it.
static constexpr u32 kTextBufferDmaSource = (0xFFFF0000u | Text_Buffer) >> 1;
// The routines here without table entries belong to the text buffer code
// that GetFontGraphics begins.

// Blanks the text tiles in VRAM (through the ports in A6 and A5, at once)
// and Text_Buffer (colour 14). D0 = 0xEEEEEEEE, D7.w = 0xFFFF.
ORBT_LOCAL_ROUTINE(FillTextBackground, 06A8F8) {
  PUSH32(A0);
  wr32(A6, 0x70000002);  // VRAM write at 0xB000
  D0 = 0xEEEEEEEE;
  D7 = 0x07FF;
  do {
    wr16(A5, (u16)D0);
  } while (DBF(D7));
  A0 = 0xFFFF0000u | Text_Buffer;
  setw(D7, 0x03FF);
  do {
    wr32(A0, D0);
    A0 += 4;
  } while (DBF(D7));
  A0 = POP32();
  return RTS();
}

// Writes the text area's 32 x 4 cells from Text_AreaMap into PlaneABuf at
// screen column 4, row 21.
ORBT_LOCAL_ROUTINE(TextBufferToPlane, 06A8F8) {
  D3 = 4;
  D4 = 21;
  JSR(GetPlaneAOffset, RA_SELF);
  A1 = A0;
  A0 = Text_AreaMap;
  D1 = 32;
  D2 = 4;
  JSR(PlaneMapToRAM, RA_SELF);
  return RTS();
}

// D0.b = the character byte just read from A0: a prefix 0xE0-0xEF takes
// the next byte as the character. A1 = its glyph (character AND 0x7F).
ORBT_ROUTINE(06A8F8, GetFontGraphics) {
  movem_push_l(0x0003);
  if ((D0 & 0xFF) >= 0xE0) setb(D0, rd8(A0++));
  D0 &= 0x7F;
  setw(D0, D0 << 4);
  A1 = Text_Font + D0;
  movem_pop_l(0x0003);
  return RTS();
}

// Expands the glyph at A1 into the slot of column D1.w, line D2.w (D4.w
// not 0), or into the staging slot at the start of Text_Buffer (D4.w = 0):
// one long of eight pixels per glyph row, the leftmost in the top nibble.
u32 ParseText() {
  movem_push_l(0x07FF);
  A2 = 0xFFFF0000u | Text_Buffer;
  if (D4 & 0xFFFF) {
    setw(D0, (D1 << 6) + (D2 << 11));
    A2 += sx16(D0);
  }
  D7 = 15;
  do {
    D0 = rd8(A1++);
    D1 = 0;
    D6 = 7;
    do {
      D1 = D1 << 4 | ((D0 & 0x80) ? 0xF : 0xE);
      D0 <<= 1;
    } while (DBF(D6));
    wr32(A2, D1);
    A2 += 4;
  } while (DBF(D7));
  movem_pop_l(0x07FF);
  return RTS();
}

// Queues the staging slot's two tiles for the slot of column D1, line D2.
ORBT_LOCAL_ROUTINE(TextCharacterToVRAM, 06A8F8) {
  movem_push_l(0x0006);
  D0 = kTextBufferDmaSource;
  D1 = (D1 << 6) + (D2 << 11) + kTextTilesVram;
  D2 = 0x20;
  JSR(QueueDMACommands, RA_SELF);
  movem_pop_l(0x0006);
  return RTS();
}

// Queues the whole Text_Buffer for the text tiles.
ORBT_LOCAL_ROUTINE(TextToVRAM, 06A8F8) {
  movem_push_l(0x07FF);
  D0 = kTextBufferDmaSource;
  D1 = kTextTilesVram;
  setw(D2, 0x0800);
  JSR(QueueDMACommands, RA_SELF);
  movem_pop_l(0x07FF);
  return RTS();
}
