// Programming the VDP in tests the way the game does: through the bus's
// control and data ports.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/vdp.h"
#include "tests/runtime/core/fake_cart.h"

// Command codes (CD5-CD0) for the targets and directions.
enum : u8 {
  CMD_VRAM_READ = 0x00,
  CMD_VRAM_WRITE = 0x01,
  CMD_CRAM_WRITE = 0x03,
  CMD_VSRAM_READ = 0x04,
  CMD_VSRAM_WRITE = 0x05,
  CMD_CRAM_READ = 0x08,
  CMD_DMA = 0x20,
};

inline void vdp_ctl(u16 w) { bus_wr16(0xC00004, w); }
inline void vdp_data(u16 w) { bus_wr16(0xC00000, w); }
inline u16 vdp_rd() { return bus_rd16(0xC00000); }
inline u16 vdp_status() { return bus_rd16(0xC00004); }
inline void vdp_set_reg(int r, u8 v) { vdp_ctl((u16)(0x8000 | r << 8 | v)); }
// VRAM words straight from and into the record, big-endian at the even
// address, for checking what the ports and transfers did.
inline u16 vram_word_at(u32 a) { return (u16)(vdp.vram[a & 0xFFFE] << 8 | vdp.vram[(a & 0xFFFE) + 1]); }
inline void vram_put_word(u32 a, u16 w) {
  vdp.vram[a & 0xFFFE] = (u8)(w >> 8);
  vdp.vram[(a & 0xFFFE) + 1] = (u8)w;
}
// A two-word command: CD1-CD0 and A13-A0 in the first word, CD5-CD2 and
// A15-A14 in the second.
inline void vdp_cmd(u8 code, u16 addr) {
  vdp_ctl((u16)((code & 3) << 14 | (addr & 0x3FFF)));
  vdp_ctl((u16)((code >> 2) << 4 | addr >> 14));
}

class VdpTest : public ::testing::Test {
 protected:
  static std::vector<u8>& image() {
    static std::vector<u8> img = fake_cart_image();
    return img;
  }
  void SetUp() override { bus_init(image().data(), (u32)image().size()); }
  void TearDown() override { bus_init(nullptr, 0); }
};
