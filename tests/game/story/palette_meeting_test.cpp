// The meeting with a palette animation: the colour cycle's step and the
// slide-in with the registers a later cutscene relies on, as tables, and
// the event itself through the dispatcher: the object it moves, the
// picture it puts up, the colours it aims the fades at and its frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kCycle = 0x070672, kSlide = 0x070626;
u16 cycle_word(u32 i) { return (u16)(0x0100 + 2 * i); }  // 22 words: colour 11's, then 12's
u16 slide_word(u32 k) { return (u16)(0x0A00 + 2 * k); }  // colours 2-10 at the end

u16 colour(u32 i) { return rd16(Palette_Buf + 2 * i); }

class PaletteMeeting : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    for (u32 i = 0; i < 22; i++) cart.w(kCycle + 2 * i, cycle_word(i));
    for (u32 k = 0; k < 9; k++) cart.w(kSlide + 2 * k, slide_word(k));
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EEE);
    // The frame wait counts frames as the vertical interrupt does.
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [this] {
      if (on_frame) on_frame();
      take_sound();
      wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
    });
  }
  std::function<void()> on_frame;
};

TEST_F(PaletteMeeting, CycleStepColoursAndRegisters) {
  struct Case {
    u8 counter;  // the low byte of the frame counter
    u8 phase;
    bool acts;
    u32 step;  // the table step used when it acts
  };
  const Case cases[] = {
      {0x01, 3, false, 0}, {0x02, 3, false, 0}, {0x7B, 3, false, 0}, {0x00, 0, true, 0},
      {0x04, 3, true, 3},  {0xF0, 10, true, 10}, {0x00, 11, true, 0}, {0x00, 0xFF, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << (int)c.counter << "/" << (int)c.phase);
    wr16(VInt_Counter, (u16)(0x3300 | c.counter));
    wr8(Event_AnimPhase, c.phase);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EEE);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x5A5A0000u + 0x1111u * (u32)i;
    for (int i = 0; i < 7; i++) m68k.A[i] = 0x00FF1000u + 0x10u * (u32)i;
    m68k.N = m68k.Z = m68k.V = m68k.C = 1;
    const M68kState before = m68k;
    const kit::RamSnapshot ram;
    kit::call_routine(F_070638);
    EXPECT_EQ(A1, 0xFFFFFB00u);
    EXPECT_EQ(A2, 0x00070672u);
    kit::expect_regs_kept(before, "d0 a1 a2");
    EXPECT_FALSE(m68k.N);
    EXPECT_FALSE(m68k.Z);
    EXPECT_FALSE(m68k.V);
    EXPECT_FALSE(m68k.C);
    if (!c.acts) {
      EXPECT_EQ(D0, (before.D[0] & 0xFFFF0000u) | (c.counter & 3u));
      EXPECT_TRUE(ram.changed_only_within(0xFF4000, 0xFF5000)) << "only the stack";
      continue;
    }
    EXPECT_EQ(D0, 2 * c.step);
    EXPECT_EQ(rd8(Event_AnimPhase), c.step + 1);
    EXPECT_EQ(colour(11), cycle_word(c.step));
    EXPECT_EQ(colour(12), cycle_word(11 + c.step));
    for (u32 i = 0; i < 64; i++)
      if (i != 11 && i != 12) { EXPECT_EQ(colour(i), 0x0EEE) << i; }
  }
}

// With d table words shown, colour 2 + k holds slide word 8 - d + k for
// k <= d and black after; d is 0 for the first 7 passes and grows every 8.
TEST_F(PaletteMeeting, SlideInColoursFrameByFrameAndRegisters) {
  struct Entry {
    u32 d3, d6, a3;
    u8 counter;
  };
  const Entry entries[] = {{0x12345678, 0xABCD1234, 0x00FF2222, 0x10},
                           {0xFFFFFFFF, 0x00000007, 0x00FF3333, 0x03}};
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.counter);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0xC0DE0000u + (u32)i;
    D3 = e.d3;
    D6 = e.d6;
    A3 = e.a3;
    for (int i = 0; i < 3; i++) m68k.A[i] = 0x00FF0100u * (u32)(i + 1);
    wr16(VInt_Counter, e.counter);
    wr8(Event_AnimPhase, 0);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EEE);
    std::vector<std::vector<u16>> shown;  // colours 2-10 at each frame
    int cycle_changes = 0, cycle_frames = 0;
    u16 last11 = colour(11);
    on_frame = [&] {
      std::vector<u16> c;
      for (u32 i = 2; i <= 10; i++) c.push_back(colour(i));
      shown.push_back(c);
      if ((rd16(VInt_Counter) & 3) == 0) cycle_frames++;
      if (colour(11) != last11) cycle_changes++, last11 = colour(11);
    };
    const M68kState before = m68k;
    EXPECT_EQ(run(F_0705D6), 71);
    on_frame = nullptr;
    ASSERT_EQ(shown.size(), 71u);
    for (u32 p = 0; p < 71; p++) {
      const u32 d = p < 7 ? 0 : 1 + (p - 7) / 8;
      std::vector<u16> want;
      for (u32 k = 0; k <= 8; k++) want.push_back(k <= d ? slide_word(8 - d + k) : 0);
      EXPECT_EQ(shown[p], want) << "pass " << p;
    }
    EXPECT_EQ(cycle_changes, cycle_frames) << "the cycle steps on every fourth frame";
    EXPECT_EQ(D0, 9u);
    EXPECT_EQ(D1, 0x0000FFFFu);
    EXPECT_EQ(D2, 0u);
    EXPECT_EQ(D6, e.d6 & 0xFFFF0000u);
    EXPECT_EQ(D7, 0x0000FFFFu);
    EXPECT_EQ(A0, 0x00070638u);
    EXPECT_EQ(A1, 0xFFFFFB00u);
    EXPECT_EQ(A2, 0x00070672u);
    kit::expect_regs_kept(before, "d0 d1 d2 d6 d7 a0 a1 a2");
  }
}

TEST_F(PaletteMeeting, EventMovesTheObjectItWasGivenAndShowsThePicture) {
  constexpr u32 kDarken = 0x05B222, kRaise = 0x05B26E, kEniDecomp = 0x041A90, kPlaneMapToRAM = 0x041CBA;
  for (u32 i = 0; i < 16; i++) cart.w(0x1DE258 + 2 * i, (u16)(0x0300 + 2 * i));
  for (u32 i = 0; i < 32; i++) cart.w(0x18711A + 2 * i, (u16)(0x0600 + 2 * i));
  wr16(Game_Mode, 0x0C);
  wr32(PlaneScroll, 0);
  wr32(PlaneScroll + 4, 0);
  for (u32 i = 0; i < 0x1000; i++) wr8(PlaneBBuf + i, 0x77);
  for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, 0x0444);
  wr8(Event_AnimPhase, 0);
  wr16(VInt_Counter, 0);
  party({0, 1, 2, 3});
  std::vector<std::string> targets;  // lines 0 and 1 of the target as each raise starts
  rec.on(kDarken, "Darken", "", [] { EXPECT_EQ(rd8(Palette_StepDelay), 2); })
      .on(kRaise, "Raise", "", [&] {
        EXPECT_EQ(rd8(Palette_StepDelay), 2);
        char s[32];
        std::snprintf(s, sizeof s, "%04X %04X %04X %04X", rd16(Palette_Target), rd16(Palette_Target + 30),
                      rd16(Palette_Target + 32), rd16(Palette_Target + 62));
        targets.push_back(s);
        for (u32 i = 0; i < 0x1000; i++) ASSERT_EQ(rd8(PlaneBBuf + i), 0) << "plane B cleared";
      })
      .on(kEniDecomp, "EniDecomp", "d0.w a0 a1")
      .on(kPlaneMapToRAM, "PlaneMapToRAM", "a0 a1 d1.w d2.w");
  A4 = slot(3);  // what the requesting routine left

  const int frames = run_event(0x2B, 0x070482);

  EXPECT_EQ(rec.regs_of("Event_MoveCharacter"), std::vector<std::string>{"a4=FFC0C0 d0=01F0 d1=01E0"});
  EXPECT_EQ(frames, 60 + 60 + 1 + 180 + 71 + 120 + 120 + 1 + 1);
  EXPECT_EQ(rec.names_of({"Darken", "Raise", "Event_GetAndRunDialogue"}),
            (std::vector<std::string>{"Darken", "Raise", "Event_GetAndRunDialogue", "Darken", "Raise"}));
  EXPECT_EQ(targets, (std::vector<std::string>{"0300 031E 0000 0000", "0600 061E 0620 063E"}));
  EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=1DB2C8"});
  EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"), std::vector<std::string>{"d0=0260"});
  EXPECT_EQ(rec.regs_of("EniDecomp"), std::vector<std::string>{"d0=0260 a0=1DDE0A a1=FF0000"});
  EXPECT_EQ(rec.regs_of("PlaneMapToRAM"), std::vector<std::string>{"a0=FF0000 a1=FF8000 d1=0028 d2=001C"});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=00"});
  EXPECT_EQ(rec.names_of({"RefreshPlaneFG", "RefreshPlaneBG"}),
            (std::vector<std::string>{"RefreshPlaneFG", "RefreshPlaneBG"}));
  EXPECT_EQ(sounds, (std::vector<u8>{0xA1, 0xFB, 0x9A}));
  EXPECT_TRUE(flag_set(EventFlags, 0xD1));
  // The cycle's frames, the counter running from 0 (the map's waits do not
  // count here): 45 steps in 180 frames, 18 in the slide-in's 71, 30 in
  // each 120; 123 steps from step 0 end on step 1 of the table.
  EXPECT_EQ(rd8(Event_AnimPhase), 2);
  EXPECT_EQ(colour(11), cycle_word(1));
  EXPECT_EQ(colour(2), slide_word(0));
  EXPECT_EQ(colour(10), slide_word(8));
}

}  // namespace
