// The title and cutscene line printer: lines ended by FF, by the other end
// codes or by their 32nd character, their cells with the planes' wrap and
// the blanked row above, the glyphs in their VRAM area and the DMA entries
// of both line modes, and the single-character mode's two cells and its
// one transfer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/kernel/text_page.h"
#include "tests/game/kernel/window_fixture.h"

namespace {

using namespace wf;

constexpr u16 kBase = 0x4200;  // palette line 2, first tile 0x200
constexpr u32 kArea = 0x200 * 32;

// The cell table: column c shows tile 2c over tile 2c + 1 of the line's
// area, with a mark in bits 11-12 telling the rows apart.
u16 table_word(u32 i) { return (u16)(i < 32 ? 2 * i : 0x1800 + 2 * (i - 32) + 1); }

// Glyph g as the printer expands it: colour 15 on 0.
std::vector<u8> glyph_tiles(u32 g) {
  std::vector<u8> out;
  for (u32 r = 0; r < 16; r++) {
    u8 row = glyph_row(g, r);
    for (int b = 7; b >= 1; b -= 2)
      out.push_back((u8)(((row >> b) & 1 ? 0xF0 : 0) | ((row >> (b - 1)) & 1 ? 0x0F : 0)));
  }
  return out;
}

// The DMA queue's entries as (source, VRAM address, words).
struct Entry {
  u32 source, dest, words;
  bool operator==(const Entry& o) const {
    return source == o.source && dest == o.dest && words == o.words;
  }
};
std::vector<Entry> queued() {
  std::vector<Entry> out;
  for (u32 i = 0; i < rd16(DMA_Queue_Count); i++) {
    auto [src, dest, words] = kd::queued_transfer(i);
    out.push_back(Entry{src | 0xFF0000, dest, words});
  }
  return out;
}

class RunText2 : public Fixture {
 protected:
  void SetUp() override {
    for (u32 i = 0; i < 64; i++) cart.w(RunText2_CellTable + 2 * i, table_word(i));
    Fixture::SetUp();
    fill_plane();
    // Stale glyphs and tiles that the printer must clear.
    for (u32 i = 0; i < 0x800; i++) wr8(RunText2_GlyphBuf + i, 0x77);
    for (u32 i = 0; i < 0x800; i++) vdp.vram[kArea + i] = 0x55;
  }

  // Prints the script from the cell (col, row) of `plane` in mode D4 (D1
  // the column in mode 2). Checks the registers the printer keeps.
  void print(const std::vector<u8>& script, u16 mode, u32 col, u32 row, u32 plane = PlaneABuf,
             u32 d1 = 0) {
    for (size_t i = 0; i < script.size(); i++) wr8(kScript + (u32)i, script[i]);
    A0 = kScript;
    A1 = 0xFFFF0000u | cell(col, row, plane);
    D1 = d1;
    D3 = 0x33330000u | kBase;
    D4 = 0x44440000u | mode;
    D5 = 0x55555555;
    D6 = 0x66666666;
    A2 = 0x00A2A2A2;
    A3 = 0x00A3A3A3;
    A4 = 0x00A4A4A4;
    M68kState before = m68k;
    EXPECT_EQ(run(F_06A9B0), 0) << "no frame passes";
    kit::expect_regs_kept(before, "d0 d1 d2 d5 d7 a0");
    EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  }

  // The characters whose glyphs the line's VRAM tiles hold, column by
  // column: '.' for cleared tiles, '?' for anything else.
  static std::string tiles(u32 columns = 32) {
    std::string out;
    for (u32 c = 0; c < columns; c++) {
      const u8* slot = &vdp.vram[kArea + 64 * c];
      char ch = '?';
      if (std::all_of(slot, slot + 64, [](u8 b) { return b == 0; })) ch = '.';
      for (u32 g = 0; g < 128 && ch == '?'; g++)
        if (std::equal(slot, slot + 64, glyph_tiles(g).begin())) ch = (char)g;
      out += ch;
    }
    return out;
  }
};

TEST_F(RunText2, LineModes) {
  std::vector<u8> full;
  for (u32 i = 0; i < 32; i++) full.push_back((u8)('a' + i % 26));
  std::string full_line = "abcdefghijklmnopqrstuvwxyzabcdef";
  struct Case {
    const char* what;
    std::vector<u8> script;
    u16 mode;
    u32 read;   // bytes consumed
    u32 count;  // characters placed
    u32 d0, d5;  // D5.w: (end code & 0x0F) x 4, or as it was
    std::vector<u32> uploads;  // words of each queued transfer
    std::string glyphs;        // the first 4 columns' tiles after the uploads
  } cases[] = {
      {"FF alone", {0xFF}, 1, 1, 0, 0xFF, 0x3C, {}, "...."},
      {"32 characters end the line", full + std::vector<u8>{0xFF}, 1, 32, 32, 'f', 0x5555,
       {1024}, "abcd"},
      {"F3 ends without an upload", {'A', 'B', 0xF3, 'C'}, 1, 3, 2, 0xF3, 12, {}, "...."},
      {"a prefix takes the next byte", {0xE5, 0x21, 0xFF}, 1, 3, 1, 0xFF, 0x3C, {32}, "!..."},
      {"C1 shows glyph 41", {0xC1, 0xFF}, 1, 2, 1, 0xFF, 0x3C, {32}, "A..."},
      {"one upload at the end", {'A', 'B', 'C', 0xFF}, 1, 4, 3, 0xFF, 0x3C, {96}, "ABC."},
      {"mode 0: an upload after each character", {'A', 'B', 'C', 0xFF}, 0, 4, 3, 0xFF, 0x3C,
       {32, 64, 96, 96}, "ABC."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    print(c.script, c.mode, 4, 10);
    EXPECT_EQ(A0, kScript + c.read);
    EXPECT_EQ(D1, c.count);
    EXPECT_EQ(rd8(RunText2_Column), c.count);
    EXPECT_EQ(D0, c.d0);
    EXPECT_EQ(D5, 0x55550000u | c.d5);
    EXPECT_EQ(D2 & 0xFFFF, 2u);
    // The area is cleared at once; the glyphs go by the queued transfers.
    EXPECT_EQ(tiles(), std::string(32, '.'));
    std::vector<Entry> want;
    for (u32 w : c.uploads) want.push_back(Entry{RunText2_GlyphBuf, kArea, w});
    EXPECT_EQ(queued(), want);
    kd::vertical_interrupt();
    EXPECT_EQ(tiles(4), c.glyphs);
    if (c.count == 32) {
      EXPECT_EQ(tiles(), full_line);
    }
    // Glyph slots beyond the line stay cleared in RAM.
    for (u32 i = 64 * c.count; i < 0x800; i++) ASSERT_EQ(rd8(RunText2_GlyphBuf + i), 0) << i;
    // The row above blanked, the line's two rows from the table.
    for (u32 col = 0; col < 32; col++) {
      EXPECT_EQ(at(4 + col, 9), 0);
      EXPECT_EQ(at(4 + col, 10), (u16)(kBase + table_word(col)));
      EXPECT_EQ(at(4 + col, 11), (u16)(kBase + table_word(32 + col)));
    }
    EXPECT_EQ(at(3, 10), 0x0100 + 10 * 64 + 3) << "nothing left of the line";
    EXPECT_EQ(at(36, 10), 0x0100 + 10 * 64 + 36) << "nothing right of the line";
  }
}

TEST_F(RunText2, LinesWrapWithinThePlane) {
  // From column 40 the line continues at column 0 of the same rows.
  print({'A', 0xFF}, 1, 40, 5);
  for (u32 col = 0; col < 32; col++) {
    EXPECT_EQ(at(40 + col, 4), 0);
    EXPECT_EQ(at(40 + col, 5), (u16)(kBase + table_word(col)));
    EXPECT_EQ(at(40 + col, 6), (u16)(kBase + table_word(32 + col)));
  }
  EXPECT_EQ(at(7, 5), (u16)(kBase + table_word(31)));
  EXPECT_EQ(at(8, 5), 0x0100 + 5 * 64 + 8);

  // A line in row 0 blanks row 31; one in row 31 has its bottom row in row
  // 0. Plane B works the same.
  print({'A', 0xFF}, 1, 4, 0);
  EXPECT_EQ(at(4, 31), 0);
  EXPECT_EQ(at(35, 31), 0);
  fill_plane(PlaneBBuf);
  print({'A', 0xFF}, 1, 4, 31, PlaneBBuf);
  EXPECT_EQ(at(4, 30, PlaneBBuf), 0);
  EXPECT_EQ(at(4, 31, PlaneBBuf), (u16)(kBase + table_word(0)));
  EXPECT_EQ(at(4, 0, PlaneBBuf), (u16)(kBase + table_word(32)));
}

TEST_F(RunText2, SingleCharacterMode) {
  std::vector<u16> plane_before(2048);
  for (u32 i = 0; i < 2048; i++) plane_before[i] = rd16(PlaneABuf + 2 * i);
  print({0xE3, 'Q', 'Z'}, 2, 8, 10, PlaneABuf, 0xABCDEF03);
  EXPECT_EQ(A0, kScript + 2);
  EXPECT_EQ(D0, 0xE3u);
  EXPECT_EQ(D1 & 0xFFFF, 3u);
  EXPECT_EQ(D2 & 0xFFFF, 1u);
  EXPECT_EQ(D5, 0x55555555u);
  EXPECT_EQ(rd8(RunText2_Column), 3);
  // Cells at cell 6 of the line's two rows, and no others.
  for (u32 i = 0; i < 2048; i++) {
    u32 col = i % 64, row = i / 64;
    u16 want = plane_before[i];
    if (col == 14 && row == 10) want = (u16)(kBase + table_word(3));
    if (col == 14 && row == 11) want = (u16)(kBase + table_word(35));
    EXPECT_EQ(rd16(PlaneABuf + 2 * i), want) << col << "," << row;
  }
  // Tiles T + 6 to T + 9 cleared at once; RAM 0xFF0180-0xFF01FF cleared,
  // slot 3 the glyph.
  for (u32 i = 0; i < 0x800; i++) {
    u8 want = i >= 6 * 32 && i < 10 * 32 ? 0 : 0x55;
    ASSERT_EQ(vdp.vram[kArea + i], want) << i;
  }
  std::vector<u8> q = glyph_tiles('Q');
  for (u32 i = 0; i < 0x800; i++) {
    u8 want = i >= 3 * 128 && i < 4 * 128 ? 0 : 0x77;
    if (i >= 3 * 64 && i < 4 * 64) want = q[i - 3 * 64];
    ASSERT_EQ(rd8(RunText2_GlyphBuf + i), want) << i;
  }
  EXPECT_EQ(queued(), (std::vector<Entry>{{RunText2_GlyphBuf + 3 * 64, kArea + 6 * 32, 32}}));
}

TEST_F(RunText2, SingleCharacterBottomCellStaysInPlaneA) {
  // The cell below a column in PlaneBBuf's last row lands in PlaneABuf's
  // first row.
  fill_plane(PlaneBBuf);
  print({'Q'}, 2, 0, 31, PlaneBBuf, 0);
  EXPECT_EQ(at(0, 31, PlaneBBuf), (u16)(kBase + table_word(0)));
  EXPECT_EQ(at(0, 0, PlaneABuf), (u16)(kBase + table_word(32)));
  EXPECT_EQ(at(0, 0, PlaneBBuf), 0x0100);
}

}  // namespace
