// The object test's reach in 16.16 (the place where the leader's step ends,
// one step further), which slots take part, and the area list's answers.
#include "tests/game/field/control/interaction_fixture.h"

namespace {

using namespace ia;

constexpr u32 kDown = 2, kLeft = 4;

class ObjectFinderTest : public InteractionTest {
 protected:
  // Calls the object test for the leader and direction value `dir`;
  // returns the slot found, or 0.
  u32 find(u32 dir) {
    A4 = kLeader;
    D0 = 0xABCD0000u | dir;
    kit::call_routine(F_058D50);
    EXPECT_EQ(A4, kLeader);
    EXPECT_EQ(D0, 0xABCD0000u | dir) << "D0 kept";
    return m68k.Z ? 0 : A3;
  }
  void place(u32 n, u32 x, u32 y) {
    object(n, 0, 0);
    wr32(slot(n) + FieldObj_PosX, x);
    wr32(slot(n) + FieldObj_PosY, y);
  }
};

TEST_F(ObjectFinderTest, ReachIsEightPixelsOnEachAxisLimitIncluded) {
  struct Case {
    const char* name;
    u32 dir;
    s16 step_x, step_y;    // the leader's step counters (8.8 pixels left)
    s32 vel_x, vel_y;      // the leader's velocity longs (only the sign counts)
    s32 off_x, off_y;      // the object from the expected target, 16.16
    bool found;
  };
  // Leader at (0x100.8000, 0x100.0000).
  const Case cases[] = {
      {"at the target", kDown, 0, 0, 0, 0, 0, 0, true},
      {"+0x80000 both", kDown, 0, 0, 0, 0, 0x80000, 0x80000, true},
      {"-0x80000 both", kDown, 0, 0, 0, 0, -0x80000, -0x80000, true},
      {"+0x80001 on X", kDown, 0, 0, 0, 0, 0x80001, 0, false},
      {"-0x80001 on Y", kDown, 0, 0, 0, 0, 0, -0x80001, false},
      {"left: the step's way negative", kLeft, 0, 0, 0, 0, 0x80000, 0, true},
      {"mid-step down", kDown, 0, 0x0800, 0, 0x10000, 0, 0, true},
      {"mid-step up (velocity negative)", kDown, 0, 0x0800, 0, -0x10000, 0, 0, true},
      {"mid-step left", kLeft, 0x0C80, 0, -0x10000, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    wr32(kLeader + FieldObj_PosX, 0x01008000);
    wr16(kLeader + FieldObj_StepX, (u16)c.step_x);
    wr16(kLeader + FieldObj_StepY, (u16)c.step_y);
    wr32(kLeader + FieldObj_VelX, (u32)c.vel_x);
    wr32(kLeader + FieldObj_VelY, (u32)c.vel_y);
    // Where the step ends, then one step of the direction further.
    s32 tx = 0x01008000 + (c.vel_x < 0 ? -1 : 1) * c.step_x * 256;
    s32 ty = 0x01000000 + (c.vel_y < 0 ? -1 : 1) * c.step_y * 256;
    if (c.dir == kDown) ty += 16 << 16;
    if (c.dir == kLeft) tx -= 16 << 16;
    place(20, (u32)(tx + c.off_x), (u32)(ty + c.off_y));
    EXPECT_EQ(find(c.dir), c.found ? slot(20) : 0u);
  }
}

TEST_F(ObjectFinderTest, OnlyTakingPartObjectsFromSlot12InSlotOrder) {
  const u32 x = (u32)kLeaderX << 16, y = (u32)(kLeaderY + 16) << 16;
  place(11, x, y);  // a fixed slot: never
  place(30, x, y);
  wr8(slot(30) + FieldObj_Flags, 0xFF & ~(1u << FieldObjFlag_Solid));
  place(31, x, y);
  wr16(slot(31) + FieldObj_Type, 0);
  EXPECT_EQ(find(kDown), 0u) << "bit 3 clear, a free slot, slot 11";
  place(63, x + 0x10000, y);
  place(40, x, y - 0x10000);
  EXPECT_EQ(find(kDown), slot(40)) << "the lower slot of two in reach";
}

// The counter test when nothing is across: the leader's place, fractions
// included, comes back as it was; another collision type in front skips
// the search.
TEST_F(InteractionTest, TheCounterTestLeavesTheLeaderAsItWas) {
  for (u8 type : {kTileType_Counter, (u8)11}) {
    SCOPED_TRACE(type);
    SetUp();
    wr8(Field_AroundTypes + 2 + 4, type);
    wr32(kLeader + FieldObj_PosX, 0x0100FFFF);
    wr32(kLeader + FieldObj_PosY, 0x01000001);
    kit::call_routine(F_0590AC);
    EXPECT_TRUE(m68k.Z);
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(rd8(Field_FrontType), type);
    EXPECT_EQ(rd32(kLeader + FieldObj_PosX), 0x0100FFFFu);
    EXPECT_EQ(rd32(kLeader + FieldObj_PosY), 0x01000001u);
    EXPECT_TRUE(st.calls.empty()) << "no place lookup";
  }
}

TEST_F(InteractionTest, TheAreaListAnswersWithTheRecordsHandlerAndParameter) {
  struct Case {
    const char* name;
    std::vector<Area> list;
    bool found;
    u32 d3, d4;
  };
  const Case cases[] = {
      {"an empty list", {}, false, 0, 0},
      {"entry 0 never matches", {{0x100 / 8, 0x108 / 8, 0, 0, 0, 1, 2}}, false, 0, 0},
      {"a box beside the point", {{0x120 / 8, 0x108 / 8, 2, 0, 0, 1, 2}}, false, 0, 0},
      {"the second record", {{0x120 / 8, 0x108 / 8, 2, 0, 0, 1, 2}, area_in_front(6, 0xFE)}, true, 6, 0xFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    areas(c.list);
    D3 = D4 = 0xFFFFFFFF;
    kit::call_routine(F_058E00);
    EXPECT_EQ(!m68k.Z, c.found);
    EXPECT_EQ(D7, c.found ? 1u : 0u);
    if (c.found) {
      EXPECT_EQ(D3, c.d3);
      EXPECT_EQ(D4, c.d4);
      EXPECT_EQ(A0, kAreaList + Area_Size);
    }
  }
}

}  // namespace

namespace {

using namespace ia;

// The talked-to object turns to the opposite of the leader's facing and is
// shown for one frame with the pad cleared; A0, A3 and A4 come back.
TEST_F(InteractionTest, TheTalkedToObjectFacesTheLeader) {
  for (u16 facing : {kFacingUp, kFacingDown, kFacingLeft, kFacingRight}) {
    SCOPED_TRACE(facing);
    SetUp();
    object(12, 0, 0);
    wr16(kLeader + FieldObj_AnimOffset, facing);
    wr16(Joypad_Held, 0x4242);
    st.pad = {0x00};
    A0 = 0x00123456, A3 = slot(12), A4 = kLeader;
    kit::call_routine(F_058C56);
    EXPECT_EQ(rd16(slot(12) + FieldObj_AnimOffset), facing ^ 4);
    EXPECT_EQ(rd8(slot(12) + FieldObj_Frame), 0xFF);
    EXPECT_EQ(rd8(slot(12) + FieldObj_FrameTimer), 0);
    EXPECT_EQ(rd8(Joypad_Held), 0);
    EXPECT_EQ(st.animated, slot(12));
    EXPECT_EQ(st.calls, (std::vector<u32>{kAnimate, kLoadSprites, kBuildSprites, kAnimateTiles, kFrame}));
    EXPECT_EQ(A0, 0x00123456u);
    EXPECT_EQ(A3, slot(12));
    EXPECT_EQ(A4, kLeader);
  }
}

}  // namespace
