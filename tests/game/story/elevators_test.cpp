// The lift door, the lift ride and the two terminals on a small layout with
// recording doubles of the frame, plane and map routines: which cell each
// frame shows, on which plane, whether the hold counts cost frames, where
// the ride's cells are taken after the new map is loaded and the leader has
// walked out, and which flag a terminal inverts on either side of its
// threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kEventNumber = 0x32;
class LiftTest : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wide_layout_map();
  }

  // Runs fn alone and notes the value of `cell` at each frame.
  std::vector<u8> cells_per_frame(m68k_func* fn, u32 cell) {
    std::vector<u8> seen;
    const u32 sp = A7;
    stepper.budget(500).run(fn, [&](int) {
      seen.push_back(rd8(cell));
      return true;
    });
    EXPECT_TRUE(stepper.finished());
    EXPECT_EQ(A7, sp) << "stack unbalanced";
    return seen;
  }

  // The sound requests: those the frames took and the one still pending.
  std::vector<u8> requested() const {
    std::vector<u8> out = sounds;
    if (rd8(Sound_Queue)) out.push_back(rd8(Sound_Queue));
    return out;
  }
};

std::vector<std::string> frames(const std::vector<std::string>& one, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; i++) out.insert(out.end(), one.begin(), one.end());
  return out;
}
const std::vector<std::string> kFrameFG = {"RunMapUpdates", "RefreshPlaneFG", "DMAPlane_A_VInt"};
const std::vector<std::string> kFrameBG = {"RunMapUpdates", "RefreshPlaneBG", "DMAPlane_B_VInt"};

// ---- the lift door -------------------------------------------------------------------

struct DoorCase {
  const char* name;
  u8 plane;              // Field_ObjPlane
  u8 under;              // the chunk under the leader
  std::vector<u8> list;  // the door chunk list
  bool opens;
  std::vector<u8> shown;  // the cell at each frame
  std::vector<std::string> calls;
};

class LiftDoor : public LiftTest, public ::testing::WithParamInterface<DoorCase> {
 protected:
  void SetUp() override {
    cart.data(ElevatorDoor_OpeningChunks, GetParam().list);
    LiftTest::SetUp();
  }
};

TEST_P(LiftDoor, ShowsOneChunkAFrameOnTheObjectsPlane) {
  const DoorCase& c = GetParam();
  constexpr u16 x = 0x0128, y = 0x00E6;
  put_leader(x, y);
  wr8(Field_ObjPlane, c.plane);
  const u32 cell = layout_cell(c.plane, x, y);
  wr8(cell, c.under);
  const kit::RamSnapshot before;

  EXPECT_EQ(cells_per_frame(F_06C2BC, cell), c.shown);
  EXPECT_EQ(rec.names(), c.calls);
  EXPECT_EQ(requested(), c.opens ? std::vector<u8>{0xE5} : std::vector<u8>{});
  if (!c.opens) {
    EXPECT_TRUE(before.changed_only_within(0xFF4000, 0xFF5000)) << "only the stack may change";
  } else {
    EXPECT_EQ(rd8(cell), c.shown.empty() ? c.under : c.shown.back());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiftDoor,
    ::testing::Values(
        // Hold counts of 0 and 200 both show their chunk for one frame.
        DoorCase{"ForegroundDoor", 0, 0x4F, {0, 0x50, 200, 0x51, 7, 0x52, 0xFF}, true,
                 {0x50, 0x51, 0x52}, frames(kFrameFG, 3)},
        DoorCase{"BackgroundDoor", 1, 0x4F, {3, 0x60, 0, 0x61, 0xFF}, true, {0x60, 0x61},
                 frames(kFrameBG, 2)},
        DoorCase{"NoDoorHere", 0, 0x4E, {0, 0x50, 0xFF}, false, {}, {}},
        DoorCase{"EmptyList", 0, 0x4F, {0xFF, 0x50}, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the lift ride --------------------------------------------------------------------

constexpr u16 kArriveX = 0x0140, kArriveY = 0x00F0;  // where the new map puts the leader
constexpr u32 kTransitions = 0x0A1230;               // the map's transition list

// A leader that steps 4 pixels a frame down towards its target; its Y step
// counter holds what is left of the step.
void step_leader() {
  const u32 o = slot(0);
  const u16 y = rd16(o + FieldObj_PosY), ty = rd16(o + FieldObj_TargetY);
  const u16 ny = (u16)(y + (ty > y ? 4 : 0));
  wr16(o + FieldObj_PosY, ny);
  wr16(o + FieldObj_StepY, (u16)(ty - ny));
}

class LiftRide : public LiftTest {
 protected:
  void SetUp() override {
    cart.data(ElevatorDoor_ArrivalChunks, {1, 0x70, 2, 0x71, 0xFF});
    LiftTest::SetUp();
    rec.on(0x04223E, "PalFadeOut_ClrSpriteTbl")
        .on(0x0421D4, "Pal_FadeIn")
        .on(0x0546EA, "DoMapTransitionData", "a0")
        .on(st::at::RefreshMap, "RefreshMap", "",
            [] {  // the new map: chunk 0x11 everywhere, the leader at its entry
              for (u32 i = 0; i < 0x400; i++) wr8(Map_LayoutFG + i, 0x11);
              put_leader(kArriveX, kArriveY);
              wr16(slot(0) + FieldObj_TargetY, kArriveY);
            })
        .on(st::at::Field_UpdateObjects, "Field_UpdateObjects", "", step_leader);
    wr32(MapSection_TransitionList, kTransitions);
    party({0});
    put_leader(0x0300, 0x0300);
  }
};

TEST_F(LiftRide, LoadsTheMapThenWalksOutAndShutsTheDoorAboveTheLeader) {
  const u32 floor = layout_cell(false, kArriveX, kArriveY + 16);
  const u32 door = layout_cell(false, kArriveX, kArriveY + 16 - 16);
  ASSERT_NE(floor, door);

  const std::vector<u8> door_frames = cells_per_frame(F_06C33E, door);

  EXPECT_EQ(requested(), (std::vector<u8>{0xE0, 0xE5}));
  ASSERT_NO_FATAL_FAILURE(expect_map_change("a0=0A1230"));
  // The floor cell is written on the new map's layout, below where the
  // leader arrived.
  EXPECT_EQ(rd8(floor), 0x53);
  // The walk out: one cell down, a frame a pass while the step lasts.
  EXPECT_EQ(rd16(slot(0) + FieldObj_TargetY), kArriveY + 16);
  EXPECT_EQ(rd16(slot(0) + FieldObj_PosY), kArriveY + 16);
  EXPECT_EQ(rec.count("Field_UpdateObjects"), 4);
  // Then the party gathers and the door behind shuts, a chunk a frame.
  const std::vector<std::string> n = rec.names();
  const auto overlap = std::find(n.begin(), n.end(), "Event_OverlapCharacters");
  ASSERT_NE(overlap, n.end());
  EXPECT_EQ(std::vector<std::string>(overlap + 1, n.end()), frames(kFrameFG, 2));
  ASSERT_GE(door_frames.size(), 2u);
  EXPECT_EQ(std::vector<u8>(door_frames.end() - 2, door_frames.end()), (std::vector<u8>{0x70, 0x71}));
}

// ---- the terminals -------------------------------------------------------------------

struct TerminalCase {
  const char* name;
  u32 routine;
  u16 x;
  u8 flag;
};

class Terminal : public LiftTest, public ::testing::WithParamInterface<TerminalCase> {
 protected:
  std::vector<std::string> tints;  // "delay sound" at each half of the tint

  void SetUp() override {
    LiftTest::SetUp();
    auto note = [this] {
      tints.push_back(std::to_string(rd8(Palette_StepDelay)) + " " + std::to_string(rd8(Sound_Queue)));
      wr8(Sound_Queue, 0);
    };
    rec.on(st::at::AlarmTint, "AlarmTint", "", note).on(st::at::AlarmTintUndone, "AlarmTintUndone", "", note);
  }
};

TEST_P(Terminal, TintsRedAndBackThenInvertsTheFlagOfItsSide) {
  const TerminalCase& c = GetParam();
  put_leader(c.x, 0x0100);
  for (u32 i = 0; i < 32; i++) wr8(TempEveFlags + i, 0x00);
  wr8(TempEveFlags + c.flag / 8, 0xFF);  // the flag and its neighbours set

  run_event(kEventNumber, c.routine);

  EXPECT_EQ(rec.names_of({"AlarmTint", "AlarmTintUndone"}),
            (std::vector<std::string>{"AlarmTint", "AlarmTintUndone"}));
  EXPECT_EQ(tints, (std::vector<std::string>{"3 219", "3 219"}));  // delay 3, sound 0xDB
  for (u32 i = 0; i < 32; i++) {
    const u8 want = i == c.flag / 8 ? (u8)(0xFF ^ (0x80 >> (c.flag % 8))) : 0x00;
    EXPECT_EQ(rd8(TempEveFlags + i), want) << "flag byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Terminal,
                         ::testing::Values(TerminalCase{"VodalBelow", 0x06CDD4, 0x01EF, 0x0C},
                                           TerminalCase{"VodalAt", 0x06CDD4, 0x01F0, 0x0B},
                                           TerminalCase{"VodalFarLeft", 0x06CDD4, 0x0000, 0x0C},
                                           TerminalCase{"PlantBelow", 0x06CE18, 0x02FF, 0x11},
                                           TerminalCase{"PlantAt", 0x06CE18, 0x0300, 0x12},
                                           TerminalCase{"PlantFarRight", 0x06CE18, 0xFFF0, 0x12}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
