// Non-player stepping: the on-screen test, the step starter's three tests
// (wander box, terrain, party) and what a refusal leaves, the fixed-table
// twin, the follow target, and walkers over many frames: kept in their
// boxes, off the party's destinations, and halted off screen mid-step.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using wk::px;

constexpr u32 kNpc = 20;

class NpcSteps : public wk::WalkTest {};

TEST_F(NpcSteps, OnScreenMeansWithin32PixelsOfTheScreenOrAZeroCoordinate) {
  struct Case {
    u16 x, y;
    bool on;
  } cases[] = {
      {0, 999, true},       {0, 0, true},      {95, 200, false},  {96, 200, true},
      {480, 200, true},     {481, 200, false}, {200, 0, true},    {200, 95, false},
      {200, 96, true},      {200, 384, true},  {200, 385, false}, {0xFFFF, 200, false},
      {200, 0xFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    A4 = slot(kNpc);
    wr16(A4 + FieldObj_SpriteX, c.x);
    wr16(A4 + FieldObj_SpriteY, c.y);
    wr8(A4 + FieldObj_OffScreen, 0x55);
    kit::call_routine(F_049B22);
    EXPECT_EQ(rd8(A4 + FieldObj_OffScreen), c.on ? 0 : 1);
    EXPECT_EQ(m68k.Z, c.on);
  }
}

enum Member { kNone, kStandsThere, kEndsThere, kLeavesThere, kSlot5There, kFreeSlotThere };

TEST_F(NpcSteps, AStepIsTakenOnlyWhenTheBoxTheTerrainAndThePartyAllowIt) {
  // The NPC at (96, 64) in a box of 16 x 16 places; a right step ends at
  // (112, 64), an up step at (96, 48).
  struct Case {
    const char* what;
    m68k_func* fn;
    u8 flags;
    u16 dir;
    u16 cls;
    u8 place_x, place_y;
    bool wall;
    Member member;
    bool started;
    u8 place_x_after, place_y_after;
  } cases[] = {
      {"free", F_04A158, 0x08, wk::kRight, 1, 8, 8, false, kNone, true, 9, 8},
      {"the box's right end", F_04A158, 0x08, wk::kRight, 1, 16, 8, false, kNone, false, 16, 8},
      {"the box's left end", F_04A158, 0x08, wk::kLeft, 1, 0, 8, false, kNone, false, 0, 8},
      {"the box's top", F_04A158, 0x08, wk::kUp, 1, 8, 0, false, kNone, false, 8, 0},
      {"the box's bottom", F_04A158, 0x08, wk::kDown, 1, 8, 16, false, kNone, false, 8, 16},
      {"a wall: the place moves all the same", F_04A158, 0x08, wk::kRight, 1, 8, 8, true, kNone,
       false, 9, 8},
      {"a member standing there", F_04A158, 0x08, wk::kRight, 0, 8, 8, false, kStandsThere, false,
       9, 8},
      {"a member ending its step there", F_04A158, 0x08, wk::kRight, 2, 8, 8, false, kEndsThere,
       false, 9, 8},
      {"a member leaving the point", F_04A158, 0x08, wk::kRight, 1, 8, 8, false, kLeavesThere, true,
       9, 8},
      {"slot 5 is no member", F_04A158, 0x08, wk::kRight, 1, 8, 8, false, kSlot5There, true, 9, 8},
      {"a free slot is no member", F_04A158, 0x08, wk::kRight, 1, 8, 8, false, kFreeSlotThere, true,
       9, 8},
      {"a non-solid NPC is never refused by the party", F_04A158, 0x00, wk::kRight, 1, 8, 8, false,
       kStandsThere, true, 9, 8},
      {"the fixed table", F_04A414, 0x08, wk::kRight, 2, 8, 8, false, kNone, true, 9, 8},
      {"the fixed table refused", F_04A414, 0x08, wk::kRight, 2, 8, 8, false, kStandsThere, false,
       9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map = wk::build_map();
    if (c.wall) map.set(7, 5, wk::kWallType);
    for (u32 a = Field_ObjectTable; a < Field_ObjectTableEnd; a += 2) wr16(a, 0);
    const u32 s = slot(kNpc);
    wr16(s + FieldObj_Type, 0x803C);
    wr8(s + FieldObj_Flags, c.flags);
    wr32(s + FieldObj_PosX, px(96));
    wr32(s + FieldObj_PosY, px(64));
    wr32(s + FieldObj_VelX, 0x0003ABCD);
    wr32(s + FieldObj_VelY, 0xFFFD1234);
    wr16(s + FieldObj_AnimOffset, 0x70);
    wr8(s + FieldObj_Frame, 2);
    wr8(s + FieldObj_FrameTimer, 5);
    wr32(s + FieldObj_WanderW, 0x10100000u | c.place_x << 8 | c.place_y);
    const bool fixed = c.fn == F_04A414;
    const wk::StepRec r = wk::step_rec(fixed ? wk::kNpcFixed : wk::kNpcBlocks[c.cls], c.dir);
    const s32 dest_x = 96 + r.dx;  // the steps here go right or stay on X
    const u32 m = c.member == kSlot5There ? slot(5) : slot(c.member == kEndsThere ? 4 : 0);
    if (c.member != kNone) {
      wr16(m + FieldObj_Type, c.member == kFreeSlotThere ? 0 : 0x8008);
      wr32(m + FieldObj_PosX, px(dest_x));
      wr32(m + FieldObj_PosY, px(c.member == kEndsThere ? 48 : 64));
      if (c.member == kEndsThere) {
        wr16(m + FieldObj_StepY, 0x1000);
        wr32(m + FieldObj_VelY, px(2));
      }
      if (c.member == kLeavesThere) {
        wr16(m + FieldObj_StepX, 0x1000);
        wr32(m + FieldObj_VelX, px(2));
      }
    }
    A4 = s;
    D0 = c.dir;
    D7 = 0xFFFF0000u | c.cls;
    A1 = 0x00C0FFEE;
    kit::call_routine(c.fn);
    if (c.started) {
      EXPECT_EQ(rd16(s + FieldObj_StepX), r.dx << 8);
      EXPECT_EQ(rd16(s + FieldObj_StepY), r.dy << 8);
      EXPECT_EQ(rd32(s + FieldObj_VelX), (u32)(s32)r.vx << 8);
      EXPECT_EQ(rd32(s + FieldObj_VelY), (u32)(s32)r.vy << 8);
      EXPECT_EQ(rd8(s + FieldObj_Frame), 2) << "walking keeps the animation going";
    } else {
      EXPECT_EQ(rd16(s + FieldObj_StepX) | rd16(s + FieldObj_StepY), 0);
      EXPECT_EQ(rd32(s + FieldObj_VelX), 0x0000ABCDu) << "only the whole pixels are cleared";
      EXPECT_EQ(rd32(s + FieldObj_VelY), 0x00001234u);
      EXPECT_EQ(rd8(s + FieldObj_Frame), fixed ? 2 : 0);
      EXPECT_EQ(rd8(s + FieldObj_FrameTimer), fixed ? 5 : 1);
    }
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), r.facing) << "turned the picked way either way";
    EXPECT_EQ(rd8(s + FieldObj_Flags), c.flags) << "no new-frame bit";
    EXPECT_EQ(rd8(s + FieldObj_WanderX), c.place_x_after);
    EXPECT_EQ(rd8(s + FieldObj_WanderY), c.place_y_after);
    EXPECT_EQ(A1, fixed ? (u32)NPC_FixedStepTbl : wk::kNpcTables + 0x100 * c.cls);
    EXPECT_EQ(A4, s);
    if (!fixed && c.place_x_after == c.place_x && c.place_y_after == c.place_y) {
      EXPECT_EQ(D7, 0xFFFF0000u | (c.cls * 4)) << "the class times 4";
    }
  }
}

TEST_F(NpcSteps, StandingStillRestartsTheStandingFrame) {
  const u32 s = slot(kNpc);
  wr32(s + FieldObj_PosX, px(96));
  wr32(s + FieldObj_PosY, px(64));
  wr16(s + FieldObj_AnimOffset, 4);
  wr8(s + FieldObj_Frame, 1);
  wr8(s + FieldObj_FrameTimer, 2);
  wr32(s + FieldObj_WanderW, 0x10100808);
  A4 = s;
  D0 = 0;
  D7 = 0;
  kit::call_routine(F_04A158);
  EXPECT_EQ(rd8(s + FieldObj_Frame), 0);
  EXPECT_EQ(rd8(s + FieldObj_FrameTimer), 1);
  EXPECT_EQ(rd8(s + FieldObj_Flags), 0x40);
  EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 4) << "the record keeps the facing";
}

TEST_F(NpcSteps, MidStepNothingChangesNotEvenD7OrA1) {
  const u32 s = slot(kNpc);
  wr16(s + FieldObj_StepX, 0x0100);
  wr32(s + FieldObj_VelX, px(1));
  wr32(s + FieldObj_WanderW, 0x10100808);
  for (m68k_func* fn : {F_04A158, F_04A414}) {
    kit::RamSnapshot before;
    A4 = s;
    D0 = wk::kUp;
    D7 = 2;
    A1 = 0x00C0FFEE;
    kit::call_routine(fn);
    EXPECT_TRUE(before.changed_only_within(0xFF4F00, 0xFF5000));
    EXPECT_EQ(D7, 2u);
    EXPECT_EQ(A1, 0x00C0FFEEu);
  }
}

TEST_F(NpcSteps, AFollowerAimsSixteenPixelsFromTheObjectByItsFacing) {
  struct Case {
    u16 facing;
    s16 tx, ty;
  } cases[] = {{0, 96, 48}, {4, 96, 80}, {8, 80, 64}, {12, 112, 64}, {0x20, 112, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    A0 = slot(29);
    wr32(A0 + FieldObj_PosX, px(96) + 0xFFFF);
    wr32(A0 + FieldObj_PosY, px(64));
    wr16(A0 + FieldObj_AnimOffset, c.facing);
    A4 = slot(30);
    kit::call_routine(F_04A05E);
    EXPECT_EQ((s16)rd16(A4 + FieldObj_TargetX), c.tx);
    EXPECT_EQ((s16)rd16(A4 + FieldObj_TargetY), c.ty);
  }
}

// ---- walkers over many frames -----------------------------------------------------------
// A walking type's frame (type 0x3C): on screen, the picker, speed class
// 0, the step; always the sprite position.
constexpr u32 kRandomPicker = 0x049B5E, kLeftPicker = 0x049D2E;  // index 3: left here
u32 picker = kRandomPicker;
constexpr u32 kWalker = 0x00ABD000;
u32 walker() {
  JSR(F_049B22, RA_IN(kWalker));  // FieldObj_OnScreenTest
  if (m68k.Z) {
    JSR_TO(picker, RA_IN(kWalker));
    D7 = 0;
    JSR(F_04A158, RA_IN(kWalker));  // FieldObj_NPCMove
    JSR(F_0479A4, RA_IN(kWalker));  // FieldObj_UpdateStepDuration
    JSR(F_04501C, RA_IN(kWalker));  // FieldObj_UpdatePosition
  }
  JSR(F_04502E, RA_IN(kWalker));  // FieldObj_CalcSpritePos
  return RTS();
}

class NpcWalkers : public wk::WalkTest {
 protected:
  void SetUp() override {
    wk::WalkTest::SetUp();
    m68k_set_double(FieldObjectsJmpTbl + 0x3C, walker);
  }
  void npc_at(u32 bx, u32 by, u8 flags, u32 box) {
    const u32 s = slot(kNpc);
    wr16(s + FieldObj_Type, 0x803C);
    wr8(s + FieldObj_Flags, flags);
    wk::place(s, bx, by);
    wr32(s + FieldObj_WanderW, box);
  }
};

TEST_F(NpcWalkers, ARandomWalkerStaysInItsBox) {
  // A box of 2 x 2 places with the walker in the middle: it may stand on
  // nine points, 16 pixels apart around (96, 64).
  picker = kRandomPicker;
  wr32(RNG_Seed, 0x13572468);
  npc_at(6, 5, 0x08, 0x02020101);
  std::set<std::pair<s16, s16>> stood;
  auto frames = run(3000, {}, {kNpc});
  for (const auto& f : frames) {
    const wk::Obj& o = f[0];
    ASSERT_GE(o.x, 80);
    ASSERT_LE(o.x, 112);
    ASSERT_GE(o.y, 48);
    ASSERT_LE(o.y, 80);
    if (!o.stepping) stood.insert({o.x, o.y});
  }
  EXPECT_GE(stood.size(), 5u) << "it did walk around";
  for (auto [x, y] : stood) {
    EXPECT_EQ(x % 16, 0);
    EXPECT_EQ(y % 16, 0);
  }
}

TEST_F(NpcWalkers, AWalkerKeepsOffThePartysDestinations) {
  // The walker always wants to go left, where the leader stands. When the
  // leader walks away it may step into the place the leader is leaving,
  // and no further.
  picker = kLeftPicker;
  npc_at(6, 5, 0x08, 0x7F7F4040);  // refused steps move its place: a box wide enough
  wr16(slot(0) + FieldObj_Type, wk::kPartyType[0]);
  wk::place(slot(0), 5, 5);
  auto frames = run(40, wk::hold(0, 10, wk::hold(wk::kLeft, 8)), {0, kNpc});
  for (int n = 0; n < 10; n++) EXPECT_EQ(frames[n][1].x, 96) << "refused while the leader stands";
  EXPECT_EQ(frames[9][1].facing, 8) << "turned towards it";
  EXPECT_EQ(frames[10][1].x, 95) << "steps in the frame the leader starts to leave";
  EXPECT_EQ(frames[39][0].x, 64);
  EXPECT_EQ(frames[39][1].x, 80) << "right behind the leader";
  for (const auto& f : frames) EXPECT_GE(f[1].x, 80);
}

TEST_F(NpcWalkers, AWalkerHaltsOffScreenAndFinishesItsStepOnItsReturn) {
  picker = kLeftPicker;  // 16 pixels at 1 a frame
  npc_at(6, 5, 0x00, 0x7F7F4040);
  auto frames = run(60, {}, {kNpc}, [](int n) {
    if (n == 4) wr32(PlaneA_ScrollX, px(-400));  // the screen leaves it behind
    if (n == 30) wr32(PlaneA_ScrollX, 0);
  });
  // The on-screen test reads the sprite position of the frame before, so
  // the walker still moves in frame 5 and again from frame 32 on.
  EXPECT_EQ(frames[4][0].x, 91);
  EXPECT_EQ(frames[5][0].x, 91) << "halted";
  EXPECT_EQ(frames[30][0].x, 91);
  EXPECT_TRUE(frames[30][0].stepping) << "the step is kept";
  EXPECT_EQ(frames[31][0].x, 90);
  EXPECT_EQ(frames[41][0].x, 80) << "the step's 16 pixels, exactly";
  EXPECT_FALSE(frames[41][0].stepping);
  EXPECT_EQ(frames[42][0].x, 79) << "then the next step";
}

}  // namespace
