// The memory bus's address decoding: cartridge, save memory mapping, Z80
// space, joypad ports, Z80 control registers, VDP port mirrors, and the
// bus's snapshot record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/m68k.h"
#include "runtime/core/vdp.h"
#include "tests/runtime/core/fake_cart.h"

namespace {

// The save bytes the bus's watch heard of, in order.
std::vector<u32> watched;
void record_watch(u32 index) { watched.push_back(index); }

class BusTest : public ::testing::Test {
 protected:
  static std::vector<u8>& image() {
    static std::vector<u8> img = fake_cart_image();
    return img;
  }
  void SetUp() override {
    bus_init(image().data(), (u32)image().size());
    std::memset(bus_sram, 0, sizeof bus_sram);
    bus_sram_dirty = 0;
    bus_pad[0] = bus_pad[1] = 0;
    pad_th[0] = pad_th[1] = 0x40;
    watched.clear();
    bus_sram_watch = record_watch;
  }
  void TearDown() override {
    bus_sram_watch = nullptr;
    bus_init(nullptr, 0);
  }
};

TEST_F(BusTest, InitAttachesImageClearsRamAndResets) {
  m68k_ram[0x1234] = 0x55;
  bus_wr8(0xA130F1, 1);
  vdp.reg[15] = 7;
  bus_init(image().data(), FAKE_CART_SIZE);
  EXPECT_EQ(m68k_rom, image().data());
  EXPECT_EQ(m68k_rom_size, FAKE_CART_SIZE);
  EXPECT_EQ(m68k_rom_fast, FAKE_CART_SIZE);
  EXPECT_EQ(sram_mapped, 0);
  EXPECT_EQ(m68k_ram[0x1234], 0);
  EXPECT_EQ(vdp.reg[15], 2);
  EXPECT_EQ(vdp.reg[12], 0x81);
}

TEST_F(BusTest, CartridgeReadsThroughBusAndDirectAgree) {
  for (u32 a : {0u, 1u, 0x1FFFFFu, 0x200000u, 0x200001u, 0x2FFFFEu, 0x2FFFFFu}) {
    EXPECT_EQ(bus_rd8(a), fake_cart_byte(a)) << std::hex << a;
    EXPECT_EQ(rd8(a), fake_cart_byte(a)) << std::hex << a;
  }
  EXPECT_EQ(bus_rd16(0x100), (u16)(fake_cart_byte(0x100) << 8 | fake_cart_byte(0x101)));
  // Addresses are cut to 24 bits.
  EXPECT_EQ(bus_rd8(0x01000010), fake_cart_byte(0x10));
  // Writes into the cartridge are dropped.
  bus_wr8(0x10, 0);
  bus_wr16(0x10, 0);
  EXPECT_EQ(bus_rd8(0x10), fake_cart_byte(0x10));
}

TEST_F(BusTest, SaveMemoryMappedOverOddAddresses) {
  bus_sram[0] = 0x11;
  bus_sram[1] = 0x22;
  bus_sram[BUS_SRAM_SIZE - 1] = 0x33;
  // Unmapped: the cartridge answers and writes are dropped.
  EXPECT_EQ(bus_rd8(0x200001), fake_cart_byte(0x200001));
  bus_wr8(0x200001, 0x99);
  EXPECT_EQ(bus_sram[0], 0x11);
  EXPECT_EQ(bus_sram_dirty, 0);

  bus_wr8(0xA130F1, 1);
  EXPECT_EQ(sram_mapped, 1);
  EXPECT_EQ(m68k_rom_fast, 0x200000u);
  EXPECT_EQ(bus_rd8(0x200001), 0x11);
  EXPECT_EQ(bus_rd8(0x200003), 0x22);
  EXPECT_EQ(bus_rd8(0x203FFF), 0x33);
  EXPECT_EQ(rd8(0x200001), 0x11);  // the memory rules reach the bus too
  // Even bytes still read the cartridge; a word combines both.
  EXPECT_EQ(bus_rd8(0x200000), fake_cart_byte(0x200000));
  EXPECT_EQ(rd16(0x200000), (u16)(fake_cart_byte(0x200000) << 8 | 0x11));
  // Past the save memory the cartridge shows again, through the bus.
  EXPECT_EQ(rd8(0x204001), fake_cart_byte(0x204001));
  EXPECT_EQ(rd8(0x1FFFFF), fake_cart_byte(0x1FFFFF));

  bus_wr8(0xA130F1, 0);
  EXPECT_EQ(m68k_rom_fast, FAKE_CART_SIZE);
  EXPECT_EQ(bus_rd8(0x200001), fake_cart_byte(0x200001));
}

// Only a write that changes a save byte marks the save memory dirty and
// is heard by the watch, with the byte's index.
TEST_F(BusTest, SaveWritesMarkDirtyAndAreWatchedOnlyOnChange) {
  bus_wr8(0x200005, 0x42);  // not mapped yet: the cartridge, dropped
  bus_wr8(0xA130F1, 1);
  bus_wr8(0x200005, 0);  // same value as held
  EXPECT_EQ(bus_sram_dirty, 0);
  bus_wr8(0x200004, 0x77);  // even byte: the cartridge, dropped
  EXPECT_EQ(bus_sram_dirty, 0);
  EXPECT_TRUE(watched.empty());
  bus_wr8(0x200005, 0x42);
  EXPECT_EQ(bus_sram[2], 0x42);
  EXPECT_EQ(bus_sram_dirty, 1);
  bus_sram_dirty = 0;
  bus_wr8(0x200005, 0x42);
  EXPECT_EQ(bus_sram_dirty, 0);
  // A word write reaches the save byte with its low half.
  bus_wr16(0x200006, 0xAB34);
  EXPECT_EQ(bus_sram[3], 0x34);
  EXPECT_EQ(bus_sram_dirty, 1);
  bus_wr8(0x203FFF, 0x01);  // the last save byte
  EXPECT_EQ(watched, (std::vector<u32>{2, 3, BUS_SRAM_SIZE - 1}));
}

TEST_F(BusTest, SmallImageMappedNeverReadsPastItsEnd) {
  static std::vector<u8> small = fake_cart_image(0x1000);
  bus_init(small.data(), (u32)small.size());
  bus_wr8(0xA130F1, 1);
  EXPECT_EQ(m68k_rom_fast, 0x1000u);
  EXPECT_EQ(rd8(0x1800), 0);
}

struct PadCase {
  u8 pad;
  u8 th_high;
  u8 th_low;
};

TEST_F(BusTest, PadPortBytesForBothSelectLevels) {
  const PadCase cases[] = {
      {0x00, 0x7F, 0x33},                                  // nothing pressed
      {0xA1, 0x6E, 0x12},                                  // Up + B + Start
      {0xFF, 0x40, 0x00},                                  // everything
      {PAD_DOWN | PAD_LEFT | PAD_RIGHT, 0x71, 0x31},       // directions
      {PAD_A, 0x7F, 0x23},                                 // A shows only with select low
      {PAD_C, 0x5F, 0x33},                                 // C only with select high
      {PAD_START, 0x7F, 0x13},                             // Start only with select low
  };
  for (const PadCase& c : cases) {
    bus_pad[0] = c.pad;
    bus_wr8(0xA10003, 0x40);
    EXPECT_EQ(bus_rd8(0xA10003), c.th_high) << std::hex << (int)c.pad;
    bus_wr8(0xA10003, 0x00);
    EXPECT_EQ(bus_rd8(0xA10003), c.th_low) << std::hex << (int)c.pad;
  }
  // Pad 2 is its own port with its own select line.
  bus_pad[0] = 0;
  bus_pad[1] = PAD_UP;
  bus_wr8(0xA10005, 0x40);
  bus_wr8(0xA10003, 0x00);
  EXPECT_EQ(bus_rd8(0xA10005), 0x7E);
  EXPECT_EQ(bus_rd8(0xA10003), 0x33);
}

TEST_F(BusTest, PadSelectByWordWriteTakesLowByte) {
  bus_pad[0] = 0xA1;
  bus_wr8(0xA10003, 0);
  bus_wr16(0xA10002, 0x0040);
  EXPECT_EQ(pad_th[0], 0x40);
  EXPECT_EQ(bus_rd8(0xA10003), 0x6E);
  EXPECT_EQ(bus_rd16(0xA10002), 0x006E);
}

TEST_F(BusTest, IoAreaReadsZeroApartFromDataPortsAndVersion) {
  bus_wr8(0xA10009, 0x40);  // select lines as outputs: stored nowhere
  EXPECT_EQ(bus_rd16(0xA10008), 0);
  EXPECT_EQ(bus_rd16(0xA1000A), 0);
  EXPECT_EQ(bus_rd16(0xA1000C), 0);
  EXPECT_EQ(bus_rd8(0xA10009), 0);
  EXPECT_EQ(bus_rd8(0xA10001), 0xA0);
  EXPECT_EQ(bus_rd8(0xA10000), 0);
}

TEST_F(BusTest, Z80SpaceHoldsBytesAndWordsKeepTheirHighByte) {
  bus_wr8(0xA00010, 0x5C);
  EXPECT_EQ(bus_rd8(0xA00010), 0x5C);
  // Z80 RAM shows twice in 0x0000-0x3FFF.
  EXPECT_EQ(bus_rd8(0xA02010), 0x5C);
  bus_wr16(0xA01000, 0x1234);
  EXPECT_EQ(bus_rd8(0xA01000), 0x12);
  EXPECT_EQ(bus_rd8(0xA01001), 0x00);
  EXPECT_EQ(bus_rd16(0xA01000), 0x1200);
  bus_init(image().data(), FAKE_CART_SIZE);
  EXPECT_EQ(bus_rd8(0xA00010), 0);  // cleared by the sound side's reset
}

TEST_F(BusTest, Z80BusRequestIsGrantedAtOnceWhileResetReleased) {
  // Held in reset after start: the request reads as not granted.
  bus_wr16(0xA11100, 0x0100);
  EXPECT_EQ(bus_rd8(0xA11100) & 1, 1);
  // The game's start-up order: release reset, then the grant shows at once.
  bus_wr16(0xA11200, 0x0100);
  EXPECT_EQ(bus_rd8(0xA11100) & 1, 0);
  EXPECT_EQ(bus_rd16(0xA11100) & 0x0100, 0);
  EXPECT_EQ(bus_rd8(0xA11101), 0);
  // Byte writes of the high byte act the same as the word forms.
  bus_wr8(0xA11100, 0x00);
  EXPECT_EQ(bus_rd8(0xA11100) & 1, 1);
  bus_wr8(0xA11100, 0x01);
  EXPECT_EQ(bus_rd8(0xA11100) & 1, 0);
  bus_wr8(0xA11200, 0x00);
  EXPECT_EQ(bus_rd8(0xA11100) & 1, 1);
}

TEST_F(BusTest, VdpPortsAndTheirMirrors) {
  // A byte written to the control port arrives as a doubled word: 0x8F
  // becomes register 15 = 0x8F.
  bus_wr8(0xC00005, 0x8F);
  EXPECT_EQ(vdp.reg[15], 0x8F);
  bus_wr16(0xC00006, 0x8F02);  // mirror of the control port
  EXPECT_EQ(vdp.reg[15], 2);
  // Data port and its mirror: a VRAM write at 0, then a read back.
  bus_wr16(0xC00004, 0x4000);
  bus_wr16(0xC00004, 0x0000);
  bus_wr16(0xC00002, 0xBEEF);
  bus_wr8(0xC00001, 0x12);  // doubled into 0x1212 at address 2
  bus_wr16(0xC00004, 0x0000);  // VRAM read at 0
  bus_wr16(0xC00004, 0x0000);
  EXPECT_EQ(bus_rd16(0xC00000), 0xBEEF);
  EXPECT_EQ(bus_rd16(0xC00002), 0x1212);
  // Byte reads of the status port each read it once: the first cancels a
  // pending command half, and both flip the vertical-blank toggle.
  bus_wr16(0xC00004, 0x4000);
  EXPECT_EQ(vdp.pending, 1);
  vdp.status = VDP_STATUS_OVERFLOW;
  u8 hi = bus_rd8(0xC00004);
  EXPECT_EQ(vdp.pending, 0);
  u8 lo = bus_rd8(0xC00005);
  EXPECT_EQ(hi, 0xEE);
  EXPECT_EQ(lo, 0x00);  // the overflow flag went with the first read
  // Ports 4-7 read 0; the HV counter ignores writes.
  EXPECT_EQ(bus_rd16(0xC00010), 0);
  EXPECT_EQ(bus_rd16(0xC0001C), 0);
  VdpState before = vdp;
  bus_wr16(0xC00008, 0xFFFF);
  bus_wr8(0xC0000C, 0xFF);
  EXPECT_EQ(std::memcmp(&before, &vdp, sizeof vdp), 0);
  // Outside the 32 port bytes nothing answers.
  EXPECT_EQ(bus_rd16(0xC00020), 0);
}

TEST_F(BusTest, UnmappedSpaceReadsZeroAndDropsWrites) {
  for (u32 a : {0x300000u, 0x400000u, 0xA12000u, 0xA14000u, 0xB00000u, 0xE00000u}) {
    bus_wr16(a, 0xFFFF);
    EXPECT_EQ(bus_rd16(a), 0) << std::hex << a;
  }
}

TEST_F(BusTest, SnapshotRecordRoundTrip) {
  EXPECT_EQ(bus_state_save(nullptr), BUS_STATE_SIZE);
  bus_wr8(0xA130F1, 1);
  bus_wr8(0xA10003, 0);
  bus_pad[0] = 0x81;
  u8 rec[BUS_STATE_SIZE];
  EXPECT_EQ(bus_state_save(rec), BUS_STATE_SIZE);

  bus_wr8(0x200001, 0x5A);  // saved after the record was taken
  bus_wr8(0xA130F1, 0);
  bus_wr8(0xA10003, 0x40);
  bus_pad[0] = 0;
  bus_pad[1] = 0x0F;
  watched.clear();
  EXPECT_EQ(bus_state_load(rec), BUS_STATE_SIZE);
  // The save memory is no part of the record: it stays as last written.
  EXPECT_EQ(bus_sram[0], 0x5A);
  EXPECT_TRUE(watched.empty());
  EXPECT_EQ(sram_mapped, 1);
  EXPECT_EQ(m68k_rom_fast, 0x200000u);
  EXPECT_EQ(pad_th[0], 0);
  EXPECT_EQ(pad_th[1], 0x40);
  EXPECT_EQ(bus_pad[0], 0x81);
  EXPECT_EQ(bus_pad[1], 0);
}

}  // namespace
