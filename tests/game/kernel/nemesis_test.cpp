// The Nemesis decoder: round trips to VRAM and to RAM, the code table, XOR
// mode, escapes at every bit position, runs over row ends, and the row
// count's 16-bit wrap.
#include <gtest/gtest.h>

#include <vector>

#include "game/kernel/kernel.h"
#include "game/kernel/nemesis.h"
#include "runtime/core/recomp.h"
#include "runtime/core/vdp.h"
#include "tests/kit/game_test.h"
#include "tests/kit/machine.h"
#include "tests/kit/recording_bus.h"
#include "tests/kit/streams.h"

namespace {

constexpr u32 kStream = 0x100000;

// The tiles a list of runs decodes to: pixels in order, cut at `tiles`
// whole tiles (a run still pending then is dropped).
std::vector<u8> tiles_from_runs(const std::vector<std::pair<u8, u8>>& runs, u32 tiles) {
  std::vector<u8> t(tiles * 32);
  u32 i = 0;
  for (auto [pixel, n] : runs)
    for (u32 k = 0; k < n && i < tiles * 64; k++, i++) t[i / 2] |= (u8)(i & 1 ? pixel : pixel << 4);
  return t;
}

std::vector<u8> vram_read(u32 addr, u32 n) {
  return std::vector<u8>(vdp.vram + addr, vdp.vram + addr + n);
}

class Nemesis : public kit::GameTest {
 protected:
  // Points the VDP at a VRAM address for writing, as the callers do.
  void vram_write_at(u32 addr) { wr32(VDP_Control, vram_write_command(addr)); }
  void fill_registers() {
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x01010101u * (u32)(i + 1);
    m68k.A[0] = kStream;
    m68k.A[1] = 0x00A1A1A1;
    m68k.A[2] = 0x00A2A2A2;
    m68k.A[3] = 0x00A3A3A3;
    m68k.A[5] = 0x00A5A5A5;
    m68k.A[6] = 0x00A6A6A6;
  }
  // The decode ended in the last row's writer: MOVE of A5's empty low word
  // after the SUBQ that finished the row.
  void expect_end_flags() {
    EXPECT_EQ(kit::flags_str(), "xnZvc");
  }
};

TEST_F(Nemesis, RoundTripsToVram) {
  for (const kit::NemesisEncoding& c : kit::kNemesisEncodings) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<u8> tiles = kit::nemesis_sample_tiles(12, 7);
    cart.data(kStream, kit::nemesis_encode(tiles, c.opt));
    vram_write_at(0x2A60);
    fill_registers();
    m68k.A[4] = 0x00A4A4A4;
    M68kState before = m68k;
    kit::call_routine(F_041740);
    EXPECT_EQ(vram_read(0x2A60, (u32)tiles.size()), tiles);
    EXPECT_EQ(vram_read(0x2A60 + (u32)tiles.size(), 32), std::vector<u8>(32, 0));
    kit::expect_regs_kept(before, "");
    expect_end_flags();
  }
}

TEST_F(Nemesis, RoundTripsToRam) {
  for (const kit::NemesisEncoding& c : kit::kNemesisEncodings) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<u8> tiles = kit::nemesis_sample_tiles(9, 99);
    cart.data(kStream, kit::nemesis_encode(tiles, c.opt));
    fill_registers();
    m68k.A[4] = 0xFF4000;
    M68kState before = m68k;
    kit::RamSnapshot ram;
    kit::call_routine(F_041752);
    EXPECT_EQ(kit::ram_read(0xFF4000, (u32)tiles.size()), tiles);
    for (u32 a : ram.changed()) {
      bool output = a >= 0xFF4000 && a < 0xFF4000 + tiles.size();
      bool table = a >= Nem_CodeTable && a < Nem_CodeTable + 0x200;
      bool stack = a >= before.A[7] - 64 && a < before.A[7];
      EXPECT_TRUE(output || table || stack) << std::hex << a;
    }
    kit::expect_regs_kept(before, "");
    expect_end_flags();
  }
}

TEST_F(Nemesis, XorHeaderBitTurnsTheSameDataIntoRowDifferences) {
  std::vector<u8> tiles = kit::nemesis_sample_tiles(1, 3);
  std::vector<u8> stream = kit::nemesis_encode(tiles);
  ASSERT_EQ(stream[0], 0x00);
  ASSERT_EQ(stream[1], 0x01);
  stream[0] = 0x80;  // header 0x8001
  cart.data(kStream, stream);
  m68k.A[0] = kStream;
  m68k.A[4] = 0xFF4000;
  kit::call_routine(F_041752);
  u32 last = 0;
  for (u32 r = 0; r < 8; r++) {
    u32 plain = (u32)tiles[4 * r] << 24 | tiles[4 * r + 1] << 16 | tiles[4 * r + 2] << 8 |
                tiles[4 * r + 3];
    last ^= plain;
    EXPECT_EQ(rd32(0xFF4000 + 4 * r), last) << "row " << r;
  }
}

TEST_F(Nemesis, CodeTableFillsEveryEntryThatBeginsWithTheCode) {
  for (u32 i = 0; i < 256; i++) wr16(Nem_CodeTable + 2 * i, 0xAAAA);
  cart.b(kStream, {0x05,                  // pixel 5, without bit 7
                   0x01, 0x00,            // run 1, code 0 (1 bit): entries 0x00-0x7F
                   0x73, 0x05,            // run 8, code 101 (3 bits): entries 0xA0-0xBF
                   0x8F,                  // pixel 15
                   0x28, 0xC3,            // run 3, code 11000011 (8 bits): entry 0xC3
                   0x86, 0x86,            // pixel 6, then at once pixel 6 again
                   0x16, 0x31,            // run 2, code 110001 (6 bits): entries 0xC4-0xC7
                   0xFF, 0x77});
  m68k.A[0] = kStream;
  m68k.A[1] = Nem_CodeTable;
  for (int i = 0; i < 8; i++) m68k.D[i] = 0xDDDD0000u + (u32)i;
  M68kState before = m68k;
  kit::call_routine(F_04182E);
  auto entry = [](u32 i) { return rd16(Nem_CodeTable + 2 * i); };
  for (u32 i = 0; i < 256; i++) {
    u16 want = 0xAAAA;  // not defined by this table: left as it was
    if (i < 0x80) want = 0x0105;
    if (i >= 0xA0 && i < 0xC0) want = 0x0375;
    if (i == 0xC3) want = 0x082F;
    if (i >= 0xC4 && i < 0xC8) want = 0x0616;
    EXPECT_EQ(entry(i), want) << std::hex << i;
  }
  EXPECT_EQ(m68k.A[0], kStream + 13) << "just past the 0xFF";
  kit::expect_regs_kept(before, "d0 d1 d5 d7 a0");
}

TEST_F(Nemesis, EscapesAtEveryBitPositionAndRunsOverRowEnds) {
  // A one-bit code between escapes shifts each escape by one bit more, so
  // the 13 escape bits start at every position in a byte and the refills
  // fall before, between and after their two parts.
  kit::NemesisWriter w(0x0003);
  w.add_code({9, 1, 1, 0});
  std::vector<std::pair<u8, u8>> runs;
  for (u32 i = 0; runs.size() < 120; i++) {
    u8 pixel = (u8)(i % 16), n = (u8)(1 + i % 8);
    w.escape(pixel, n);
    runs.push_back({pixel, n});
    for (u32 k = 0; k < i % 4; k++) {
      w.run(9, 1);
      runs.push_back({9, 1});
    }
  }
  cart.data(kStream, w.finish());
  m68k.A[0] = kStream;
  m68k.A[4] = 0xFF4000;
  kit::call_routine(F_041752);
  EXPECT_EQ(kit::ram_read(0xFF4000, 3 * 32), tiles_from_runs(runs, 3));
}

TEST_F(Nemesis, ARunStillPendingAfterTheLastRowIsDropped) {
  // 5 + 7 x 8 pixels, then a run of 8 of which 3 fit the tile.
  kit::NemesisWriter w(0x0001);
  w.add_code({2, 5, 2, 0b10});
  w.add_code({1, 8, 1, 0b0});
  w.run(2, 5);
  for (int i = 0; i < 8; i++) w.run(1, 8);
  cart.data(kStream, w.finish());
  for (u32 a = 0xFF4000; a < 0xFF4040; a++) wr8(a, 0xEE);
  m68k.A[0] = kStream;
  m68k.A[4] = 0xFF4000;
  kit::call_routine(F_041752);
  std::vector<u8> want(32, 0x11);
  want[0] = want[1] = 0x22;
  want[2] = 0x21;
  EXPECT_EQ(kit::ram_read(0xFF4000, 32), want);
  EXPECT_EQ(kit::ram_read(0xFF4020, 32), std::vector<u8>(32, 0xEE));

  // To the VDP the same art is exactly 8 rows, 16 data-port words.
  vram_write_at(0);
  kit::RecordingBus bus;
  m68k.A[0] = kStream;
  kit::call_routine(F_041740);
  EXPECT_EQ(bus.writes(0xC00000, 0xC00003).size(), 16u);
}

TEST_F(Nemesis, TileCount0x2000WrapsTo65536Rows) {
  // One code, a run of eight 0 pixels in one bit: 65,536 rows take 8 KB of
  // zero bits.
  kit::NemesisWriter w(0x2000);
  w.add_code({0, 8, 1, 0});
  for (int i = 0; i < 0x10000; i++) w.run(0, 8);
  cart.data(kStream, w.finish());
  vram_write_at(0);
  kit::RecordingBus bus;
  m68k.A[0] = kStream;
  kit::call_routine(F_041740);
  EXPECT_EQ(bus.writes(0xC00000, 0xC00003).size(), 2u * 0x10000);
}

TEST_F(Nemesis, WritersEnteredThroughTheTableWriteAndGoOn) {
  struct Case {
    m68k_func* writer;
    u32 address;
    bool to_ram, xor_mode;
  } cases[] = {{F_041802, 0x041802, false, false},
               {F_04180C, 0x04180C, false, true},
               {F_041818, 0x041818, true, false},
               {F_041822, 0x041822, true, true}};
  for (const Case& c : cases) {
    SetUp();
    // The last row: the writer stores it and returns.
    vram_write_at(0x0100);
    m68k.A[3] = c.address;
    m68k.A[4] = c.to_ram ? 0xFF4000 : 0xC00000;
    m68k.A[5] = 0x00010001;  // one row left in the low word
    m68k.D[4] = 0x12345678;
    m68k.D[2] = 0x0F0F0F0F;
    kit::call_routine(c.writer);
    u32 want = c.xor_mode ? 0x1D3B5977u : 0x12345678u;
    EXPECT_EQ(c.to_ram ? rd32(0xFF4000) : (u32)vdp.vram[0x100] << 24 | vdp.vram[0x101] << 16 |
                                                 vdp.vram[0x102] << 8 | vdp.vram[0x103],
              want);
    EXPECT_EQ(m68k.A[5], 0x00010000u);
    EXPECT_EQ(m68k.D[4], 0x12340000u);
    EXPECT_EQ(m68k.A[4], c.to_ram ? 0xFF4004u : 0xC00000u);
    EXPECT_EQ(m68k.D[2], c.xor_mode ? want : 0x0F0F0F0Fu);

    // With rows left it goes on at the next row: here one row of 3s.
    cart.b(kStream, {0x83, 0x71, 0x00, 0xFF, 0x00, 0x00});
    m68k.A[0] = kStream;
    m68k.A[1] = Nem_CodeTable;
    kit::call_routine(F_04182E);
    m68k.D[5] = 0x0000;  // the code 0 twice over
    m68k.D[6] = 16;
    m68k.D[0] = 0;  // no run pending
    m68k.A[5] = 2;
    m68k.D[4] = 0x11111111;
    m68k.D[2] = 0;
    m68k.A[4] = c.to_ram ? 0xFF4000 : 0xC00000;
    vram_write_at(0x0200);
    kit::call_routine(c.writer);
    std::vector<u8> rows = c.to_ram ? kit::ram_read(0xFF4000, 8) : vram_read(0x200, 8);
    std::vector<u8> want_rows = {0x11, 0x11, 0x11, 0x11, 0x33, 0x33, 0x33, 0x33};
    if (c.xor_mode) want_rows = {0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22};
    EXPECT_EQ(rows, want_rows);
    EXPECT_EQ(m68k.A[5], 0u);
  }
}

}  // namespace
