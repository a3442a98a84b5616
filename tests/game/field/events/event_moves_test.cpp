// The event engine's object and party moves, stepped frame by frame over
// walker objects: frames taken, the work of each frame, where the objects
// end and what the routines give back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/events/event_frames.h"

namespace {

using ef::EventFramesTest;
using ef::slot;

class Moves : public EventFramesTest {};

// One call of the type routine, with the runner's registers, and no frame.
TEST_F(Moves, RunSingleObjectCallsTheTypeRoutineOnce) {
  ef::place_walker(3, 10, 20);
  wr16(slot(3) + FieldObj_TargetX, 30);
  u32 seen_d0 = 0, seen_a0 = 0, seen_ret = 0;
  static u32* d0_out;
  static u32* a0_out;
  static u32* ret_out;
  d0_out = &seen_d0;
  a0_out = &seen_a0;
  ret_out = &seen_ret;
  m68k_set_double(FieldObjectsJmpTbl + ef::kWalkerType, [] {
    *d0_out = D0;
    *a0_out = A0;
    *ret_out = rd32(A7);
    return ef::walker();
  });
  A4 = slot(3);
  D0 = 0x12340000;
  EXPECT_EQ(run(F_05B156), 0);
  EXPECT_EQ(seen_d0 & 0xFFFF, ef::kWalkerType) << "bit 15 masked off";
  EXPECT_EQ(seen_a0, FieldObjectsJmpTbl);
  EXPECT_EQ(seen_ret, RA_IN(0x05B156)) << "called, not jumped to";
  EXPECT_EQ(ef::walker_runs, std::vector<u32>{slot(3) & 0xFFFFFF});
  EXPECT_EQ(ef::x_of(3), 14);
}

// Facing 0x26 keeps its facing bits (4); the animation restarts at its
// first frame with one step, the dynamic-art form for an object that has
// it; all objects are drawn and one frame passes.
TEST_F(Moves, UpdateObjFacingTurnsAndAnimatesInOneFrame) {
  for (bool dynamic : {false, true}) {
    SCOPED_TRACE(dynamic ? "dynamic art" : "plain");
    ef::trace.clear();
    const u32 o = slot(2);
    wr8(o + FieldObj_Flags, dynamic ? 0x20 : 0x00);
    wr8(o + FieldObj_Frame, 3);
    wr8(o + FieldObj_FrameTimer, 7);
    wr16(Joypad_Held, 0x8080);
    A4 = o;
    D0 = 0xABCD0026;
    EXPECT_EQ(run(F_05A936), 1);
    EXPECT_EQ(rd16(o + FieldObj_AnimOffset), 0x0004);
    EXPECT_EQ(rd8(o + FieldObj_Frame), 0xFF);
    EXPECT_EQ(rd8(o + FieldObj_FrameTimer), 0);
    EXPECT_EQ(A4, o);
    EXPECT_EQ(ef::names(), (std::vector<std::string>{dynamic ? "Animate" : "Animate2",
                                                     "LoadSprites", "BuildSprites", "VInt"}));
    EXPECT_EQ(ef::trace[0].pad, 0) << "the pad is cleared";
  }
}

// The party's slots 0-4 turn, one frame each; a free slot takes no frame
// and slots past the party are not looked at.
TEST_F(Moves, TurningThePartyTakesAFramePerUsedSlot) {
  for (u32 n : {0u, 1u, 3u, 5u}) ef::place_walker(n, 0, 0);
  wr16(slot(2) + FieldObj_AnimOffset, 0x0008);
  wr16(slot(5) + FieldObj_AnimOffset, 0x0008);
  D0 = 0x0000000C;
  D7 = 0x77770003;
  EXPECT_EQ(run(F_05A97C), 3);
  for (u32 n : {0u, 1u, 3u}) EXPECT_EQ(rd16(slot(n) + FieldObj_AnimOffset), 0x000C) << n;
  EXPECT_EQ(rd16(slot(2) + FieldObj_AnimOffset), 0x0008) << "free slot";
  EXPECT_EQ(rd16(slot(5) + FieldObj_AnimOffset), 0x0008) << "not a party slot";
  EXPECT_EQ(D0, 0x0000000Cu);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  EXPECT_EQ(A4, slot(5));
}

struct Slide {
  u32 vx, vy;
  u16 d2;
  int frames;
  s16 dx, dy;
};

// A slide moves the object by its velocity for D2.w + 1 frames without
// running any type routine, then stops it.
TEST_F(Moves, SlideMovesByTheVelocityForDTwoPlusOneFrames) {
  const Slide cases[] = {
      {0x00010000, 0, 15, 16, 16, 0},           // one pixel a frame, 16 frames
      {0, 0xFFFE8000, 0, 1, 0, -2},             // -1.5 a frame, one frame
      {0x00008000, 0x00008000, 3, 4, 2, 2},     // half a pixel each way
  };
  for (const Slide& c : cases) {
    SCOPED_TRACE(c.frames);
    ef::trace.clear();
    ef::walker_runs.clear();
    ef::place_walker(1, 50, 60);
    ef::place_walker(2, 0, 0);
    wr16(slot(2) + FieldObj_TargetX, 40);
    wr16(Joypad_Held, 0x2020);
    A4 = slot(1);
    D0 = c.vx;
    D1 = c.vy;
    D2 = 0x22220000u | c.d2;
    EXPECT_EQ(run(F_05A99E), c.frames);
    EXPECT_EQ(ef::x_of(1), 50 + c.dx);
    EXPECT_EQ(ef::y_of(1), 60 + c.dy);
    EXPECT_EQ(rd32(slot(1) + FieldObj_VelX), 0u);
    EXPECT_EQ(rd32(slot(1) + FieldObj_VelY), 0u);
    EXPECT_TRUE(ef::walker_runs.empty()) << "no type routine runs";
    EXPECT_EQ(ef::x_of(2), 0);
    EXPECT_EQ(A4, slot(1));
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(D2, 0x2222FFFFu);
    EXPECT_EQ(ef::names_from(0, 6),
              (std::vector<std::string>{"CalcSpritePos", "Animate2", "LoadSprites", "BuildSprites",
                                        "MapUpdates", "VInt"}));
    EXPECT_EQ(ef::count("VInt"), c.frames);
    EXPECT_EQ(ef::trace[0].pad, 0) << "the pad is cleared";
  }
}

struct WalkRoutine {
  const char* name;
  m68k_func* fn;
  std::vector<std::string> frame;
  bool others_run;
  bool camera;  // clears Field_CameraDelta rather than the velocity
};

const std::vector<WalkRoutine>& walks() {
  static const std::vector<WalkRoutine> w = {
      {"Event_MoveObject", F_05A9FC, {"LoadSprites", "BuildSprites", "MapUpdates", "VInt"}, false,
       false},
      {"Event_MoveObjectStatic", F_05AA46, {"UpdateObjects", "MapUpdates", "VInt"}, true, false},
      {"Event_MoveCharacter", F_05AA84,
       {"UpdateObjects", "MapUpdates", "CamXFG", "CamYFG", "CamXBG", "CamYBG", "TilesFG", "TilesBG",
        "VInt"},
       true, true},
  };
  return w;
}

// The walks set the target and run frames until the object stands on it
// exactly: (100, 100) to (112, 92) at 4 pixels a frame is 3 + 2 frames; an
// object already there still takes one frame. Object 4 has a target of its
// own and moves only when the walk runs every object.
TEST_F(Moves, WalksRunUntilTheObjectStandsOnTheTarget) {
  struct Target {
    s16 x, y;
    int frames;
  };
  for (const WalkRoutine& w : walks()) {
    for (Target t : {Target{112, 92, 5}, Target{100, 100, 1}}) {
      SCOPED_TRACE(std::string(w.name) + " to " + std::to_string(t.x));
      ef::trace.clear();
      ef::place_walker(1, 100, 100);
      ef::place_walker(4, 0, 0);
      wr16(slot(4) + FieldObj_TargetX, 400);
      wr32(slot(1) + FieldObj_VelX, 0x00011111);
      wr32(slot(1) + FieldObj_VelY, 0x00022222);
      for (u32 i = 0; i < 16; i += 4) wr32(Field_CameraDelta + i, 0x00030000);
      wr16(Joypad_Held, 0x1010);
      A4 = slot(1);
      D0 = 0x0ABC0000u | (u16)t.x;
      D1 = 0x0DEF0000u | (u16)t.y;
      EXPECT_EQ(run(w.fn), t.frames);
      EXPECT_EQ(ef::x_of(1), t.x);
      EXPECT_EQ(ef::y_of(1), t.y);
      EXPECT_EQ(rd16(slot(1) + FieldObj_TargetX), (u16)t.x);
      EXPECT_EQ(rd16(slot(1) + FieldObj_TargetY), (u16)t.y);
      EXPECT_EQ(A4, slot(1));
      EXPECT_EQ(D0, 0u);
      EXPECT_EQ(D1, 0x0DEF0000u | (u16)t.y);
      EXPECT_TRUE(m68k.Z);
      EXPECT_EQ(ef::x_of(4) != 0, w.others_run);
      std::vector<std::string> frames;
      for (int i = 0; i < t.frames; i++) frames.insert(frames.end(), w.frame.begin(), w.frame.end());
      std::vector<std::string> seen = ef::names();
      EXPECT_EQ(seen, frames);
      for (const ef::Call& c : ef::trace) EXPECT_EQ(c.pad, 0) << c.what;
      const u32 delta_left = w.camera ? 0 : 0x00030000;
      for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(rd32(Field_CameraDelta + i), delta_left) << i;
      EXPECT_EQ(rd32(slot(1) + FieldObj_VelX), w.camera ? 0x00011111u : 0u);
      EXPECT_EQ(rd32(slot(1) + FieldObj_VelY), w.camera ? 0x00022222u : 0u);
    }
  }
}

struct Gathering {
  const char* what;
  u32 members;
  int frames;
};

// The party gathers on the leader at (200, 80): members at +16 and +32
// across walk 4 and 8 frames, and the last one's step counter holds it one
// frame more. A party of one takes one frame.
TEST_F(Moves, OverlapCharactersGathersThePartyOnTheLeader) {
  const Gathering cases[] = {{"leader alone", 1, 1}, {"three", 3, 9}, {"five", 5, 17}};
  for (const Gathering& c : cases) {
    SCOPED_TRACE(c.what);
    ef::trace.clear();
    party_of(c.members);
    for (u32 n = 0; n < 6; n++) ef::place_walker(n, (s16)(200 + 16 * n), 80);
    for (u32 n = 0; n < 6; n++) wr16(slot(n) + FieldObj_TargetY, 500);
    wr8(Field_PlaneRefresh, 0);
    EXPECT_EQ(run(F_05A87A), c.frames);
    for (u32 n = 0; n < c.members; n++) {
      EXPECT_EQ(ef::x_of(n), 200) << n;
      EXPECT_EQ(ef::y_of(n), 80) << n;
    }
    EXPECT_EQ(rd16(slot(c.members) + FieldObj_TargetY), 500) << "the slot past the party";
    EXPECT_EQ(A4, slot(0));
    EXPECT_EQ(A3, slot(c.members - 1));
    EXPECT_EQ(ef::names_from(0, 9),
              (std::vector<std::string>{"UpdateObjects", "CamXFG", "CamYFG", "CamXBG", "CamYBG",
                                        "TilesFG", "TilesBG", "MapUpdates", "VInt"}));
  }
}

// A map update's plane request ends the frame with that plane's upload,
// plane A first and one a frame, and is used up.
TEST_F(Moves, OverlapCharactersEndsFramesWithTheRequestedPlane) {
  party_of(2);
  ef::place_walker(0, 0, 0);
  ef::place_walker(1, 16, 0);
  wr8(Field_PlaneRefresh, 3);
  EXPECT_EQ(run(F_05A87A), 5);
  std::vector<std::string> ends;
  for (const std::string& s : ef::names())
    if (s.find("VInt") != std::string::npos) ends.push_back(s);
  EXPECT_EQ(ends, (std::vector<std::string>{"PlaneA+VInt", "PlaneB+VInt", "VInt", "VInt", "VInt"}));
  EXPECT_EQ(rd8(Field_PlaneRefresh), 0);
}

// An empty party (a saved game can hold one): nothing written, no frame.
TEST_F(Moves, OverlapCharactersWithAnEmptyPartyDoesNothing) {
  party_of(0);
  for (u32 n = 0; n < 5; n++) ef::place_walker(n, (s16)(16 * n), 0);
  wr16(Joypad_Held, 0x4040);
  kit::RamSnapshot before;
  EXPECT_EQ(run(F_05A87A), 0);
  EXPECT_TRUE(ef::trace.empty());
  EXPECT_TRUE(before.changed_only_within(kit::kTestStack - 0x40, kit::kTestStack));
}

}  // namespace
