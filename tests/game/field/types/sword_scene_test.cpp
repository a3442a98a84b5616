// The sword of the dying boy's scene, run as its event runs it: stored as
// type 0x0334 into slot 18 and called directly once a frame with the
// sprite build and the frame wait after it, until its +1C mark says the
// animation has reached frame 9. Also run through its type entry.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/types/scene_types_kit.h"

namespace {

constexpr u32 kSlot = 0xFFC480;
constexpr u32 kMark = kSlot + FieldObj_Work;
constexpr u32 kScene = 0x00ABB000;  // the event's place, for its return marks

int sword_calls;

// The event's loop as it drives the sword: the routine, the sprites and
// the frame wait, once a frame until the mark.
u32 scene() {
  wr16(kSlot + FieldObj_Type, 0x0334);
  A4 = 0xFFFF0000u | kSlot;
  do {
    const u32 a4 = A4, sp = A7;
    kit::RamSnapshot before;
    JSR(F_04C000, RA_IN(kScene));
    sword_calls++;
    EXPECT_EQ(A4, a4);
    EXPECT_EQ(A7, sp);
    for (u32 a : before.changed()) {
      const bool stack = a >= 0xFF4F00 && a < 0xFF5000;
      EXPECT_TRUE(stack || (a >= kSlot && a < kSlot + FieldObj_Size)) << std::hex << a;
    }
    if (rd16(kMark) != 0xFFFF) {
      EXPECT_EQ(rd16(kMark), 0) << "0 until the mark";
    }
    JSR(F_044954, RA_IN(kScene));  // Field_LoadSprites
    JSR(F_0447FE, RA_IN(kScene));  // Field_BuildSprites
    JSR(F_04204C, RA_IN(kScene));  // VInt_Prepare
    A4 = 0xFFFF0000u | kSlot;
  } while (rd16(kMark) != 0xFFFF);
  return RTS();
}

class SwordScene : public st::SceneTypes {};

TEST_F(SwordScene, TheEventSeesTheMarkOnTheCallThatEndsFrame9) {
  struct Case {
    const char* what;
    u8 frame, timer;  // what the slot held: the sword keeps them
    int calls;
  } cases[] = {
      {"from frame 0, timer 0", 0, 0, 17},
      {"from frame 5, timer 3", 5, 3, 10},
      {"from frame 9, timer 2: frame 9 ends on the first call", 9, 2, 1},
      {"from frame 10: once round the 16 frames", 10, 0, 2 * (16 - 10) + 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 a = 0; a < FieldObj_Size; a += 2) wr16(kSlot + a, 0);
    wr16(kSlot + FieldObj_PosX, 0x5A5A);  // where a former object stood
    wr16(kSlot + FieldObj_PosX + 2, 0x1234);
    wr16(kSlot + FieldObj_AnimOffset, 0x0004);
    wr8(kSlot + FieldObj_Frame, c.frame);
    wr8(kSlot + FieldObj_FrameTimer, c.timer);
    wr8(kSlot + FieldObj_Flags, 0x08);
    sword_calls = 0;
    kit::FrameStepper stepper;
    const int frames = stepper.budget(100).run(scene, [](int) {
      wr8(VInt_Pending, 0);
      return true;
    });
    EXPECT_TRUE(stepper.finished());
    EXPECT_EQ(sword_calls, c.calls);
    EXPECT_EQ(frames, c.calls);
    EXPECT_EQ(rd16(kSlot + FieldObj_Type), 0x8334);
    EXPECT_EQ(rd32(kSlot + FieldObj_AnimTable), 0x04C39Cu);
    EXPECT_EQ(rd16(kSlot + FieldObj_PosX), 0x01D0);
    EXPECT_EQ(rd16(kSlot + FieldObj_PosY), 0x01B8);
    EXPECT_EQ(rd16(kSlot + FieldObj_PosX + 2), 0x1234) << "only the whole-pixel words";
    EXPECT_EQ(rd16(kSlot + FieldObj_VramTile), 0x043C);
    EXPECT_EQ(rd8(kSlot + FieldObj_TileBits), 0x40);
    EXPECT_EQ(rd8(kSlot + FieldObj_Flags) & 0x08, 0) << "not solid";
    EXPECT_EQ(rd16(kSlot + FieldObj_AnimOffset), 0x0004) << "its animation as the slot held it";
  }
}

TEST_F(SwordScene, AsTypeEntry205TheMarkStaysOnceReached) {
  const u32 s = fresh(18, 0x0334);
  std::vector<int> mark_runs;
  for (int r = 1; r <= 60; r++) {
    run(s);
    if (rd16(s + FieldObj_Work) == 0xFFFF) mark_runs.push_back(r);
  }
  // Frame 9 ends on run 17 and again on run 49: the mark came on run 17
  // and stayed.
  EXPECT_EQ(mark_runs.front(), 17);
  EXPECT_EQ(mark_runs.size(), 60u - 16u);
  EXPECT_EQ(rd8(s + FieldObj_Frame), 14);
}

}  // namespace
