// VRAM addresses, tile maps into the plane buffers with their wrap-around,
// hexadecimal digits, solid tiles, the display switch, the joypad ports'
// set-up and the VDP set-up for play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "tests/game/kernel/kernel_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

using ktest::vblank;

constexpr u32 kMap = 0x030000;  // a tile map in the cartridge

u16 vram_word(u32 a) { return (u16)(vdp.vram[a] << 8 | vdp.vram[a + 1]); }

std::vector<u32> control_words(const kit::RecordingBus& bus) {
  std::vector<u32> out;
  for (const kit::BusEvent& e : bus.writes(0xC00004, 0xC00007)) out.push_back(e.value);
  return out;
}

bool contains(const std::vector<u32>& v, const std::vector<u32>& run) {
  return std::search(v.begin(), v.end(), run.begin(), run.end()) != v.end();
}

class Vram : public ktest::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // Digit n's glyph is tile 0x7C0 + 0x10 + n.
    for (u32 n = 0; n < 16; n++) cart.b(HexDigitTbl + n, {(u8)(0x10 + n)});
    for (u32 i = 0; i < 64; i++) cart.w(kMap + 2 * i, (u16)(0x0100 + i));
  }
  kit::FrameStepper stepper;
};

TEST_F(Vram, VramAddressCommands) {
  struct Case {
    m68k_func* fn;
    u32 d0;
    u32 d0_after;
    u32 command;
  } cases[] = {
      {F_041C8C, 0x0000C000, 0x0000C000, 0x40000003},
      {F_041C8C, 0x00000020, 0x00000020, 0x40200000},
      {F_041C8C, 0xFFFF5678, 0xFFFF5678, 0x56780001},   // upper word unused
      {F_041C8A, 0xABCD0006, 0xABCD00C0, 0x40C00000},   // tile 6
      {F_041C8A, 0x00000600, 0x0000C000, 0x40000003},   // tile 0x600
  };
  for (const Case& c : cases) {
    D0 = c.d0;
    kit::RecordingBus bus;
    kit::call_routine(c.fn);
    EXPECT_EQ(D0, c.d0_after) << std::hex << c.d0;
    EXPECT_EQ(D1, c.command) << std::hex << c.d0;
    EXPECT_EQ(control_words(bus), (std::vector<u32>{c.command >> 16, c.command & 0xFFFF}));
  }
}

TEST_F(Vram, TileMapsWrapWithinTheirRowAndPlane) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 buffer;
    u32 col, row, width, height;
  } cases[] = {
      {"past the right edge", F_041CBA, PlaneABuf, 60, 5, 8, 2},
      {"past the bottom", F_041CBA, PlaneABuf, 2, 30, 3, 4},
      {"past both, in plane B", F_041CBA, PlaneBBuf, 62, 31, 4, 3},
      {"a fill past the corner", F_041D0A, PlaneABuf, 63, 31, 2, 2},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 0x2000; i += 2) wr16(0xFF8000 + i, 0xFFFF);
    A0 = kMap;
    A1 = c.buffer + c.row * 128 + c.col * 2;
    D0 = 0x12345678;
    D1 = c.width;
    D2 = c.height;
    D3 = 0xABCD0777;
    D7 = 0x77770000;
    M68kState before = m68k;
    kit::RamSnapshot ram;
    kit::call_routine(c.fn);

    bool fill = c.fn == F_041D0A;
    std::set<u32> written;
    for (u32 r = 0; r < c.height; r++) {
      for (u32 k = 0; k < c.width; k++) {
        u32 a = c.buffer + (c.row + r) % 32 * 128 + (c.col + k) % 64 * 2;
        EXPECT_EQ(rd16(a), fill ? 0x0777 : 0x0100 + r * c.width + k) << c.what << " " << r << "," << k;
        written.insert(a);
        written.insert(a + 1);
      }
    }
    for (u32 a : ram.changed()) {
      bool stack = a >= kit::kTestStack - 0x40 && a < kit::kTestStack;
      EXPECT_TRUE(stack || written.count(a)) << c.what << std::hex << " stray write at " << a;
    }
    kit::expect_regs_kept(before, "d7");
    EXPECT_EQ(D7, 0x7777FFFFu) << c.what;
  }
}

TEST_F(Vram, HexDigitCellsWithAttributeBitsAndRowWrap) {
  struct Case {
    m68k_func* fn;
    u32 d4, d2, col;
    std::vector<u16> cells;
    u32 a0_after_col;  // column of A0 afterwards (64 = start of the next row)
  } cases[] = {
      {F_041ED2, 0x00001234, 0xFFFF, 10, {0xE7D1, 0xE7D2, 0xE7D3, 0xE7D4}, 14},
      {F_041ED2, 0x0000F00A, 0x2000, 62, {0x27DF, 0x27D0, 0x27D0, 0x27DA}, 2},
      {F_041ED2, 0x00000000, 0x0000, 60, {0x07D0, 0x07D0, 0x07D0, 0x07D0}, 64},
      {F_041FC0, 0x0000AB5C, 0x6000, 63, {0x67D5, 0x67DC}, 1},
      {F_041FC0, 0x0000FF00, 0xFFFF, 20, {0xE7D0, 0xE7D0}, 22},
  };
  const u32 row = PlaneABuf + 7 * 128;
  for (const Case& c : cases) {
    D4 = c.d4;
    D2 = c.d2;
    D3 = 0x33;
    D6 = 0x66;
    A0 = row + 2 * c.col;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    for (u32 i = 0; i < c.cells.size(); i++)
      EXPECT_EQ(rd16(row + 2 * ((c.col + i) % 64)), c.cells[i]) << std::hex << c.d4 << " " << i;
    EXPECT_EQ(A0, row + 2 * c.a0_after_col) << std::hex << c.d4;
    kit::expect_regs_kept(before, c.fn == F_041ED2 ? "d1 d2 d3 d4 d5 d7 a0 a1"
                                                   : "d1 d2 d4 d5 d7 a0 a1");
  }
}

TEST_F(Vram, HexDigitsAndMapsStraightToVram) {
  // Two digits into plane B's name table at column 5, row 3.
  D0 = 5;
  D1 = 3;
  D3 = 0xE000;
  D4 = 0x3A;
  D2 = 0x6001;
  kit::call_routine(F_041F60);
  EXPECT_EQ(vram_word(0xE000 + 5 * 2 + 3 * 128), 0x67D3);
  EXPECT_EQ(vram_word(0xE000 + 6 * 2 + 3 * 128), 0x67DA);

  // A 3 x 2 map, then the same rectangle filled, at plane A column 3, row 2.
  const u32 cell = 0xC000 + 2 * 128 + 3 * 2;
  D0 = 0x41060003;  // VRAM write at 0xC106
  A1 = kMap;
  D1 = 2;
  D2 = 1;
  kit::call_routine(F_041CA2);
  EXPECT_EQ(A1, kMap + 12);
  for (u32 r = 0; r < 2; r++)
    for (u32 k = 0; k < 3; k++) EXPECT_EQ(vram_word(cell + r * 128 + 2 * k), 0x0100 + 3 * r + k);
  EXPECT_EQ(vram_word(cell + 6), 0);
  D0 = 0x41060003;
  D1 = 2;
  D2 = 1;
  D3 = 0x1234;
  kit::call_routine(F_041CF2);
  for (u32 r = 0; r < 2; r++)
    for (u32 k = 0; k < 3; k++) EXPECT_EQ(vram_word(cell + r * 128 + 2 * k), 0x1234);
}

TEST_F(Vram, SolidTilesHoldOneColourEach) {
  std::memset(vdp.vram, 0x99, 0x400);
  D2 = 0x22;
  M68kState before = m68k;
  kit::call_routine(F_042024);
  for (u32 t = 0; t < 16; t++)
    for (u32 b = 0; b < 32; b++) ASSERT_EQ(vdp.vram[32 * t + b], 0x11 * t) << t << " " << b;
  EXPECT_EQ(vdp.vram[0x200], 0x99);
  kit::expect_regs_kept(before, "d0 d1 d7");
}

TEST_F(Vram, DisplayGoesOnAfterAFrameAndOffAtOnce) {
  wr16(VDP_Reg1_Mirror, 0x8124);
  wr16(VDP_Control, 0x8124);
  u8 during_wait = 0xFF;
  int waits = stepper.run(F_04222E, [&](int) {
    during_wait = vdp.reg[1];
    vblank();
    return true;
  });
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(during_wait, 0x24) << "still off while the frame is made";
  EXPECT_EQ(vdp.reg[1], 0x64);
  EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8164);

  for (u32 i = 0; i < 640; i++) m68k_ram[0xFC00 + i] = 0x5A;
  D7 = 0x77770000;
  kit::call_routine(F_04227C);  // no frame wait may happen here
  EXPECT_EQ(vdp.reg[1], 0x24);
  EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8124);
  EXPECT_EQ(kit::ram_read(SpriteTableBuf, 640), std::vector<u8>(640, 0));
  EXPECT_EQ(A0, 0xFFFE80u);
  EXPECT_EQ(D7, 0x7777FFFFu);
  EXPECT_EQ(D0, 0u);
}

TEST_F(Vram, JoypadPortsSelectLinesBecomeOutputs) {
  kit::RecordingBus bus;
  kit::call_routine(F_042292);
  EXPECT_EQ(bus.events, (std::vector<kit::BusEvent>{
                            {'w', 0xA10009, 1, 0x40}, {'w', 0xA1000B, 1, 0x40}, {'w', 0xA1000D, 1, 0x40}}));
  EXPECT_EQ(D0, 0x40u);
}

TEST_F(Vram, SetUpForPlayProgramsTheRegistersAndClearsVideoMemory) {
  const u16 setup[19] = {0x8004, 0x8124, 0x8230, 0x8328, 0x8407, 0x857C, 0x8600,
                         0x8700, 0x8800, 0x8900, 0x8A00, 0x8B00, 0x8C81, 0x8D3D,
                         0x8E00, 0x8F02, 0x9001, 0x9100, 0x9200};
  for (u32 i = 0; i < 19; i++) cart.w(VDPSetupValues + 2 * i, setup[i]);
  std::memset(vdp.vram, 0x99, sizeof vdp.vram);
  for (u16& c : vdp.cram) c = 0x0EEE;
  kit::ram_longs(PlaneScroll, {1, 2, 3, 4});
  D0 = 0xD0;
  D7 = 0x77770000;
  M68kState before = m68k;
  kit::RecordingBus bus;
  kit::call_routine(F_0422A8);

  std::vector<u32> control = control_words(bus);
  ASSERT_GE(control.size(), 19u);
  EXPECT_EQ(std::vector<u32>(control.begin(), control.begin() + 19),
            std::vector<u32>(setup, setup + 19));
  for (u32 r = 0; r < 19; r++) {
    if (r == 1) continue;
    EXPECT_EQ(vdp.reg[r], setup[r] & 0xFF) << "register " << r;
  }
  EXPECT_EQ(vdp.reg[1], 0x24);
  EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8124);
  // The fill: DMA on, increment 1, length 0xFFFF, fill mode, VRAM 0.
  EXPECT_TRUE(contains(control, {0x8134, 0x8F01, 0x93FF, 0x94FF, 0x9780, 0x4000, 0x0080}));
  EXPECT_TRUE(contains(control, {0x4000, 0x0000, 0x8F02, 0x8124}));
  for (u32 i = 0; i < sizeof vdp.vram; i++) ASSERT_EQ(vdp.vram[i], 0) << std::hex << i;
  for (u16 c : vdp.cram) EXPECT_EQ(c, 0);
  EXPECT_EQ(kit::ram_read(PlaneScroll, 16), std::vector<u8>(16, 0));
  std::vector<kit::BusEvent> z80 = bus.writes(0xA11100, 0xA11100);
  ASSERT_EQ(z80.size(), 2u);
  EXPECT_EQ(z80[0].value, 0x0100u);
  EXPECT_EQ(z80[1].value, 0x0000u);
  EXPECT_EQ(D0, 0u);
  EXPECT_EQ(A0, 0x04236Cu);
  EXPECT_EQ(D7, 0x7777FFFFu);
  kit::expect_regs_kept(before, "d0 d7 a0");
}

TEST_F(Vram, PlaneANameTableClearedByAFill) {
  wr16(VDP_Reg1_Mirror, 0x8124);
  wr16(VDP_Control, 0x8124);
  std::memset(vdp.vram, 0x99, sizeof vdp.vram);
  kit::call_routine(F_041D42);
  for (u32 a = 0xC000; a < 0xD000; a++) ASSERT_EQ(vdp.vram[a], 0) << std::hex << a;
  EXPECT_EQ(vdp.vram[0xBFFF], 0x99);
  EXPECT_EQ(vdp.vram[0xD000], 0x99);
  EXPECT_EQ(vdp.reg[1], 0x24);
  EXPECT_EQ(vdp.reg[15], 2);
}

}  // namespace
