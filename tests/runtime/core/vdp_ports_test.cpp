// The VDP's ports: the command latch, register writes, VRAM/CRAM/VSRAM
// access, the status port's toggles, the HV counter, the sprite attribute
// cache and the register log.
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "runtime/core/frame.h"
#include "tests/runtime/core/vdp_fixture.h"

namespace {

using VdpPorts = VdpTest;

TEST_F(VdpPorts, ResetState) {
  vdp.vram[5] = 1;
  vdp.pending = 1;
  vdp_reset();
  EXPECT_EQ(vdp.vram[5], 0);
  EXPECT_EQ(vdp.pending, 0);
  EXPECT_EQ(vdp.reg[12], 0x81);
  EXPECT_EQ(vdp.reg[15], 2);
  EXPECT_EQ(vdp_width(), 320);
  EXPECT_EQ(vdp_height(), 224);
}

TEST_F(VdpPorts, CommandLatchTakesTwoWords) {
  vdp_ctl(0x4123);  // first word: A13-A0 = 0x0123, CD1-CD0 = 01
  EXPECT_EQ(vdp.pending, 1);
  EXPECT_EQ(vdp.addr, 0x0123);
  EXPECT_EQ(vdp.code, 0x01);
  vdp_ctl(0x0003);  // second word: A15-A14 = 11
  EXPECT_EQ(vdp.pending, 0);
  EXPECT_EQ(vdp.addr, 0xC123);
  EXPECT_EQ(vdp.code, 0x01);
  vdp_data(0xA1B2);
  EXPECT_EQ(vdp.vram[0xC122], 0xB2);  // odd address: bytes swapped
  EXPECT_EQ(vdp.vram[0xC123], 0xA1);
  EXPECT_EQ(vdp.addr, 0xC125);
}

TEST_F(VdpPorts, SecondWordIsNeverARegisterWrite) {
  vdp_ctl(0x4000);
  vdp_ctl(0x8F05);  // looks like "register 15 = 5"
  EXPECT_EQ(vdp.reg[15], 2);
  EXPECT_EQ(vdp.pending, 0);
  EXPECT_EQ(vdp.addr, 0x4000);  // its bits 1-0 became A15-A14
  EXPECT_EQ(vdp.code, 0x01);
  // Without a pending half the same word is a register write.
  vdp_ctl(0x8F05);
  EXPECT_EQ(vdp.reg[15], 5);
}

TEST_F(VdpPorts, RegisterWriteClearsCodeButNotTheAddress) {
  vdp_cmd(CMD_VSRAM_WRITE, 0x0010);
  vdp_set_reg(15, 2);
  EXPECT_EQ(vdp.code, 0);
  EXPECT_EQ(vdp.addr, 0x0010);
  // A lone first word then cancelled by a data write: the target is
  // VRAM, not the VSRAM the earlier command named.
  vdp_ctl(0x4020);
  vdp_data(0x1234);
  EXPECT_EQ(vdp.vram[0x20], 0x12);
  EXPECT_EQ(vdp.vsram[0x10], 0);
  // Register numbers past 23 are ignored.
  u8 before[24];
  std::memcpy(before, vdp.reg, sizeof before);
  vdp_ctl(0x9F44);
  EXPECT_EQ(std::memcmp(before, vdp.reg, sizeof before), 0);
}

TEST_F(VdpPorts, VramWordsBigEndianWithAutoIncrementAndWrap) {
  vdp_cmd(CMD_VRAM_WRITE, 0x0001);
  vdp_data(0x1234);
  EXPECT_EQ(vdp.vram[0], 0x34);
  EXPECT_EQ(vdp.vram[1], 0x12);
  vdp_cmd(CMD_VRAM_WRITE, 0xFFFE);
  vdp_data(0xAABB);
  vdp_data(0xCCDD);  // address wrapped to 0
  EXPECT_EQ(vdp.vram[0xFFFE], 0xAA);
  EXPECT_EQ(vdp.vram[0xFFFF], 0xBB);
  EXPECT_EQ(vdp.vram[0], 0xCC);
  EXPECT_EQ(vdp.vram[1], 0xDD);
  vdp_set_reg(15, 0x80);
  vdp_cmd(CMD_VRAM_READ, 0x0000);
  EXPECT_EQ(vdp_rd(), 0xCCDD);
  EXPECT_EQ(vdp.addr, 0x0080);
  vdp_cmd(CMD_VRAM_READ, 0xFFFF);  // reads use the even word too
  EXPECT_EQ(vdp_rd(), 0xAABB);
}

TEST_F(VdpPorts, CramAndVsramWritesAndReads) {
  vdp_cmd(CMD_CRAM_WRITE, 0x0000);
  vdp_data(0xFFFF);  // masked to the 9 colour bits
  vdp_data(0x0ACE);
  vdp_cmd(CMD_CRAM_WRITE, 0x0081);  // address & 0x7E: entry 0
  vdp_data(0x0246);
  EXPECT_EQ(vdp.cram[0], 0x0246);
  EXPECT_EQ(vdp.cram[1], 0x0ACE & 0x0EEE);
  vdp_cmd(CMD_CRAM_WRITE, 0x007E);
  vdp_data(0x0E0E);
  EXPECT_EQ(vdp.cram[63], 0x0E0E);

  vdp_cmd(CMD_VSRAM_WRITE, 0x004E);
  vdp_data(0x03FF);
  vdp_data(0x1111);  // 0x50: past the table, ignored
  EXPECT_EQ(vdp.vsram[39], 0x03FF);
  vdp_cmd(CMD_VSRAM_WRITE, 0x0002);
  vdp_data(0xFEDC);  // stored as written
  EXPECT_EQ(vdp.vsram[1], 0xFEDC);

  vdp_cmd(CMD_CRAM_READ, 0x0002);
  EXPECT_EQ(vdp_rd(), 0x0ACE & 0x0EEE);
  vdp_cmd(CMD_VSRAM_READ, 0x0002);
  EXPECT_EQ(vdp_rd(), 0xFEDC);
  vdp_cmd(CMD_VSRAM_READ, 0x0050);
  EXPECT_EQ(vdp_rd(), 0);
  // A read with a write code answers 0 and still advances.
  vdp_cmd(CMD_CRAM_WRITE, 0x0000);
  EXPECT_EQ(vdp_rd(), 0);
  EXPECT_EQ(vdp.addr, 2);
  EXPECT_EQ(vdp.cram[0], 0x0246);
}

TEST_F(VdpPorts, DataAccessCancelsAPendingHalf) {
  vdp_cmd(CMD_VRAM_READ, 0);
  vdp_ctl(0x4000);
  EXPECT_EQ(vdp.pending, 1);
  vdp_rd();
  EXPECT_EQ(vdp.pending, 0);
  vdp_ctl(0x4000);
  vdp_data(0);
  EXPECT_EQ(vdp.pending, 0);
}

TEST_F(VdpPorts, StatusTogglesDuringThePictureAndHoldsInVblank) {
  vdp.status = VDP_STATUS_OVERFLOW | VDP_STATUS_COLLISION;
  u16 first = vdp_status();
  u16 second = vdp_status();
  EXPECT_EQ(first, 0xEE08 | VDP_STATUS_OVERFLOW | VDP_STATUS_COLLISION);
  EXPECT_EQ(second, 0xEE00);  // bit 3 flipped, flags gone with the first read
  EXPECT_EQ(vdp_status(), 0xEE08);
  EXPECT_EQ(first & 0x0002, 0);  // never DMA busy
  vdp.in_vblank = 1;
  vdp.status = VDP_STATUS_OVERFLOW;
  EXPECT_EQ(vdp_status(), 0xEE08 | VDP_STATUS_OVERFLOW);
  EXPECT_EQ(vdp_status(), 0xEE08);
  EXPECT_EQ(vdp_status(), 0xEE08);
  vdp_ctl(0x4000);
  vdp_status();
  EXPECT_EQ(vdp.pending, 0);
}

TEST_F(VdpPorts, HvCounterVariesWithinAFrameAndFollowsTheSnapshot) {
  vdp.line = 0x37;
  EXPECT_EQ(bus_rd16(0xC00008) >> 8, 0x37);
  vdp.line = 0x137;  // only the low byte of the line shows
  EXPECT_EQ(bus_rd16(0xC0000C) >> 8, 0x37);
  vdp.in_vblank = 1;
  vdp.line = 224;
  EXPECT_EQ(bus_rd16(0xC00008) >> 8, 0xE0);

  // The game's main flow reads it many times within one frame (line and
  // vblank steady): the values differ from read to read and cover the byte.
  std::set<u16> seen;
  u16 last = bus_rd16(0xC00008);
  for (int i = 0; i < 256; i++) {
    u16 v = bus_rd16(0xC00008);
    EXPECT_NE(v, last);
    last = v;
    seen.insert(v & 0xFF);
  }
  EXPECT_EQ(seen.size(), 256u);

  // A restored record replays the same values.
  VdpState saved = vdp;
  u16 a[4];
  for (u16& v : a) v = bus_rd16(0xC00008);
  vdp = saved;
  for (u16 v : a) EXPECT_EQ(bus_rd16(0xC00008), v);
  // The byte forms read one half each.
  vdp = saved;
  EXPECT_EQ(bus_rd8(0xC00008), a[0] >> 8);
  EXPECT_EQ(bus_rd8(0xC00009), a[1] & 0xFF);
}

struct WindowCase {
  u8 reg12;
  u8 reg5;
  u16 addr;
  bool cached;
  u16 cache_index;
};

TEST_F(VdpPorts, SpriteTableWindowFeedsTheAttributeCache) {
  const WindowCase cases[] = {
      // 320 pixels: 1 KB from the 1 KB boundary at or below reg5 << 9.
      {0x81, 0x7F, 0xFC05, true, 0x005},
      {0x81, 0x7E, 0xFFFF, true, 0x3FF},  // the window's last byte
      {0x81, 0x7F, 0xFBFF, false, 0},
      {0x81, 0x78, 0xF000, true, 0x000},
      // 256 pixels: 512 bytes at reg5 << 9.
      {0x00, 0x7F, 0xFE05, true, 0x005},
      {0x00, 0x7F, 0xFC05, false, 0},
      {0x00, 0x7E, 0xFC00, true, 0x000},
  };
  for (const WindowCase& c : cases) {
    vdp_reset();
    vdp.reg[12] = c.reg12;
    vdp.reg[5] = c.reg5;
    vdp_cmd(CMD_VRAM_WRITE, c.addr & 0xFFFE);
    vdp_data(0x5A5A);
    EXPECT_EQ(vdp.vram[c.addr], 0x5A);
    int hits = 0;
    for (u8 b : vdp.sat_cache) hits += b == 0x5A;
    EXPECT_EQ(hits, c.cached ? 2 : 0) << std::hex << c.addr;
    if (c.cached) {
      EXPECT_EQ(vdp.sat_cache[c.cache_index], 0x5A) << std::hex << c.addr;
    }
  }
}

TEST_F(VdpPorts, MovedSpriteTableKeepsItsOldCache) {
  vdp_set_reg(5, 0x78);  // table at 0xF000
  vdp_cmd(CMD_VRAM_WRITE, 0xF000);
  vdp_data(0x0102);
  vdp_set_reg(5, 0x70);  // moved to 0xE000: nothing copied
  EXPECT_EQ(vdp.sat_cache[0], 0x01);
  EXPECT_EQ(vdp.sat_cache[1], 0x02);
  vdp_cmd(CMD_VRAM_WRITE, 0xE000);
  vdp_data(0x0304);
  EXPECT_EQ(vdp.sat_cache[0], 0x03);
  EXPECT_EQ(vdp.sat_cache[1], 0x04);
}

TEST_F(VdpPorts, RegisterChangesAreLoggedWhenAsked) {
  setenv("ORBT_DEBUG_VDP", "1", 1);
  vdp_reset();
  vdp.line = 5;
  ::testing::internal::CaptureStderr();
  vdp_set_reg(1, 0x44);
  vdp_set_reg(1, 0x44);  // unchanged: no line
  vdp.in_vblank = 1;
  vdp.line = 224;
  vdp_set_reg(12, 0x00);
  std::string err = ::testing::internal::GetCapturedStderr();
  std::string frame = std::to_string(frame_count);
  EXPECT_EQ(err, "vdp: frame " + frame + " line 5: reg 1 00 -> 44\n" +
                     "vdp: frame " + frame + " line 224 (vblank): reg 12 81 -> 00\n");
  setenv("ORBT_DEBUG_VDP", "0", 1);
  vdp_reset();
  ::testing::internal::CaptureStderr();
  vdp_set_reg(1, 0x44);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  unsetenv("ORBT_DEBUG_VDP");
}

}  // namespace
