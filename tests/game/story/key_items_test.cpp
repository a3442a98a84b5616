// The penguin feed's thief: set up in slot 14 at its start, walked to the
// leader's column, spun through the four facings, walked off and removed,
// with its song and the field's record of the song left alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

class PenguinFeedThief : public st::StoryTest {
 protected:
  u16 type_at_setup = 0, tile_at_setup = 0, x_at_setup = 0, y_at_setup = 0;
  void SetUp() override {
    st::StoryTest::SetUp();
    object(0, 0x8004, 0x01B0, 0x0290);
    wr8(Field_MusicID, 0x91);
    rec.on(st::at::RunSingleObject, "RunSingleObject", "a4", [this] {
      type_at_setup = rd16(A4 + FieldObj_Type);
      tile_at_setup = rd16(A4 + FieldObj_VramTile);
      x_at_setup = rd16(A4 + FieldObj_PosX);
      y_at_setup = rd16(A4 + FieldObj_PosY);
    });
  }
};

TEST_F(PenguinFeedThief, WalksSpinsAndLeaves) {
  run(F_0735F6);
  EXPECT_EQ(rec.regs_of("RunSingleObject"), std::vector<std::string>{"a4=FFC380"});
  EXPECT_EQ(type_at_setup, 0x0368) << "set up on its first run";
  EXPECT_EQ(tile_at_setup, 0x0342);
  EXPECT_EQ(x_at_setup, 0x0150);
  EXPECT_EQ(y_at_setup, 0x0270);
  EXPECT_EQ(rec.regs_of("Event_MoveObject"),
            (std::vector<std::string>{"a4=FFC380 d0=01B0 d1=0270", "a4=FFC380 d0=02D0 d1=0270"}));
  // Twenty turns through down, up, right, left, then down again.
  std::vector<std::string> turns;
  for (int i = 0; i < 20; i++) {
    char b[32];
    std::snprintf(b, sizeof b, "a4=FFC380 d0=%04X", (i % 4) * 4);
    turns.push_back(b);
  }
  turns.push_back("a4=FFC380 d0=0000");
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), turns);
  EXPECT_EQ(type_of(14), 0) << "the thief is gone";
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=10"});
  EXPECT_EQ(sounds, (std::vector<u8>{0xFB, 0xB3, 0xFB}));
  EXPECT_EQ(rd8(Sound_Queue), 0x87) << "the field's song again, taken at the next frame";
  EXPECT_EQ(rd8(Field_MusicID), 0x91) << "the songs are not the field's";
}

// Each turn of the spin is followed by two frames of its own.
TEST_F(PenguinFeedThief, EachTurnHoldsTwoFrames) {
  run(F_0735F6);
  const std::vector<kit::Call> turns = rec.of("Event_UpdateObjFacing");
  ASSERT_EQ(turns.size(), 21u);
  for (size_t i = 1; i < turns.size(); i++) EXPECT_EQ(turns[i].frame - turns[i - 1].frame, 2) << i;
}

}  // namespace
