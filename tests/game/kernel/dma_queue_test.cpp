// The frame wait and its palette check, the DMA queue, the immediate
// transfer, the plane buffers and the LZSS decompressor.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/frame.h"
#include "tests/game/kernel/kernel_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

using ktest::vblank;

u16 vram_word(u32 a) { return (u16)(vdp.vram[a] << 8 | vdp.vram[a + 1]); }

class FrameAndDma : public ktest::KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    wr16(VDP_Reg1_Mirror, 0x8124);
    wr16(VDP_Control, 0x8124);
  }
  // Queues a transfer as a caller would.
  void queue(u32 source_half, u32 dest, u32 words) {
    D0 = source_half;
    D1 = dest;
    D2 = words;
    kit::call_routine(F_042120);
  }
  kit::FrameStepper stepper;
};

// ---- the frame wait -----------------------------------------------------------

TEST_F(FrameAndDma, FrameWaitLastsUntilAVerticalInterruptHasDoneItsWork) {
  for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, (u16)(0x0E00 | (i & 7) << 1));
  for (int i = 0; i < 8; i++) m68k.D[i] = 0xD0 + (u32)i;
  for (int i = 0; i < 5; i++) m68k.A[i] = 0xA0 + (u32)i;
  A5 = 0x12345678;  // comes back as the VDP data port
  M68kState before = m68k;
  std::vector<u8> pending_seen;
  int waits = stepper.run(F_04204C, [&](int n) {
    pending_seen.push_back(rd8(VInt_Pending));
    if (n == 2) vblank();  // the first frame's interrupt never reaches the game
    return true;
  });
  EXPECT_TRUE(stepper.finished());
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(pending_seen, (std::vector<u8>{0xFF, 0xFF}));
  EXPECT_EQ(rd8(VInt_Pending), 0);
  kit::expect_regs_kept(before, "a5 a6 a7");
  EXPECT_EQ(A5, VDP_Data);
  EXPECT_EQ(A6, VDP_Control);
  EXPECT_EQ(vdp.cram[63], 0x0E0E) << "the changed palette went out in that frame";
}

TEST_F(FrameAndDma, PaletteIsSentOnlyWhenItDiffersFromTheLastSent) {
  struct Case {
    const char* what;
    int differ_at;  // word that differs, -1 none
    u8 flag_before;
    u8 flag;
  } cases[] = {{"identical, flag set by other code", -1, 0xFF, 0x00},
               {"first word differs", 0, 0x00, 0xFF},
               {"last word differs", 63, 0x00, 0xFF}};
  for (const Case& c : cases) {
    for (u32 i = 0; i < 64; i++) {
      wr16(Palette_Buf + 2 * i, (u16)(2 * i));
      wr16(Palette_Sent + 2 * i, (u16)(2 * i));
    }
    if (c.differ_at >= 0) wr16(Palette_Buf + 2 * c.differ_at, 0x0EEE);
    wr8(Palette_DMA_Flag, c.flag_before);
    u8 flag_in_frame = 0x55;
    stepper.run(F_04204C, [&](int) {
      flag_in_frame = rd8(Palette_DMA_Flag);
      vblank();
      return true;
    });
    EXPECT_EQ(flag_in_frame, c.flag) << c.what;
    EXPECT_EQ(kit::ram_read(Palette_Sent, 128), kit::ram_read(Palette_Buf, 128)) << c.what;
  }
}

// ---- the queue ------------------------------------------------------------------

TEST_F(FrameAndDma, QueuedSlotHoldsTheRegisterWritesAndTheCommand) {
  struct Case {
    u32 d0, d1, d2;
    std::vector<u8> slot;  // bytes 0-13
  } cases[] = {
      // PlaneABuf to VRAM 0xC000, a whole plane.
      {0x7FFFC000, 0xC000, 0x0800,
       {0x93, 0x00, 0x94, 0x08, 0x95, 0x00, 0x96, 0xC0, 0x97, 0x7F, 0x40, 0x00, 0x00, 0x83}},
      // From the cartridge (0x02468A); only bits 16-22 of D0 reach byte 9.
      {0x00812345, 0x1234, 0x0010,
       {0x93, 0x10, 0x94, 0x00, 0x95, 0x45, 0x96, 0x23, 0x97, 0x01, 0x52, 0x34, 0x00, 0x80}},
      // Upper words of D1 and D2 are not used.
      {0x00000001, 0xFFFF7FFE, 0xABCD0102,
       {0x93, 0x02, 0x94, 0x01, 0x95, 0x01, 0x96, 0x00, 0x97, 0x00, 0x7F, 0xFE, 0x00, 0x81}},
  };
  u32 slot = DMA_Queue;
  kit::ram_words(DMA_Queue + 14, {0xCAFE});
  for (const Case& c : cases) {
    D3 = 0x33333333;
    A0 = 0xA0A0A0A0;
    D0 = c.d0;
    D1 = c.d1;
    D2 = c.d2;
    M68kState before = m68k;
    kit::call_routine(F_042120);
    kit::expect_regs_kept(before, "");
    EXPECT_EQ(kit::ram_read(slot, 14), c.slot) << std::hex << c.d0;
    slot += 16;
  }
  EXPECT_EQ(rd16(DMA_Queue + 14), 0xCAFE) << "the slot's last word is left as it was";
  EXPECT_EQ(rd16(DMA_Queue_Count), 3);
}

TEST_F(FrameAndDma, QueueTakes32SlotsAndStopsAtTheNextInsteadOfOverwritingTheRamAfterIt) {
  wr16(DMA_Queue_Count, 31);
  queue(0x7FFFC000, 0xC000, 0x10);
  EXPECT_EQ(rd16(DMA_Queue_Count), 32);
  EXPECT_EQ(rd8(DMA_Queue + 31 * 16), 0x93);
  EXPECT_EXIT(queue(0x7FFFC000, 0xC000, 0x10), ::testing::ExitedWithCode(1),
              "all 32 slots of the DMA queue were full");
}

TEST_F(FrameAndDma, EmptyQueueTouchesNothing) {
  kit::RecordingBus bus;
  kit::call_routine(F_04217A);
  EXPECT_TRUE(bus.events.empty());
}

TEST_F(FrameAndDma, QueuedTransfersRunInOrderAndRewriteTheirFirstWord) {
  kit::ram_words(0xFF2000, {0x1111, 0x1112, 0x1113});
  kit::ram_words(0xFF2100, {0x2221, 0x2222});
  for (u32 i = 0; i < 4; i++) cart.w(0x010000 + 2 * i, (u16)(0x3331 + i));
  queue(0x7FFF9000, 0x2000, 3);  // RAM 0xFF2000
  queue(0x7FFF9080, 0x2000, 2);  // RAM 0xFF2100, same destination
  queue(0x00008000, 0x3000, 4);  // cartridge 0x010000
  kit::RecordingBus bus;
  kit::call_routine(F_04217A);

  // The later transfer to the same place wins where they overlap.
  EXPECT_EQ(vram_word(0x2000), 0x2221);
  EXPECT_EQ(vram_word(0x2002), 0x2222);
  EXPECT_EQ(vram_word(0x2004), 0x1113);
  for (u32 i = 0; i < 4; i++) EXPECT_EQ(vram_word(0x3000 + 2 * i), 0x3331 + i);
  EXPECT_EQ(rd16(DMA_Queue_Count), 0);
  EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8124);
  EXPECT_EQ(vdp.reg[1], 0x24);

  // Each DMA is followed by the plain write command to its destination and
  // the source's first word by the 68000.
  std::vector<std::pair<u32, u32>> after_dma;  // (command, data word)
  const std::vector<kit::BusEvent>& ev = bus.events;
  for (size_t i = 0; i + 3 < ev.size(); i++) {
    if (ev[i].value == 0x0083 || ev[i].value == 0x0080) {
      after_dma.push_back({ev[i + 1].value << 16 | ev[i + 2].value, ev[i + 3].value});
    }
  }
  EXPECT_EQ(after_dma, (std::vector<std::pair<u32, u32>>{
                           {0x60000000, 0x1111}, {0x60000000, 0x2221}, {0x70000000, 0x3331}}));
  // Mirror with DMA on first, mirror as it was last.
  EXPECT_EQ(ev.front().value, 0x8134u);
  EXPECT_EQ(ev.back().value, 0x8124u);
}

TEST_F(FrameAndDma, ImmediateTransferMasksThenUnmasksAllInterrupts) {
  for (u8 ipl : {7, 3, 0}) {
    kit::ram_words(0xFF3000, {0x4441, 0x4442, 0x4443});
    D0 = 0x7FFF9800;
    D1 = 0x4000;
    D2 = 3;
    D3 = 0x33;
    A0 = 0xA0;
    m68k.IPL = ipl;
    M68kState before = m68k;
    kit::RecordingBus bus;
    kit::call_routine(F_042082);
    EXPECT_EQ(m68k.IPL, 0) << (int)ipl;
    kit::expect_regs_kept(before, "");
    for (u32 i = 0; i < 3; i++) EXPECT_EQ(vram_word(0x4000 + 2 * i), 0x4441 + i);
    EXPECT_EQ(rd16(DMA_TriggerWord), 0x0081);
    EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8124);
    EXPECT_EQ(vdp.reg[15], 2);
    std::vector<kit::BusEvent> z80 = bus.writes(0xA11100, 0xA11100);
    ASSERT_EQ(z80.size(), 2u);
    EXPECT_EQ(z80[0].value, 0x0100u);
    EXPECT_EQ(z80[1].value, 0x0000u) << "the Z80 runs again";
  }
}

// ---- plane buffers --------------------------------------------------------------

TEST_F(FrameAndDma, ClearingPlaneBuffersKeepsD7AndA0) {
  struct Case {
    m68k_func* fn;
    bool clears_b;
  } cases[] = {{F_0415E8, false}, {F_0415DC, true}};
  for (const Case& c : cases) {
    for (u32 i = 0; i < 0x2000; i++) m68k_ram[0x8000 + i] = 0x5A;
    D7 = 0x77777777;
    A0 = 0xA0A0A0A0;
    D0 = 99;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    EXPECT_EQ(kit::ram_read(PlaneABuf, 0x1000), std::vector<u8>(0x1000, 0));
    EXPECT_EQ(kit::ram_read(PlaneBBuf, 0x1000), std::vector<u8>(0x1000, c.clears_b ? 0 : 0x5A));
    EXPECT_EQ(D0, 0u);
    kit::expect_regs_kept(before, "d0");
  }
}

TEST_F(FrameAndDma, PlaneTransfersReachVramByTheNextFrame) {
  struct Case {
    m68k_func* fn;
    bool a, b;
  } cases[] = {{F_041678, true, true}, {F_041682, true, false}, {F_0416A6, false, true}};
  for (const Case& c : cases) {
    ktest::attach(cart);
    wr16(VDP_Reg1_Mirror, 0x8124);
    wr16(VDP_Control, 0x8124);
    for (u32 i = 0; i < 0x800; i++) {
      wr16(PlaneABuf + 2 * i, (u16)(0xA000 + i));
      wr16(PlaneBBuf + 2 * i, (u16)(0xB000 + i));
    }
    D0 = 0xD0;
    D1 = 0xD1;
    D2 = 0xD2;
    M68kState before = m68k;
    int waits = stepper.run(c.fn, [](int) {
      vblank();
      return true;
    });
    EXPECT_EQ(waits, 1);
    kit::expect_regs_kept(before, "a5 a6 a7");
    for (u32 i = 0; i < 0x800; i += 0x7F) {
      EXPECT_EQ(vram_word(0xC000 + 2 * i), c.a ? 0xA000 + i : 0) << i;
      EXPECT_EQ(vram_word(0xE000 + 2 * i), c.b ? 0xB000 + i : 0) << i;
    }
  }
}

TEST_F(FrameAndDma, PlaneAIsRevealedTwoRowsMorePerFrame) {
  std::vector<u32> lengths;
  M68kState before = m68k;
  int waits = stepper.run(F_0415FC, [&](int) {
    lengths.push_back(rd8(DMA_Queue + 3) << 8 | rd8(DMA_Queue + 1));
    vblank();
    return true;
  });
  EXPECT_EQ(waits, 14);
  ASSERT_EQ(lengths.size(), 14u);
  for (u32 k = 0; k < 14; k++) EXPECT_EQ(lengths[k], 0x80 * (k + 1));
  kit::expect_regs_kept(before, "a5 a6 a7");
}

// ---- LZSS -------------------------------------------------------------------------

TEST_F(FrameAndDma, LzssDecodesLiteralsAndRingReferences) {
  struct Case {
    const char* what;
    std::vector<u8> data;  // after the length word
    std::vector<u8> out;
  } cases[] = {
      {"literals, then a reference to them and a literal",
       {0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0x40, 0xFE, 0xE2, 'Z'},
       {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'A', 'B', 'C', 'D', 'E', 'Z'}},
      {"a reference that overlaps what it writes",
       {0x80, 'X', 0xFE, 0xE3},
       {'X', 'X', 'X', 'X', 'X', 'X', 'X'}},
      {"the ring starts as zeros", {0x00, 0x00, 0x00}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<u8>& data = c.data;
    u32 n = (u32)data.size() - 1;
    cart.w(0x020000, (u16)n).data(0x020002, data);
    for (u32 i = 0; i < 64; i++) m68k_ram[0x1000 + i] = 0xEE;
    for (u32 i = 0; i < 0x1000; i++) m68k_ram[(kit::kTestStack - 0x1100 + i) & 0xFFFF] = 0x77;
    A0 = 0x020000;
    A4 = 0xFF1000;
    D0 = 0xD0, D1 = 0xD1, D2 = 0xD2, D3 = 0xD3, D4 = 0xD4, D5 = 0xD5, A1 = 0xA1;
    M68kState before = m68k;
    kit::call_routine(F_0416CA);
    EXPECT_EQ(kit::ram_read(0xFF1000, (u32)c.out.size() + 1),
              [&] {
                std::vector<u8> v = c.out;
                v.push_back(0xEE);
                return v;
              }())
        << c.what;
    EXPECT_EQ(A0, 0x020002 + n + 1) << c.what;
    EXPECT_EQ(A4, 0xFF1000 + (u32)c.out.size()) << c.what;
    kit::expect_regs_kept(before, "a0 a4");
  }
}

}  // namespace
