// The Tirav grave: the remark once the pieces have moved, the first opening
// with its text in two halves, and a later opening without texts; the
// chunk it changes, the camera shakes and which slots drift which way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kUntouched = 0x12345678;

class Grave : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wr8(Map_WidthBG, 31);
    object(0, 0x8008, 0x0100, 0x0200);
    wr16(Text_Resume_Ptr, 0x3456);
  }
};

TEST_F(Grave, RemarkFirstOpeningAndLaterOpening) {
  struct Case {
    const char* name;
    u16 piece_x;
    bool opened_before;
    std::vector<std::string> texts;  // the dialogue calls, in order
  };
  const Case cases[] = {
      {"pieces moved", 0x0110, false, {"Event_GetAndRunDialogue(d0=22)"}},
      {"first opening", 0x0120, false,
       {"Event_GetAndRunDialogue(d0=1E)", "Event_RunDialogue(a0=FF3456)"}},
      {"opened before", 0x0120, true, {}},
  };
  const u32 grave_cell = Map_LayoutBG + 12 * 32 + 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    sounds.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    if (c.opened_before) wr8(EventFlags + 0x84 / 8, 0x80 >> (0x84 % 8));
    for (u32 n = 12; n < 28; n++) {
      object(n, 0x8288, 0x0120 + 8 * n, 0x0100);
      wr32(slot(n) + FieldObj_VelX, kUntouched);
      wr16(slot(n) + FieldObj_AnimOffset, 0);
      wr8(slot(n) + FieldObj_FrameTimer, 0);
    }
    wr16(slot(14) + FieldObj_PosX, c.piece_x);
    wr8(grave_cell, 0x46);
    std::vector<u32> drifting;  // the velocities while the objects run
    rec.on(st::at::DoMainUpdatesLoop, "DoMainUpdatesLoop", "d0.w", [&] {
      for (u32 n = 12; n < 28; n++) drifting.push_back(rd32(slot(n) + FieldObj_VelX));
      EXPECT_EQ(rd16(slot(14) + FieldObj_AnimOffset), 0x10);
      EXPECT_EQ(rd16(slot(15) + FieldObj_AnimOffset), 0x14);
      EXPECT_EQ(rd8(slot(14) + FieldObj_FrameTimer), 4);
      EXPECT_EQ(rd8(slot(15) + FieldObj_FrameTimer), 4);
      for (u32 i = 0; i < 64; i++) rec.wait_frame();
    });

    const int frames = run_event(0x28, 0x06FC94);

    std::vector<std::string> texts;
    for (const kit::Call& k : rec.calls())
      if (k.name.find("Dialogue") != std::string::npos) texts.push_back(k.name + "(" + k.regs + ")");
    EXPECT_EQ(texts, c.texts);
    if (c.piece_x != 0x0120) {
      EXPECT_EQ(frames, 1);
      EXPECT_TRUE(sounds.empty());
      EXPECT_EQ(rd8(grave_cell), 0x46);
      EXPECT_FALSE(flag_set(EventFlags, 0x84));
      EXPECT_EQ(rd32(slot(14) + FieldObj_VelX), kUntouched);
      continue;
    }
    EXPECT_EQ(frames, 1 + 64 + 60 + 1);
    EXPECT_EQ(sounds, (std::vector<u8>{0xDD, 0xDD}));
    const std::string right = "d0=0104 d1=0200 d2=0004", back = "d0=0100 d1=0200 d2=0004";
    EXPECT_EQ(rec.regs_of("Event_MoveCamera"), (std::vector<std::string>{right, back, right, back}));
    EXPECT_EQ(rd8(grave_cell), 0x47);
    constexpr u32 L = 0xFFFFC000u, R = 0x00008000u, U = kUntouched;
    EXPECT_EQ(drifting, (std::vector<u32>{U, U, L, R, L, L, R, R, L, L, L, R, R, R, U, U}))
        << "slots 12-27";
    for (u32 n = 14; n < 26; n++) EXPECT_EQ(rd32(slot(n) + FieldObj_VelX), 0u) << n;
    EXPECT_EQ(rd32(slot(26) + FieldObj_VelX), kUntouched);
    EXPECT_EQ(rd32(slot(13) + FieldObj_VelX), kUntouched);
    EXPECT_EQ(rd16(slot(14) + FieldObj_AnimOffset), 0x08);
    EXPECT_EQ(rd16(slot(15) + FieldObj_AnimOffset), 0x0C);
    EXPECT_TRUE(flag_set(EventFlags, 0x84));
  }
}

}  // namespace
