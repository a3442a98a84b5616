// The text buffer layer: glyph lookup with the prefix bytes, glyph
// expansion into 4-bit tiles at the slots the host's modern text expects,
// the blanking of buffer and tiles, the text area's cells and the queued
// transfers.
#include <gtest/gtest.h>

#include "game/kernel/text_buffer.h"
#include "tests/game/kernel/window_fixture.h"

namespace {

using namespace wf;

class TextBuffer : public Fixture {};

TEST_F(TextBuffer, GlyphOfACharacter) {
  struct Case {
    std::vector<u8> bytes;  // the character byte, then what follows it
    u32 glyph;
    u32 consumed;  // bytes taken after the first
  } cases[] = {
      {{0x41, 0x42}, 0x41, 0}, {{0x85, 0x42}, 0x05, 0},  {{0xDF, 0x00}, 0x5F, 0},
      {{0xE3, 0xF5}, 0x75, 1}, {{0xEF, 0xFF}, 0x7F, 1},  {{0xE0, 0x41}, 0x41, 1},
  };
  for (const Case& c : cases) {
    kit::ram_bytes(0xFFE400, {c.bytes[0], c.bytes[1]});
    m68k.D[0] = 0x12345600u | c.bytes[0];
    m68k.D[1] = 0xABCDEF01;
    m68k.A[0] = 0xFFE401;
    M68kState before = m68k;
    kit::call_routine(F_06A8F8);
    EXPECT_EQ(m68k.A[1], Text_Font + 16 * c.glyph) << std::hex << (int)c.bytes[0];
    EXPECT_EQ(m68k.A[0], 0xFFE401u + c.consumed);
    kit::expect_regs_kept(before, "a0 a1");
  }
}

TEST_F(TextBuffer, GlyphExpansion) {
  // A glyph with the rows of the edge cases, then the fixture's glyph 0x41.
  u32 glyph = 0xFFE500;
  kit::ram_bytes(glyph, {0xFF, 0x00, 0x80, 0x01, 0x5A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC3});
  struct Case {
    u32 col, line, mode;
    u32 slot;  // RAM address of the slot written
  } cases[] = {
      {0, 0, 1, 0xFF7000}, {31, 1, 1, 0xFF7FC0}, {5, 0, 1, 0xFF7140},
      {31, 1, 0, 0xFF7000},  // typed: always the staging slot
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 0x1000; i++) wr8(Text_Buffer + i, 0x11);
    m68k.A[1] = glyph;
    m68k.D[1] = c.col;
    m68k.D[2] = c.line;
    m68k.D[4] = c.mode;
    M68kState before = m68k;
    kit::RamSnapshot ram;
    kit::call_routine(ParseText);
    kit::expect_regs_kept(before, "");
    EXPECT_EQ(rd32(c.slot + 0), 0xFFFFFFFFu);
    EXPECT_EQ(rd32(c.slot + 4), 0xEEEEEEEEu);
    EXPECT_EQ(rd32(c.slot + 8), 0xFEEEEEEEu);
    EXPECT_EQ(rd32(c.slot + 12), 0xEEEEEEEFu);
    EXPECT_EQ(rd32(c.slot + 16), 0xEFEFFEFEu);
    EXPECT_EQ(rd32(c.slot + 60), 0xFFEEEEFFu) << "row 15 closes the bottom tile";
    EXPECT_TRUE(changed_only(ram, c.slot, c.slot + 64));
  }
}

TEST_F(TextBuffer, BlankBufferAndTiles) {
  for (u32 i = 0; i < 0x1000; i++) wr8(Text_Buffer + i, 0x12);
  vdp.vram[0xAFFF] = 0x77;
  vdp.vram[0xC000] = 0x77;
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x01010101u * (u32)(i + 1);
  for (int i = 0; i < 5; i++) m68k.A[i] = 0x0202020Au * (u32)(i + 1);
  M68kState before = m68k;
  kit::call_routine(FillTextBackground);
  EXPECT_EQ(m68k.D[0], 0xEEEEEEEEu);
  EXPECT_EQ(m68k.D[7] & 0xFFFF, 0xFFFFu);
  kit::expect_regs_kept(before, "d0 d7");
  for (u32 i = 0; i < 0x1000; i++) {
    ASSERT_EQ(rd8(Text_Buffer + i), 0xEE) << i;
    ASSERT_EQ(vdp.vram[0xB000 + i], 0xEE) << i;
  }
  EXPECT_EQ(vdp.vram[0xAFFF], 0x77);
  EXPECT_EQ(vdp.vram[0xC000], 0x77);
}

TEST_F(TextBuffer, TextAreaCellsFollowThePlaneScroll) {
  for (auto [sx, sy] : {std::pair<u16, u16>{0, 0}, {0x0108, 0x0050}}) {
    wr16(PlaneA_ScrollX, sx);
    wr16(PlaneA_ScrollY, sy);
    fill_plane();
    kit::call_routine(TextBufferToPlane);
    // Plane columns 37-68 wrap to 0-4 under the second scroll.
    u32 col0 = 4 + (sx >> 3), row0 = 21 + (sy >> 3);
    for (u32 row = 0; row < 32; row++) {
      for (u32 col = 0; col < 64; col++) {
        u32 r = (row - row0) & 31, c = (col - col0) & 63;
        u16 want = r < 4 && c < 32 ? area_cell(r, c) : (u16)(0x0100 + row * 64 + col);
        ASSERT_EQ(at(col, row), want) << sx << ": plane " << col << "," << row;
      }
    }
    EXPECT_EQ(m68k.A[0], Text_AreaMap);
    EXPECT_EQ(m68k.D[3] & 0xFFFF, 4u);
    EXPECT_EQ(m68k.D[4] & 0xFFFF, 21u);
  }
}

TEST_F(TextBuffer, TransfersToTheTextTiles) {
  m68k.D[1] = 31;
  m68k.D[2] = 1;
  M68kState before = m68k;
  kit::call_routine(TextCharacterToVRAM);
  EXPECT_EQ(m68k.D[0], 0x7FFFB800u);
  kit::expect_regs_kept(before, "d0");
  kit::call_routine(TextToVRAM);
  kd::vertical_interrupt();
  EXPECT_EQ(kd::seen.performed, (std::vector<kd::Transfer>{{0xFF7000, 0xBFC0, 32, 0},
                                                            {0xFF7000, 0xB000, 0x800, 0}}));
}

}  // namespace
