// The event engine's palette effects: the steps and frames of the fades at
// a chosen pace, what each keeps in Palette_Target and leaves alone, the
// alarm tint and its undo, the fixed colours 14 and 15, and the scene start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

constexpr u32 kWait = 0x04204C;
constexpr u32 kBright = 5;  // the colour that holds 0x0EEE

// A palette whose fields differ from colour to colour, its brightest
// field 14 (colour 5 is 0x0EEE), every field even as the console shows them.
u16 picture(u32 i) { return i == kBright ? 0x0EEE : (u16)((i * 0x0246u + 0x0082u) & 0x0CCC); }

struct Frame {
  std::vector<u16> colours;
};
std::vector<Frame> frames;

u32 wait_double() {
  Frame f;
  for (u32 i = 0; i < 64; i++) f.colours.push_back(rd16(Palette_Buf + 2 * i));
  frames.push_back(f);
  return RTS();
}

std::vector<u16> palette_now(u32 at = Palette_Buf) {
  std::vector<u16> v;
  for (u32 i = 0; i < 64; i++) v.push_back(rd16(at + 2 * i));
  return v;
}

class PaletteEffects : public ft::FieldTest {
 protected:
  void SetUp() override {
    for (u32 i = 0; i < 64; i++) cart.w(Scene_StartPalette + 2 * i, (u16)(0x0E00 - 2 * i));
    ft::FieldTest::SetUp();
    m68k_set_double(kWait, wait_double);
    frames.clear();
    wr16(VDP_Reg1_Mirror, 0x8164);  // display on
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, picture(i));
    for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, 0x0F0F);
  }
  // The colour of the brightest field after each step: its state at the
  // last frame of the step.
  std::vector<u16> bright_by_step(u32 delay) const {
    std::vector<u16> v;
    for (size_t f = delay; f < frames.size(); f += delay + 1) v.push_back(frames[f].colours[kBright]);
    return v;
  }
};

TEST_F(PaletteEffects, FadesDownStepEveryFieldAtThePace) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u32 colours;  // the colours it darkens
    u8 delay;
    bool black;   // already black
    size_t steps;
    bool display_off;
  };
  const Case cases[] = {
      {"all", F_05B168, 64, 2, false, 14, true},
      {"all, black already", F_05B168, 64, 0, true, 1, true},
      {"lines 0-1", F_05B222, 32, 1, false, 14, false},
      {"lines 0-1, black already", F_05B222, 32, 3, true, 1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    if (c.black)
      for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0);
    const std::vector<u16> before = palette_now();
    wr8(Palette_StepDelay, c.delay);
    kit::call_routine(c.fn);
    EXPECT_EQ(frames.size(), c.steps * (c.delay + 1u));
    const std::vector<u16> after = palette_now(), target = palette_now(Palette_Target);
    for (u32 i = 0; i < 64; i++) {
      const bool darkened = i < c.colours;
      EXPECT_EQ(after[i], darkened ? 0 : before[i]) << i;
      EXPECT_EQ(target[i], darkened ? before[i] : 0x0F0F) << "saved " << i;
    }
    if (!c.black) {
      std::vector<u16> expect;
      for (u16 s = 1; s <= 14; s++) expect.push_back((u16)(0x0EEE - 0x0111 * s));
      EXPECT_EQ(bright_by_step(c.delay), expect) << "one level of every field a step";
      // A colour with different fields: each reaches 0 on its own.
      EXPECT_EQ(frames[(c.delay + 1u) * 4 - 1].colours[1], (u16)0x0084) << "0x02C8 after 4 steps";
    }
    EXPECT_EQ((rd16(VDP_Reg1_Mirror) & 0x40) == 0, c.display_off);
  }
}

TEST_F(PaletteEffects, FadesUpReachTheirTargetAndSpendALastStep) {
  // Colours 0-31 and the whole palette from black (the display switched on
  // with one frame of its own), lines 0-1 back after their darkening.
  for (u8 delay : {0, 2}) {
    SCOPED_TRACE(delay);
    SetUp();
    const std::vector<u16> picture_now = palette_now();
    wr16(VDP_Reg1_Mirror, 0x8124);  // display off, as after a fade out
    wr8(Palette_StepDelay, delay);
    kit::call_routine(F_05B1B8);
    EXPECT_EQ(palette_now(), picture_now);
    EXPECT_EQ(palette_now(Palette_Target), picture_now);
    EXPECT_EQ(frames.size(), 1 + 15u * (delay + 1u)) << "15 steps, the last changing nothing";
    EXPECT_EQ(frames[0].colours[kBright], 0) << "the display's frame shows black";
    EXPECT_NE(rd16(VDP_Reg1_Mirror) & 0x40, 0);

    SetUp();
    wr8(Palette_StepDelay, 0);
    kit::call_routine(F_05B222);
    frames.clear();
    wr8(Palette_StepDelay, delay);
    kit::call_routine(F_05B26E);
    EXPECT_EQ(palette_now(), picture_now);
    EXPECT_EQ(frames.size(), 15u * (delay + 1u));
    std::vector<u16> expect;
    for (u16 s = 1; s <= 14; s++) expect.push_back((u16)(0x0111 * s));
    expect.push_back(0x0EEE);
    EXPECT_EQ(bright_by_step(delay), expect);
  }
}

TEST_F(PaletteEffects, AlarmTintTakesBlueAndGreenAndItsUndoGivesThemBack) {
  for (u8 delay : {0, 1}) {
    SCOPED_TRACE(delay);
    SetUp();
    const std::vector<u16> picture_now = palette_now();
    wr8(Palette_StepDelay, delay);
    kit::call_routine(F_05B2BE);
    EXPECT_EQ(frames.size(), 8u * (delay + 1u));
    EXPECT_EQ(bright_by_step(delay),
              (std::vector<u16>{0x0CCE, 0x0AAE, 0x088E, 0x066E, 0x044E, 0x022E, 0x000E, 0x000E}));
    for (u32 i = 0; i < 64; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), picture(i) & 0x000F) << "red alone " << i;
    EXPECT_EQ(palette_now(Palette_Target), picture_now);

    frames.clear();
    kit::call_routine(F_05B30E);
    EXPECT_EQ(frames.size(), 8u * (delay + 1u));
    EXPECT_EQ(bright_by_step(delay),
              (std::vector<u16>{0x022E, 0x044E, 0x066E, 0x088E, 0x0AAE, 0x0CCE, 0x0EEE, 0x0EEE}));
    EXPECT_EQ(palette_now(), picture_now);
  }
}

TEST_F(PaletteEffects, FixedColoursAreSetAtOnce) {
  kit::RamSnapshot before;
  kit::call_routine(F_05B368);
  EXPECT_TRUE(frames.empty());
  const std::vector<u32> longs = {0xFFFB1C, 0xFFFB3C, 0xFFFB5C, 0xFFFB7C};
  for (u32 a : before.changed()) {
    if (a >= 0xFF4F00 && a < 0xFF5000) continue;  // the call's return address
    EXPECT_TRUE(a >= 0xFFFB1C && std::find(longs.begin(), longs.end(), a & ~3u) != longs.end())
        << std::hex << a;
  }
  const u32 expect[4] = {0x06200CC4, 0x0620062E, 0x06200EEE, 0x062002CE};
  for (u32 l = 0; l < 4; l++) EXPECT_EQ(rd32(longs[l]), expect[l]);
  EXPECT_EQ(D0 & 0xFFFF, 0x0620u);
  EXPECT_EQ(A0, Palette_Buf);
}

TEST_F(PaletteEffects, SceneStartClearsTheScreen) {
  for (u32 i = 0; i < 0x800; i++) wr32(PlaneABuf + 4 * i, 0x12345678);
  for (u32 i = 0; i < 4; i++) wr32(PlaneScroll + 4 * i, 0x00100020);
  wr16(DMA_Queue_Count, 0);
  wr8(Palette_DMA_Flag, 0);
  kit::RecordingBus bus;
  kit::call_routine(F_05A658);
  // The fade out to black (14 steps of a frame) and the planes' frame.
  ASSERT_EQ(frames.size(), 15u);
  EXPECT_EQ(frames[13].colours[kBright], 0);
  const auto queued = ft::queued();
  ASSERT_EQ(queued.size(), 2u) << "both planes queued for the last frame";
  EXPECT_EQ(queued[0].dest, 0xC000u);
  EXPECT_EQ(queued[1].dest, 0xE000u);
  for (u32 i = 0; i < 0x800; i++) ASSERT_EQ(rd32(PlaneABuf + 4 * i), 0u) << i;
  for (u32 i = 0; i < 4; i++) EXPECT_EQ(rd32(PlaneScroll + 4 * i), 0u);
  for (u32 i = 0; i < 64; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), (u16)(0x0E00 - 2 * i));
  EXPECT_EQ(rd8(Palette_DMA_Flag), 1);
  EXPECT_EQ(rd16(VDP_Reg1_Mirror) & 0x40, 0) << "the display stays off";
  bool reg11 = false;
  for (const auto& w : bus.writes(VDP_Control, VDP_Control + 3)) reg11 |= w.size == 2 && w.value == 0x8B00;
  EXPECT_TRUE(reg11) << "whole-screen scrolling";
}

}  // namespace
