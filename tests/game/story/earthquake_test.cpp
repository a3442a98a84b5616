// The earthquake: the camera steps each shaking frame takes from the two
// tables, the rumble's frames, and what the scene leaves behind.
#include <gtest/gtest.h>

#include "tests/game/story/party_scene_kit.h"

namespace {

using ft::slot;

class Earthquake : public ps::PartySceneTest {
 protected:
  std::vector<u32> fg_x;  // the foreground X step at each camera update

  void SetUp() override {
    // Each record's foreground X step names it; the other steps differ too.
    cart.longs(Quake_ShakeSteps, {1, 0x10, 0x100, 0x1000, 2, 0x20, 0x200, 0x2000});
    cart.longs(Quake_ShakeSteps2, {3, 0x30, 0x300, 0x3000, 4, 0x40, 0x400, 0x4000});
    ps::PartySceneTest::SetUp();
    rec.on(ps::at::UpdateCameraXPosFG, "UpdateCameraXPosFG", "",
           [this] { fg_x.push_back(rd32(Field_CameraDeltaFGX)); });
    party_objects({0, 3, 4, 5, 6});
    object(18, 0x8100, 0x0280, 0x0200);
  }
};

TEST_F(Earthquake, ShakesFromTheFirstTableThenBrieflyFromTheSecond) {
  run(F_06E0EA);
  std::vector<u32> expected;
  for (int f = 0; f < 120; f++) expected.push_back(f % 2 ? 2 : 1);
  expected.push_back(3);
  expected.push_back(4);
  for (int f = 0; f < 58; f++) expected.push_back(f % 2 ? 2 : 1);
  expected.push_back(0);  // the frame that stops it
  EXPECT_EQ(fg_x, expected);
  // The rumble every fourth frame by the running count: 30 times in the
  // first 120 frames, 15 in the next 60.
  ASSERT_GE(frame_sounds.size(), 180u);
  for (size_t f = 0; f < 180; f++) EXPECT_EQ(frame_sounds[f] == 0xDD, f % 4 == 0) << f;
  EXPECT_EQ(rd8(Map_AnimCounterA), 0);
}

TEST_F(Earthquake, LeavesTheFiguresGoneAndTheCameraOnTheLeader) {
  run(F_06E0EA);
  for (u32 n = 20; n <= 23; n++) EXPECT_EQ(type_of(n), 0) << n;
  EXPECT_EQ(rec.regs_of("Event_MoveCamera").back(), "d0=0310 d1=0220 d2=0001");
  EXPECT_EQ(x_of(0), 0x0310);
  EXPECT_EQ(y_of(0), 0x0220);
  EXPECT_TRUE(flag_set(EventFlags, 0x60));
  // The party went to its spots; character 3 (place 1) to his own.
  EXPECT_EQ(rd16(slot(1) + FieldObj_TargetX), 0x02A0);
  EXPECT_EQ(rd16(slot(2) + FieldObj_TargetX), 0x02F0);
  EXPECT_EQ(rd16(slot(18) + FieldObj_AnimOffset), 0);
}

TEST_F(Earthquake, FiguresAreSetUpWalkersOnPaletteLineThree) {
  std::vector<std::string> placed;
  rec.on(st::at::RunSingleObject, "RunSingleObject", "a4", [&] {
    char b[64];
    std::snprintf(b, sizeof b, "%04X %02X %04X %04X,%04X", rd16(A4 + FieldObj_Type),
                  rd8(A4 + FieldObj_TileBits), rd16(A4 + FieldObj_VramTile),
                  rd16(A4 + FieldObj_TargetX), rd16(A4 + FieldObj_TargetY));
    placed.push_back(b);
  });
  run(F_06E0EA);
  EXPECT_EQ(placed, (std::vector<std::string>{"0194 60 042B 0230,0220", "0194 60 03E3 0240,0220",
                                              "0194 60 042B 03A0,0210",
                                              "0194 60 039B 03A0,0220"}));
}

}  // namespace
