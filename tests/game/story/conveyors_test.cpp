// The conveyor belts through the field's event dispatcher on a small layout
// with a leader that walks 4 pixels a frame towards its target: where each
// direction's ride ends, the walking speed during and after it, the down
// marks of the members on a belt during the ride, and the five statuses put
// back afterwards, also with an empty place inside the party list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kEventNumber = 0x31;
constexpr u8 kStride = 32;
constexpr u8 kDown = 0x04;

u32 fg_cell(u32 col, u32 row) { return Map_LayoutFG + row * kStride + col; }
u32 status(u8 id) { return CharStats + id * CharStats_Size + CharStat_Status; }

s16 approach(s16 from, s16 to) {
  const s32 d = to - from;
  return (s16)(from + (d > 4 ? 4 : d < -4 ? -4 : d));
}

// The leader's walk: 4 pixels a frame towards its target, the step counter
// of the axis it moves on non-zero until it stands on the target.
void walk_leader() {
  const u32 o = slot(0);
  s16 x = (s16)rd16(o + FieldObj_PosX), y = (s16)rd16(o + FieldObj_PosY);
  x = approach(x, (s16)rd16(o + FieldObj_TargetX));
  y = approach(y, (s16)rd16(o + FieldObj_TargetY));
  wr16(o + FieldObj_PosX, (u16)x);
  wr16(o + FieldObj_PosY, (u16)y);
  wr16(o + FieldObj_StepX, (u16)(rd16(o + FieldObj_TargetX) - x));
  wr16(o + FieldObj_StepY, (u16)(rd16(o + FieldObj_TargetY) - y));
}

// What a frame of the ride showed.
struct Seen {
  u8 speed;
  std::vector<u8> statuses;
};

class Conveyor : public st::StoryTest {
 protected:
  std::vector<Seen> seen;

  void SetUp() override {
    st::StoryTest::SetUp();
    wr8(Map_WidthFG, kStride - 1);
    wr8(Map_WidthBG, kStride - 1);
    wr8(Map_HeightFG, 31);
    wr8(Map_HeightBG, 31);
    wr16(Field_MapNumber, 5);
    wr8(Field_ObjPlane, 0);
    wr8(Field_MoveSpeed, 2);
    rec.on(st::at::Field_UpdateObjects, "Field_UpdateObjects", "", walk_leader);
    for (u32 a : {0x0454C0u, 0x045520u, 0x045580u, 0x0455E0u, 0x05415Cu, 0x054246u}) rec.on(a, "camera");
    for (u32 n = 0; n < Party_Places; n++) {
      wr32(slot(n) + FieldObj_VelX, 0x00012345);
      wr32(slot(n) + FieldObj_VelY, 0x00054321);
    }
  }

  // A member's object standing with its feet in cell (col, row).
  void stand(u32 n, u32 col, u32 row) {
    object(n, 0x8000, (u16)(col * 32 + 8), (u16)(row * 32 + 8 - 16));
  }
  // The cell under a member's feet.
  u32 col_of(u32 n) const { return rd16(slot(n) + FieldObj_PosX) >> 5; }
  u32 row_of(u32 n) const { return (u16)(rd16(slot(n) + FieldObj_PosY) + 16) >> 5; }

  // Runs the event; `during` may change RAM at each frame.
  void ride(u32 routine, std::vector<u8> ids, void (*during)(int) = nullptr) {
    event_entry(kEventNumber, routine);
    wr16(Event_Request, kEventNumber);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
    const u32 sp = A7;
    stepper.budget(500).run(F_05A264, [&](int frame) {
      Seen s{rd8(Field_MoveSpeed), {}};
      for (u8 id : ids) s.statuses.push_back(rd8(status(id)));
      seen.push_back(s);
      if (during) during(frame);
      return true;
    });
    EXPECT_TRUE(stepper.finished());
    EXPECT_EQ(A7, sp) << "stack unbalanced";
  }
};

struct BeltCase {
  const char* name;
  u32 routine;
  u8 belt;             // the chunk laid along the belt
  int dcol, drow;      // the belt's direction
  int cells;           // belt cells from the start cell on
  u32 end_col, end_row;
  int passes;
};

class ConveyorRide : public Conveyor, public ::testing::WithParamInterface<BeltCase> {};

TEST_P(ConveyorRide, CarriesTheLeaderToTheFirstCellThatIsNoBelt) {
  const BeltCase& c = GetParam();
  for (int i = 0; i < c.cells; i++) wr8(fg_cell(8 + c.dcol * i, 8 + c.drow * i), c.belt);
  party({0});
  stand(0, 8, 8);

  ride(c.routine, {0});

  EXPECT_EQ(col_of(0), c.end_col);
  EXPECT_EQ(row_of(0), c.end_row);
  EXPECT_EQ(rec.count("DMAPlane_A_VInt"), c.passes);
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
  EXPECT_EQ(sounds, (std::vector<u8>{0xE7, 0xFC}));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().speed, 0);
  for (u32 n = 0; n < Party_Places; n++) {
    EXPECT_EQ(rd32(slot(n) + FieldObj_VelX), 0u);
    EXPECT_EQ(rd32(slot(n) + FieldObj_VelY), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConveyorRide,
    ::testing::Values(
        // Three belt cells at 4 pixels a frame, from 8 pixels into the first.
        BeltCase{"Down", 0x06CE5C, 0xA9, 0, 1, 3, 8, 11, 22},
        BeltCase{"Up", 0x06CFA4, 0xAB, 0, -1, 3, 8, 5, 19},
        BeltCase{"Right", 0x06D0EC, 0xAC, 1, 0, 3, 11, 8, 22},
        BeltCase{"Left", 0x06D234, 0xAF, -1, 0, 3, 5, 8, 19},
        // A belt of the other orientation is no belt: one pass.
        BeltCase{"DownOnAHorizontalBelt", 0x06CE5C, 0xAC, 0, 1, 3, 8, 8, 1},
        BeltCase{"RightOnAVerticalBelt", 0x06D0EC, 0xAB, 1, 0, 3, 8, 8, 1},
        // Off the belt from the start: still one pass.
        BeltCase{"NoBelt", 0x06CE5C, 0x00, 0, 1, 3, 8, 8, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Members are marked down from the frame they stand on the belt; the saved
// statuses come back at the end, whatever changed them meanwhile.
TEST_F(Conveyor, MarksMembersOnTheBeltAndPutsEveryStatusBack) {
  for (u32 row = 8; row < 12; row++) wr8(fg_cell(8, row), 0xA8);
  party({3, 5, 6});
  stand(0, 8, 8);
  stand(1, 8, 10);  // on the belt
  stand(2, 9, 10);  // beside it
  wr8(status(3), 0x01);
  wr8(status(5), 0x00);
  wr8(status(6), 0x20);

  ride(0x06CE5C, {3, 5, 6}, [](int frame) {
    if (frame == 3) wr8(status(6), 0x10);  // changed by something else
  });

  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front().statuses, (std::vector<u8>{0x01 | kDown, kDown, 0x20}));
  EXPECT_EQ(rd8(status(3)), 0x01);
  EXPECT_EQ(rd8(status(5)), 0x00);
  EXPECT_EQ(rd8(status(6)), 0x20);
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
}

// Every place is looked at, past an empty one too: the member behind the
// gap is marked and restored, and the words of the empty places are
// dropped again so the stack comes back balanced.
TEST_F(Conveyor, EmptyPlaceInsideThePartyList) {
  for (u32 row = 8; row < 10; row++) wr8(fg_cell(8, row), 0xA8);
  for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, 0xFF);
  wr8(Party_Members + 0, 0);
  wr8(Party_Members + 2, 4);
  stand(0, 8, 8);
  stand(2, 8, 9);
  wr8(status(0), 0x00);
  wr8(status(4), 0x02);
  D1 = 0x0000BEEF;

  ride(0x06CE5C, {0, 4});

  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().statuses, (std::vector<u8>{kDown, 0x02 | kDown}));
  EXPECT_EQ(rd8(status(0)), 0x00);
  EXPECT_EQ(rd8(status(4)), 0x02);
}

}  // namespace
