// The three kinds of DMA: transfers from 68000 memory (RAM, cartridge and
// through the bus, with the 128 KB source wrap), VRAM fills and VRAM
// copies, each with its byte order and its effect on the registers.
#include <cstring>

#include "runtime/core/m68k.h"
#include "tests/runtime/core/vdp_fixture.h"

namespace {

class VdpDma : public VdpTest {
 protected:
  void SetUp() override {
    VdpTest::SetUp();
    vdp_set_reg(1, 0x14);  // DMA enabled (display off)
  }
  // Length in words (bytes for a copy) and the 68000 source byte address.
  static void set_length(u32 n) {
    vdp_set_reg(19, (u8)n);
    vdp_set_reg(20, (u8)(n >> 8));
  }
  static void set_68k_source(u32 s) {
    vdp_set_reg(21, (u8)(s >> 1));
    vdp_set_reg(22, (u8)(s >> 9));
    vdp_set_reg(23, (u8)((s >> 17) & 0x7F));
  }
  static u32 source_after() {
    return ((u32)(vdp.reg[23] & 0x7F) << 17) | (u32)vdp.reg[22] << 9 | (u32)vdp.reg[21] << 1;
  }
  static u16 cart_word(u32 a) { return (u16)(fake_cart_byte(a) << 8 | fake_cart_byte(a + 1)); }
};

TEST_F(VdpDma, FromRamIntoVramAndTheSpriteCache) {
  for (u32 i = 0; i < 8; i++) wr16(0xFFFC00 + 2 * i, (u16)(0x1100 * (i + 1) + i));
  vdp_set_reg(5, 0x7E);  // sprite table at 0xFC00
  set_length(8);
  set_68k_source(0xFFFC00);
  vdp_cmd(CMD_DMA | CMD_VRAM_WRITE, 0xFC00);
  for (u32 i = 0; i < 8; i++) {
    EXPECT_EQ(vram_word_at(0xFC00 + 2 * i), (u16)(0x1100 * (i + 1) + i));
    EXPECT_EQ(vdp.sat_cache[2 * i], vdp.vram[0xFC00 + 2 * i]);
  }
  EXPECT_EQ(vdp.addr, 0xFC10);
  EXPECT_EQ(vdp.reg[19], 0);
  EXPECT_EQ(vdp.reg[20], 0);
  EXPECT_EQ(source_after(), 0xFFFC10u);
  EXPECT_EQ(vdp.pending, 0);
}

TEST_F(VdpDma, SourceWrapsWithinItsBlock) {
  struct Case {
    u32 source;     // 8 words before the end of a 128 KB block
    u32 wrapped;    // where the ninth word comes from
    bool from_ram;  // first eight words from RAM, the rest read as 0
  };
  const Case cases[] = {
      {0x01FFF0, 0x000000, false},
      {0x05FFF0, 0x040000, false},
      {0xFFFFF0, 0xFE0000, true},  // 0xFE0000 is unmapped: zeros
  };
  for (const Case& c : cases) {
    vdp_reset();
    vdp_set_reg(1, 0x14);
    for (u32 i = 0; i < 8; i++) {
      wr16(0xFFFFF0 + 2 * i, (u16)(0xA000 + i));
      wr16(0xFF0000 + 2 * i, (u16)(0xB000 + i));  // what an unwrapped source would hit
    }
    set_length(16);
    set_68k_source(c.source);
    vdp_cmd(CMD_DMA | CMD_VRAM_WRITE, 0x1000);
    for (u32 i = 0; i < 8; i++) {
      u16 first = c.from_ram ? (u16)(0xA000 + i) : cart_word(c.source + 2 * i);
      u16 second = c.from_ram ? 0 : cart_word(c.wrapped + 2 * i);
      EXPECT_EQ(vram_word_at(0x1000 + 2 * i), first) << std::hex << c.source << " " << i;
      EXPECT_EQ(vram_word_at(0x1010 + 2 * i), second) << std::hex << c.source << " " << i;
    }
    EXPECT_EQ(source_after(), c.wrapped + 16) << std::hex << c.source;
    EXPECT_EQ(vdp.reg[23], (u8)(c.source >> 17)) << "the high source byte stays";
  }
}

TEST_F(VdpDma, LengthZeroMovesSixtyFourKilowords) {
  set_length(0);
  set_68k_source(0x000000);
  vdp_cmd(CMD_DMA | CMD_VRAM_WRITE, 0x0000);
  // 131,072 bytes into 65,536: the second 64 KB of the source wins.
  for (u32 a : {0x0000u, 0x1234u, 0xFFFEu}) EXPECT_EQ(vram_word_at(a), cart_word(0x10000 + a));
  EXPECT_EQ(vdp.addr, 0);
  EXPECT_EQ(source_after(), 0u);  // wrapped right back to the block start
}

TEST_F(VdpDma, ToCramMaskedAndToVsram) {
  for (u32 i = 0; i < 4; i++) wr16(0xFF0000 + 2 * i, 0xFFFF);
  set_length(4);
  set_68k_source(0xFF0000);
  vdp_cmd(CMD_DMA | CMD_CRAM_WRITE, 0x0002);
  for (u32 i = 1; i <= 4; i++) EXPECT_EQ(vdp.cram[i], 0x0EEE);
  EXPECT_EQ(vdp.cram[0], 0);
  EXPECT_EQ(vdp.cram[5], 0);

  set_length(2);
  set_68k_source(0xFF0000);
  vdp_cmd(CMD_DMA | CMD_VSRAM_WRITE, 0x004E);
  EXPECT_EQ(vdp.vsram[39], 0xFFFF);
  EXPECT_EQ(vdp.addr, 0x0052);  // the second word went past the table
}

TEST_F(VdpDma, SourcesOutsideRamAndImageGoThroughTheBus) {
  // With the save memory mapped, a source at 0x200000 reads the image's
  // even bytes and the save bytes through the bus.
  bus_sram[0] = 0x77;
  bus_sram[1] = 0x88;
  bus_wr8(0xA130F1, 1);
  set_length(2);
  set_68k_source(0x200000);
  vdp_cmd(CMD_DMA | CMD_VRAM_WRITE, 0x0100);
  EXPECT_EQ(vram_word_at(0x100), (u16)(fake_cart_byte(0x200000) << 8 | 0x77));
  EXPECT_EQ(vram_word_at(0x102), (u16)(fake_cart_byte(0x200002) << 8 | 0x88));
  bus_wr8(0xA130F1, 0);
}

TEST_F(VdpDma, WithoutDmaEnableTheCommandOnlySetsAddressAndCode) {
  vdp_set_reg(1, 0x04);
  set_length(4);
  set_68k_source(0x000000);
  vdp_cmd(CMD_DMA | CMD_VRAM_WRITE, 0x2000);
  EXPECT_EQ(vram_word_at(0x2000), 0);
  EXPECT_EQ(vdp.addr, 0x2000);
  EXPECT_EQ(vdp.code, CMD_DMA | CMD_VRAM_WRITE);
  EXPECT_EQ(vdp.reg[19], 4);
  EXPECT_EQ(vdp.fill_pending, 0);
}

struct FillCase {
  u16 addr;
  u8 step;
  u16 length;
  u16 data;
  u8 code;  // the fill writes VRAM whatever the command's target
  u8 expect[12];  // VRAM 0x8000-0x800B afterwards
};

TEST_F(VdpDma, FillByteOrder) {
  const FillCase cases[] = {
      // The data word, then its high byte at each step, in the other half
      // of each word.
      {0x8000, 1, 3, 0xAB12, CMD_VRAM_WRITE, {0xAB, 0x12, 0xAB, 0xAB, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0x8000, 2, 4, 0x5566, CMD_VRAM_WRITE, {0x55, 0x66, 0, 0x55, 0, 0x55, 0, 0x55, 0, 0x55, 0, 0}},
      {0x8001, 1, 2, 0x1234, CMD_VRAM_WRITE, {0x34, 0x12, 0x12, 0x12, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0x8000, 1, 1, 0xC0DE, CMD_CRAM_WRITE, {0xC0, 0xDE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const FillCase& c : cases) {
    vdp_reset();
    vdp_set_reg(1, 0x14);
    vdp_set_reg(15, c.step);
    set_length(c.length);
    vdp_set_reg(23, 0x80);
    vdp_cmd((u8)(CMD_DMA | c.code), c.addr);
    EXPECT_EQ(vdp.fill_pending, 1);
    EXPECT_EQ(vram_word_at(c.addr & 0xFFFE), 0) << "the fill waits for its data word";
    vdp_data(c.data);
    EXPECT_EQ(vdp.fill_pending, 0);
    for (u32 i = 0; i < 12; i++)
      EXPECT_EQ(vdp.vram[0x8000 + i], c.expect[i]) << std::hex << c.data << " byte " << i;
    EXPECT_EQ(vdp.addr, (u16)(c.addr + (c.length + 1) * c.step));
    EXPECT_EQ(vdp.reg[19], 0);
    EXPECT_EQ(vdp.reg[20], 0);
    for (u16 v : vdp.cram) EXPECT_EQ(v, 0);
  }
}

TEST_F(VdpDma, FillOfLengthZeroCoversAllVram) {
  vdp_set_reg(15, 1);
  set_length(0);
  vdp_set_reg(23, 0x80);
  vdp_cmd(CMD_DMA | CMD_VRAM_WRITE, 0x0000);
  vdp_data(0x9900);
  // 65,536 steps of one byte wrap the whole of VRAM once; the data word's
  // low byte at address 1 is overwritten by the last step.
  for (u32 a = 0; a < 0x10000; a++) ASSERT_EQ(vdp.vram[a], 0x99) << a;
  EXPECT_EQ(vdp.addr, 1);
}

TEST_F(VdpDma, CopyByteOrderAndRegisters) {
  for (u32 i = 0; i < 8; i++) vdp.vram[0x1000 + i] = (u8)(0x10 + i);
  struct Case {
    u8 step;
    u8 expect[8];  // VRAM 0x2000-0x2007 afterwards
  };
  const Case cases[] = {
      {1, {0x10, 0x11, 0x12, 0x13, 0, 0, 0, 0}},
      {2, {0, 0x11, 0, 0x10, 0, 0x13, 0, 0x12}},
  };
  for (const Case& c : cases) {
    std::memset(vdp.vram + 0x2000, 0, 8);
    vdp_set_reg(15, c.step);
    set_length(4);
    vdp_set_reg(21, 0x00);
    vdp_set_reg(22, 0x10);
    vdp_set_reg(23, 0xC0);
    vdp_cmd(CMD_DMA | 0x10 | CMD_VRAM_READ, 0x2000);
    for (u32 i = 0; i < 8; i++) EXPECT_EQ(vdp.vram[0x2000 + i], c.expect[i]) << (int)c.step << " " << i;
    EXPECT_EQ(vdp.reg[21], 0x04);
    EXPECT_EQ(vdp.reg[22], 0x10);
    EXPECT_EQ(vdp.reg[19], 0);
    EXPECT_EQ(vdp.addr, (u16)(0x2000 + 4 * c.step));
  }
}

}  // namespace
