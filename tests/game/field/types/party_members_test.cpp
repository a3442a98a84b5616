// The party members' object types: what each sets up, which CharStats
// record holds its animation, the camera driven from slot 0 only, and the
// three scene forms of these characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using wk::px;

// The camera routines, noting which ran, for which slot, and the slot's X
// velocity and X pixel when they ran.
struct CameraCall {
  u32 routine, a4, vel_x;
  s16 x;
  bool operator==(const CameraCall& o) const {
    return routine == o.routine && a4 == o.a4 && vel_x == o.vel_x && x == o.x;
  }
};
std::vector<CameraCall> camera;
template <u32 Addr>
u32 camera_spy() {
  camera.push_back({Addr, A4, rd32(A4 + FieldObj_VelX), (s16)rd16(A4 + FieldObj_PosX)});
  return RTS();
}
constexpr u32 kCamXFG = 0x044D98, kCamYFG = 0x044E06, kCamXBG = 0x044E70, kCamYBG = 0x044EDE;

class PartyMembers : public wk::WalkTest {
 protected:
  void SetUp() override {
    wk::WalkTest::SetUp();
    camera.clear();
    m68k_set_double(kCamXFG, camera_spy<kCamXFG>);
    m68k_set_double(kCamYFG, camera_spy<kCamYFG>);
    m68k_set_double(kCamXBG, camera_spy<kCamXBG>);
    m68k_set_double(kCamYBG, camera_spy<kCamYBG>);
  }
  // A fresh slot n at (96, 64) with type word `type`, run once.
  void first_run(m68k_func* fn, u32 n, u16 type) {
    const u32 s = slot(n);
    for (u32 a = 0; a < FieldObj_Size; a += 2) wr16(s + a, 0);
    wr16(s + FieldObj_Type, type);
    wr32(s + FieldObj_PosX, px(96) + 0x8000);
    wr32(s + FieldObj_PosY, px(64));
    wr16(s + FieldObj_TargetX, 0x0AAA);
    A4 = s;
    kit::call_routine(fn);
    EXPECT_EQ(A4, s);
  }
};

struct Member {
  const char* name;
  m68k_func* fn;
  u16 type;
  u32 id;
};
const Member kMembers[] = {{"Ziri", F_04672A, 0x0008, 1},
                           {"Vido", F_046884, 0x000C, 2},
                           {"Duzo", F_046B0A, 0x0010, 3},
                           {"Duro", F_046C4E, 0x0014, 4},
                           {"Ziva", F_046E10, 0x0018, 5}};

TEST_F(PartyMembers, EachMemberSetsUpItsCharacterAndStandsOnItsPlace) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    first_run(m.fn, 3, m.type);
    const u32 s = slot(3);
    EXPECT_EQ(rd16(s + FieldObj_Type), 0x8000u | m.type);
    EXPECT_EQ(rd32(s + FieldObj_AnimTable), 0x047E44 + 0x10 * m.id);
    EXPECT_EQ(rd32(s + FieldObj_ArtSource), 0x290000 + 0x900 * m.id);
    EXPECT_EQ(rd8(s + FieldObj_TileBits), 0x40);
    EXPECT_EQ(rd16(s + FieldObj_TargetX), 96) << "its target is its place";
    EXPECT_EQ(rd16(s + FieldObj_TargetY), 64);
    EXPECT_EQ(rd16(s + FieldObj_StepX) | rd16(s + FieldObj_StepY), 0);
    EXPECT_EQ(rd32(s + FieldObj_VelX) | rd32(s + FieldObj_VelY), 0u);
    EXPECT_EQ(rd8(s + FieldObj_Flags), 0x60) << "new frame, and dynamic art from Animate";
    EXPECT_EQ(rd32(s + FieldObj_Mapping), wk::kMappingA) << "the animation ran";
  }
}

TEST_F(PartyMembers, EachMemberReadsItsOwnStatus) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    for (u32 id = 0; id < 11; id++)
      wr8(CharStats + CharStats_Size * id + CharStat_Status, id == m.id ? 0x02 : 0x00);
    first_run(m.fn, 2, m.type);
    EXPECT_EQ(rd8(slot(2) + FieldObj_FrameTimer), 5) << "held: 6, less the animation's call";
    for (u32 id = 0; id < 11; id++)
      wr8(CharStats + CharStats_Size * id + CharStat_Status, id == m.id ? 0x00 : 0x06);
    first_run(m.fn, 2, m.type);
    EXPECT_EQ(rd8(slot(2) + FieldObj_FrameTimer), 0) << "standing: 1, less the animation's call";
  }
}

TEST_F(PartyMembers, OnlyTheLeaderDrivesTheCameraBeforeItMoves) {
  struct Case {
    const char* what;
    u32 n;
    bool event;
    u8 walk_flags;
    bool drives;
  } cases[] = {
      {"the leader", 0, false, 0, true},
      {"the leader in an event", 0, true, 0, true},
      {"bit 2 of the walk flags", 0, false, 0x04, false},
      {"a follower", 1, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(GameMode_RoutineIndex, 0);
    wr8(Field_PartyWalkFlags, 0);
    wr8(Joypad_Held, 0);
    first_run(F_04672A, c.n, 0x0008);  // set up, standing
    const u32 s = slot(c.n);
    wr16(s + FieldObj_TargetX, 112);  // followers and events go right
    wr8(Joypad_Held, wk::kRight);
    wr16(GameMode_RoutineIndex, c.event ? kFieldRoutine_Event : 0);
    wr8(Field_PartyWalkFlags, c.walk_flags);
    camera.clear();
    A4 = s;
    kit::call_routine(F_04672A);
    std::vector<CameraCall> want;
    if (c.drives)
      for (u32 r : {kCamXFG, kCamYFG, kCamXBG, kCamYBG}) want.push_back({r, s, px(2), 96});
    EXPECT_EQ(camera, want);
    EXPECT_EQ(rd16(s + FieldObj_PosX), 98) << "then it moves";
  }
}

TEST_F(PartyMembers, ZiriAsASceneCharacterStepsOnlyAsAnEventTellsIt) {
  first_run(F_0467B4, 14, 0x0068);
  const u32 s = slot(14);
  EXPECT_EQ(rd32(s + FieldObj_AnimTable), 0x047E54u);
  EXPECT_EQ(rd32(s + FieldObj_ArtSource), 0x290900u);
  EXPECT_EQ(rd8(s + FieldObj_Flags), 0x68) << "new frame, solid, dynamic art";
  EXPECT_EQ(rd32(s + FieldObj_WanderW), 0x10100808u);
  EXPECT_EQ(rd16(s + FieldObj_TargetX), 96);
  struct Case {
    const char* what;
    bool event;
    u32 d0;
    s16 x_after;
  } cases[] = {
      {"outside events it stands", false, wk::kRight, 96},
      {"an event's direction, at speed class 1", true, wk::kRight, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr32(s + FieldObj_PosX, px(96));
    wr16(s + FieldObj_StepX, 0);
    wr32(s + FieldObj_VelX, 0);
    wr32(s + FieldObj_WanderW, 0x10100808u);
    wr16(GameMode_RoutineIndex, c.event ? kFieldRoutine_Event : 0);
    A4 = s;
    D0 = c.d0;
    kit::call_routine(F_0467B4);
    EXPECT_EQ((s16)rd16(s + FieldObj_PosX), c.x_after);
  }
  EXPECT_TRUE(camera.empty());
}

TEST_F(PartyMembers, VidoPacesLeftAndRightInItsBox) {
  first_run(F_04690E, 13, 0x006C);
  const u32 s = slot(13);
  EXPECT_EQ(rd32(s + FieldObj_AnimTable), 0x047E64u);
  EXPECT_EQ(rd32(s + FieldObj_ArtSource), 0x291200u);
  EXPECT_EQ(rd8(s + FieldObj_Flags) & 0x48, 0x48) << "new frame, solid";
  // The first call took picker index 3 (left here) and stepped; each step
  // is 8 calls at speed class 1.
  std::vector<s16> x;
  for (int call = 1; call < 40; call++) {
    kit::call_routine(F_04690E);
    if (call % 8 == 7) x.push_back((s16)rd16(s + FieldObj_PosX));
  }
  EXPECT_EQ(x, (std::vector<s16>{80, 96, 80, 96, 80}));
  EXPECT_EQ(rd8(s + FieldObj_WanderX), 0) << "at the box's left end";
}

TEST_F(PartyMembers, DuzoWalksToThePointsItsCutsceneSets) {
  first_run(F_046BFA, 0, 0x0190);  // even in slot 0: no pad, no camera in an event
  const u32 s = slot(0);
  EXPECT_EQ(rd32(s + FieldObj_AnimTable), 0x047E74u);
  EXPECT_EQ(rd32(s + FieldObj_ArtSource), 0x291B00u);
  EXPECT_EQ(rd8(s + FieldObj_Flags) & 0x48, 0x40) << "not solid";
  wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
  wr16(s + FieldObj_TargetX, 112);
  wr16(s + FieldObj_TargetY, 80);
  for (int call = 0; call < 16; call++) kit::call_routine(F_046BFA);
  EXPECT_EQ(rd16(s + FieldObj_PosX), 112);
  EXPECT_EQ(rd16(s + FieldObj_PosY), 80);
  EXPECT_TRUE(camera.empty());
}

}  // namespace
