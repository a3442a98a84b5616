// The lift platforms through the field's event dispatcher, with recording
// doubles of the camera and plane routines: the flag inverted and the cells
// written at both ends, the platform object placed and removed, the party
// and the camera carried together (the background at three quarters), and
// rides whose speed meets the stop value, steps over it, leads away from it
// or is 0, and a ride with the object table full from slot 12 on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kEventNumber = 0x30;
constexpr u8 kStride = 64;
constexpr u16 kX = 0x0100;            // the column of every record's cells
constexpr u16 kPlatformType = 0x0124;

u32 fg_cell(u32 x, u32 y) { return Map_LayoutFG + (y >> 5) * kStride + (x >> 5); }

struct Deltas {
  u32 fg, bg;
};

class Platform : public st::StoryTest {
 protected:
  std::vector<Deltas> deltas;  // the Y steps the camera took, a pass each

  void SetUp() override {
    st::StoryTest::SetUp();
    wr8(Map_WidthFG, kStride - 1);
    rec.on(0x0454C0, "UpdateCameraXPosFG")
        .on(0x045520, "UpdateCameraYPosFG")
        .on(0x045580, "UpdateCameraXPosBG")
        .on(0x0455E0, "UpdateCameraYPosBG",
            "", [this] { deltas.push_back({rd32(Field_CameraDeltaFGY), rd32(Field_CameraDeltaBGY)}); })
        .on(0x05415C, "RefreshTilesAsYouMoveFG")
        .on(0x054246, "RefreshTilesAsYouMoveBG");
    party({0, 1});
    for (u32 n = 0; n < Party_Places; n++) {
      wr32(slot(n) + FieldObj_PosY, 0x01C00000u + 0x1234 * n);
      wr32(slot(n) + FieldObj_TargetY, 0x01C05678u + n);
    }
  }

  // The records of a platform: start (X, Y, chunks) and ride (speed, X, Y,
  // chunks), the first pair and the second.
  void records(u32 starts, u32 rides, u16 start_y, s16 speed, u16 dest_y, u16 start_y2 = 0x0400,
               s16 speed2 = 0, u16 dest_y2 = 0x0400) {
    cart.words(starts, {kX, start_y}).b(starts + 4, {0x60, 0x61});
    cart.words(starts + 6, {kX, start_y2}).b(starts + 10, {0x64, 0x65});
    cart.words(rides, {(u16)speed, kX, dest_y}).b(rides + 6, {0x62, 0x63});
    cart.words(rides + 8, {(u16)speed2, kX, dest_y2}).b(rides + 14, {0x66, 0x67});
  }

  int ride(u32 routine) {
    rec.clear();
    deltas.clear();
    return run_event(kEventNumber, routine);
  }

  int passes() const { return rec.count("VInt_Prepare") - 60 - 1; }  // less the wait and the hand-back
};

struct RideCase {
  const char* name;
  s16 speed;           // 1/256 pixel a frame
  u16 start_y, dest_y; // the records' Y words (the object runs 32 above)
  int passes;
  s32 moved;           // 16.16, what the party and the object moved
};

class PlatformRide : public Platform, public ::testing::WithParamInterface<RideCase> {};

TEST_P(PlatformRide, EndsOnTheStopValueOrAfterOnePassThatCannotReachIt) {
  const RideCase& c = GetParam();
  records(VahFortPlatform1_Starts, VahFortPlatform1_Rides, c.start_y, c.speed, c.dest_y);
  u32 party_y[5], target_y[5];
  for (u32 n = 0; n < 5; n++) {
    party_y[n] = rd32(slot(n) + FieldObj_PosY);
    target_y[n] = rd32(slot(n) + FieldObj_TargetY);
  }

  ride(0x06C478);

  EXPECT_EQ(passes(), c.passes);
  EXPECT_EQ(rd32(slot(12) + FieldObj_PosY), ((u32)(c.start_y - 32) << 16) + (u32)c.moved);
  EXPECT_EQ(rd16(slot(12) + FieldObj_PosX), kX);
  EXPECT_EQ(type_of(12), 0) << "the platform object is removed";
  for (u32 n = 0; n < 5; n++) {
    EXPECT_EQ(rd32(slot(n) + FieldObj_PosY), party_y[n] + (u32)c.moved) << "slot " << n;
    EXPECT_EQ(rd32(slot(n) + FieldObj_TargetY), target_y[n] + (u32)c.moved) << "slot " << n;
  }
  u32 fg_sum = 0;
  for (const Deltas& d : deltas) fg_sum += d.fg;
  EXPECT_EQ(fg_sum, (u32)c.moved) << "the camera follows the party exactly";
  EXPECT_TRUE(flag_set(TempEveFlags, 0x09));
  if (c.start_y >> 5 != c.dest_y >> 5) {
    EXPECT_EQ(rd8(fg_cell(kX, c.start_y)), 0x60);
    EXPECT_EQ(rd8(fg_cell(kX, c.start_y) + 1), 0x61);
  }
  EXPECT_EQ(rd8(fg_cell(kX, c.dest_y)), 0x62);
  EXPECT_EQ(rd8(fg_cell(kX, c.dest_y) + 1), 0x63);
  EXPECT_EQ(sounds, (std::vector<u8>{0xE7, 0xFC}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformRide,
    ::testing::Values(RideCase{"DownMeetingTheStop", 0x0100, 0x0200, 0x0240, 64, 0x400000},
                      RideCase{"UpMeetingTheStop", -0x0100, 0x0240, 0x0200, 64, -0x400000},
                      // The word meets the stop value with half a pixel over: unchanged.
                      RideCase{"WordMeetsWithAFraction", 0x0180, 0x0200, 0x0240, 43, 0x408000},
                      RideCase{"DownSteppingOver", 0x0300, 0x0200, 0x0240, 22, 0x400000},
                      RideCase{"UpSteppingOver", -0x0280, 0x0240, 0x0200, 26, -0x400000},
                      RideCase{"LeadingAway", -0x0100, 0x0200, 0x0240, 1, -0x10000},
                      RideCase{"SpeedZero", 0, 0x0200, 0x0240, 1, 0},
                      RideCase{"AlreadyAtTheStop", 0x0100, 0x0200, 0x0200, 1, 0x10000}),
    [](const auto& info) { return std::string(info.param.name); });

// The background steps three quarters of the foreground's step.
TEST_F(Platform, BackgroundMovesAtThreeQuartersOfTheSpeed) {
  for (const s16 speed : {(s16)-0x0100, (s16)0x0100}) {
    SCOPED_TRACE(speed);
    wr8(TempEveFlags + 1, 0);
    records(VahFortPlatform1_Starts, VahFortPlatform1_Rides, 0x0200, speed,
            (u16)(speed > 0 ? 0x0210 : 0x01F0));
    ride(0x06C478);
    ASSERT_EQ(deltas.size(), 16u);
    for (const Deltas& d : deltas) {
      EXPECT_EQ(d.fg, speed > 0 ? 0x10000u : 0xFFFF0000u);
      EXPECT_EQ(d.bg, speed > 0 ? 0xC000u : 0xFFFF4000u);
    }
  }
}

// A platform resting at its second end rides back with the second records
// and rests at the first end again.
TEST_F(Platform, SecondRecordsWhileTheFlagIsSet) {
  records(VahFortPlatform1_Starts, VahFortPlatform1_Rides, 0x0200, 0x0100, 0x0240, 0x0300, -0x0200,
          0x02C0);
  wr8(TempEveFlags + 1, 0x40);  // flag 0x09
  ride(0x06C478);
  EXPECT_FALSE(flag_set(TempEveFlags, 0x09));
  EXPECT_EQ(passes(), 32);
  EXPECT_EQ(rd8(fg_cell(kX, 0x0300)), 0x64);
  EXPECT_EQ(rd8(fg_cell(kX, 0x0300) + 1), 0x65);
  EXPECT_EQ(rd8(fg_cell(kX, 0x02C0)), 0x66);
  EXPECT_EQ(rd8(fg_cell(kX, 0x02C0) + 1), 0x67);
  EXPECT_EQ(rd8(fg_cell(kX, 0x0200)), 0x00) << "the first records' cells are untouched";
}

// With every slot from 12 on taken the party still rides to the stop value
// and the ride ends; no slot is overwritten and nothing past the table.
TEST_F(Platform, FullObjectTable) {
  records(VahFortPlatform1_Starts, VahFortPlatform1_Rides, 0x0200, 0x0300, 0x0240);
  fill_slots_from(12);
  for (u32 a = Field_ObjectTableEnd; a < Field_ObjectTableEnd + 0x40; a++) wr8(a, 0xA5);
  const u32 leader_y = rd32(slot(0) + FieldObj_PosY);
  const kit::RamSnapshot before;

  ride(0x06C478);

  EXPECT_EQ(rd32(slot(0) + FieldObj_PosY), leader_y + 0x400000);
  EXPECT_EQ(passes(), 22);
  EXPECT_TRUE(flag_set(TempEveFlags, 0x09));
  for (u32 a : before.changed()) {
    EXPECT_FALSE(a >= Field_ObjectTable + 12 * FieldObj_Size && a < 0xFFE000)
        << std::hex << "written at 0x" << a;
  }
}

// Each of the six platforms with its own flag and records.
TEST_F(Platform, EachPlatformItsFlagAndRecords) {
  struct Case {
    u32 routine;
    u8 flag;
    u32 starts, rides;
  };
  const Case cases[] = {
      {0x06C478, 0x09, VahFortPlatform1_Starts, VahFortPlatform1_Rides},
      {0x06C608, 0x0A, VahFortPlatform2_Starts, VahFortPlatform2_Rides},
      {0x06C798, 0x0D, WpnPlntPlatform1_Starts, WpnPlntPlatform1_Rides},
      {0x06C928, 0x0E, WpnPlntPlatform2_Starts, WpnPlntPlatform2_Rides},
      {0x06CAB8, 0x0F, WpnPlntPlatform3_Starts, WpnPlntPlatform3_Rides},
      {0x06CC48, 0x10, WpnPlntPlatform4_Starts, WpnPlntPlatform4_Rides},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    for (u32 i = 0; i < 32; i++) wr8(TempEveFlags + i, 0);
    for (u32 i = 0; i < 0x1000; i++) wr8(Map_LayoutFG + i, 0);
    records(c.starts, c.rides, 0x0200, 0x0100, 0x0220);
    ride(c.routine);
    EXPECT_EQ(passes(), 32);
    for (u32 n = 0; n < 256; n++) EXPECT_EQ(flag_set(TempEveFlags, (u8)n), n == c.flag) << n;
    EXPECT_EQ(rd8(fg_cell(kX, 0x0200)), 0x60);
    EXPECT_EQ(rd8(fg_cell(kX, 0x0220)), 0x62);
  }
}

}  // namespace
