// How the last scenes before the final battle end: the answer each gives
// the event routine (D0 and the condition flags of its last step) and the
// battle it leaves requested, one row a scene.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/story/cutscene_kit.h"

namespace {

struct ExitRow {
  const char* name;
  m68k_func* routine;
  u32 d0;
  bool z;
  int battle;  // -1: none requested
  std::vector<std::pair<u32, const char*>> doubles;  // neighbours the row stands in for
};

class LastScenesExit : public ck::CutsceneTest, public ::testing::WithParamInterface<ExitRow> {};

TEST_P(LastScenesExit, AnswersTheEventRoutine) {
  const ExitRow& row = GetParam();
  for (const auto& [addr, name] : row.doubles) rec.on(addr, name);
  // The ship's interior answers "shown": the scene that hands over to it
  // must give that answer on unchanged.
  rec.on(0x07606C, "InsideSpaceship", "", [] {
    D0 = 1;
    flags_move32(D0);
  });
  // Held text ends on the first frame: A is pressed on every frame.
  rec.frame_wait(st::at::DMAPlane_A_VInt, "DMAPlane_A_VInt", [] {
    take_sound();
    wr8(Joypad_Pressed, 0x10);
  });
  party({0, 3, 5, 7, 10});
  for (u32 n = 0; n < 5; n++) object(n, ck::member_type(rd8(Party_Members + n)), 0x100, 0x100);
  wr8(Field_RequestFlags, 0);
  wr8(Field_BattleRequest, 0xFF);
  A6 = VDP_Control;
  run(row.routine, 8000);
  EXPECT_EQ(D0, row.d0);
  EXPECT_EQ(m68k.Z, row.z);
  EXPECT_FALSE(m68k.N || m68k.V || m68k.C);
  if (row.battle < 0) {
    EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0);
  } else {
    EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0x08);
    EXPECT_EQ(rd8(Field_BattleRequest), row.battle);
    EXPECT_EQ(rd8(Map_LoadOptions) & 0x08, 0x08);
  }
}

const std::pair<u32, const char*> kTone{0x058608, "Pal_IncreaseTone"}, kToneBack{0x058666, "ToneBack"},
    kRunText{0x06A090, "RunText"}, kDestroyAll{0x05AE74, "Panel_DestroyAll"},
    kSpaceView{0x064C1E, "SpaceView"}, kModStats{0x05F754, "UpdateCharModStats"},
    kElems{0x05FD2A, "UpdateCharElems"}, kRecover{0x0662DA, "RecoverStats"},
    kColourCycle{0x055CDA, "colour cycle"}, kPlaneMovement{0x055D78, "plane movement"},
    kPlaneOffset{0x06893A, "GetPlaneAOffset"};

INSTANTIATE_TEST_SUITE_P(
    Rows, LastScenesExit,
    ::testing::Values(
        ExitRow{"LeZiruAgain", F_078346, 1, false, -1, {kPlaneOffset}},
        ExitRow{"SkyPrism", F_077F2E, 1, false, 0x12, {kTone, kToneBack}},
        ExitRow{"BeforeDovavaruCave", F_0784B6, 0, true, -1, {kRecover}},
        ExitRow{"Dovavaru", F_078584, 0, true, -1, {kTone, kToneBack, kRunText, kDestroyAll}},
        ExitRow{"Reunion", F_078A7C, 0, true, -1, {kSpaceView, kModStats, kElems}},
        ExitRow{"DareduvuRedivevo", F_078D30, 0, true, 0x1A, {kColourCycle, kPlaneMovement}}),
    [](const ::testing::TestParamInfo<ExitRow>& info) { return std::string(info.param.name); });

}  // namespace
