// The party walking over many frames on the fixture map, as the field runs
// it: the leader by the pad with the real tile checks and object check, the
// followers in line behind it, blocked steps, the corner slide, event mode
// and a paralysed member.
#include <gtest/gtest.h>

#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using wk::Obj;

constexpr u8 kPadUp = 1, kPadDown = 2, kPadLeft = 4, kPadRight = 8, kPadB = 0x10;

struct Point {
  s16 x, y;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Point& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}
Point at(const Obj& o) { return {o.x, o.y}; }

class PartyWalk : public wk::WalkTest {
 protected:
  void clear_objects() {
    for (u32 a = Field_ObjectTable; a < Field_ObjectTableEnd; a += 2) wr16(a, 0);
  }
};

TEST_F(PartyWalk, FollowersKeepTheirLineBehindTheLeader) {
  party_in_a_row(8, 8);  // leader at (128, 112), followers 16 pixels apart to the left
  // Three steps right, two down, then the pad is let go.
  auto frames = run(56, wk::hold(kPadRight, 24, wk::hold(kPadDown, 16)));
  // The leader's standing points, one per step: the followers stand, at
  // the end of every step, where the one ahead of them stood a step before.
  std::vector<Point> trail = {{64, 112},  {80, 112},  {96, 112},  {112, 112}, {128, 112},
                              {144, 112}, {160, 112}, {176, 112}, {176, 128}, {176, 144}};
  const size_t start = 4;  // trail[start] is the leader's first place
  for (size_t step = 1; step <= 5; step++) {
    const auto& f = frames[8 * step - 1];
    for (u32 k = 0; k < 5; k++) {
      SCOPED_TRACE(testing::Message() << "after step " << step << ", slot " << k);
      EXPECT_EQ(at(f[k]), trail[start + step - k]);
      EXPECT_FALSE(f[k].stepping);
    }
  }
  // Within a step everyone moves in the same frames, 2 pixels a frame.
  EXPECT_EQ(at(frames[2][0]), (Point{134, 112}));
  EXPECT_EQ(at(frames[2][4]), (Point{70, 112}));
  EXPECT_EQ(at(frames[36][1]), (Point{176, 122})) << "slot 1 turns down behind the leader";
  EXPECT_EQ(at(frames[36][3]), (Point{154, 112})) << "slot 3 still walks right";
  // Each member faces the way of its own step.
  EXPECT_EQ(frames[39][0].facing, 4);
  EXPECT_EQ(frames[39][1].facing, 4);
  EXPECT_EQ(frames[39][2].facing, 12);
  // Let go, everyone stands where the last step ended, for good.
  for (u32 k = 0; k < 5; k++) EXPECT_EQ(at(frames[55][k]), trail[start + 5 - k]) << k;
  EXPECT_EQ(rd8(Field_StepFlags), 3) << "a step was started";
}

TEST_F(PartyWalk, ABlockedLeaderStandsFacesTheWallAndResetsItsTarget) {
  party_in_a_row(8, 8);
  // A wall column right of the leader: no corner is open either way.
  for (u32 by = 7; by <= 9; by++) map.set(9, by, wk::kWallType);
  wr16(slot(0) + FieldObj_TargetX, 0x1234);
  wr16(slot(0) + FieldObj_TargetY, 0x2345);
  wr16(slot(0) + FieldObj_AnimOffset, 0);  // facing up
  // At speed 1 a started step would face by block 1; a refused one faces
  // by block 0.
  wr8(Field_MoveSpeed, 1);
  wr8(Field_StepFlags, 0);
  const Obj follower = wk::obj(slot(1));
  auto frames = run(12, wk::hold(kPadRight, 12));
  EXPECT_EQ(rd8(Field_StepFlags), 0) << "no step was counted";
  for (const auto& f : frames) {
    EXPECT_EQ(at(f[0]), (Point{128, 112}));
    EXPECT_FALSE(f[0].stepping);
    EXPECT_EQ(f[0].facing, 12) << "faces the refused way";
    EXPECT_EQ(f[0].tx, 128);
    EXPECT_EQ(f[0].ty, 112);
    EXPECT_EQ(f[0].frame, 0);
    EXPECT_EQ(f[1].tx, follower.tx) << "the follower's target is kept";
    EXPECT_EQ(f[1].ty, follower.ty);
    EXPECT_EQ(at(f[1]), at(follower));
  }
}

TEST_F(PartyWalk, TheLeaderSlidesAroundACornerAndTheChainFollowsTheSlide) {
  // A wall above the leader at (128, 112); up-right and right are open, so
  // up slides right. The object check is made for the slid step: a solid
  // object at its end (144, 112) stops it, one where the step up would
  // have ended does not.
  struct Case {
    const char* what;
    s32 obj_x, obj_y;  // a solid object in slot 12 (x < 0: none)
    bool moves;
  } cases[] = {
      {"no object", -1, 0, true},
      {"an object at the slid step's end", 144, 112, false},
      {"an object above, where the unslid step ends", 128, 96, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_objects();
    party_in_a_row(8, 8);
    map.set(8, 7, wk::kWallType);
    if (c.obj_x >= 0) {
      const u32 o = slot(12);
      wr16(o + FieldObj_Type, 0x0100);
      wr8(o + FieldObj_Flags, 0x08);
      wr32(o + FieldObj_PosX, wk::px(c.obj_x));
      wr32(o + FieldObj_PosY, wk::px(c.obj_y));
      m68k_set_double(FieldObjectsJmpTbl + 0x0100, [] { return RTS(); });
    }
    auto frames = run(8, wk::hold(kPadUp, 8));
    EXPECT_EQ(frames[0][0].facing, 12) << "the slid direction's facing, refused or not";
    if (c.moves) {
      EXPECT_EQ(frames[0][0].tx, 144) << "the leader's target is the slid step's end";
      EXPECT_EQ(frames[0][0].ty, 112);
      EXPECT_EQ(frames[0][1].tx, 128) << "the follower is sent where the leader stood";
      EXPECT_EQ(frames[0][1].ty, 112);
      EXPECT_EQ(at(frames[7][0]), (Point{144, 112}));
      EXPECT_EQ(at(frames[7][1]), (Point{128, 112}));
    } else {
      EXPECT_EQ(frames[0][0].tx, 128) << "refused: the target is its place";
      EXPECT_EQ(frames[0][0].ty, 112);
      EXPECT_EQ(at(frames[7][0]), (Point{128, 112}));
      EXPECT_EQ(at(frames[7][1]), (Point{112, 112}));
    }
    map.set(8, 7, 0);
  }
}

TEST_F(PartyWalk, AFollowerTakesTheShorterWayAcrossTheEdgeOfA512PixelMap) {
  // A follower (slot 1) at X = 8 on a wrap-around map 512 pixels across.
  // Towards 504 the way across the edge is 16 pixels; towards 264 both
  // ways are 256 and the tie goes across too.
  struct Case {
    const char* what;
    u16 map;
    s16 target;
    int frames;  // 2 pixels a frame
    s16 end_x;
  } cases[] = {
      {"to 504 on map 0", 0, 504, 8, 504},
      {"to 264 on map 0, the tie", 0, 264, 128, 264},
      {"to 264 on map 1", 1, 264, 128, 264},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_objects();
    wr16(Field_MapNumber, c.map);
    wr8(Map_WidthFG, 15);
    wr16(slot(1) + FieldObj_Type, wk::kPartyType[1]);
    wr32(slot(1) + FieldObj_PosX, wk::px(8));
    wr32(slot(1) + FieldObj_PosY, wk::px(64));
    run(1, {}, {1});  // set up, standing on its target
    wr16(slot(1) + FieldObj_TargetX, (u16)c.target);
    wr16(slot(1) + FieldObj_TargetY, 64);
    auto frames = run(c.frames + 4, {}, {1});
    EXPECT_EQ(frames[0][0].x, 6) << "left, across the edge";
    EXPECT_EQ(frames[0][0].facing, 8);
    for (int n = 0; n < c.frames; n++) {
      const s16 x = frames[n][0].x;
      EXPECT_TRUE(x < 8 || x >= c.target) << "frame " << n << ": x " << x;
    }
    EXPECT_EQ(frames[c.frames - 1][0].x, c.end_x);
    EXPECT_FALSE(frames[c.frames - 1][0].stepping);
    EXPECT_EQ(frames[c.frames + 3][0].x, c.end_x) << "then it stands";
    EXPECT_EQ(frames[c.frames + 3][0].y, 64);
  }
}

TEST_F(PartyWalk, ASolidObjectBlocksOnlyWhereTheObjectCheckRuns) {
  // The leader at (128, 112) presses right; the step would end at (144,
  // 112). An object stands on that point, or ends its running step there.
  struct Case {
    const char* what;
    u32 obj_slot;
    u8 flags;
    u16 type;
    s32 obj_x;     // pixel X of the object
    s16 obj_step;  // its X step counter
    s32 obj_vx;    // its X velocity
    u16 map;
    u8 plane_refresh;
    bool event;
    bool blocked;
  } cases[] = {
      {"a solid object on the destination", 12, 0x08, 0x0100, 144, 0, 0, 5, 0, false, true},
      {"in the last slot", 63, 0x08, 0x0100, 144, 0, 0, 5, 0, false, true},
      {"ending its step there", 20, 0x08, 0x0100, 160, 0x1000, -0x20000, 5, 0, false, true},
      {"leaving it", 20, 0x08, 0x0100, 144, 0x1000, 0x20000, 5, 0, false, false},
      {"not solid", 12, 0x00, 0x0100, 144, 0, 0, 5, 0, false, false},
      {"a free slot", 12, 0x08, 0x0000, 144, 0, 0, 5, 0, false, false},
      {"slot 11 is never looked at", 11, 0x08, 0x0100, 144, 0, 0, 5, 0, false, false},
      {"slot 5 neither", 5, 0x08, 0x0100, 144, 0, 0, 5, 0, false, false},
      {"a pixel off", 12, 0x08, 0x0100, 145, 0, 0, 5, 0, false, false},
      {"map 0", 12, 0x08, 0x0100, 144, 0, 0, 0, 0, false, false},
      {"map 1", 12, 0x08, 0x0100, 144, 0, 0, 1, 0, false, false},
      {"map 2 has the check", 12, 0x08, 0x0100, 144, 0, 0, 2, 0, false, true},
      {"a plane refresh pending", 12, 0x08, 0x0100, 144, 0, 0, 5, 2, false, false},
      {"an event runs", 12, 0x08, 0x0100, 144, 0, 0, 5, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_objects();
    wr16(slot(0) + FieldObj_Type, wk::kPartyType[0]);
    wk::place(slot(0), 8, 8);
    run(1, {});  // set up, standing
    const u32 o = slot(c.obj_slot);
    wr16(o + FieldObj_Type, c.type);
    wr8(o + FieldObj_Flags, c.flags);
    wr32(o + FieldObj_PosX, wk::px(c.obj_x));
    wr32(o + FieldObj_PosY, wk::px(112));
    wr16(o + FieldObj_StepX, (u16)c.obj_step);
    wr32(o + FieldObj_VelX, (u32)c.obj_vx);
    // The object's type routine leaves it as it is.
    m68k_set_double(FieldObjectsJmpTbl + (c.type & 0x7FFC), [] { return RTS(); });
    wr16(Field_MapNumber, c.map);
    wr8(Field_PlaneRefresh, c.plane_refresh);
    wr16(GameMode_RoutineIndex, c.event ? kFieldRoutine_Event : 0);
    wr16(slot(0) + FieldObj_TargetX, 144);  // where an event sends it
    wr16(slot(0) + FieldObj_TargetY, 112);
    auto frames = run(1, {kPadRight});
    EXPECT_EQ(frames[0][0].stepping, !c.blocked);
    EXPECT_EQ(frames[0][0].x, c.blocked ? 128 : 130);
  }
}

TEST_F(PartyWalk, EventModeWalksTheLeaderToItsTargetWithTheWalkFlags) {
  // The event sends the leader 32 pixels right and 32 down; slot 1 stands
  // behind it. A wall right of the leader is no matter in an event.
  struct Case {
    const char* what;
    u8 walk_flags;  // Field_PartyWalkFlags
    Point leader_after_8;
    Point follower_target;  // slot 1's target after the first frame
    Point follower_end;
  } cases[] = {
      {"X first, targets passed on", 0x00, {144, 112}, {128, 112}, {160, 128}},
      {"bit 1: Y first", 0x02, {128, 128}, {128, 112}, {144, 144}},
      {"bit 0: the followers' targets are held", 0x01, {144, 112}, {112, 112}, {112, 112}},
      {"both", 0x03, {128, 128}, {112, 112}, {112, 112}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    party_in_a_row(8, 8);
    map.set(9, 8, wk::kWallType);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
    wr8(Field_PartyWalkFlags, c.walk_flags);
    wr16(slot(0) + FieldObj_TargetX, 160);
    wr16(slot(0) + FieldObj_TargetY, 144);
    auto frames = run(32, wk::hold(kPadLeft, 32));  // the pad is not read
    EXPECT_EQ((Point{frames[0][1].tx, frames[0][1].ty}), c.follower_target);
    EXPECT_EQ(at(frames[7][0]), c.leader_after_8);
    EXPECT_EQ(at(frames[31][0]), (Point{160, 144})) << "the event's point, one axis at a time";
    EXPECT_EQ(frames[31][0].tx, 160) << "the event's target is left alone";
    EXPECT_EQ(frames[31][0].ty, 144);
    EXPECT_EQ(at(frames[31][1]), c.follower_end);
    wr16(GameMode_RoutineIndex, 0);
    wr8(Field_PartyWalkFlags, 0);
    clear_objects();
  }
}

TEST_F(PartyWalk, AParalysedOrDownedMemberWalksOnFrameZero) {
  struct Case {
    const char* what;
    u8 status;
    bool held;
  } cases[] = {
      {"paralysed", 0x02, true},          {"down", 0x04, true},  {"both", 0x06, true},
      {"other status bits", 0xF9, false}, {"well", 0x00, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    party_in_a_row(8, 8);
    // Slot 1 is Vido, character 2.
    wr8(CharStats + CharStats_Size * 2 + CharStat_Status, c.status);
    auto frames = run(16, wk::hold(kPadRight, 16));
    bool other_frames = false;
    for (const auto& f : frames) other_frames |= f[1].frame != 0;
    EXPECT_EQ(other_frames, !c.held);
    EXPECT_EQ(at(frames[15][1]), (Point{144, 112})) << "it walks all the same";
    bool leader_animates = false;
    for (const auto& f : frames) leader_animates |= f[0].frame != 0;
    EXPECT_TRUE(leader_animates);
    clear_objects();
  }
}

// The leader's tile check, noting the direction it is asked about.
std::vector<u16> checked;
u32 tile_check_spy() {
  checked.push_back((u16)D0);
  m68k_set_double(0x045B5A, nullptr);
  u32 r = F_045B5A();
  m68k_set_double(0x045B5A, tile_check_spy);
  return r;
}

TEST_F(PartyWalk, OppositeDirectionsOnThePadGiveNoStep) {
  // A held value of 11-15 has no record among the leader's step offsets;
  // the leader takes it as no step: it stands, its tile check sees no
  // direction, and its target is kept (a refusal would reset it).
  m68k_set_double(0x045B5A, tile_check_spy);
  for (u8 held : {11, 12, 13, 14, 15, kPadB | 15}) {
    SCOPED_TRACE(+held);
    clear_objects();
    wr16(slot(0) + FieldObj_Type, wk::kPartyType[0]);
    wk::place(slot(0), 8, 8);
    run(1, {});  // set up, standing
    wr16(slot(0) + FieldObj_TargetX, 0x0777);
    wr16(slot(0) + FieldObj_TargetY, 0x0888);
    checked.clear();
    auto frames = run(1, {held});
    EXPECT_EQ(checked, std::vector<u16>{0});
    EXPECT_FALSE(frames[0][0].stepping);
    EXPECT_EQ(at(frames[0][0]), (Point{128, 112}));
    EXPECT_EQ(frames[0][0].tx, 0x0777);
    EXPECT_EQ(frames[0][0].ty, 0x0888);
  }
  // Opposite bits among 0-10 (up and down together) have records of their
  // own, without a step.
  clear_objects();
  wr16(slot(0) + FieldObj_Type, wk::kPartyType[0]);
  wk::place(slot(0), 8, 8);
  run(1, {});
  checked.clear();
  auto frames = run(1, {kPadUp | kPadDown});
  EXPECT_EQ(checked, std::vector<u16>{3});
  EXPECT_FALSE(frames[0][0].stepping);
}

}  // namespace
