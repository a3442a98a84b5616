// The scroll tables of the map update entries: the tunnels' two-speed
// strips (entry 6), the line waves of entries 38 and 49 with their queued
// transfers, and the column wave of entry 50, which sends itself to the
// vertical scroll memory under a raised interrupt mask.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/field/maps/map_update_fixture.h"

namespace {

using mu::sine_angles;
using mu::sine_bytes;

class Scroll : public mu::MapUpdateTest {
 protected:
  void SetUp() override {
    mu::MapUpdateTest::SetUp();
    m68k_set_double(0x0423B4, mu::sine_double);
    for (u32 a = Map_WorkBuf; a < Map_WorkBuf + 0x400; a += 2) wr16(a, 0x5A5A);
  }
  // Word w of line (or strip, or column) n: 0 plane A, 1 plane B.
  static u16 table(u32 n, u32 w, u32 stride = 4) { return rd16(Map_WorkBuf + stride * n + 2 * w); }
};

const ft::Dma kHScroll{0x7F8000, 0xF400, 0x200};

TEST_F(Scroll, TunnelStripsMoveTheLowerBackgroundTwiceAsFar) {
  struct Case {
    u16 fg_x, bg_x;
    u16 a, upper_b, lower_b;
  } cases[] = {
      {0x0010, 0x0100, 0xFFF0, 0xFF00, 0xFE00},
      {0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
      {0xFFFF, 0x8000, 0x0001, 0x8000, 0x0000},
      {0x1234, 0x0081, 0xEDCC, 0xFF7F, 0xFEFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "fg x 0x" << c.fg_x << ", bg x 0x" << c.bg_x);
    for (u32 a = Map_WorkBuf; a < Map_WorkBuf + 0x400; a += 2) wr16(a, 0x5A5A);
    wr16(DMA_Queue_Count, 0);
    wr16(PlaneA_ScrollX, c.fg_x);
    wr16(PlaneB_ScrollX, c.bg_x);
    wr8(Map_RefreshBGX, 0x80);
    A0 = 0x00ABCDEF;
    run_entry(6);
    EXPECT_EQ(A0, 0x00ABCDEFu);
    for (u32 s = 0; s < 32; s++) {
      EXPECT_EQ(table(s, 0, 32), c.a) << "strip " << s;
      EXPECT_EQ(table(s, 1, 32), s < 16 ? c.upper_b : c.lower_b) << "strip " << s;
      for (u32 w = 2; w < 16; w++) EXPECT_EQ(table(s, w, 32), 0x5A5A) << "strip " << s;
    }
    EXPECT_EQ(rd8(Map_RefreshBGX), 0x81) << "a BG column is redrawn";
    EXPECT_EQ(ft::queued(), std::vector<ft::Dma>{kHScroll});
  }
}

TEST_F(Scroll, TunnelsQuarterTheBackgroundsStepAlone) {
  struct Case {
    s32 in, out;
  } cases[] = {{0x30000, 0xC000}, {-0x30000, -0xC000}, {-1, -1}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << c.in);
    wr16(DMA_Queue_Count, 0);
    for (u32 i = 0; i < 4; i++) wr32(Field_CameraDelta + 4 * i, 0x10000u * (i + 1));
    wr32(Field_CameraDeltaBGX, (u32)c.in);
    run_entry(6);
    EXPECT_EQ((s32)rd32(Field_CameraDeltaBGX), c.out);
    EXPECT_EQ(rd32(Field_CameraDeltaFGX), 0x10000u);
    EXPECT_EQ(rd32(Field_CameraDeltaFGY), 0x20000u);
    EXPECT_EQ(rd32(Field_CameraDeltaBGY), 0x40000u);
  }
}

// Entry 38: the phase is counter A after its + 1; the angle goes 0x60
// further each line; plane B is the top five bits of the sine byte.
TEST_F(Scroll, TheTowerWaveStartsFromTheWrappedCounter) {
  sine_bytes[0x00] = 0x00;
  sine_bytes[0x60] = 0x7F;
  sine_bytes[0xC0] = 0x80;
  sine_bytes[0x20] = 0xFF;
  sine_bytes[0x80] = 0x08;
  wr8(Map_AnimCounterA, 0xFF);
  wr8(Map_AnimCounterB, 0x33);
  wr16(PlaneA_ScrollX, 0x0040);
  wr16(PlaneB_ScrollX, 0x0100);  // not part of the wave
  run_entry(38);
  EXPECT_EQ(rd8(Map_AnimCounterA), 0x00);
  EXPECT_EQ(rd8(Map_AnimCounterB), 0x33);
  ASSERT_EQ(sine_angles.size(), 256u);
  for (u32 n = 0; n < 256; n++) EXPECT_EQ(sine_angles[n], (u8)(0x60 * n)) << "line " << n;
  const u16 want_b[] = {0, 15, 16, 31, 1};
  for (u32 n = 0; n < 256; n++) {
    EXPECT_EQ(table(n, 0), 0xFFC0) << "line " << n;
    if (n < 5) {
      EXPECT_EQ(table(n, 1), want_b[n]) << "line " << n;
    }
  }
  EXPECT_EQ(ft::queued(), std::vector<ft::Dma>{kHScroll});
}

// Entry 49: the phase is Map_WaveTimer after its + 1; the angle goes 4
// further each line; plane B is the floor of the signed sine byte / 16,
// less 16.
TEST_F(Scroll, TheWaterWaveIsTheSignedSineOverSixteenLessSixteen) {
  struct Line {
    u8 sine;
    s16 b;
  } lines[] = {{0x00, -16}, {0x0F, -16}, {0x10, -15}, {0x7F, -9},
               {0x80, -24}, {0xFF, -17}, {0xF0, -17}, {0xEF, -18}};
  const u8 first = 0x11;
  for (u32 n = 0; n < std::size(lines); n++) sine_bytes[(u8)(first + 4 * n)] = lines[n].sine;
  wr8(Map_WaveTimer, first - 1);
  wr8(Map_AnimCounterA, 0x44);
  wr16(PlaneA_ScrollX, 0x0003);
  A0 = 0x00FEDCBA;
  run_entry(49);
  EXPECT_EQ(A0, 0x00FEDCBAu);
  EXPECT_EQ(rd8(Map_WaveTimer), first);
  EXPECT_EQ(rd8(Map_AnimCounterA), 0x44);
  ASSERT_EQ(sine_angles.size(), 256u);
  for (u32 n = 0; n < 256; n++) {
    EXPECT_EQ(sine_angles[n], (u8)(first + 4 * n)) << "line " << n;
    EXPECT_EQ(table(n, 0), 0xFFFD) << "line " << n;
  }
  for (u32 n = 0; n < std::size(lines); n++) EXPECT_EQ((s16)table(n, 1), lines[n].b) << "line " << n;
  EXPECT_EQ(ft::queued(), std::vector<ft::Dma>{kHScroll});
}

// ---- the column wave ---------------------------------------------------------------
// The writes to the VDP ports and the Z80 bus request, each with the
// interrupt mask it was made under; the Z80 answers the request at once.
struct PortWrite {
  u32 addr;
  u16 value;
  u8 mask;
  bool operator==(const PortWrite&) const = default;
};
std::ostream& operator<<(std::ostream& os, const PortWrite& w) {
  return os << std::hex << "{0x" << w.addr << " := 0x" << w.value << ", mask " << +w.mask << "}";
}
std::vector<PortWrite> port_writes;

void on_read(u32 addr, int, u32* value) {
  if (addr == Z80_BusRequest) *value = 0;
}
bool on_write(u32 addr, int, u32 value) {
  if (addr == Z80_BusRequest || (addr >= VDP_Data && addr < VDP_Data + 8))
    port_writes.push_back({addr, (u16)value, m68k.IPL});
  return true;
}
const BusTap kTap{on_read, on_write};

class ColumnWave : public Scroll {
 protected:
  void SetUp() override {
    Scroll::SetUp();
    port_writes.clear();
    bus_tap = &kTap;
  }
  void TearDown() override {
    bus_tap = nullptr;
    Scroll::TearDown();
  }
};

TEST_F(ColumnWave, ColumnsTakeTheSignedSineOverThirtyTwoAndBgY) {
  struct Column {
    u8 sine;
    s16 a;
  } columns[] = {{0x00, 0}, {0x1F, 0}, {0x20, 1}, {0x7F, 3}, {0x80, -4}, {0xE0, -1}, {0xDF, -2}};
  for (u32 c = 0; c < std::size(columns); c++) sine_bytes[(u8)(44 * c)] = columns[c].sine;
  sine_bytes[0] = 0x60;  // column 0: 3
  wr8(Map_WaveTimer, 0xFF);
  wr16(PlaneB_ScrollY, 0x0123);
  wr16(PlaneA_ScrollY, 0x0777);
  wr16(VDP_Reg1_Mirror, 0x8164);
  wr16(VDP_Control, 0x8F02);  // auto-increment 2, as the start-up leaves it
  run_entry(50);
  EXPECT_EQ(rd8(Map_WaveTimer), 0);
  ASSERT_EQ(sine_angles.size(), 20u);
  for (u32 c = 0; c < 20; c++) {
    EXPECT_EQ(sine_angles[c], (u8)(44 * c)) << "column " << c;
    EXPECT_EQ(table(c, 1), 0x0123) << "column " << c;
  }
  EXPECT_EQ((s16)table(0, 0), 3);
  for (u32 c = 1; c < std::size(columns); c++) EXPECT_EQ((s16)table(c, 0), columns[c].a) << "column " << c;
  EXPECT_EQ(table(20, 0), 0x5A5A) << "20 columns only";
  EXPECT_EQ(rd16(PlaneA_ScrollY), 3) << "FG Y follows column 0";
  EXPECT_EQ(rd16(DMA_Queue_Count), 0) << "nothing queued";
  // The 40 words reached vertical scroll memory.
  for (u32 i = 0; i < 40; i++) EXPECT_EQ(vdp.vsram[i], rd16(Map_WorkBuf + 2 * i)) << "word " << i;
}

TEST_F(ColumnWave, TheTransferRunsUnderMask7AndWord0IsWrittenTwiceMore) {
  sine_bytes[0x01] = 0x7F;  // column 0: 3
  wr8(Map_WaveTimer, 0);
  wr16(VDP_Reg1_Mirror, 0x8164);
  m68k.IPL = 0;
  m68k.X = 1, m68k.N = 1, m68k.V = 1, m68k.C = 1;
  A0 = 0x00112233;
  run_entry(50);
  const u32 ctl = VDP_Control, ctl2 = VDP_Control + 2, data = VDP_Data;
  const std::vector<PortWrite> want = {
      {ctl, 0x8174, 0},  // DMA enable, before the mask is raised
      {Z80_BusRequest, 0x0100, 7},
      {ctl, 0x9400, 7},
      {ctl2, 0x9328, 7},  // 0x28 words
      {ctl, 0x9680, 7},
      {ctl2, 0x9500, 7},
      {ctl, 0x977F, 7},  // from 0xFF0000
      {ctl2, 0x4000, 7},
      {ctl, 0x0090, 7},  // vertical scroll memory 0 by DMA: the transfer runs
      {Z80_BusRequest, 0x0000, 7},
      {ctl, 0x8164, 7},  // DMA enable off
      {ctl, 0x4000, 7},
      {ctl2, 0x0010, 7},
      {data, 0x0003, 7},  // word 0 by hand, still masked
      {ctl, 0x4000, 0},  // the status register is back
      {ctl2, 0x0010, 0},
      {data, 0x0003, 0},
  };
  EXPECT_EQ(port_writes, want);
  EXPECT_EQ(m68k.IPL, 0);
  EXPECT_EQ(D4 & 0xFFFF, 0x8174u);
  EXPECT_EQ(A0, 0x00112233u);
  EXPECT_EQ(m68k.X, 1) << "the status register as it was, but for the end's D0 = 0";
  EXPECT_EQ(vdp.vsram[0], 3);
}

}  // namespace
