// The tower's eye: the frame step's sequence and its edge values, what it
// queues and which registers it keeps, and the two events' frames, sounds,
// transfers and flags, with a frame wait that counts the frames as the
// vertical interrupt does and empties the DMA queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

constexpr u32 kKosDecomp = 0x041BEA;

class TowerEye : public st::StoryTest {
 protected:
  std::vector<int> queued_frames;  // the frame frames with a transfer queued
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [this] { vblank(); });
    rec.on(kKosDecomp, "KosDecomp", "a0 a1");
  }
  // The vertical interrupt as far as the eye sees it.
  void vblank() {
    take_sound();
    for (const ft::Dma& d : ft::queued()) {
      EXPECT_EQ(d.dest, kVarudekEyeVram);
      EXPECT_EQ(d.words, 0x4F0u);
      sources.push_back(d.source_half);
    }
    wr16(DMA_Queue_Count, 0);
    wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
  }
  std::vector<u32> sources;  // the frames sent, as source address / 2
};

u32 frame_source(u32 f) { return (0xFF0000 + 0x9E0 * f) >> 1; }

// From frame 0 rising, on every other frame: 1, 2, 2, 1, 0, 0, 1, ...; every
// acting frame queues the frame it stands on, odd frames nothing.
TEST_F(TowerEye, StepShowsEachEndFrameTwiceOnEvenFramesOnly) {
  for (m68k_func* step : {F_06F91E, F_06F9BC}) {
    wr8(Event_AnimFrame, 0);
    wr8(Event_AnimPhase, 0);
    wr16(DMA_Queue_Count, 0);
    std::vector<u32> shown;
    for (u32 frame = 0; frame < 16; frame++) {
      wr16(VInt_Counter, (u16)(0x1200 + frame));
      for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
      for (int i = 0; i < 5; i++) m68k.A[i] = 0x00FF1000u + 0x100u * (u32)i;
      const M68kState before = m68k;
      kit::call_routine(step);
      kit::expect_regs_kept(before, "d0 d1 d2 d7");
      EXPECT_EQ(D7 & 0xFFFFFF00u, before.D[7] & 0xFFFFFF00u);
      if (frame & 1) {
        EXPECT_EQ(D1, before.D[1]) << "an odd frame does nothing";
        EXPECT_EQ(D2, before.D[2]);
        EXPECT_EQ(rd16(DMA_Queue_Count), 0);
        continue;
      }
      const std::vector<ft::Dma> q = ft::queued();
      ASSERT_EQ(q.size(), 1u) << frame;
      EXPECT_EQ(q[0].dest, 0x4060u);
      EXPECT_EQ(q[0].words, 0x4F0u);
      shown.push_back(rd8(Event_AnimFrame));
      EXPECT_EQ(q[0].source_half, frame_source(rd8(Event_AnimFrame)));
      EXPECT_EQ(D7 & 0xFF, rd8(Event_AnimPhase)) << "the phase held in d7";
      wr16(DMA_Queue_Count, 0);
    }
    EXPECT_EQ(shown, (std::vector<u32>{1, 2, 2, 1, 0, 0, 1, 2}));
  }
}

// The bytes are never set up by the events: whatever they hold, a step
// brings the frame back into 0-2 or lets it fall by one.
TEST_F(TowerEye, StepFromAnyFrameAndPhase) {
  struct Case {
    u8 frame, phase;
    u8 frame_after, phase_after;
  };
  const Case cases[] = {
      {0x00, 0, 0x01, 0},    {0x01, 0, 0x02, 0},    {0x02, 0, 0x02, 1},
      {0xFE, 0, 0x02, 1},    {0xFF, 0, 0x00, 0},    {0x02, 1, 0x01, 1},
      {0x00, 1, 0x00, 0},    {0x80, 1, 0x7F, 1},    {0x81, 1, 0x00, 0},
      {0xFF, 3, 0x00, 0},    {0x01, 2, 0x00, 2},    {0x00, 2, 0x00, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << (int)c.frame << "/" << (int)c.phase);
    wr16(VInt_Counter, 0x0040);
    wr16(DMA_Queue_Count, 0);
    wr8(Event_AnimFrame, c.frame);
    wr8(Event_AnimPhase, c.phase);
    kit::call_routine(F_06F91E);
    EXPECT_EQ(rd8(Event_AnimFrame), c.frame_after);
    EXPECT_EQ(rd8(Event_AnimPhase), c.phase_after);
    ASSERT_EQ(rd16(DMA_Queue_Count), 1);
  }
}

TEST_F(TowerEye, FirstEventUnpacksTheFramesAnimatesSixtyFramesThenSwapsTheLayouts) {
  wr8(Event_AnimFrame, 0);
  wr8(Event_AnimPhase, 0);
  wr16(VInt_Counter, 0x0100);
  for (u32 i = 0; i < 32; i++) wr8(TempEveFlags + i, 0);
  std::vector<bool> flag_at_frame;
  rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [&] {
    flag_at_frame.push_back(flag_set(TempEveFlags, 0x14));
    vblank();
  });
  EXPECT_EQ(run_event(0x26, 0x06F8A4), 60 + 1);
  EXPECT_EQ(rec.regs_of("KosDecomp"),
            (std::vector<std::string>{"a0=1C7460 a1=FF0000", "a0=1C79F0 a1=FF09E0",
                                      "a0=1C7FE0 a1=FF13C0", "a0=1C8F7A a1=FFA000",
                                      "a0=1C92BA a1=FFB000"}));
  EXPECT_EQ(sources.size(), 30u) << "a transfer every other frame";
  const std::vector<u32> first = {frame_source(1), frame_source(2), frame_source(2),
                                  frame_source(1), frame_source(0), frame_source(0)};
  EXPECT_EQ(std::vector<u32>(sources.begin(), sources.begin() + 6), first);
  EXPECT_EQ(sounds, std::vector<u8>{0xD9});
  EXPECT_TRUE(flag_set(TempEveFlags, 0x14));
  EXPECT_FALSE(flag_set(TempEveFlags, 0x16));
  EXPECT_EQ(rec.count("RefreshPlaneFG") + rec.count("RefreshPlaneBG"), 0) << "planes not redrawn";
  ASSERT_FALSE(flag_at_frame.empty());
  EXPECT_TRUE(flag_at_frame.front()) << "the flag before the animation";
}

TEST_F(TowerEye, SecondEventShowsWhatTheBuffersHoldFor120FramesThenSetsItsFlag) {
  wr8(Event_AnimFrame, 2);
  wr8(Event_AnimPhase, 1);
  wr16(VInt_Counter, 0x0101);  // the first step falls on an odd frame
  for (u32 i = 0; i < 32; i++) wr8(TempEveFlags + i, 0);
  std::vector<bool> flag_at_frame;
  rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [&] {
    flag_at_frame.push_back(flag_set(TempEveFlags, 0x16));
    vblank();
  });
  EXPECT_EQ(run_event(0x27, 0x06F996), 120 + 1);
  EXPECT_EQ(rec.count("KosDecomp"), 0);
  EXPECT_EQ(sources.size(), 60u);
  EXPECT_EQ(sources.front(), frame_source(1));
  EXPECT_EQ(sounds, std::vector<u8>{0xD9});
  ASSERT_EQ(flag_at_frame.size(), 121u);
  EXPECT_FALSE(flag_at_frame[119]) << "the flag only after the animation";
  EXPECT_TRUE(flag_set(TempEveFlags, 0x16));
}

}  // namespace
