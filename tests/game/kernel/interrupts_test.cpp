// The vertical interrupt's handshake and frame work, the raster modes and
// horizontal-interrupt handlers, and the joypads with their layouts and
// auto-repeat, entered through the interrupt vectors as the frame loop
// enters them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "runtime/core/bus.h"
#include "tests/game/kernel/kernel_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

using ktest::vblank;

// The VDP's control and data ports as one address each (long writes reach
// them as two words, the second at +2).
std::vector<kit::BusEvent> vdp_writes(const kit::RecordingBus& bus) {
  std::vector<kit::BusEvent> out = bus.writes(0xC00000, 0xC00007);
  for (kit::BusEvent& e : out) e.addr &= ~2u;
  return out;
}

std::vector<u32> control_words(const std::vector<kit::BusEvent>& w) {
  std::vector<u32> out;
  for (const kit::BusEvent& e : w)
    if (e.addr == VDP_Control) out.push_back(e.value);
  return out;
}

// 64 different colours in the console's format.
u16 colour(u32 i) { return (u16)((i & 7) << 1 | (i >> 3) << 5); }

class Interrupts : public ktest::KernelTest {
 protected:
  // A frame the main program waits for, with the pad as given.
  void frame(u8 pad = 0) {
    bus_pad[0] = pad;
    wr8(VInt_Pending, 0xFF);
    vblank();
  }
  void TearDown() override {
    bus_pad[0] = 0;
    KernelTest::TearDown();
  }
};

TEST_F(Interrupts, WithoutAWaitingFrameOnlyTheSoundDriverTicks) {
  struct Case {
    const char* what;
    u8 pending;
    bool in_vblank;
  } cases[] = {{"no frame waited for", 0x00, true}, {"outside vertical blanking", 0xFF, false}};
  for (const Case& c : cases) {
    ktest::sound_ticks = 0;
    u32 seed0 = rd32(0xFFEF0C);  // RNG_Seed
    wr8(VInt_Pending, c.pending);
    wr16(DMA_Queue_Count, 1);
    wr8(Palette_DMA_Flag, 0xFF);
    bus_pad[0] = PAD_START;
    vdp.status_toggle = 1;  // the next status read outside blanking: bit 3 clear
    m68k.D[1] = 0x1111;
    m68k.A[2] = 0x2222;
    M68kState before = m68k;
    kit::RamSnapshot ram;
    kit::RecordingBus bus;
    vdp.in_vblank = c.in_vblank;
    m68k_interrupt(6, ktest::kWaitPc);
    vdp.in_vblank = 0;

    EXPECT_EQ(ktest::sound_ticks, 1) << c.what;
    EXPECT_EQ(ktest::rng_steps_from(seed0), 0) << c.what;
    EXPECT_TRUE(vdp_writes(bus).empty()) << c.what;
    EXPECT_TRUE(bus.writes(0xA11100, 0xA11100).empty()) << c.what << ": the Z80 keeps its bus";
    EXPECT_EQ(rd8(VInt_Pending), c.pending) << c.what;
    for (u32 a : ram.changed()) {
      bool stack = a >= kit::kTestStack - 0x100 && a < kit::kTestStack;
      bool status_copy = a == VInt_StatusCopy || a == VInt_StatusCopy + 1;
      EXPECT_TRUE(stack || (status_copy && c.pending)) << c.what << std::hex << " wrote " << a;
    }
    // Only the video work may change registers, once it has read the status.
    kit::expect_regs_kept(before, c.pending ? "d0 d1 d2 d3 d4 a0 a1 a2" : "");
    EXPECT_EQ(m68k.IPL, 0);
  }
}

TEST_F(Interrupts, FrameWorkSendsScrollSpritesPaletteAndQueueThenCounts) {
  for (bool palette : {true, false}) {
    ktest::attach(cart);
    ktest::sound_ticks = 0;
    u32 seed0 = rd32(0xFFEF0C);  // RNG_Seed
    wr16(VDP_Reg1_Mirror, 0x8124);
    wr16(VDP_Control, 0x8124);
    kit::ram_longs(PlaneScroll, {0x00120000, 0x00340000, 0x00560000, 0x00780000});
    for (u32 i = 0; i < 320; i++) wr16(SpriteTableBuf + 2 * i, (u16)(0x1000 + i));
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, colour(i));
    wr8(Palette_DMA_Flag, palette ? 0xFF : 0x00);
    wr16(VInt_Counter, 0xFFFF);
    kit::ram_words(0xFF2000, {0xA1A2, 0xB1B2});
    D0 = 0x7FFF9000;  // 0xFF2000 / 2
    D1 = 0x1000;
    D2 = 2;
    kit::call_routine(F_042120);  // QueueDMACommands
    m68k.IPL = 0;
    A5 = 0;  // VInt sets it; A6 it needs for the status read
    kit::RecordingBus bus;
    frame();

    EXPECT_EQ(vdp.vsram[0], 0x0012);
    EXPECT_EQ(vdp.vsram[1], 0x0056);
    EXPECT_EQ(vdp.vram[0xF400] << 8 | vdp.vram[0xF401], 0x10000 - 0x34);
    EXPECT_EQ(vdp.vram[0xF402] << 8 | vdp.vram[0xF403], 0x10000 - 0x78);
    for (u32 i = 0; i < 320; i++)
      ASSERT_EQ(vdp.vram[0xF000 + 2 * i] << 8 | vdp.vram[0xF001 + 2 * i], 0x1000 + (int)i) << i;
    for (u32 i = 0; i < 64; i++) EXPECT_EQ(vdp.cram[i], palette ? colour(i) : 0) << i;
    EXPECT_EQ(vdp.vram[0x1000] << 8 | vdp.vram[0x1001], 0xA1A2);
    EXPECT_EQ(rd16(DMA_Queue_Count), 0);
    EXPECT_EQ(rd16(VInt_Counter), 0) << "the counter wraps";
    EXPECT_EQ(rd8(VInt_Pending), 0);
    EXPECT_EQ(rd16(VInt_StatusCopy) & 8, 8);
    EXPECT_EQ(rd16(VDP_Reg1_Mirror), 0x8124);
    EXPECT_EQ(vdp.reg[1], 0x24);
    EXPECT_EQ(A5, VDP_Data);
    EXPECT_EQ(A6, VDP_Control);
    EXPECT_EQ(ktest::rng_steps_from(seed0), 1);
    EXPECT_EQ(ktest::sound_ticks, 1);

    // The sprite table goes by DMA, its first word again by the 68000.
    std::vector<kit::BusEvent> w = vdp_writes(bus);
    std::vector<u32> control = control_words(w);
    std::vector<u32> sprites = {0x8134, 0x9401, 0x9340, 0x96FE, 0x9500, 0x977F,
                                0x7000, 0x0083, 0x8124, 0x7000, 0x0003};
    auto at = std::search(control.begin(), control.end(), sprites.begin(), sprites.end());
    ASSERT_NE(at, control.end()) << "sprite transfer";
    std::vector<u32> colours = {0x8134, 0x9400, 0x9340, 0x96FD, 0x9580, 0x977F,
                                0xC000, 0x0080, 0x8124, 0xC000, 0x0000};
    bool sent = std::search(control.begin(), control.end(), colours.begin(), colours.end()) !=
                control.end();
    EXPECT_EQ(sent, palette);

    // The Z80 bus is held from before the first VDP write until after the
    // joypad is read.
    std::vector<kit::BusEvent>& ev = bus.events;
    auto first = [&](auto pred) {
      return std::find_if(ev.begin(), ev.end(), pred) - ev.begin();
    };
    auto last = [&](auto pred) {
      return ev.rend() - std::find_if(ev.rbegin(), ev.rend(), pred) - 1;
    };
    auto request = first([](const kit::BusEvent& e) {
      return e.kind == 'w' && e.addr == 0xA11100 && e.value == 0x0100;
    });
    auto release = first([](const kit::BusEvent& e) {
      return e.kind == 'w' && e.addr == 0xA11100 && e.value == 0;
    });
    auto first_vdp = first([](const kit::BusEvent& e) {
      return e.kind == 'w' && (e.addr & 0xFFFFF0) == 0xC00000;
    });
    auto last_vdp = last([](const kit::BusEvent& e) {
      return e.kind == 'w' && (e.addr & 0xFFFFF0) == 0xC00000;
    });
    auto last_pad = last([](const kit::BusEvent& e) { return e.addr == 0xA10003; });
    EXPECT_LT(request, first_vdp);
    EXPECT_LT(last_vdp, release);
    EXPECT_LT(last_pad, release);
  }
}

TEST_F(Interrupts, BattleEffectsLowerTheMaskForTheSoundTickOnly) {
  struct Case {
    u8 flag;
    u8 ipl;
  } cases[] = {{0, 6}, {1, 3}, {0x80, 3}};
  for (const Case& c : cases) {
    wr8(Battle_RasterActive, c.flag);
    m68k.IPL = 0;
    frame();
    EXPECT_EQ(ktest::sound_tick_ipl, c.ipl) << (int)c.flag;
    EXPECT_EQ(m68k.IPL, 0) << "the interrupted mask comes back";
  }
}

// ---- joypads -------------------------------------------------------------------

TEST_F(Interrupts, HeldDirectionRepeatsAfter25FramesThenEvery5AndANewPressRestartsIt) {
  frame(0);  // nothing held: the 20-frame delay is loaded
  std::map<int, u8> want = {{0, 0x08}, {25, 0x08}, {30, 0x08}, {35, 0x08},
                            {40, 0x08}, {42, 0x28}, {47, 0x08}, {52, 0x08}};
  for (int f = 0; f <= 55; f++) {
    frame(f < 42 ? PAD_RIGHT : PAD_RIGHT | PAD_C);
    EXPECT_EQ(rd8(Joypad_Held), f < 42 ? 0x08 : 0x28) << "frame " << f;
    u8 expect = want.count(f) ? want[f] : 0;
    EXPECT_EQ(rd8(Joypad_Pressed), expect) << "frame " << f;
  }
}

TEST_F(Interrupts, ReleasingEverythingForOneFrameReloadsTheDelay) {
  frame(0);
  std::vector<int> presses;
  for (int f = 0; f < 70; f++) {
    frame(f == 30 ? 0 : PAD_DOWN);
    if (rd8(Joypad_Pressed)) presses.push_back(f);
  }
  EXPECT_EQ(presses, (std::vector<int>{0, 25, 31, 56, 61, 66}));
}

TEST_F(Interrupts, ButtonLayoutsPermuteABAndC) {
  // Which game bit (6 A, 4 B, 5 C) each pad button sets, per layout.
  struct Case {
    u16 config;
    u8 from_a, from_b, from_c;
  } cases[] = {
      {0, 0x40, 0x10, 0x20},   // A B C
      {2, 0x20, 0x10, 0x40},   // A and C swapped
      {4, 0x40, 0x20, 0x10},   // B and C swapped
      {6, 0x10, 0x20, 0x40},   // A <- C, B <- A, C <- B
      {8, 0x10, 0x40, 0x20},   // A and B swapped
      {10, 0x20, 0x40, 0x10},  // A <- B, B <- C, C <- A
  };
  for (const Case& c : cases) {
    wr16(Button_Config, c.config);
    frame(PAD_A);
    EXPECT_EQ(rd8(Joypad_Held), c.from_a) << "layout " << c.config << ", pad A";
    frame(PAD_B);
    EXPECT_EQ(rd8(Joypad_Held), c.from_b) << "layout " << c.config << ", pad B";
    frame(PAD_C);
    EXPECT_EQ(rd8(Joypad_Held), c.from_c) << "layout " << c.config << ", pad C";
    frame(PAD_UP | PAD_LEFT | PAD_START);
    EXPECT_EQ(rd8(Joypad_Held), 0x85) << "directions and Start keep their bits";
  }
}

u32 odd_layout() {
  m68k.D[0] = (m68k.D[0] & ~0xFFu) | 0x5A;
  return RTS();
}

TEST_F(Interrupts, LayoutOutsideTheSixGoesThroughTheCartridgesTable) {
  cart.w(ButtonMappingTbl + 12, 0x0028);
  kit::ScopedTable table{ktest::game_table_plus({{ButtonMappingTbl + 0x28, odd_layout, "Odd"}})};
  wr16(Button_Config, 12);
  frame(PAD_A);
  EXPECT_EQ(rd8(Joypad_Held), 0x5A);
}

// ---- raster ----------------------------------------------------------------------

TEST_F(Interrupts, RasterPreparationDoesNothingWithoutARasterHandler) {
  wr32(HInt_Target, 0x000758);
  for (u16 mode : {0x00, 0x3C, 0x40, 0x44, 0x48}) {
    wr16(HInt_Mode, mode);
    wr32(Raster_Step, 0x10000);
    kit::RamSnapshot ram;
    kit::RecordingBus bus;
    kit::call_routine(F_00063E);
    EXPECT_TRUE(ram.changed_only_within(kit::kTestStack - 8, kit::kTestStack)) << mode;
    EXPECT_TRUE(bus.events.empty()) << mode;
  }
}

TEST_F(Interrupts, RasterModesSetUpTheNextFrame) {
  struct Case {
    u16 mode;
    std::vector<u32> control;  // words to the VDP control port
    u32 target;
    u16 ram_code;              // word at 0xFF0000
    u16 at_eea0, at_0008;
  } cases[] = {
      {0x3C, {}, 0xFFFF0000, 0x4E73, 0, 0},
      {0x40, {0x8014}, 0xFFFF0000, 0x23FC, 0, 0},
      {0x44, {0x8014}, 0x0000075A, 0, 0x0077, 0x0004},
      {0x48, {0x8004}, 0x0000075A, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ktest::attach(cart);
    wr32(HInt_Target, 0x00075A);
    wr16(HInt_Mode, c.mode);
    kit::RecordingBus bus;
    kit::call_routine(F_00063E);
    EXPECT_EQ(control_words(vdp_writes(bus)), c.control) << c.mode;
    EXPECT_EQ(rd32(HInt_Target), c.target) << c.mode;
    EXPECT_EQ(rd16(0xFF0000), c.ram_code) << c.mode;
    EXPECT_EQ(rd16(0xFFEEA0), c.at_eea0) << c.mode;
    EXPECT_EQ(rd16(0xFF0008), c.at_0008) << c.mode;
  }
}

TEST_F(Interrupts, StretchModeFillsTheLineTableAboutLine111) {
  for (u32 step : {0x00010000u, 0xFFFF8000u, 0x00012345u}) {
    wr32(HInt_Target, 0x00075A);
    wr16(HInt_Mode, 0);
    wr32(Raster_Step, step);
    wr16(Raster_Line_Table, 0xBEEF);
    kit::call_routine(F_00063E);
    EXPECT_EQ(rd16(Raster_Line_Table), 0xBEEF) << "word 0 is not written";
    for (int n = 1; n <= 223; n++) {
      u16 expect = (u16)((step * (u32)(n - 111)) >> 16);
      ASSERT_EQ(rd16(Raster_Line_Table + 2 * n), expect) << std::hex << step << " line " << n;
    }
  }
  // With a step of one line: word n = n - 111.
  wr32(Raster_Step, 0x10000);
  kit::call_routine(F_000652);
  EXPECT_EQ(rd16(Raster_Line_Table + 2), 0xFF92);
  EXPECT_EQ(rd16(Raster_Line_Table + 2 * 111), 0);
  EXPECT_EQ(rd16(Raster_Line_Table + 2 * 223), 112);
}

TEST_F(Interrupts, LineHandlersScrollEachLineByItsTableValue) {
  struct Case {
    u32 handler;
    u16 plane_a, plane_b;  // the vertical scroll written
  } cases[] = {
      {0x00075A, 0x0010 + 0x0105, 0x0020 + 0x0105},
      {0x000798, 0x0010 + 0x0105, 0x0020},
      {0x000758, 0xAAAA, 0xBBBB},  // HInt: nothing
  };
  for (const Case& c : cases) {
    wr16(HInt_Jump, 0x4EF9);
    wr32(HInt_Target, c.handler);
    kit::ram_longs(PlaneScroll, {0x00100000, 0, 0x00200000, 0});
    kit::ram_words(Raster_Line_Table, {0x0101, 0x0103, 0x0105, 0x0107});
    wr16(Raster_LineIndex, 4);
    vdp.vsram[0] = 0xAAAA;
    vdp.vsram[1] = 0xBBBB;
    m68k.D[0] = 0xD0D0D0D0;
    m68k.A[0] = 0xA0A0A0A0;
    m68k.N = m68k.C = 1;
    std::string flags = kit::flags_str();
    M68kState before = m68k;
    m68k.IPL = 0;
    m68k_interrupt(4, ktest::kWaitPc);
    EXPECT_EQ(vdp.vsram[0], c.plane_a) << std::hex << c.handler;
    EXPECT_EQ(vdp.vsram[1], c.plane_b) << std::hex << c.handler;
    EXPECT_EQ(rd16(Raster_LineIndex), c.handler == 0x000758 ? 4 : 6);
    kit::expect_regs_kept(before, "");
    EXPECT_EQ(kit::flags_str(), flags);
  }
}

}  // namespace
